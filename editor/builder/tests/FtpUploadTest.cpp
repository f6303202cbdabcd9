/*
 * Uploads a setup program to a local FTP server and compares the server's folder, the progress
 * texts and the four error texts with what is expected. The fixture starts the server on a
 * temporary root folder and fills the global project options with working settings. A test then
 * changes the options it is about and calls upload, which runs one Transfer from start to end and
 * returns its result. The Transfer reads the options when it is made or run, so they must be set
 * before that call.
 */
#include "editor/builder/FtpUpload.h"

#include "controls/ferrylink/tests/FtpServer.h"
#include "editor/project/ProjectOptionsData.h"
#include "editor/project/Text.h"
#include "testsupport/TestEnv.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using ferrylink::test::FtpPassword;
using ferrylink::test::FtpUser;
using ov::FtpUpload::Result;
using ov::FtpUpload::Transfer;

QString q(const char* utf8) { return QString::fromUtf8(utf8); }

class FtpUploadTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ferrylink::test::ftpServerAvailable()) << "install python3-pyftpdlib";
        root = orvane::test::testDir() / "ftproot";
        fs::create_directories(root / "sub");
        std::string error;
        // A fatal failure in SetUp keeps the test body from running, so the tests never work
        // against a server that did not start.
        ASSERT_TRUE(server.startFtp(root, &error)) << error;
        program = orvane::test::writeFile("package/MYFILES-setup.exe", orvane::test::randomBytes(70000, 3));
        ov::ProjectOptionsData& p = ov::optionsData();
        p.sFTPTransferServer = q("127.0.0.1");
        p.sFTPTransferUsername = q(FtpUser);
        p.sFTPTransferPassword = q(FtpPassword);
        p.sFTPTransferServerPath = q("/");
        // The port is known only once the server has started, so this has to come after startFtp.
        p.lFTPTransferPortNumber = server.port();
    }

    // Progress texts are gathered in the order they are reported. A caller that passes no list
    // simply ignores them.
    Result upload(QStringList* infos = nullptr)
    {
        Transfer t(q("MYFILES-setup.exe"), ov::text::windowsPathOf(program), [infos](const QString& s) {
            if (infos) *infos << s;
        });
        t.Run();
        return t.result();
    }

    fs::path root;
    fs::path program;
    ferrylink::test::LocalServer server;
};

TEST_F(FtpUploadTest, FolderRulesAndServerFailures)
{
    const struct {
        const char* name;
        const char* folder;
        const char* password;
        bool closedPort;
        std::vector<const char*> errors; // the four texts, "*" for any text
    } cases[] = {
        {"no folder", "", FtpPassword, false, {"No folder path has been specified!", "", "", ""}},
        {"no leading slash",
         "sub",
         FtpPassword,
         false,
         {"The server folder path do not start with a forward slash (/)!", "", "", ""}},
        {"a backslash",
         "/sub\\x",
         FtpPassword,
         false,
         {"The server folder path can not contain backslases, only forward slashes (/)!", "", "", ""}},
        {"a wrong password",
         "/",
         "wrong",
         false,
         {"Can not establish connection with the server!", "Check that domain name, username and password are correct.",
          "Check also that no firewall prevents access to the server.", ""}},
        {"a closed port",
         "/",
         FtpPassword,
         true,
         {"Can not establish connection with the server!", "Check that domain name, username and password are correct.",
          "Check also that no firewall prevents access to the server.", ""}},
        // The server's own text; no code line for its extended error.
        {"a folder that is not there",
         "/none",
         FtpPassword,
         false,
         {"Can't select folder / the folder doesn't exists!", "", "Error message:", "*"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All three options are set in every case, so a bad password or port from one case cannot
        // cause the error expected in the next.
        ov::ProjectOptionsData& p = ov::optionsData();
        p.sFTPTransferServerPath = q(c.folder);
        p.sFTPTransferPassword = q(c.password);
        p.lFTPTransferPortNumber = c.closedPort ? ferrylink::test::freePort() : server.port();
        QStringList infos;
        const Result r = upload(&infos);
        EXPECT_TRUE(r.bWasError);
        const QString texts[] = {r.sErrorText1, r.sErrorText2, r.sErrorText3, r.sErrorText4};
        for (int i = 0; i < 4; ++i) {
            if (std::string(c.errors[size_t(i)]) == "*") {
                EXPECT_FALSE(texts[i].isEmpty());
                // The reply must be a single line, without the line break that ends it on the
                // wire.
                EXPECT_FALSE(texts[i].contains(q("\r\n")));
            } else {
                EXPECT_EQ(texts[i], q(c.errors[size_t(i)])) << i;
            }
        }
        EXPECT_EQ(infos.last(), r.sErrorText1) << "the window shows the first text";
        EXPECT_FALSE(texts[3].contains(q(FtpPassword))) << "a server reply, never a command";
        // No failure, whichever step it comes from, may leave the program on the server.
        EXPECT_FALSE(fs::exists(root / "MYFILES-setup.exe"));
    }
}

TEST_F(FtpUploadTest, TheProgramAndItsSignatureArriveWhole)
{
    const struct {
        const char* folder;
        // A trailing slash makes no difference: "/sub/" and "/sub" must both give the same path,
        // without a doubled or missing separator.
        fs::path arrives;
    } cases[] = {{"/", "MYFILES-setup.exe"}, {"/sub/", "sub/MYFILES-setup.exe"}, {"/sub", "sub/MYFILES-setup.exe"}};
    // The signature lies beside the program under the same name plus ".p7s". It is uploaded along
    // with the program but adds no progress text, so the list below has just three entries.
    orvane::test::writeFile(program.string() + ".p7s", "signature");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        ov::optionsData().sFTPTransferServerPath = q(c.folder);
        QStringList infos;
        const Result r = upload(&infos);
        EXPECT_FALSE(r.bWasError) << r.sErrorText1.toStdString() << r.sErrorText4.toStdString();
        // The content is 70000 random bytes, so a transfer that altered line ends or stopped early
        // would not compare equal.
        EXPECT_EQ(orvane::test::readFile(root / c.arrives), orvane::test::readFile(program));
        EXPECT_EQ(orvane::test::readFile(root / (c.arrives.string() + ".p7s")), "signature");
        EXPECT_EQ(infos,
                  QStringList({q("Opens connection to server..."), q("Selecting destination folder on server..."),
                               Transfer::UploadInfo(q("MYFILES-setup.exe"), 70000)}));
        // The second and third case use the same path, so without this the third could pass on the
        // copy left by the second.
        fs::remove(root / c.arrives);
    }
    // The size is in whole units of 1024 bytes, rounded down: 70000 / 1024 is 68.36 and shows as
    // 68, and 1023 bytes show as 0.
    EXPECT_EQ(Transfer::UploadInfo(q("A.EXE"), 70000),
              q("Uploading 'A.EXE'  (size: 68 KB) to server... It can take a few minutes..."));
    EXPECT_EQ(Transfer::UploadInfo(q("A.EXE"), 1023),
              q("Uploading 'A.EXE'  (size: 0 KB) to server... It can take a few minutes..."));
}

} // namespace
