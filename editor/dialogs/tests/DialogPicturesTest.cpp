/*
 * Checks how the dialog boxes' pictures are named, described, chosen and passed on. A choice from
 * the file dialog or the gallery ends in the main form's common picture, the controls' texts and
 * tips, and the picture fields of the project data. The tests read these shared states after each
 * call, and most reset the project for every case. Pictures are either real files in the test
 * directory or the result of a probe set through setPictureProbe. Questions and errors land in the
 * scripted messages, where their text and number are checked.
 */
#include "DialogsCoreTestSupport.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"

#include "editor/dialogs/DialogPictures.h"
#include "editor/dialogs/DialogSelection.h"
#include "editor/project/EditorSettings.h"
#include "editor/project/ProjectData.h"
#include "editor/project/Text.h"
#include "testsupport/ScriptedMessages.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <array>

namespace {

namespace D = ov::DialogBoxes;
namespace P = orvane::platform;
using ov::mainForm;
using ov::projectData;

using dialogstest::bitmapBytes;

QString writePicture(const char* name, const std::string& bytes) { return dialogstest::writeText(name, bytes); }

// Pointers into the live project data, so a test can set and read the seven pictures by index. The
// uninstall picture is left out because it follows rules of its own.
std::array<QString*, 7> seven()
{
    ov::ProjectData& d = projectData();
    return {&d.sWelcomeDlgBitmap,         &d.sGeneralDlgBitmap,     &d.sGeneralDlgBitmap2,   &d.sStartInstallDlgBitmap,
            &d.sInstallCompleteDlgBitmap, &d.sNameCompanyDlgBitmap, &d.sUserOptionsDlgBitmap};
}

using DialogPictures = dialogstest::FreshProject;

// Goes from number to name, description and path, and back from a file name to its number.
TEST_F(DialogPictures, DescriptionsAndNamesByStyle)
{
    const struct {
        int n;
        bool msi;
        const char* name;
        const char* description;
    } cases[] = {
        {1, false, "SetupDef-1.bmp", "Picture 1 - Classic 1"},
        {1, true, "SetupDef-MSI-1.bmp", "Picture 1 - Classic MSI 1"},
        {2, true, "SetupDef-MSI-2.bmp", "Picture 2 - Classic MSI 2"},
        {3, true, "SetupDef-MSI-3.bmp", "Picture 3 - Blue theme 1"},
        {7, false, "SetupDef-7.bmp", "Picture 7 - Photo - Computer & coffee cup"},
        {14, true, "SetupDef-MSI-14.bmp", "Picture 14 - Abstract - Source code"},
        {15, false, "SetupDef-15.bmp", ""},
    };
    // The description depends on the style for pictures 1 and 2, as the first three rows show,
    // while the file name differs for every number.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(D::StandardPictureName(c.n, c.msi), QString::fromUtf8(c.name));
        EXPECT_EQ(D::StandardPictureDescription(c.n, c.msi), QString::fromUtf8(c.description));
        EXPECT_TRUE(D::StandardPicturePath(c.n, c.msi).endsWith(QStringLiteral("\\Res\\") + QString::fromUtf8(c.name)));
    }
    // Case does not matter, but the name must fit the style asked for and be spelt exactly: an MSI
    // name gives 0 in the other style and the reverse, as do "03" with its leading zero and 15,
    // which is out of range.
    const struct {
        const char* name;
        bool msi;
        int n;
    } numbers[] = {{"setupdef-msi-14.bmp", true, 14}, {"SETUPDEF-9.BMP", false, 9},  {"SetupDef-MSI-3.bmp", false, 0},
                   {"SetupDef-3.bmp", true, 0},       {"SetupDef-03.bmp", false, 0}, {"SetupDef-15.bmp", false, 0}};
    for (const auto& c : numbers) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(D::StandardPictureNumber(QString::fromUtf8(c.name), c.msi), c.n);
    }
    // The folder counts as well as the name: a file called SetupDef-2.bmp among the user's own
    // pictures is not a standard picture.
    EXPECT_TRUE(D::IsStandardPicture(QStringLiteral("c:\\program files\\ov\\res\\setupdef-msi-2.bmp")));
    EXPECT_FALSE(D::IsStandardPicture(QStringLiteral("C:\\Pictures\\SetupDef-2.bmp")));
}

