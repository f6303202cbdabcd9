#include "DialogsTestSupport.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"

#include "controls/glowkey/VIDoziza.h"
#include "editor/builder/CreateSetupFile.h"
#include "editor/dialogs/DialogPictures.h"
#include "editor/project/LoadSaveProjects.h"
#include "editor/project/ProjectData.h"
#include "editor/shell/MainWindowLayout.h"
#include "editor/ui/dialogs/DialogBoxesInstall.h"
#include "editor/ui/dialogs/DialogBoxesPage.h"
#include "editor/ui/shell/MainForm.h"
#include "testsupport/ScriptedMessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

namespace {

namespace D = ov::DialogBoxes;
using dialogstest::child;
using dialogstest::click;
using ov::mainForm;
using ov::projectData;

// Gives each test a shown page over a project at its defaults. The scripts are declared before the
// page, so they are destroyed after it and still exist while the page is torn down.
class DialogBoxesPageTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The application object has to exist before a widget is constructed, and the reset has to
        // come before the page so that it starts from default values.
        uitest::app();
        ov::MainForm::ResetProjectToDefaults();
        page = std::make_unique<ov::ui::DialogBoxesPage>();
        page->show();
    }
    // Standard pictures load (the test's editor folder has none).
    void standardPicturesLoad()
    {
        // Keeps the probe that was active before, for TearDown to put back. Call this once per
        // test at most: a second call would save the stub as the one to restore.
        m_probe = D::setPictureProbe([](const QString&) { return D::PictureLoad::Ok; });
        m_probeSet = true;
    }
    void TearDown() override
    {
        // The replaced probe would otherwise stay in force for later tests. The flag is needed
        // because m_probe is only default-constructed when no stub was set, and must not be
        // installed then.
        if (m_probeSet) D::setPictureProbe(m_probe);
    }
    VIDoziza& button(const char* name) { return child<VIDoziza>(*page, name); }
    QCheckBox& box(const char* name) { return child<QCheckBox>(*page, name); }

    uitest::ScriptedMessages messages;
    dialogstest::ModalScript modal;
    dialogstest::PickerScript picker;
    std::unique_ptr<ov::ui::DialogBoxesPage> page;

private:
    D::PictureProbe m_probe;
    bool m_probeSet = false;
};

// Lets the edit steps treat one-line and multi-line fields alike: a QLineEdit of that name is
// tried first, and when there is none the name is looked up as a QPlainTextEdit.
void setText(QDialog& d, const char* name, const QString& text)
{
    if (auto* line = d.findChild<QLineEdit*>(QString::fromUtf8(name)))
        line->setText(text);
    else
        child<QPlainTextEdit>(d, name).setPlainText(text);
}

