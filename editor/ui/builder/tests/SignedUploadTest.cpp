// The build dialog building an Internet package with signing on and the upload ticked, as an
// author runs it: the real build job, the signing stand-ins with the test's PFX, the password
// box and the upload window through the seam, and an FTP server on 127.0.0.1.
#include "editor/project/ProjectData.h"
#include "editor/ui/builder/DlgCreate.h"
#include "editor/ui/builder/SigningWindows.h"

#include "controls/ferrylink/tests/FtpServer.h"
#include "editor/builder/CodeSign.h"
#include "editor/builder/FtpUpload.h"
#include "editor/builder/tests/SigningFixture.h"
#include "editor/ui/project/DialogSeam.h"
#include "testsupport/UiTestApp.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using namespace buildtest;
using ov::ui::DlgCreate;
namespace D = ov::DlgCreate;

// Every secret of the test: the key's password, a wrong one, the FTP password.
const char* const Secrets[] = {"se%cret", ferrylink::test::FtpPassword};

// Adds a running FTP server and the real password and upload windows to the signing build fixture.
// The server's root lies below the test folder, so the search for secrets covers the uploaded
// files too.
class SignedUploadTest : public SigningBuildFixture {
protected:
    void SetUp() override
    {
        // Comes first, since no widget can be made before the application object exists.
        uitest::app();
        SigningBuildFixture::SetUp();
        ov::ui::InstallSigningAndUpload();
        root = orvane::test::testDir() / "ftproot";
        fs::create_directories(root);
        std::string error;
        ASSERT_TRUE(server.startFtp(root, &error)) << error;
    }
    void TearDown() override
    {
        server.stop();
        // InstallSigningAndUpload set both hooks; left in place, they would open windows in later
        // tests.
        ov::CodeSign::setPasswordAsker({});
        ov::FtpUpload::setRunner({});
        SigningBuildFixture::TearDown();
    }

    // The files below the test folder that hold a secret (the test's keys aside).
    static std::vector<std::string> filesWithSecrets(const fs::path& keys)
    {
        std::vector<std::string> found;
        for (auto it = fs::recursive_directory_iterator(orvane::test::testDir()); it != fs::end(it); ++it) {
            // Skipping the entry alone would not be enough: the iterator would still go down into
            // the folder, so its recursion is switched off as well.
            if (it->path() == keys) {
                it.disable_recursion_pending();
                continue;
            }
            // is_regular_file follows links, so links are ruled out separately and a file is not
            // read a second time through one.
            if (!it->is_regular_file() || it->is_symlink()) continue;
            const std::string bytes = orvane::test::readFile(it->path());
            for (const char* secret : Secrets)
                if (bytes.find(secret) != std::string::npos) found.push_back(it->path().string());
        }
        return found;
    }

    fs::path root;
    ferrylink::test::LocalServer server;
};

