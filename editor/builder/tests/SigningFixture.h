#pragma once
// The build fixture with signing on: the real self-extractor stub, the signing stand-ins found
// through PATH (as the editor folder holds them in an installation), the test's keys and
// time-stamp server, and dual signing with the PFX and its password.

#include "editor/builder/tests/BuildFixture.h"
#include "editor/project/ProjectOptionsData.h"

#include "controls/ferrylink/tests/FtpServer.h"

#include "editor/builder/BuildJob.h"
#include "editor/builder/CodeSign.h"
#include "editor/builder/SelfExtractingProgram.h"
#include "platform/Prefix.h"
#include "platform/signtools/tests/SigningKeys.h"

#include <chrono>
#include <cstdlib>
#include <string>

namespace buildtest {

inline fs::path signFolder() { return orvane::platform::tempDir() / "OVSIGN"; }

class SigningBuildFixture : public BuildTest {
protected:
    void SetUp() override
    {
        BuildTest::SetUp();
        m_path = std::getenv("PATH") ? std::getenv("PATH") : "";
        ::setenv("PATH", (orvane::test::binDir().string() + ":" + m_path).c_str(), 1);
        useRealStub();
        ASSERT_TRUE(keys.start());
        signWithPfx();
    }

    // The self-extractor stub and the setup program of the real Release folder.
    static void useRealStub()
    {
        for (const char* name : {"OVSFX.BIN", "SETUP32.EXE"})
            fs::copy_file(orvane::test::binDir() / "Release" / name, cPath(std::string("Editor/Release/") + name),
                          fs::copy_options::overwrite_existing);
    }

    // Uploads go to the folder /setups (emptied now) of the test's FTP server.
    static void uploadToSetups(const fs::path& ftpRoot, int port, const char* ftpPassword)
    {
        fs::remove_all(ftpRoot / "setups");
        fs::create_directories(ftpRoot / "setups");
        ov::ProjectOptionsData& p = ov::optionsData();
        p.sFTPTransferServer = q("127.0.0.1");
        p.sFTPTransferUsername = q(ferrylink::test::FtpUser);
        p.sFTPTransferPassword = q(ftpPassword);
        p.sFTPTransferServerPath = q("/setups");
        p.lFTPTransferPortNumber = port;
    }
    void TearDown() override
    {
        ::setenv("PATH", m_path.c_str(), 1);
        ov::DlgCreate::signRunLimit() = std::chrono::minutes(10);
        BuildTest::TearDown();
    }

    // Dual signing with the test's PFX and its password.
    void signWithPfx()
    {
        ov::ProjectOptionsData& p = ov::optionsData();
        p.bSignSelfExtractFile = true;
        p.iSignShaAlgorithm = 3;
        p.iSignTimeStampSystem = 4;
        p.sSignerProgram = ov::CodeSign::FindSignTool();
        p.sSignPFXFilename = ov::text::windowsPathOf(keys.dir / "signer.pfx");
        p.sSignPVKFilename.clear();
        p.sSignHash.clear();
        p.sSignP = q(signtest::KeyPassword);
        ov::DlgCreate::signRunLimit() = std::chrono::minutes(2);
    }

    // The exit code and output of `openssl cms -verify` on a program and its detached signature.
    orvane::test::CommandResult verifySignature(const fs::path& program) const
    {
        using orvane::test::shellQuoted;
        return orvane::test::runForResult("openssl cms -verify -binary -inform DER -purpose any -out /dev/null -in " +
                                          shellQuoted(program.string() + ".p7s") + " -content " + shellQuoted(program) +
                                          " -CAfile " + shellQuoted(keys.dir / "signer.pem") + " 2>&1");
    }

    void expectNoSecretsLeft(const QStringList& statusLines)
    {
        EXPECT_TRUE(!fs::exists(signFolder()) || orvane::test::namesIn(signFolder()).empty())
            << "left: " << (fs::exists(signFolder()) ? orvane::test::namesIn(signFolder()).size() : 0);
        for (const QString& line : statusLines)
            EXPECT_FALSE(line.contains(q("se%cret"))) << u(line);
    }

    signtest::SigningKeys keys;

private:
    std::string m_path;
};

} // namespace buildtest
