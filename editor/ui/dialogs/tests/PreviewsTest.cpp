/*
 * Opens previews of the setup's dialog boxes and checks how they look and what they say, in both
 * dialog styles and colours. Most tests press an editor's test button; the preview comes up as a
 * modal window, and a handler registered under its name reads it while it is up, since it is gone
 * once the button's method returns. The readings are copied into a Seen record and compared with
 * the layout tables afterwards. The last test builds the preview windows directly and measures
 * their controls against banner and margins. Style and colour live in the shared main form state,
 * so they have to be chosen before a preview is opened.
 */
#include "DialogsTestSupport.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"

#include "editor/dialogs/AskDialogs.h"
#include "editor/dialogs/DialogPictures.h"
#include "editor/dialogs/DialogSelection.h"
#include "editor/dialogs/GeneralDialogs.h"
#include "editor/project/ProjectDialogsData.h"
#include "editor/project/ProjectOptionsData.h"
#include "editor/ui/dialogs/DlgGeneral.h"
#include "editor/ui/dialogs/DlgLicenseInfo.h"
#include "editor/ui/dialogs/DlgLicenseInfoRtf.h"
#include "editor/ui/dialogs/DlgUninstall.h"
#include "editor/ui/dialogs/PreviewLook.h"
#include "setup-engine/dialogs/InstDlgDestDir.h"
#include "setup-engine/dialogs/InstDlgDestDirUsers.h"
#include "setup-engine/dialogs/InstDlgDestDrive.h"
#include "setup-engine/dialogs/InstDlgGeneral.h"
#include "setup-engine/dialogs/InstDlgLicenseInfoRtf.h"
#include "setup-engine/dialogs/InstDlgNameCompany.h"
#include "setup-engine/dialogs/InstDlgPassword.h"
#include "setup-engine/dialogs/InstDlgUninstall.h"
#include "setup-engine/dialogs/InstDlgUserOptions.h"
#include "setup-engine/dialogs/InstDlgUserOptions_RB.h"
#include "setup-engine/dialogs/PreviewLayouts.h"
#include "testsupport/ScriptedMessages.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

namespace D = ov::DialogBoxes;
using dialogstest::child;
using dialogstest::click;
using ov::dialogsData;
using ov::mainForm;
using ov::MainFormState;
using ov::optionsData;

// Style and colour are each stored as two opposite fields, so both halves are written to keep
// exactly one of each pair set.
void selectStyle(bool msi, bool white)
{
    MainFormState& m = mainForm();
    m.oDlgStyleWindowsInstaller = msi;
    m.oDlgStyleOrvane = !msi;
    m.oDlgColorWhite = white;
    m.oDlgColorSystem = !white;
}

// A copy of a preview's visible state that outlives the window. The maps are keyed by object name;
// reading a name that was not recorded gives an empty rectangle, an empty text or false.
struct Seen {
    // Stays invalid until look() has run, which is how a test can tell that the preview was not
    // shown at all.
    QSize client;
    QString caption;
    QColor background;
    std::map<std::string, QRect> rects;
    std::map<std::string, QString> texts;
    std::map<std::string, bool> visible;
};

// What a preview window shows, read while it is up.
Seen look(QDialog& d, const D::PreviewLayout& layout)
{
    Seen s;
    s.client = d.size();
    s.caption = d.windowTitle();
    // Samples the rendered window 4 pixels in from the right and bottom edge, near the corner: a
    // 400 x 300 window is read at (396, 296).
    s.background = d.grab().toImage().pixelColor(d.width() - 4, d.height() - 4);
    // Positions are recorded just for the controls the layout names. One that the window lacks
    // gets no entry, so its comparison with the expected place fails later.
    for (const D::ControlPlace& c : layout.controls)
        if (QWidget* w = d.findChild<QWidget*>(c.name)) s.rects[c.name.toStdString()] = w->geometry();
    for (QAbstractButton* b : d.findChildren<QAbstractButton*>()) {
        s.texts[b->objectName().toStdString()] = b->text();
        // isVisible() is true only while the window itself is shown, so this has to be read from
        // within the modal handler.
        s.visible[b->objectName().toStdString()] = b->isVisible();
    }
    for (QLabel* l : d.findChildren<QLabel*>())
        s.texts[l->objectName().toStdString()] = l->text();
    return s;
}