// Every edit button of the text, licence and uninstall dialog boxes: open by the button, edit by
// object name, OK stores the fields and marks the project, Cancel changes nothing; the files
// written afterwards hold what was edited.
TEST_F(DialogBoxesPageTest, EditButtonsStoreOnOkOnly)
{
    using P = ov::ProjectData;
    // These two values differ from what the edits below must produce, so that clearing the licence
    // file and going back to the common picture are real changes.
    const QString own = dialogstest::writeBitmap("own.bmp", 8, 8);
    projectData().sLicenseFilenameRtf = QStringLiteral("C:\\Docs\\Licence.rtf");
    projectData().sGeneralDlgBitmap2 = own;
    // One row per edit button: the form it must open, the expected caption, the edit to perform,
    // the fields expected after OK and the lines expected in the written files. Fields are
    // pointers to members, so one loop can read a different field for each row. Line breaks typed
    // as \n are expected to be stored as \r\n.
    const struct {
        const char* button;
        const char* form;
        const char* caption;
        std::function<void(QDialog&)> edit;
        std::vector<std::pair<QString P::*, QString>> fields;
        std::vector<std::pair<const char*, const char*>> fileLines; // [DialogBoxData] key, value
    } cases[] = {
        {"cmdWelcomeDlg",
         "DlgGeneral",
         "Welcome",
         [](QDialog& d) {
             setText(d, "tDialogTitle", QStringLiteral("Hello there"));
             setText(d, "tDialogText", QStringLiteral("Line 1\nLine 2"));
         },
         {{&P::sWelcomeDlgTitle, QStringLiteral("Hello there")},
          {&P::sWelcomeDlgText, QStringLiteral("Line 1\r\nLine 2")}},
         {{"WelcomeDlgTitle", "Hello there"}}},
        {"cmdGeneralInfoDlg",
         "DlgGeneral",
         "General information",
         [&own](QDialog& d) {
             setText(d, "tDialogTitle", QStringLiteral("About"));
             child<QLabel>(d, "sBitmapFilename").setText(own);
         },
         {{&P::sGeneralDlgTitle, QStringLiteral("About")}, {&P::sGeneralDlgBitmap, own}},
         {{"GeneralDlgTitle", "About"}}},
        {"cmdGeneralInfoDlg2",
         "DlgGeneral",
         "General information 2",
         [](QDialog& d) {
             // Only the text and the picture are edited here. The title expected after OK is
             // therefore one the test never typed.
             setText(d, "tDialogText", QStringLiteral("More"));
             click(d, "cmdStdBitmap"); // back to the common picture
         },
         {{&P::sGeneralDlgBitmap2, mainForm().sDlgBitmapFilename},
          {&P::sGeneralDlgTitle2, QStringLiteral("General Information 2")},
          {&P::sGeneralDlgText2, QStringLiteral("More")}},
         {{"GeneralDlgTitle2", "General Information 2"}}},
        {"cmdStartInstallDlg",
         "DlgGeneral",
         "Start installation",
         [](QDialog& d) { setText(d, "tDialogTitle", QStringLiteral("Ready")); },
         {{&P::sStartInstallDlgTitle, QStringLiteral("Ready")}},
         {{"StartInstallDlgTitle", "Ready"}}},
        {"cmdInstallCompletedDlg",
         "DlgGeneral",
         "Installation completed",
         [](QDialog& d) { setText(d, "tDialogTitle", QStringLiteral("Done")); },
         {{&P::sInstallCompleteDlgTitle, QStringLiteral("Done")}},
         {{"InstallCompleteDlgTitle", "Done"}}},
        {"cmdLicenseInfoDlg",
         "DlgLicenseInfo",
         "License information",
         [](QDialog& d) {
             setText(d, "tDialogTitle", QStringLiteral("Terms"));
             setText(d, "tLicenseText", QStringLiteral("You may\nuse it."));
             setText(d, "tFootText", QStringLiteral("Do you accept?"));
         },
         {{&P::sLicenseTitle, QStringLiteral("Terms")},
          {&P::sLicenseText, QStringLiteral("You may\r\nuse it.")},
          {&P::sLicenseFootText, QStringLiteral("Do you accept?")}},
         {{"LicenseTitle", "Terms"}, {"LicenseFootText", "Do you accept?"}}},
        {"cmdLicenseInfoRtfDlg",
         "DlgLicenseInfoRtf",
         "License information (RTF file)",
         [](QDialog& d) {
             setText(d, "tDialogTitle", QStringLiteral("RTF terms"));
             setText(d, "tFootText", QStringLiteral("Accept?"));
             click(d, "CmdDel");
         },
         {{&P::sLicenseTitleRtf, QStringLiteral("RTF terms")},
          {&P::sLicenseFootTextRtf, QStringLiteral("Accept?")},
          {&P::sLicenseFilenameRtf, QString()}},
         {{"LicenseTitleRtf", "RTF terms"}, {"LicenseFootTextRtf", "Accept?"}}},
        {"cmdUninstallation",
         "DlgUninstall",
         "Uninstall",
         [](QDialog& d) { click(d, "cmdStandardBitmap"); },
         {{&P::sUninstallDlgBitmap, mainForm().sDlgBitmapFilename}},
         {}},
    };
    // Cancel has to run first. After the OK round the fields already hold the edited values, so a
    // Cancel that wrongly stored them would go unnoticed. Ending with OK also leaves the edits in
    // place for the file checks below.
    for (bool ok : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.button) + (ok ? " OK" : " Cancel"));
            // Remembers the current values, which are the expected ones in the Cancel round.
            std::vector<QString> before;
            for (const auto& f : c.fields)
                before.push_back(projectData().*f.first);
            // Cleared for each row, since an earlier OK sets it and would hide a dialog that does
            // not mark the project itself.
            projectData().bProjectChanged = false;
            QString caption;
            // The handler is keyed by form name and refers to locals of this iteration. Five rows
            // share DlgGeneral, so it must be assigned anew before each click.
            modal.handlers[c.form] = [&](QDialog& d) {
                caption = d.windowTitle();
                c.edit(d);
                click(d, ok ? "cmdOK" : "cmdCancel");
            };
            // The dialog runs and closes inside this call, so the caption and the fields can be
            // checked right after it.
            button(c.button).DoClick();
            EXPECT_EQ(caption.toStdString(), c.caption);
            for (std::size_t i = 0; i < c.fields.size(); ++i)
                EXPECT_EQ((projectData().*c.fields[i].first).toStdString(),
                          (ok ? c.fields[i].second : before[i]).toStdString());
            EXPECT_EQ(projectData().bProjectChanged, ok);
        }
    }

    // The files written from the edited project.
    const QString ovp = ov::text::windowsPathOf(orvane::test::testDir() / "edited.ovp");
    // WriteProjectFile() takes no path, so the target is set in the project first; the file is
    // read back from there below.
    projectData().sProjectFilePath = ovp;
    ASSERT_TRUE(ov::LoadSaveProjects::WriteProjectFile());
    const QString inf = ov::text::windowsPathOf(orvane::test::testDir() / "OVSETUP.INF");
    EXPECT_EQ(ov::CreateSetupFile::WriteSetupInfFile(inf, false, false), 0);
    for (const QString& file : {ovp, inf}) {
        const QString written = QString::fromStdString(orvane::test::readFile(ov::text::nativeOf(file)));
        SCOPED_TRACE(file.toStdString());
        for (const auto& c : cases)
            for (const auto& [key, value] : c.fileLines) {
                // The optional blanks accept both "Key=Value" and "Key = Value", so one pattern
                // serves both files. The leading \n makes the key start its line. The value is
                // escaped because "Do you accept?" would otherwise be read as a pattern with an
                // optional t, and the literal question mark would not match.
                const QRegularExpression line(
                    QStringLiteral("\\n%1 ?= ?%2\\r\\n")
                        .arg(QString::fromUtf8(key), QRegularExpression::escape(QString::fromUtf8(value))));
                EXPECT_TRUE(written.contains(line)) << key;
            }
        EXPECT_TRUE(written.contains(QStringLiteral("[DialogBoxes]\r\nWelcomeDlg = 1\r\n")) ||
                    written.contains(QStringLiteral("[DialogBoxes]\r\nWelcomeDlg=1\r\n")));
    }
}

