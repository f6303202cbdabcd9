// The editor options dialog: the settings in and out, the theme list, the font choice, the
// project folder check, the enabling rules and what OK applies to the main window.
#include "ServicesFixture.h"

#include "editor/builder/BuildJob.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/ui/shell/FileListTab.h"
#include "editor/ui/shell/VisualTheme.h"
#include "testsupport/TestEnv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

using namespace servicestest;

// A real mouse click, not a direct accept(), so the dialog runs its own OK handling, including the
// folder check that can keep it open.
void clickOK(QDialog& dialog) { QTest::mouseClick(child<QPushButton>(dialog, "cmdOK"), Qt::LeftButton); }

// Ties a check box, by object name, to the settings member it edits. The pointer to member lets
// one loop write and read any of the flags as s.*b.setting.
struct BoolSetting {
    const char* control;
    bool ov::EditorSettings::*setting;
    // True where the box shows the opposite of the stored flag: cShowStartWin is ticked while
    // bDontShowStartWindow is false.
    bool inverted;
};
// Both the OK test and the Cancel test walk this table, so a row added here is covered in both
// directions.
const BoolSetting boolSettings[] = {
    {"cShowAlsoSourcePathInFileList", &ov::EditorSettings::bShowAlsoSourcePathInFileList, false},
    {"cShowAlsoCommentsInFileList", &ov::EditorSettings::bShowAlsoCommentsInFileList, false},
    {"cShowIfFilesAreCodeSignedInFileList", &ov::EditorSettings::bAllowedToShowSignedColumn, false},
    {"cFileListShowGridLines", &ov::EditorSettings::bShowGridLinesInFileList, false},
    {"cAutoUpdateFileList", &ov::EditorSettings::bAutoUpdateFileList, false},
    {"cShowStartWin", &ov::EditorSettings::bDontShowStartWindow, true},
    {"cPlaceCompressedFilesInFolderSetupFiles", &ov::EditorSettings::bPlaceCompressedFilesInFolderSetupFiles, false},
    {"cCreateFolderStructureInFolderSetupFiles", &ov::EditorSettings::bCreateFolderStructureInFolderSetupFiles, false},
    {"cUpdateSetupDateTime", &ov::EditorSettings::bUpdateSetupExeDateTime, false},
    {"cUseRelativePathsInOVPFile", &ov::EditorSettings::bUseRelativePathsInOVPFile, false},
    {"cShowExtendedMessages", &ov::EditorSettings::bShowExtendedMessages, false},
    {"cUseMyOwnDefaultsForProjects", &ov::EditorSettings::bUserWantToUseOwnDefaultsForNewProjects, false},
};

TEST_F(ServicesTest, OptionsCarryEverySettingInAndOut)
{
    ov::ui::MainForm& w = start();
    // Both start values are needed: with one alone, a box stuck at the expected state would go
    // unnoticed.
    for (const bool start : {false, true}) {
        SCOPED_TRACE(start);
        // A reference to the shared settings, so after OK the same s shows what the dialog stored.
        ov::EditorSettings& s = ov::editorSettings();
        for (const BoolSetting& b : boolSettings)
            s.*b.setting = start;
        s.bCreateFolderStructureInFolderSetupFiles = start; // enabled only with the SetupFiles box
        // These settings are numbers, not flags, and the two pairs start opposite to each other.
        // With start false, Registry and Components are 0 while INI files and Information are 1,
        // so a mix-up between the pairs shows.
        s.iHideTabRegistry = s.iHideTabComponents = start ? 1 : 0;
        s.iHideTabINIFiles = s.iHideTabInformation = start ? 0 : 1;
        // The handler is found by the dialog's class name and runs inside raiseCommand(146) below.
        // It captures this pass's locals by reference, so each pass must install its own.
        onModal["ov::ui::DlgEditorOptions"] = [&](QDialog& d) {
            EXPECT_EQ(child<QTabWidget>(d, "EXTab")->currentIndex(), 0);
            for (const BoolSetting& b : boolSettings) {
                auto* box = child<QCheckBox>(d, b.control);
                // The != works as an exclusive or: with start true, a plain box must be ticked and
                // the inverted one (true != true) must be clear.
                EXPECT_EQ(box->isChecked(), start != b.inverted) << b.control;
                // Each box is flipped, so OK has to write a value different from the one it read.
                box->setChecked(!box->isChecked());
            }
            EXPECT_EQ(child<QCheckBox>(d, "cHideRegistry")->isChecked(), start);
            EXPECT_EQ(child<QCheckBox>(d, "cHideINIFiles")->isChecked(), !start);
            for (const char* hide : {"cHideRegistry", "cHideINIFiles", "cHideComponents", "cHideInformation"})
                child<QCheckBox>(d, hide)->toggle();
            clickOK(d);
        };
        // Command 146 opens the options dialog. The call comes back once the handler has closed
        // it, so the results can be checked on the next lines.
        w.raiseCommand(146);
        // The inverted row needs no special case here: flipping the box flips the setting as well.
        // With start true, cShowStartWin goes from clear to ticked and its setting from true to
        // false.
        for (const BoolSetting& b : boolSettings)
            EXPECT_EQ(s.*b.setting, !start) << b.control;
        EXPECT_EQ(s.iHideTabRegistry, start ? 0 : 1);
        EXPECT_EQ(s.iHideTabINIFiles, start ? 1 : 0);
        EXPECT_EQ(s.iHideTabComponents, start ? 0 : 1);
        EXPECT_EQ(s.iHideTabInformation, start ? 1 : 0);
        // Hidden tabs follow at once.
        EXPECT_EQ(child<QTabWidget>(w, "AppMainTab")->isTabVisible(3), start);
    }
}