// Gives each test a reset project whose common dialog picture is a small bitmap of known size, so
// the place a picture takes up in a preview can be worked out exactly.
class PreviewsTest : public testing::Test {
protected:
    void SetUp() override
    {
        uitest::app();
        ov::MainForm::ResetProjectToDefaults();
        // The size of 20 x 30 is used again in the expected rectangles of
        // EveryPreviewInBothStylesAndColours; the two have to be changed together.
        picture = dialogstest::writeBitmap("pic.bmp", 20, 30);
        mainForm().sDlgBitmapFilename = picture;
    }
    // The choice sits in shared state that other tests use too, so it goes back to the own style
    // with system colours.
    void TearDown() override { selectStyle(false, false); }
    QString picture;
    uitest::ScriptedMessages messages;
    dialogstest::ModalScript modal;
};

// Four previews in two styles and two colours make 16 rounds. Each one compares window size,
// caption, place of the controls, texts and background with what the layout and the case say.
TEST_F(PreviewsTest, EveryPreviewInBothStylesAndColours)
{
    const struct {
        D::Preview preview;
        const char* form;
        // Builds the editor afresh and presses its test button. It runs after the style was
        // selected, and any project data it needs is set inside it.
        std::function<void()> open;
        const char* caption;
        std::vector<std::pair<const char*, const char*>> texts;
    } cases[] = {
        {D::Preview::General,
         "InstDlgGeneral",
         [] {
             ov::ui::DlgGeneral editor;
             // The dialog's type decides the caption of the next button: this one is expected to
             // read "&Install".
             editor.DlgType = D::DlgStartInstall;
             editor.setFields(QStringLiteral("Start now"), QStringLiteral("Press Install."), QString());
             editor.cmdTest_Click();
         },
         "Start now",
         {{"sText", "Press Install."}, {"cmdNext", "&Install"}, {"cmdPrev", "< &Back"}, {"cmdClose", "Cancel"}}},
        {D::Preview::Uninstall,
         "InstDlgUninstall",
         [] {
             // The blanks around the name are there on purpose, as the preview is expected to show
             // it trimmed, as "Hello".
             mainForm().tProjectName = QStringLiteral(" Hello ");
             ov::ui::DlgUninstall editor;
             editor.cmdTest_Click();
         },
         "",
         {{"labAppName", "Hello"}, {"cmdUninstall", "&Uninstall"}}},
        {D::Preview::LicenseInfo,
         "InstDlgLicenseInfo",
         [] {
             ov::ui::DlgLicenseInfo editor;
             editor.setFields(QStringLiteral("Licence"), QStringLiteral("Text"), QStringLiteral("Accept?"));
             editor.cmdTest_Click();
         },
         "Licence",
         {{"sFootText", "Accept?"}, {"cmdYes", "&Yes"}, {"cmdNo", "&No"}}},
        {D::Preview::LicenseInfoRtf,
         "InstDlgLicenseInfoRtf",
         [] {
             ov::ui::DlgLicenseInfoRtf editor;
             editor.setFields(QStringLiteral("RTF licence"), QStringLiteral("Accept it?"), QString());
             editor.cmdTest_Click();
         },
         "RTF licence",
         {{"sFootText", "Accept it?"}, {"cmdYes", "&Yes"}}},
    };
    for (const auto& c : cases)
        for (bool msi : {false, true})
            for (bool white : {false, true}) {
                SCOPED_TRACE(testing::Message() << c.form << (msi ? " msi" : " own") << (white ? " white" : " system"));
                selectStyle(msi, white);
                const D::PreviewLayout layout = D::previewLayout(c.preview, msi);
                Seen seen;
                // Replaces the handler of the round before, which referred to that round's own
                // layout and seen. It has to be registered before c.open(), because the preview is
                // opened and closed inside that call.
                modal.handlers[c.form] = [&](QDialog& d) { seen = look(d, layout); };
                c.open();
                // Without a preview the comparisons below would only repeat the same failure for
                // each control, so the test ends here.
                ASSERT_TRUE(seen.client.isValid()) << "the preview was not shown";
                EXPECT_EQ(seen.client, layout.client);
                EXPECT_EQ(seen.caption.toStdString(), c.caption);
                for (const D::ControlPlace& place : layout.controls) {
                    SCOPED_TRACE(place.name.toStdString());
                    // The layout's rectangle holds except in two cases. A negative width marks the
                    // picture, which takes its own size. In the Windows Installer style, banner
                    // texts that would touch the 20-pixel picture start at 1 + 20 + MsiMargin and
                    // run to the right margin; setCoords() takes the last pixel inside, hence the
                    // - 1.
                    QRect expected = place.rect;
                    if (expected.width() < 0) expected = QRect(place.rect.topLeft(), QSize(20, 30)); // the picture
                    // The banner's texts stand beside the 20-pixel picture, out to the right margin.
                    else if (msi && D::MsiBanner.contains(expected) && expected.intersects(QRect(1, 1, 20, 30)))
                        expected.setCoords(1 + 20 + D::MsiMargin, expected.top(),
                                           D::MsiClientSize.width() - D::MsiMargin - 1, expected.bottom());
                    EXPECT_EQ(seen.rects[place.name.toStdString()], expected);
                }
                // A text that was not recorded reads as empty, so a missing label or button fails
                // here under its name.
                for (const auto& [name, text] : c.texts)
                    EXPECT_EQ(seen.texts[name].toStdString(), text) << name;
                // Compares two yes or no values, so it checks both ways: with white chosen the
                // sampled pixel must be exactly (250, 250, 250), and with system colours it must
                // be something else.
                EXPECT_EQ(seen.background == QColor(250, 250, 250), white) << seen.background.name().toStdString();
            }
    EXPECT_TRUE(messages.messages.empty());
}