// The carry-over: which of the seven pictures and the uninstall picture take the new one, and
// when the question is asked.
TEST_F(DialogPictures, CarryOverFollowsOwnPicturesAndTheAnswer)
{
    const QString own = QStringLiteral("C:\\Pictures\\Own.bmp");
    const QString ownUninstall = QStringLiteral("C:\\Pictures\\Bye.bmp");
    const QString stdPicture = D::StandardPicturePath(2, false);
    // The local P does not disturb P::IdNo and P::IdYes below: before "::" the compiler looks for
    // namespaces and types only and still finds the alias.
    const QString P = D::StandardPicturePath(3, false);
    // The question depends on the seven pictures alone; an own uninstall picture does not raise
    // it. A standard uninstall picture follows without asking, an own one needs Yes, and an empty
    // one stays empty even then.
    const struct {
        const char* what;
        int ownIndex; // one of the seven is own (-1 none)
        QString uninstall;
        int answer;
        bool asked;
        QString uninstallAfter;
        bool ownReplaced;
    } cases[] = {
        {"all standard, empty uninstall", -1, QString(), 0, false, QString(), false},
        {"all standard, standard uninstall", -1, stdPicture, 0, false, P, false},
        {"all standard, own uninstall", -1, ownUninstall, 0, false, ownUninstall, false},
        {"one own, No", 4, ownUninstall, P::IdNo, true, ownUninstall, false},
        {"one own, Yes", 4, ownUninstall, P::IdYes, true, P, true},
        {"one own, Yes, empty uninstall", 0, QString(), P::IdYes, true, QString(), true},
        {"one own, No, standard uninstall", 6, stdPicture, P::IdNo, true, P, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the defaults and an empty message list, so neither pictures nor
        // questions of the case before are counted.
        ov::MainForm::ResetProjectToDefaults();
        messages.messages.clear();
        // An answer is queued only where a question is expected, so none is left over for a later
        // case.
        if (c.asked) messages.answers = {c.answer};
        for (std::size_t i = 0; i < 7; ++i)
            *seven()[i] = int(i) == c.ownIndex ? own : stdPicture;
        projectData().sUninstallDlgBitmap = c.uninstall;
        ov::MainForm::CarryOverDialogPicture(P);
        // ASSERT, because the lines below read the first message.
        ASSERT_EQ(messages.messages.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(messages.messages[0].text, "Do you want to replace also your own pictures with this picture?");
            EXPECT_EQ(messages.messages[0].title, "Question about pictures");
            EXPECT_EQ(messages.messages[0].flags, P::MbYesNo | 0x20u);
        }
        // Example "one own, No": index 4 keeps Own.bmp and the other six change to the new
        // picture. With Yes all seven change.
        for (std::size_t i = 0; i < 7; ++i)
            EXPECT_EQ(*seven()[i], int(i) == c.ownIndex && !c.ownReplaced ? own : P) << i;
        EXPECT_EQ(projectData().sUninstallDlgBitmap, c.uninstallAfter);
    }
}

// A tip gives the description for a standard picture of the style in use; other files are called
// external and get only their size.
TEST_F(DialogPictures, TooltipsNameStandardPicturesOfTheCurrentStyle)
{
    // With an empty probe the pictures are read from disk, which the sizes in the tips depend on.
    D::setPictureProbe({});
    const QString res = ov::text::windowsPathOf(orvane::test::testDir() / "Res") + QStringLiteral("\\");
    // The two files differ in width and height, so the tip also shows which of them was measured.
    orvane::test::writeFile("Res/SetupDef-3.bmp", bitmapBytes(12, 20));
    orvane::test::writeFile("Res/SetupDef-MSI-3.bmp", bitmapBytes(30, 8));
    // The second row has a standard picture of the other style, which counts as external here. A
    // missing file gives 0 by 0 pixels, and an empty path clears the tip.
    const struct {
        bool msi;
        QString path;
        const char* tip;
    } cases[] = {
        {false, res + QStringLiteral("SetupDef-3.bmp"),
         "Name: \"Picture 3 - Blue theme 1\"  (Width: 12 pixels, height: 20 pixels)"},
        {true, res + QStringLiteral("SetupDef-3.bmp"), "External picture  (width: 12 pixels, height: 20 pixels)"},
        {true, res + QStringLiteral("setupdef-msi-3.bmp"),
         "Name: \"Picture 3 - Blue theme 1\"  (Width: 30 pixels, height: 8 pixels)"},
        {false, res + QStringLiteral("Missing.bmp"), "External picture  (width: 0 pixels, height: 0 pixels)"},
        {false, QString(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Both fields are set by hand because no click runs here; they must stay opposites.
        mainForm().oDlgStyleWindowsInstaller = c.msi;
        mainForm().oDlgStyleOrvane = !c.msi;
        // A leftover value, so that the row with the empty path proves that the tip is cleared and
        // not just left alone.
        D::dlgBitmapControls().pictureTip = QStringLiteral("old");
        ov::MainForm::SetTipTextForDlgBitmap(c.path);
        EXPECT_EQ(D::dlgBitmapControls().pictureTip, QString::fromUtf8(c.tip));
    }
    // The name and the path tip are filled by a call of their own, separate from the picture's tip
    // above.
    ov::MainForm::SetTextForDlgBitmapControls(res + QStringLiteral("SetupDef-3.bmp"));
    EXPECT_EQ(D::dlgBitmapControls().namePart, QStringLiteral("SetupDef-3.bmp"));
    EXPECT_EQ(D::dlgBitmapControls().pathTip, QStringLiteral("Path: ") + res + QStringLiteral("SetupDef-3.bmp"));
}

// A picture the dialog boxes cannot show never becomes the common picture: the file is read
// first and nothing changes.
TEST_F(DialogPictures, BrowseChecksTheFileBeforeAnythingChanges)
{
    D::setPictureProbe({});
    const QString good = writePicture("pics/good.bmp", bitmapBytes(4, 4));
    // The rejected files fail by content, not by name: four of them end in .bmp. The short one
    // even begins with BM, as a bitmap does, but stops before its header is complete.
    const struct {
        const char* what;
        QString path;
        bool accepted;
    } cases[] = {
        {"a bitmap", good, true},
        {"text named .bmp", writePicture("pics/text.bmp", "just text"), false},
        {"PNG named .bmp", writePicture("pics/png.bmp", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(40, '\0')),
         false},
        {"cut short", writePicture("pics/short.bmp", "BM\x10"), false},
        {"missing", ov::text::windowsPathOf(orvane::test::testDir() / "pics" / "none.bmp"), false},
        {"a folder", ov::text::windowsPathOf(orvane::test::testDir() / "pics"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ov::MainForm::ResetProjectToDefaults();
        messages.messages.clear();
        // A marker folder: it must be replaced after an accepted picture and survive a refused
        // one.
        ov::editorSettings().sLastDlgPictureDir = QStringLiteral("C:\\Before");
        const QString before = mainForm().sDlgBitmapFilename;
        const QString welcomeBefore = projectData().sWelcomeDlgBitmap;
        EXPECT_EQ(D::BrowseDlgBitmap(c.path), c.accepted);
        if (c.accepted) {
            // No question appears, because after the reset there is no own picture among the seven
            // that would call for one.
            EXPECT_TRUE(messages.messages.empty());
            EXPECT_EQ(mainForm().sDlgBitmapFilename, c.path);
            EXPECT_EQ(mainForm().PictureDlgBitmap, c.path);
            // Accepting goes all the way through: the common picture, the shown one and, by the
            // carry-over, the welcome dialog box all take the new path.
            EXPECT_EQ(projectData().sWelcomeDlgBitmap, c.path);
            EXPECT_EQ(D::dlgBitmapControls().namePart, QStringLiteral("good.bmp"));
            EXPECT_TRUE(D::dlgBitmapControls().pictureTip.startsWith(QStringLiteral("External picture  (width: 4")));
            // The remembered folder is the path without the file name.
            EXPECT_EQ(ov::editorSettings().sLastDlgPictureDir,
                      ov::text::windowsPathOf(orvane::test::testDir() / "pics"));
            EXPECT_TRUE(projectData().bProjectChanged);
        } else {
            ASSERT_EQ(messages.messages.size(), 1u);
            EXPECT_EQ(messages.messages[0].text, "The file '" + ov::text::ansi(c.path).substr(0) +
                                                     "' is not a bitmap picture (BMP). Choose a BMP file.");
            EXPECT_EQ(messages.messages[0].title, "Select picture");
            // A refusal costs exactly one message; the picture, the welcome dialog box, the
            // remembered folder and the changed mark keep their values.
            EXPECT_EQ(mainForm().sDlgBitmapFilename, before);
            EXPECT_EQ(projectData().sWelcomeDlgBitmap, welcomeBefore);
            EXPECT_EQ(ov::editorSettings().sLastDlgPictureDir, QStringLiteral("C:\\Before"));
            EXPECT_FALSE(projectData().bProjectChanged);
        }
    }
    messages.messages.clear();
    // An empty path stands for Cancel: it is refused too, but without a message.
    EXPECT_FALSE(D::BrowseDlgBitmap(QString())) << "Cancel";
    EXPECT_TRUE(messages.messages.empty());

    QString label = QStringLiteral("C:\\Old.bmp");
    // The label is an in-out argument that is written only on success.
    EXPECT_FALSE(D::AcceptChosenPicture(writePicture("pics/other.txt", "text"), label));
    EXPECT_EQ(label, QStringLiteral("C:\\Old.bmp"));
    EXPECT_TRUE(D::AcceptChosenPicture(good, label));
    EXPECT_EQ(label, good);
}

// Unlike a refused file from the file dialog, a standard picture that fails to load still becomes
// the common path; it just does not reach the dialog boxes.
TEST_F(DialogPictures, StandardPictureFailuresKeepThePathAndSayWhy)
{
    const struct {
        D::PictureLoad load;
        const char* message;
    } cases[] = {
        {D::PictureLoad::NotFound, "The standard picture is not in the expected folder!"},
        {D::PictureLoad::NotBitmap, "Unexpected error occurred when the standard picture was selected!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        ov::MainForm::ResetProjectToDefaults();
        messages.messages.clear();
        // The probe reports the wanted failure for whatever path is asked, so no broken file has
        // to be made.
        D::setPictureProbe([&c](const QString&) { return c.load; });
        D::dlgBitmapControls().pictureTip = QStringLiteral("old tip");
        const QString welcome = projectData().sWelcomeDlgBitmap;
        const QString P = D::StandardPicturePath(9, false);
        ov::MainForm::SetStandardPictureForDialogBoxes(P);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, c.message);
        EXPECT_EQ(messages.messages[0].title, "Error");
        EXPECT_EQ(mainForm().sDlgBitmapFilename, P);
        // The old tip is removed, as it would describe a picture that is no longer the chosen one.
        EXPECT_TRUE(D::dlgBitmapControls().pictureTip.isEmpty());
        EXPECT_EQ(projectData().sWelcomeDlgBitmap, welcome);
    }
}

// The gallery counts from 0 and the pictures from 1, so picture 5 is entry 4 and picture 14 is
// entry 13.
TEST_F(DialogPictures, GalleryStartsOnTheShownPictureInTheCurrentStyle)
{
    const struct {
        bool msi;
        // The number is kept across styles: SetupDef-MSI-5.bmp opens on entry 4 of the other style
        // too. A name without a standard number, such as Own.bmp, opens on the first entry.
        const char* namePart;
        int start;
        const char* startEntry;
    } cases[] = {
        {false, "SetupDef-MSI-5.bmp", 4, "Picture 5 - Brown theme"},
        {true, "setupdef-5.bmp", 4, "Picture 5 - Brown theme"},
        {false, "SetupDef-1.bmp", 0, "Picture 1 - Classic 1"},
        {true, "Own.bmp", 0, "Picture 1 - Classic MSI 1"},
        {false, "SetupDef-14.bmp", 13, "Picture 14 - Abstract - Source code"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.namePart);
        mainForm().oDlgStyleWindowsInstaller = c.msi;
        mainForm().oDlgStyleOrvane = !c.msi;
        const QStringList entries = D::GalleryEntries();
        // Checked with ASSERT because start is used as an index into the entries below.
        ASSERT_EQ(entries.size(), 14);
        const int start = D::GalleryStartIndex(QString::fromUtf8(c.namePart));
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(entries[start], QString::fromUtf8(c.startEntry));
        EXPECT_EQ(D::GalleryPicturePath(start), D::StandardPicturePath(c.start + 1, c.msi));
    }
    // The loop leaves the style of its last row behind; it is set again here so that the path
    // expected at the end does not depend on the table.
    mainForm().oDlgStyleWindowsInstaller = false;
    mainForm().oDlgStyleOrvane = true;
    // Leaving without OK and OK without a selection both return false. Entry 4 then sets picture 5
    // as the common picture.
    EXPECT_FALSE(D::GalleryChosen(false, 3));
    EXPECT_FALSE(D::GalleryChosen(true, -1));
    EXPECT_TRUE(D::GalleryChosen(true, 4));
    EXPECT_EQ(mainForm().sDlgBitmapFilename, D::StandardPicturePath(5, false));
}

} // namespace