TEST_F(ServicesTest, CancelChangesNoSetting)
{
    ov::ui::MainForm& w = start();
    // This must be a copy. A reference to the shared settings would be compared with itself at the
    // end and always match.
    const ov::EditorSettings before = ov::editorSettings();
    onModal["ov::ui::DlgEditorOptions"] = [](QDialog& d) {
        for (const BoolSetting& b : boolSettings)
            child<QCheckBox>(d, b.control)->toggle();
        // A list is changed as well as the check boxes, so a control that stored its value at
        // once, without waiting for OK, would be caught.
        child<QComboBox>(d, "cbButtonStyle")->setCurrentIndex(2);
        QTest::mouseClick(child<QPushButton>(d, "cmdCancel"), Qt::LeftButton);
    };
    w.raiseCommand(146);
    // Compares the whole settings object, so a change to a setting outside the table fails the
    // test too.
    EXPECT_EQ(ov::editorSettings(), before);
}

// Checks how a stored theme number maps to a list entry and back, for a short and a long list.
// Each case gets its own window because the Windows version is set before the window is made.
TEST_F(ServicesTest, ThemeListFollowsTheWindowsVersion)
{
    struct Case {
        const char* profile;
        int entries;
        int stored;
        int chosen; // -1: leave the list as it opens
        // The list index expected when the dialog opens; -1 means that no entry is selected.
        int selectedAtOpen;
        int storedAfterOK;
    };
    // Apart from the separator, the list index is the stored number. Five entries have the indexes
    // 0 to 4, so a stored 8 selects nothing and survives OK, while choosing entry 3 replaces it
    // with 3.
    const Case cases[] = {
        {"Windows10", 5, 2, -1, 2, 2},
        {"Windows7", 11, 0, 6, 0, 7}, // the separator stores the entry after it
        {"Windows7", 11, 9, -1, 9, 9},
        {"Windows10", 5, 8, -1, -1, 8}, // no entry for 8: nothing selected, the number kept
        {"Windows10", 5, 8, 3, -1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.profile << " " << c.stored << " " << c.chosen);
        setPlatform(96, c.profile);
        ov::ui::MainForm& w = start();
        // Set after start(), because the start-up reads the settings itself and would replace a
        // value written earlier.
        ov::editorSettings().iAppVisualTheme = static_cast<qint16>(c.stored);
        onModal["ov::ui::DlgEditorOptions"] = [&](QDialog& d) {
            auto* list = child<QComboBox>(d, "cbAppVisualStyle");
            EXPECT_EQ(list->count(), c.entries);
            EXPECT_EQ(child<QComboBox>(d, "cbButtonStyle")->count(), 3);
            EXPECT_EQ(list->currentIndex(), c.selectedAtOpen);
            // With -1 the list stays untouched, which is what the cases that keep their stored
            // number depend on.
            if (c.chosen >= 0) list->setCurrentIndex(c.chosen);
            clickOK(d);
        };
        w.raiseCommand(146);
        EXPECT_EQ(ov::editorSettings().iAppVisualTheme, c.storedAfterOK);
        // The window goes before the next pass changes the platform; w must not be used after
        // this.
        window.reset();
    }
}