// The same preview window serves several kinds of dialog. The kind decides which buttons are
// visible, what the close button says and whether the box for showing a document appears.
TEST_F(PreviewsTest, GeneralPreviewButtonsByType)
{
    // The document and its check box are set up for all cases, so that their absence in the first
    // two comes from the dialog's type and not from missing settings.
    optionsData().sDocFileName = QStringLiteral("%DESTDIR\\readme.txt");
    optionsData().bShowDocAfterShowCheckBox = true;
    optionsData().sShowDocAfterCheckBoxText = QStringLiteral("Show readme");
    const struct {
        D::GeneralDialogType type;
        bool prev, next;
        const char* close;
        bool doc;
    } cases[] = {{D::DlgWelcome, false, true, "Cancel", false},
                 {D::DlgGeneralInfo2, true, true, "Cancel", false},
                 {D::DlgInstallCompleted, false, false, "&Finish", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        Seen seen;
        modal.handlers["InstDlgGeneral"] = [&](QDialog& d) {
            // The layout matters here just for the recorded positions, which this test does not
            // use; visibility and texts are read from all buttons of the window.
            seen = look(d, D::previewLayout(D::Preview::General, false));
        };
        ov::ui::DlgGeneral editor;
        editor.DlgType = c.type;
        editor.cmdTest_Click();
        EXPECT_EQ(seen.visible["cmdPrev"], c.prev);
        EXPECT_EQ(seen.visible["cmdNext"], c.next);
        EXPECT_EQ(seen.texts["cmdClose"].toStdString(), c.close);
        EXPECT_EQ(seen.visible["cShowDocAfter"], c.doc);
        // The caption is compared only where the box is expected to be seen, on the page that ends
        // the installation.
        if (c.doc) {
            EXPECT_EQ(seen.texts["cShowDocAfter"].toStdString(), "Show readme");
        }
    }
}

// The RTF preview: a formatted file shows formatted, text shows as text; what cannot be loaded is
// reported and the preview closes.
TEST_F(PreviewsTest, RtfPreviewLoadsOrReports)
{
    const std::filesystem::path data = orvane::test::sourceDir() / "editor/ui/project/tests/data";
    const struct {
        const char* what;
        QString file;
        // A case sets either the text the preview should begin with or the message it should give;
        // a null message means that the file has to load.
        const char* startsWith;
        const char* message;
    } cases[] = {
        {"word processor file", ov::text::windowsPathOf(data / "wordpad.rtf"), "End-User License Agreement", nullptr},
        {"text file", ov::text::windowsPathOf(data / "plain.txt"), "This is a plain text licence.", nullptr},
        {"no file", QString(), "", nullptr},
        {"binary file", ov::text::windowsPathOf(data / "binary.bin"), nullptr,
         "Can not open the file! Error #321 occurred."},
        {"missing file", ov::text::windowsPathOf(orvane::test::testDir() / "gone.rtf"), nullptr,
         "Can not open the file! It is used by other program. Close the program and try again."},
        {"a folder", ov::text::windowsPathOf(orvane::test::testDir()), nullptr,
         "Can not open the file! It is used by other program. Close the program and try again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.messages.clear();
        QString shown;
        bool bold = false, stillShown = false;
        modal.handlers["InstDlgLicenseInfoRtf"] = [&](QDialog& d) {
            // The file is loaded on the window's timer; on a busy machine it comes late.
            const auto& preview = static_cast<ov::ui::InstDlgLicenseInfoRtf&>(d);
            // qWaitFor() goes on handling events while it waits and returns as soon as the timer
            // has stopped, so the 5 seconds are an upper limit and not a fixed delay.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !preview.TimerX.isActive(); }, 5000));
            auto& box = child<QTextEdit>(d, "RTFbox");
            shown = box.toPlainText();
            // The plain text alone cannot show whether the formatting was kept, so the pieces of
            // each paragraph are searched for at least one in bold type.
            for (QTextBlock b = box.document()->begin(); b.isValid(); b = b.next())
                for (auto it = b.begin(); !it.atEnd(); ++it)
                    bold = bold || it.fragment().charFormat().fontWeight() >= QFont::Bold;
            // Read inside the handler: after a failed load the preview must have closed itself by
            // now, before the modal call ends.
            stillShown = d.isVisible();
        };
        ov::ui::DlgLicenseInfoRtf editor;
        editor.setFields(QStringLiteral("Licence"), QString(), c.file);
        editor.cmdTest_Click();
        // Each of the three files that cannot be loaded gives exactly one message and closes the
        // preview. The size is asserted first, because messages[0] needs an entry.
        if (c.message) {
            ASSERT_EQ(messages.messages.size(), 1u);
            EXPECT_EQ(messages.messages[0].text, c.message);
            EXPECT_EQ(messages.messages[0].title, "Can not open the file");
            EXPECT_FALSE(stillShown);
            EXPECT_EQ(editor.rtfFilename(), c.file) << "the editor keeps its texts";
        } else {
            EXPECT_TRUE(messages.messages.empty());
            EXPECT_TRUE(shown.startsWith(QString::fromUtf8(c.startsWith))) << shown.toStdString();
            // Holds in both directions: the word processor file must show bold type, and the text
            // file and the empty preview must not.
            EXPECT_EQ(bold, std::string(c.what) == "word processor file");
        }
    }
}

// A picture that is gone and one that is no bitmap are told apart by their messages. In both cases
// the preview must not open, from the general editor as well as from the uninstall editor.
TEST_F(PreviewsTest, MissingPictureStopsThePreview)
{
    const struct {
        const char* what;
        QString picture;
        const char* message;
    } cases[] = {
        {"deleted", ov::text::windowsPathOf(orvane::test::testDir() / "deleted.bmp"),
         "Picture file doesn't exists! Can not preview."},
        {"no bitmap", dialogstest::writeText("text.bmp", "text"), "Unexpected error! Can not preview."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.messages.clear();
        // ModalScript notes each modal window here, with or without a handler, so an empty list
        // afterwards proves that no preview came up.
        modal.shown.clear();
        ov::ui::DlgGeneral general;
        general.setFields(QStringLiteral("T"), QString(), c.picture);
        general.cmdTest_Click();
        // The picture is set in the project and in the editor alike, so both hold the same path
        // when the test button is pressed.
        dialogsData().sUninstallDlgBitmap = c.picture;
        ov::ui::DlgUninstall uninstall;
        uninstall.setBitmap(c.picture);
        uninstall.cmdTest_Click();
        EXPECT_TRUE(modal.shown.empty());
        // One message from each of the two editors. This is asserted, so the loop below cannot
        // pass by having nothing to compare.
        ASSERT_EQ(messages.messages.size(), 2u);
        for (const auto& m : messages.messages) {
            EXPECT_EQ(m.text, c.message);
            EXPECT_EQ(m.title, "Error");
        }
    }
}

} // namespace

// The Windows Installer style: the banner's title and text stand inside the banner and are not
// cut off; the body starts a gap below it at the banner's left margin, keeps both margins and
// no two of its controls overlap.
TEST_F(PreviewsTest, WindowsInstallerStyleKeepsBannerAndMargins)
{
    // Chosen before any window is built, as the cases call previewLook() when they make their
    // preview.
    selectStyle(true, true);
    // The wide picture used by most cases. Overlap with the banner's texts is checked just for the
    // two narrower pictures below, whose cases set ownPicture.
    const QString banner = dialogstest::writeBitmap("banner.bmp", 493, 58);
    // Pictures of the project's own: the example's small logo and a large one.
    const QString small = dialogstest::writeBitmap("logo.bmp", 16, 16);
    const QString large = dialogstest::writeBitmap("large.bmp", 100, 58);
    // Fills a new window, sets its picture and hands it over to a unique_ptr, so the caller passes
    // in a plain new. The parameter keeps the concrete class for fill, while the result is a
    // QDialog for all cases. EXPECT is used because the ASSERT macros return without a value,
    // which a function with a result does not allow.
    const auto filledWith = [](const QString& file, auto* preview, const auto& fill) {
        fill(*preview);
        EXPECT_TRUE(preview->setPicture(file));
        return std::unique_ptr<QDialog>(preview);
    };
    // The same with the wide banner picture, for the cases that are not about a picture of their
    // own.
    const auto filled = [&](auto* preview, const auto& fill) { return filledWith(banner, preview, fill); };
    const auto userOptions = [] {
        // Ten entries, of which 1 to 9 are filled and 0 stays at its default, like the option
        // arrays elsewhere. With all nine in use, the body is as crowded as it can get.
        std::array<ov::DlgUserOptions::PreviewOption, 10> options;
        for (std::size_t n = 1; n <= 9; ++n)
            options[n] = {true, QStringLiteral("Option %1 with a caption of some length").arg(n), n == 1};
        return options;
    };
    const QString folderText = ov::DlgDestDirDlgUsers::PreviewText(true);
    const struct {
        const char* what;
        // Copied by check() into the global switch before make() runs, so the window is built with
        // it.
        bool regionAndZip;
        // Object names of the labels that belong in the banner. They are measured against it and
        // left out of the body controls; a label missing from this list would be measured as part
        // of the body.
        std::vector<const char*> bannerTexts;
        // Builds the window only when the case is checked, so just one preview exists at a time.
        std::function<std::unique_ptr<QDialog>()> make;
        bool ownPicture = false; // the banner's texts stand clear of it
    } cases[] = {
        {"welcome with a small picture of its own",
         false,
         {"labBannerTitle"},
         [&] {
             return filledWith(small, new ov::ui::InstDlgGeneral(ov::ui::previewLook()), [](ov::ui::InstDlgGeneral& p) {
                 p.setTexts(QStringLiteral("Welcome"), QStringLiteral("Welcome to the installation of Hello."));
             });
         },
         true},
        {"destination folder with a large picture of its own",
         false,
         {"labBannerTitle", "sText"},
         [&] {
             return filledWith(large, new ov::ui::InstDlgDestDir(ov::ui::previewLook()),
                               [](ov::ui::InstDlgDestDir& p) { p.showSizeInfo(true, true); });
         },
         true},
        {"uninstall with a small picture of its own",
         false,
         {"labAppName", "sText"},
         [&] {
             return filledWith(small, new ov::ui::InstDlgUninstall(ov::ui::previewLook()),
                               [](ov::ui::InstDlgUninstall& p) {
                                   p.setTexts(QStringLiteral("Uninstall"), QStringLiteral("Hello"),
                                              QStringLiteral("Do you want to remove Hello?"));
                               });
         },
         true},
        {"welcome",
         false,
         {"labBannerTitle"},
         [&] {
             return filled(new ov::ui::InstDlgGeneral(ov::ui::previewLook()), [](ov::ui::InstDlgGeneral& p) {
                 p.setTexts(QStringLiteral("Welcome"), QStringLiteral("Welcome to the installation of Hello.\n\nThis "
                                                                      "program installs Hello on your computer. Click "
                                                                      "Next to go on."));
                 // Set by hand and not taken from a dialog type, so that the next button and the
                 // document's check box are visible together and take part in the measurements.
                 D::PreviewButtons b;
                 b.nextCaption = QStringLiteral("&Next >");
                 b.closeCaption = QStringLiteral("&Cancel");
                 b.showDocVisible = true;
                 b.showDocCaption = QStringLiteral("Show readme");
                 p.setButtons(b);
             });
         }},
        {"uninstall",
         false,
         {"labAppName", "sText"},
         [&] {
             return filled(new ov::ui::InstDlgUninstall(ov::ui::previewLook()), [](ov::ui::InstDlgUninstall& p) {
                 p.setTexts(QStringLiteral("Uninstall"), QStringLiteral("Hello"),
                            QStringLiteral("Do you want to remove Hello and all of its components from this "
                                           "computer?"));
             });
         }},
        {"password",
         false,
         {"labBannerTitle", "sText"},
         [&] {
             return filled(new ov::ui::InstDlgPassword(ov::ui::previewLook()), [](ov::ui::InstDlgPassword& p) {
                 p.setWindowTitle(QStringLiteral("Password"));
                 p.setField(QStringLiteral("&Password:"), true);
                 p.setText(QStringLiteral("Enter password below. A password is required to install the program."));
             });
         }},
        {"registration",
         false,
         {"labBannerTitle", "sText"},
         [&] {
             return filled(new ov::ui::InstDlgNameCompany(ov::ui::previewLook()),
                           [](ov::ui::InstDlgNameCompany& p) { p.showExtendedInfo(true); });
         }},
        {"registration with region and zip code",
         true,
         {"labBannerTitle", "sText"},
         [&] {
             // Filled exactly like the case before; the extra fields come from regionAndZip alone.
             return filled(new ov::ui::InstDlgNameCompany(ov::ui::previewLook()),
                           [](ov::ui::InstDlgNameCompany& p) { p.showExtendedInfo(true); });
         }},
        {"user options",
         false,
         {"labBannerTitle", "sText"},
         [&] {
             return filled(new ov::ui::InstDlgUserOptions(ov::ui::previewLook()), [&](ov::ui::InstDlgUserOptions& p) {
                 p.fill(QStringLiteral("Extras"), QStringLiteral("Choose what else to install."), userOptions());
             });
         }},
        {"user options, radio buttons",
         false,
         {"labBannerTitle", "sText"},
         [&] {
             return filled(
                 new ov::ui::InstDlgUserOptions_RB(ov::ui::previewLook()), [&](ov::ui::InstDlgUserOptions_RB& p) {
                     p.fill(QStringLiteral("Extras"), QStringLiteral("Choose what else to install."), userOptions());
                 });
         }},
        {"destination folder",
         false,
         {"labBannerTitle", "sText"},
         [&] {
             return filled(new ov::ui::InstDlgDestDir(ov::ui::previewLook()),
                           [](ov::ui::InstDlgDestDir& p) { p.showSizeInfo(true, true); });
         }},
        {"drive",
         false,
         {"labBannerTitle", "sText"},
         [&] {
             return filled(new ov::ui::InstDlgDestDrive(ov::ui::previewLook()),
                           [](ov::ui::InstDlgDestDrive& p) { p.showSizeInfo(true, true); });
         }},
        {"per-user folders",
         false,
         {"labBannerTitle", "sText"},
         [&] {
             return filled(new ov::ui::InstDlgDestDirUsers(ov::ui::previewLook()), [&](ov::ui::InstDlgDestDirUsers& p) {
                 // Filled by hand with both options and their explanations, so the longest form of
                 // the window is measured without depending on the project.
                 ov::DlgDestDirDlgUsers::Boxes b;
                 b.tOptionText1 = QStringLiteral("Only for me");
                 b.tOptionText2 = QStringLiteral("For everyone who uses this computer");
                 b.tAdditionalInfo1 = QStringLiteral("Only you can use the program.");
                 b.tAdditionalInfo2 = QStringLiteral("Everyone who uses this computer can use the program.");
                 p.fill(folderText, b);
             });
         }},
    };
    // First column that belongs to the right margin. A control keeps clear of it when x + width is
    // at most this value, as x + width is the column just after the control.
    const int rightMargin = D::MsiClientSize.width() - D::MsiMargin;
    // One case at a time, so that a failed assertion ends only its own case.
    const auto check = [&](const auto& c) {
        SCOPED_TRACE(c.what);
        // Has to come before c.make(), as the registration window is built there.
        D::bShowRegionAndZipInPreview = c.regionAndZip;
        const std::unique_ptr<QDialog> preview = c.make();
        // Shown without a modal loop, so the ModalScript is not involved; handling the pending
        // events lets the layout settle before anything is measured.
        preview->show();
        QApplication::processEvents();
        ASSERT_EQ(preview->size(), D::MsiClientSize);

        for (const char* name : c.bannerTexts) {
            SCOPED_TRACE(name);
            const auto* found = preview->findChild<QLabel*>(QLatin1String(name));
            // Expected and then skipped when null, so that the other banner texts of the case are
            // still checked.
            EXPECT_NE(found, nullptr);
            if (!found) continue;
            const QLabel& label = *found;
            EXPECT_TRUE(label.isVisible());
            EXPECT_FALSE(label.text().isEmpty());
            EXPECT_TRUE(D::MsiBanner.contains(label.geometry())) << label.geometry().y() << "+" << label.height();
            // The room the text needs. A label that wraps keeps its width and is asked for the
            // height at that width; one that does not is asked for its full single size. If either
            // is larger than the label, the text would be cut off.
            const QSize needed =
                label.wordWrap() ? QSize(label.width(), label.heightForWidth(label.width())) : label.sizeHint();
            EXPECT_LE(needed.width(), label.width()) << label.text().toStdString();
            EXPECT_LE(needed.height(), label.height()) << label.text().toStdString();
            if (c.ownPicture) {
                EXPECT_FALSE(label.geometry().intersects(child<QWidget>(*preview, "PictureX").geometry()))
                    << "over the picture";
            }
        }

        // The line between the body and the row of buttons. Controls that start at or below it do
        // not count as body.
        const int separator = child<QWidget>(*preview, "Line1").y();
        std::vector<QWidget*> bodyControls;
        // Direct children only, because a widget's geometry is relative to its parent; the
        // position of a nested one could not be compared with the banner.
        for (QWidget* w : preview->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const std::string name = w->objectName().toStdString();
            const bool inBanner = std::find(c.bannerTexts.begin(), c.bannerTexts.end(), name) != c.bannerTexts.end();
            // Leaves out hidden controls, the banner's texts, the picture and what stands at or
            // below the separator; the rest is the body.
            if (!w->isVisibleTo(preview.get()) || inBanner || name == "PictureX" || w->y() >= separator) continue;
            bodyControls.push_back(w);
        }
        // Only the uninstall windows may have an empty body. They are recognised by the start of
        // the case's description, so a new uninstall case has to begin with that word too.
        ASSERT_FALSE(bodyControls.empty() && !std::string(c.what).starts_with("uninstall"));
        // Starts at the far right, so the first body control replaces it and the leftmost edge
        // remains in the end.
        int left = rightMargin;
        for (const QWidget* w : bodyControls) {
            SCOPED_TRACE(w->objectName().toStdString());
            const QRect g = w->geometry();
            // bottom() of a QRect is its last row, not the one after it. A banner ending in row 57
            // needs a top of at least 65, which leaves rows 58 to 64 free.
            EXPECT_GE(g.top(), D::MsiBanner.bottom() + 8) << "no gap below the banner";
            EXPECT_GE(g.left(), D::MsiMargin);
            EXPECT_LE(g.x() + g.width(), rightMargin);
            left = std::min(left, g.left());
            // Each pair is compared in both directions, so an overlap is reported under the names
            // of both controls.
            for (const QWidget* other : bodyControls) {
                if (other != w) {
                    EXPECT_FALSE(g.intersects(other->geometry())) << other->objectName().toStdString();
                }
            }
        }
        // With an empty body, left would still hold its starting value and the comparison would
        // fail without reason.
        if (!bodyControls.empty()) {
            EXPECT_EQ(left, D::MsiMargin) << "the body starts at the banner's left margin";
        }
    };
    for (const auto& c : cases)
        check(c);
    // The switch is global and would otherwise carry over to tests that run later in the same
    // program.
    D::bShowRegionAndZipInPreview = false;
}