// The buttons take the focus and the space bar; the tab order runs down the rows.
TEST_F(DialogBoxesPageTest, ButtonsTakeSpaceAndTabOrderRunsDownTheRows)
{
    bool opened = false;
    modal.handlers["DlgLicenseInfo"] = [&](QDialog&) { opened = true; };
    button("cmdLicenseInfoDlg").setFocus();
    // The key goes to the button itself, without a mouse click, so the dialog can only open if the
    // control handles the space bar.
    QTest::keyClick(&button("cmdLicenseInfoDlg"), Qt::Key_Space);
    EXPECT_TRUE(opened);

    QStringList order;
    QWidget* w = &box("cWelcomeDlg");
    // The focus chain is a ring that also holds widgets which take no focus, such as labels, and
    // those are skipped. Seven names cover three full rows of box and button plus the box of the
    // fourth, which shows the step from one row to the next.
    while (order.size() < 7) {
        if (w->focusPolicy() != Qt::NoFocus) order << w->objectName();
        w = w->nextInFocusChain();
    }
    EXPECT_EQ(order.join(u' ').toStdString(), "cWelcomeDlg cmdWelcomeDlg cGeneralInfoDlg cmdGeneralInfoDlg "
                                              "cGeneralInfoDlg2 cmdGeneralInfoDlg2 cLicenseInfoDlg");
    EXPECT_EQ(button("cmdWelcomeDlg").toolTip().toStdString(), "Edit the 'Welcome' dialog box");
    // The blanks at both ends are part of the expected text.
    EXPECT_EQ(button("cmdUserOptions").toolTip().toStdString(), " Handles dialog box with user options ");
}