// Three radio buttons stand for the stored numbers 0 to 2. Another number, here 3, ticks none of
// them and must outlive an OK without a choice.
TEST_F(ServicesTest, FontChoiceIsKeptUnlessAnOptionIsChosen)
{
    struct Case {
        int stored;
        int checkedAtOpen; // -1: none
        int click;         // -1: none
        int storedAfterOK;
    };
    // Read {3, -1, 1, 1} as: 3 is stored, nothing is ticked, option 1 is clicked, 1 is stored. The
    // case {2, 2, -1, 2} shows that OK without a click writes the ticked option back.
    const Case cases[] = {{3, -1, -1, 3}, {3, -1, 1, 1}, {2, 2, -1, 2}, {0, 0, 2, 2}, {1, 1, 0, 0}};
    // One window serves all the cases, since the dialog takes the font number from the settings
    // each time it opens.
    ov::ui::MainForm& w = start();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " " << c.click);
        ov::editorSettings().iSelectedFont = static_cast<qint16>(c.stored);
        onModal["ov::ui::DlgEditorOptions"] = [&](QDialog& d) {
            // Builds the names oFont_0 to oFont_2. The temporary byte array behind constData()
            // lives until the end of the full expression, which covers the lookup.
            const auto option = [&d](int i) {
                return child<QRadioButton>(d, QStringLiteral("oFont_%1").arg(i).toLatin1().constData());
            };
            // When checkedAtOpen is -1 no i equals it, so all three buttons must be clear.
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(option(i)->isChecked(), i == c.checkedAtOpen) << i;
            if (c.click >= 0) option(c.click)->click();
            clickOK(d);
        };
        w.raiseCommand(146);
        EXPECT_EQ(ov::editorSettings().iSelectedFont, c.storedAfterOK);
    }
}

