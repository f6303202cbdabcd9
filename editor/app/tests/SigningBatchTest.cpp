// A batch build of an Internet package with signing on: it signs and never uploads, and a
// signing that fails ends it with exit code 1. No password reaches the log.
#include "BatchFixture.h"

#include "platform/signtools/tests/SigningKeys.h"

#include <gtest/gtest.h>

namespace {

using namespace orvane::test;

class SigningBatchTest : public BatchFixture {};

TEST_F(SigningBatchTest, SignsOrFailsWithExitCodeOne)
{
    signtest::SigningKeys keys;
    ASSERT_TRUE(keys.start());
    const struct {
        const char* name;
        QString password;
        int exitCode;
    } cases[] = {
        {"the key's password", QString::fromUtf8(signtest::KeyPassword), 0},
        {"a wrong password", QStringLiteral("wrong se%cret"), 1},
        {"no password: nobody is asked", QString(), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restoreExample();
        changeProject([&] {
            ov::ProjectData& p = ov::projectData();
            p.bSignSelfExtractFile = true;
            p.sSignerProgram =
                QStringLiteral("C:\\Program Files\\Windows Kits\\10\\bin\\10.0.22621.0\\x86\\signtool.exe");
            p.sSignPFXFilename = QString::fromStdString(signtest::windowsPath(keys.dir / "signer.pfx"));
            p.sSignP = c.password;
            p.iSignShaAlgorithm = 2;
            p.iSignTimeStampSystem = 2;
            p.sFTPTransferServer = QStringLiteral("127.0.0.1");
            p.sFTPTransferServerPath = QStringLiteral("/");
            p.sFTPTransferUsername = QStringLiteral("u");
            p.sFTPTransferPassword = QStringLiteral("p");
        });
        EXPECT_EQ(build("/INTERNET"), c.exitCode);
        const std::string log = fs::exists(BatchFixture::log()) ? readFile(BatchFixture::log()) : std::string();
        EXPECT_EQ(log.find("se%cret"), std::string::npos) << log;
        EXPECT_EQ(log.find("Uploading"), std::string::npos) << "a batch build never uploads";
        const fs::path folder = orvane::platform::tempDir() / "OVSIGN";
        EXPECT_TRUE(!fs::exists(folder) || namesIn(folder).empty());
        bool signedProgram = false;
        if (fs::exists(package()))
            for (const std::string& name : namesIn(package()))
                if (name.ends_with(".p7s")) signedProgram = true;
        EXPECT_EQ(signedProgram, c.exitCode == 0);
    }
}

} // namespace