TEST_F(DialogBoxesPageTest, ClicksApplyTheTabsRules)
{
    // Destination folder and drive.
    QTest::mouseClick(&box("cDestinationDriveDlg"), Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_EQ(mainForm().cDestinationDriveDlg, 1);
    EXPECT_EQ(mainForm().cDestinationDlg, 0);
    EXPECT_FALSE(box("cDestinationDlg").isChecked());
    EXPECT_TRUE(projectData().bProjectChanged);

    // The licence pair: a press clears the other box, the keyboard does not.
    mainForm().cLicenseInfoDlg = mainForm().cLicenseInfoRtfDlg = 1;
    // Both values were set directly in the state, so the widgets have to be refreshed before the
    // press.
    page->readModel();
    // A right-button press does not toggle a check box, so this separates the two effects: the
    // other box is cleared by the press alone, while the pressed box keeps its 1.
    QTest::mousePress(&box("cLicenseInfoRtfDlg"), Qt::RightButton);
    EXPECT_EQ(mainForm().cLicenseInfoDlg, 0);
    EXPECT_FALSE(box("cLicenseInfoDlg").isChecked());
    EXPECT_EQ(mainForm().cLicenseInfoRtfDlg, 1);
    box("cLicenseInfoDlg").setFocus();
    // Ticks the plain licence box from 0 to 1 by keyboard; the RTF box stays at 1, so both can be
    // on together.
    QTest::keyClick(&box("cLicenseInfoDlg"), Qt::Key_Space);
    EXPECT_EQ(mainForm().cLicenseInfoDlg, 1);
    EXPECT_EQ(mainForm().cLicenseInfoRtfDlg, 1);

    // The white swatch selects its option, which marks the project.
    projectData().bProjectChanged = false;
    QTest::mouseClick(&child<QLabel>(*page, "picDlgColorWhite"), Qt::LeftButton);
    EXPECT_TRUE(child<QRadioButton>(*page, "oDlgColorWhite").isChecked());
    EXPECT_TRUE(mainForm().oDlgColorWhite);
    EXPECT_TRUE(projectData().bProjectChanged);

    // Uninstall support follows its box.
    QTest::mouseClick(&box("cUninstallation"), Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_FALSE(projectData().bUninstallSupport);
}

// A style switch keeps the picture number and changes the variant: SetupDef-6.bmp becomes
// SetupDef-MSI-6.bmp and, on the way back, SetupDef-6.bmp again. The Welcome dialog box's own
// picture field is carried along.
TEST_F(DialogBoxesPageTest, StyleSwitchCarriesTheStandardPictureOverEvenFromCode)
{
    // Without the stub the standard pictures could not be loaded here, and the test also expects
    // that no message appears.
    standardPicturesLoad();
    auto& msi = child<QRadioButton>(*page, "oDlgStyleWindowsInstaller");
    auto& own = child<QRadioButton>(*page, "oDlgStyleOrvane");
    auto& name = child<QLineEdit>(*page, "tDlgBitmapFilename_NamePart");
    EXPECT_EQ(name.text().toStdString(), "SetupDef-6.bmp");
    QTest::mouseClick(&msi, Qt::LeftButton);
    EXPECT_EQ(mainForm().sDlgBitmapFilename, D::StandardPicturePath(6, true));
    EXPECT_EQ(name.text().toStdString(), "SetupDef-MSI-6.bmp");
    EXPECT_EQ(projectData().sWelcomeDlgBitmap, D::StandardPicturePath(6, true));
    // No click is involved, so the page has to react to the change of the button's state.
    own.setChecked(true); // by code
    EXPECT_EQ(mainForm().sDlgBitmapFilename, D::StandardPicturePath(6, false));
    EXPECT_TRUE(messages.messages.empty());

    // Reading the model (after a reset or load) runs no switch.
    projectData().bProjectChanged = false;
    mainForm().oDlgStyleOrvane = false;
    mainForm().oDlgStyleWindowsInstaller = true;
    // Selects the MSI button, yet the picture must stay the non-MSI one and the project unmarked.
    // If reading ran the switch, merely loading a project would alter it.
    page->readModel();
    EXPECT_TRUE(msi.isChecked());
    EXPECT_EQ(mainForm().sDlgBitmapFilename, D::StandardPicturePath(6, false));
    EXPECT_FALSE(projectData().bProjectChanged);
}

// "Browse..." reads the file first: one the dialog boxes cannot show changes nothing.
TEST_F(DialogBoxesPageTest, BrowseRefusesWhatIsNoBitmap)
{
    const QString before = mainForm().sDlgBitmapFilename;
    // All three files end in .bmp, so the content has to decide; the second one starts with the
    // eight-byte PNG signature. The accepted bitmap must stay last, because the refused rows
    // expect the starting picture to be still in place.
    const struct {
        const char* what;
        QString path;
        bool taken;
    } cases[] = {
        {"text", dialogstest::writeText("pics/notes.bmp", "not a picture"), false},
        {"PNG", dialogstest::writeText("pics/photo.bmp", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(64, 'x')),
         false},
        {"bitmap", dialogstest::writeBitmap("pics/mine.bmp", 30, 40), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied per row, so the count below covers this attempt only.
        messages.messages.clear();
        picker.path = c.path;
        button("cmdSelectDlgBitmap").DoClick();
        EXPECT_EQ(picker.titles.back(), "Select picture");
        EXPECT_EQ(picker.filters.back(), "Bitmaps (*.bmp)|*.bmp");
        if (c.taken) {
            EXPECT_TRUE(messages.messages.empty());
            EXPECT_EQ(mainForm().sDlgBitmapFilename, c.path);
            EXPECT_EQ(child<QLineEdit>(*page, "tDlgBitmapFilename_NamePart").text().toStdString(), "mine.bmp");
            // The size comes from the file itself: the bitmap was written as 30 by 40.
            EXPECT_EQ(child<QLabel>(*page, "PictureDlgBitmap").toolTip().toStdString(),
                      "External picture  (width: 30 pixels, height: 40 pixels)");
        } else {
            // Stops the test here when there is no message, since the next check reads the first
            // element.
            ASSERT_EQ(messages.messages.size(), 1u);
            EXPECT_EQ(messages.messages[0].text,
                      "The file '" + ov::text::ansi(c.path) + "' is not a bitmap picture (BMP). Choose a BMP file.");
            EXPECT_EQ(mainForm().sDlgBitmapFilename, before);
            EXPECT_EQ(child<QLineEdit>(*page, "tDlgBitmapFilename_NamePart").text().toStdString(), "SetupDef-6.bmp");
        }
    }
}

TEST_F(DialogBoxesPageTest, GalleryStartsOnTheShownPictureAndEscChangesNothing)
{
    standardPicturesLoad();
    // The project uses its own style but names the MSI variant of picture 5. The gallery must
    // still find the entry by its number.
    mainForm().sDlgBitmapFilename = D::StandardPicturePath(5, true); // an MSI name in the own style
    page->readModel();
    // Starts at -1, which no selected entry can have, so a dialog that never opened fails the
    // check.
    int startIndex = -1;
    QString startEntry;
    modal.handlers["DlgSelectStdDialogPicture"] = [&](QDialog& d) {
        auto& combo = child<QComboBox>(d, "ComboPicture");
        startIndex = combo.currentIndex();
        startEntry = combo.currentText();
        QTest::keyClick(&d, Qt::Key_Escape);
    };
    projectData().bProjectChanged = false;
    button("cmdStdDlgBitmap").DoClick();
    // The list counts from zero, so picture 5 stands at index 4.
    EXPECT_EQ(startIndex, 4);
    EXPECT_EQ(startEntry.toStdString(), "Picture 5 - Brown theme");
    EXPECT_EQ(mainForm().sDlgBitmapFilename, D::StandardPicturePath(5, true));
    EXPECT_FALSE(projectData().bProjectChanged);

    // OK without choosing another entry still changes the path: picture 5 is stored in the variant
    // of the current style, so the MSI name gives way to SetupDef-5.bmp, and the project counts as
    // changed.
    modal.handlers["DlgSelectStdDialogPicture"] = [](QDialog& d) { click(d, "cmdOK"); };
    button("cmdStdDlgBitmap").DoClick();
    EXPECT_EQ(mainForm().sDlgBitmapFilename, D::StandardPicturePath(5, false));
    EXPECT_TRUE(projectData().bProjectChanged);
    EXPECT_EQ(child<QLineEdit>(*page, "tDlgBitmapFilename_NamePart").text().toStdString(), "SetupDef-5.bmp");
}

} // namespace

namespace {

TEST(DialogBoxesInstall, PageBecomesTabTwoOfTheMainWindow)
{
    uitest::app();
    uitest::ScriptedMessages messages;
    ov::MainForm::ResetProjectToDefaults();
    ov::ui::MainForm form;
    // Set before the page is first asked for, so a ticked box later proves that creating the page
    // also reads the project.
    ov::mainForm().cGeneralInfoDlg = 1;
    ov::ui::installDialogBoxesTab(form);
    // Made when first asked for, with the project read.
    auto* page = dynamic_cast<ov::ui::DialogBoxesPage*>(form.page(2));
    ASSERT_NE(page, nullptr);
    // A second request must return the same page and not build another.
    EXPECT_EQ(form.page(2), page);
    EXPECT_TRUE(form.isAncestorOf(page));
    EXPECT_TRUE(child<QCheckBox>(*page, "cGeneralInfoDlg").isChecked());
    ov::mainForm().cGeneralInfoDlg = 0;
    page->readModel();
    EXPECT_FALSE(child<QCheckBox>(*page, "cGeneralInfoDlg").isChecked());
}

} // namespace

namespace {

// Tall screens spread the rows 390 twips apart; the uninstall frame shows only with room for it.
TEST(DialogBoxesLayout, StartupLayoutSpreadsRowsAndPlacesTheUninstallFrame)
{
    uitest::app();
    ov::MainForm::ResetProjectToDefaults();
    // The layout inputs are in twips and the expected positions in pixels, at 15 twips to the
    // pixel. With growth, the password row stands at (480 + 1800 + 180) / 15 = 164, without it at
    // 152. The uninstall frame goes to 6975 / 15 = 465, and with a top of 0 it is expected at 6555
    // / 15 = 437.
    const struct {
        const char* what;
        int growth, uninstallTop, uninstallHeight, optionsHeight;
        int passwordTop, passwordButtonTop, frameUninstallTop;
        bool uninstallShown;
    } cases[] = {
        {"768 pixels and more", 420, 6975, 780, 7515, (480 + 5 * 360 + 180) / 15, (480 + 5 * 360 + 180) / 15, 465,
         true},
        {"tall, no room", 420, 6975, 0, 6525, (480 + 5 * 360 + 180) / 15, (480 + 5 * 360 + 180) / 15, 465, false},
        {"small screen", 0, 0, 0, 0, (480 + 5 * 360) / 15, (480 + 5 * 360) / 15, 6555 / 15, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new page per row, so that no row starts from positions moved by the one before.
        ov::ui::DialogBoxesPage page;
        ov::shell::LayoutResult layout;
        layout.dialogBoxesGrowth = c.growth;
        layout.uninstallFrameTop = c.uninstallTop;
        layout.uninstallFrameHeight = c.uninstallHeight;
        layout.dialogOptionsFrameHeight = c.optionsHeight;
        page.startupLayout(layout);
        EXPECT_EQ(child<QCheckBox>(page, "cPasswordDlg").y(), c.passwordTop);
        EXPECT_EQ(child<VIDoziza>(page, "cmdPasswordDlg").y(), c.passwordButtonTop);
        // This lower row takes the full growth of 420 twips, where the password row takes 180: it
        // stands at 5220 / 15 = 348 with growth and at 4800 / 15 = 320 without.
        EXPECT_EQ(child<QCheckBox>(page, "cInstallCompletedDlg").y(), (480 + 12 * 360 + (c.growth ? 420 : 0)) / 15);
        EXPECT_EQ(child<QWidget>(page, "FrameUninstall").y(), c.frameUninstallTop);
        // The page itself is never shown, so isVisible() would be false in every case.
        // isVisibleTo() tells whether the frame would appear once the page does.
        EXPECT_EQ(child<QWidget>(page, "FrameUninstall").isVisibleTo(&page), c.uninstallShown);
        // The small-screen row passes no height, so there is no expected value to compare.
        if (c.optionsHeight) {
            EXPECT_EQ(child<QWidget>(page, "FrameOptionsForDialogBoxes").height(), c.optionsHeight / 15);
        }
    }
}

} // namespace