TEST_F(ServicesTest, ProjectFolderIsTrimmedAndChecked)
{
    ov::ui::MainForm& w = start();
    // The folder is really created, so the typed path passes the existence check once its blanks
    // are trimmed.
    const auto existing = orvane::test::testDir() / "Projects";
    std::filesystem::create_directories(existing);
    const QString folder = QString::fromStdString(existing.string());
    struct Case {
        QString typed;
        bool accepted;
        QString stored;
    };
    // Blanks around an existing folder are cut off, an unknown folder is refused, and blanks alone
    // trim to an empty text, which is accepted as "no folder". QString() compares equal to any
    // empty string.
    const Case cases[] = {
        {S("  ") + folder + S("  "), true, folder},
        {folder + S("/missing"), false, S("unchanged")},
        {S("   "), true, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // A marker no case types, so a refused entry can be told from one that was stored.
        ov::editorSettings().sDefaultUserProjectDir = S("unchanged");
        messages.messages.clear();
        onModal["ov::ui::DlgEditorOptions"] = [&](QDialog& d) {
            child<QLineEdit>(d, "tUserProjectFolder")->setText(c.typed);
            clickOK(d);
            // Checked right after the click: a refused entry leaves the dialog open, an accepted
            // one closes it.
            EXPECT_EQ(d.isVisible(), !c.accepted);
            // The refused dialog is still open, so the handler has to end it. Cancel does that
            // without storing the folder.
            if (!c.accepted) QTest::mouseClick(child<QPushButton>(d, "cmdCancel"), Qt::LeftButton);
        };
        w.raiseCommand(146);
        EXPECT_EQ(ov::editorSettings().sDefaultUserProjectDir, c.stored);
        if (c.accepted) {
            EXPECT_TRUE(messages.messages.empty());
        } else {
            // An assertion, because the next lines read the first message and would run past the
            // end of an empty list.
            ASSERT_EQ(messages.messages.size(), 1u);
            // The wording is compared letter for letter, so a change to the dialog's text has to
            // be made here as well.
            EXPECT_EQ(messages.messages[0].text,
                      "The projekt folder that you specified at 'Project folder' does not exists!");
            EXPECT_EQ(messages.messages[0].title, "Folder Not Exist");
        }
    }
}

TEST_F(ServicesTest, ZipLogIsForcedOffFromVistaOn)
{
    const std::pair<const char*, bool> cases[] = {{"WindowsXP", true}, {"Windows7", false}, {"Windows10", false}};
    for (const auto& [profile, kept] : cases) {
        SCOPED_TRACE(profile);
        setPlatform(96, profile);
        ov::ui::MainForm& w = start();
        // The build environment is shared between the passes, and the XP pass leaves this flag on.
        // Cleared here, a true at the end can come only from this pass.
        ov::buildEnvironment().bCreateZipLogFile = false;
        onModal["ov::ui::DlgEditorOptions"] = [](QDialog& d) {
            // Both boxes are ticked. The temporary path is kept on every profile, which proves
            // that OK was applied and that only the log was turned off.
            child<QCheckBox>(d, "cCreateZipLogFile")->setChecked(true);
            child<QCheckBox>(d, "cUseTempZipPath")->setChecked(true);
            clickOK(d);
        };
        w.raiseCommand(146);
        EXPECT_EQ(ov::buildEnvironment().bCreateZipLogFile, kept);
        EXPECT_TRUE(ov::buildEnvironment().bUseTempZipPath);
        window.reset();
    }
}

// A change of the notes option brings the file list, tab 0, to the front; an OK without a change
// leaves the tab alone.
TEST_F(ServicesTest, NotesToggleReturnsToTheFileList)
{
    ov::ui::MainForm& w = start();
    auto* notes = w.findChild<ov::ui::FileListTab*>()->tNotes();
    // Off to on, on to off, and no change; the last guards against switching tabs on each OK.
    const std::pair<bool, bool> cases[] = {{false, true}, {true, false}, {false, false}};
    for (const auto& [from, to] : cases) {
        SCOPED_TRACE(testing::Message() << from << "->" << to);
        ov::editorSettings().bShowProjectNotesField = from;
        // The flag was written straight into the settings, so the page is brought into line with
        // it by hand.
        w.findChild<ov::ui::FileListTab*>()->setNotesShown(from, 495);
        // Starts away from tab 0, otherwise a return to the file list could not be seen.
        w.SelectTab(2);
        // The name is captured as a copy of itself because a lambda cannot capture a structured
        // binding directly before C++20.
        onModal["ov::ui::DlgEditorOptions"] = [to = to](QDialog& d) {
            child<QCheckBox>(d, "cAllowNotes")->setChecked(to);
            clickOK(d);
        };
        w.raiseCommand(146);
        EXPECT_EQ(ov::editorSettings().bShowProjectNotesField, to);
        EXPECT_EQ(w.selectedTab(), from != to ? 0 : 2);
        // isHidden() asks for the field's own state. isVisible() would also be false while another
        // tab is in front, as in the unchanged case.
        EXPECT_EQ(!notes->isHidden(), to);
    }
}

TEST_F(ServicesTest, EnablingRulesAndProjectDefaults)
{
    ov::ui::MainForm& w = start();
    // Both master options start off, so the two controls that depend on them must open disabled.
    ov::editorSettings().bPlaceCompressedFilesInFolderSetupFiles = false;
    ov::editorSettings().bUserWantToUseOwnDefaultsForNewProjects = false;
    onModal["ov::ui::DlgEditorOptions"] = [](QDialog& d) {
        auto* place = child<QCheckBox>(d, "cPlaceCompressedFilesInFolderSetupFiles");
        auto* tree = child<QCheckBox>(d, "cCreateFolderStructureInFolderSetupFiles");
        auto* own = child<QCheckBox>(d, "cUseMyOwnDefaultsForProjects");
        auto* change = child<QPushButton>(d, "CmdChangeDefaultSettings");
        EXPECT_FALSE(tree->isEnabled());
        EXPECT_FALSE(change->isEnabled());
        // click() acts like the user and emits clicked(), which setChecked() does not.
        place->click();
        own->click();
        EXPECT_TRUE(tree->isEnabled());
        EXPECT_TRUE(change->isEnabled());
        EXPECT_EQ(change->text(), S("Change default settings..."));
        // Opens the defaults dialog on top of this one; the options dialog is still open when it
        // returns.
        change->click();
        QTest::mouseClick(child<QPushButton>(d, "cmdCancel"), Qt::LeftButton);
    };
    w.raiseCommand(146);
    // The order shows the nesting: the options dialog is noted first, the defaults dialog it
    // opened second, and no other modal window appears.
    EXPECT_EQ(modals, (std::vector<std::string>{"ov::ui::DlgEditorOptions", "ov::ui::DlgProjectDefaultSettings"}));
}

TEST_F(ServicesTest, OkAppliesThemeAndButtonLook)
{
    ov::ui::MainForm& w = start();
    ov::editorSettings().iAppVisualTheme = 0;
    ov::editorSettings().iCurrentButtonStyle = 0;
    // Taken just before the command, so refreshes made during the start-up do not count.
    const int refreshes = ov::ui::VisualTheme::commandBarRefreshes(w);
    onModal["ov::ui::DlgEditorOptions"] = [](QDialog& d) {
        child<QComboBox>(d, "cbAppVisualStyle")->setCurrentIndex(3);
        child<QComboBox>(d, "cbButtonStyle")->setCurrentIndex(2);
        QTest::keyClick(&d, Qt::Key_Return); // OK is the default button
    };
    w.raiseCommand(146);
    EXPECT_EQ(ov::editorSettings().iAppVisualTheme, 3);
    EXPECT_EQ(ov::editorSettings().iCurrentButtonStyle, 2);
    EXPECT_EQ(ov::ui::VisualTheme::appliedSkin(w), S("Office2007.cjstyles|NORMALBLUE.INI"));
    // Asks for at least one more refresh, not an exact number, so extra repaints do not break the
    // test.
    EXPECT_GT(ov::ui::VisualTheme::commandBarRefreshes(w), refreshes);
}

} // namespace