TEST_F(SignedUploadTest, TheDialogSignsAndUploadsOrEndsWithoutUpload)
{
    // The cases fail at different stages. A wrong key password ends the job before the upload
    // window appears, while a wrong FTP password and a closed port fail inside that window. The
    // wrong key password has the first of the secrets as its tail, so the searches would find it
    // as well if it were written anywhere.
    const struct {
        const char* name;
        const char* storedKeyPassword; // "": asked in the password box, which gets typed
        const char* typedKeyPassword;
        const char* ftpPassword;
        bool closedPort;
        bool uploadShown;
        bool ready;
        const char* line; // in the status list
    } cases[] = {
        {"uploaded, the password typed into its box", "", signtest::KeyPassword, ferrylink::test::FtpPassword, false,
         true, true, "The setup package MYFILES-SETUP.EXE has now been uploaded to '127.0.0.1'!"},
        {"a wrong FTP password", signtest::KeyPassword, "", "wrong", false, true, false,
         "  Can not establish connection with the server!"},
        {"a closed port", signtest::KeyPassword, "", ferrylink::test::FtpPassword, true, true, false,
         "  Can not establish connection with the server!"},
        {"a wrong key password", "wrong se%cret", "", ferrylink::test::FtpPassword, false, false, false,
         "  Error occurred. Code signing failed (exit code 1)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        useRealStub();
        signWithPfx();
        // For the closed port a free one is taken, on which nothing listens, so the connection
        // fails although the server is running on its own port.
        uploadToSetups(root, c.closedPort ? ferrylink::test::freePort() : server.port(), c.ftpPassword);
        ov::ProjectData& p = ov::projectData();
        p.sSignP = q(c.storedKeyPassword);
        // Starts with another medium, so that the click on oInternet below has to make a real
        // change.
        p.iTargetMedia = D::MediaCdCompressed;
        p.sLastDir_Create_Internet = q("C:\\Package\\");

        QStringList asked;
        QString uploadServer;
        // Puts the earlier handler back at the end of each case. It is declared after the
        // variables its lambda writes to, so it is destroyed before them.
        struct Answering {
            ov::ui::DialogSeam::ModalHandler before;
            ~Answering() { ov::ui::DialogSeam::setModalHandler(before); }
        } answering{ov::ui::DialogSeam::setModalHandler([&](QDialog& box) {
            // Every window is noted by its title, then recognised by a child: tInputData belongs
            // to the password box and labServer to the upload window. The upload window is not
            // clicked; it is given up to 30 seconds to finish and hide itself.
            asked << box.windowTitle();
            if (auto* field = box.findChild<QLineEdit*>(q("tInputData"))) {
                field->setText(q(c.typedKeyPassword));
                box.findChild<QPushButton*>(q("cmdOK"))->click();
            } else if (auto* server_ = box.findChild<QLabel*>(q("labServer"))) {
                uploadServer = server_->text();
                EXPECT_TRUE(QTest::qWaitFor([&] { return !box.isVisible(); }, 30000));
            }
        })};

        DlgCreate dlg;
        ov::ui::fillCreateDialog(dlg);
        dlg.show();
        QTest::mouseClick(dlg.oInternet, Qt::LeftButton);
        ASSERT_EQ(dlg.selectedMedia(), D::MediaInternet);
        ASSERT_TRUE(dlg.FrameFTP->isVisible());
        EXPECT_EQ(dlg.tFTPpath->text(), q("127.0.0.1  |  /setups"));
        // A check box reacts only on its mark and text, not on the empty space to their right. The
        // click therefore goes 8 pixels from the left edge instead of to the centre.
        QTest::mouseClick(dlg.cDoFTPTransfer, Qt::LeftButton, {}, QPoint(8, dlg.cDoFTPTransfer->height() / 2));
        ASSERT_TRUE(dlg.cDoFTPTransfer->isChecked());
        // The whole job, with signing and upload, runs within this click, so the status list can
        // be read right after it.
        QTest::mouseClick(dlg.cmdCreate, Qt::LeftButton);

        const QStringList lines = dlg.statusLines();
        const QString all = lines.join(q("\n"));
        EXPECT_TRUE(lines.contains(q(c.line))) << u(all);
        // value() gives an empty text for an index out of range, so an empty list fails the check
        // instead of crashing.
        EXPECT_EQ(lines.value(lines.size() - 1), q(c.ready ? "Ready!" : "Aborting!")) << u(all);
        // The password box may appear just where no key password is stored.
        EXPECT_EQ(asked.contains(q("Code signing - Password")), *c.storedKeyPassword == '\0');
        EXPECT_EQ(asked.contains(q("Uploading...")), c.uploadShown) << u(asked.join(q(", ")));
        EXPECT_EQ(uploadServer, q(c.uploadShown ? "127.0.0.1" : ""));
        EXPECT_EQ(lines.filter(q("Uploading MYFILES-SETUP.EXE")).size(), c.uploadShown ? 1 : 0) << u(all);
        for (const char* secret : Secrets)
            EXPECT_FALSE(all.contains(q(secret))) << secret;
        expectNoSecretsLeft(lines);

        // The dialog is closed before the search, so that anything written on closing is searched
        // too.
        dlg.cmdClose->click();
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(filesWithSecrets(keys.dir), std::vector<std::string>());

        // A job that was aborted must leave nothing on the server, not even a part of the package.
        if (!c.ready) {
            EXPECT_TRUE(orvane::test::namesIn(root / "setups").empty());
            continue;
        }
        // The package and its separate signature file are both uploaded, and each must match the
        // built one byte for byte.
        for (const char* name : {"MYFILES-setup.exe", "MYFILES-setup.exe.p7s"})
            EXPECT_EQ(orvane::test::readFile(root / "setups" / name),
                      orvane::test::readFile(cPath(std::string("Package/") + name)))
                << name;
        // Checks the signature on the uploaded copy, which is what a user would download.
        const auto verify = verifySignature(root / "setups/MYFILES-setup.exe");
        EXPECT_EQ(verify.exitCode, 0) << verify.output;
    }
    // The search for secrets finds one where there is one.
    const fs::path planted = orvane::test::writeFile("planted.txt", ferrylink::test::FtpPassword);
    EXPECT_EQ(filesWithSecrets(keys.dir), std::vector<std::string>{planted.string()});
}

} // namespace