namespace {

using namespace servicestest;

TEST_F(ServicesTest, AccessKeysReachTheirControls)
{
    ov::ui::MainForm& w = start();
    struct Key {
        Qt::Key key;
        const char* control;
        bool toggles; // else takes the focus
    };
    const Key keys[] = {
        {Qt::Key_S, "cShowAlsoSourcePathInFileList", true},
        {Qt::Key_O, "cShowAlsoCommentsInFileList", true},
        {Qt::Key_C, "cShowIfFilesAreCodeSignedInFileList", true},
        {Qt::Key_L, "cFileListShowGridLines", true},
        {Qt::Key_F, "cAutoUpdateFileList", true},
        {Qt::Key_N, "cAllowNotes", true},
        {Qt::Key_W, "cShowStartWin", true},
        {Qt::Key_A, "cbAppVisualStyle", false},
        {Qt::Key_B, "cbButtonStyle", false},
    };
    onModal["ov::ui::DlgEditorOptions"] = [&](QDialog& d) {
        // Keyboard focus belongs to the active window, so hasFocus() below would stay false
        // without this.
        QApplication::setActiveWindow(&d);
        for (const Key& k : keys) {
            SCOPED_TRACE(k.control);
            auto* control = child<QWidget>(d, k.control);
            // Null for the two lists. That is fine because box is read further down only for rows
            // that toggle.
            auto* box = qobject_cast<QCheckBox*>(control);
            const bool before = box && box->isChecked();
            // The key goes to the dialog, not to the control, so the access key alone has to find
            // its target.
            QTest::keyClick(&d, k.key, Qt::AltModifier);
            if (k.toggles) // a check box clicks itself a moment later
                EXPECT_TRUE(QTest::qWaitFor([&] { return box->isChecked() != before; }, 5000));
            else
                EXPECT_TRUE(control->hasFocus());
        }
        QTest::mouseClick(child<QPushButton>(d, "cmdCancel"), Qt::LeftButton);
    };
    w.raiseCommand(146);
}

TEST_F(ServicesTest, ThemeAndButtonLookAreAppliedAtStartUp)
{
    // Built by hand instead of through start(), because the settings must change after the
    // constructor and before the services are installed.
    window = std::make_unique<ov::ui::MainForm>();
    // The settings as the start-up read them, before the window is shown.
    ov::editorSettings().iAppVisualTheme = 3;
    ov::editorSettings().iCurrentButtonStyle = 2;
    ov::ui::installEditorServices(*window);
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->startupComplete(); }, 5000));
    EXPECT_EQ(ov::ui::VisualTheme::appliedSkin(*window), S("Office2007.cjstyles|NORMALBLUE.INI"));
    // Starts at a value the test does not expect, so a read that stores nothing fails instead of
    // passing as 0.
    qint32 style = -1;
    ov::KORB2000::GetRegKeyVal(2, S("Software\\Tarnwick\\Components\\VIDoziza"), S("iStyle"), style);
    // Button style 2 ends up as 0 under iStyle: the registry value is not the list index.
    EXPECT_EQ(style, 0);
}

} // namespace
