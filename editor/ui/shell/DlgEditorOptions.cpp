/*
 * Runs the editor's options dialog and applies the result to the main window.
 * OpenEditorOptionsDialogBox fills the dialog with readSettings, shows it modally and, after OK,
 * writes the values back with storeSettings before it refreshes the window. Theme and button style
 * take a separate path: they wait in iCBAppVisualStyle and iButtonStyle, are put into their lists
 * when the dialog is shown, and are copied to the settings by the opener. Values come from two
 * shared objects, editorSettings() and buildEnvironment(), which stay unchanged by these controls
 * until OK.
 */
#include "editor/ui/shell/DlgEditorOptions.h"

#include "ui_DlgEditorOptions.h"
#include "ui_DlgEditorOptionsCompression.h"
#include "ui_DlgEditorOptionsEditor.h"
#include "ui_DlgEditorOptionsFont.h"
#include "ui_DlgEditorOptionsMiscellaneous.h"
#include "ui_DlgEditorOptionsProjectDefaults.h"
#include "ui_DlgEditorOptionsTabs.h"

#include "editor/builder/BuildJob.h"
#include "editor/project/EditorSettings.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/Text.h"
#include "editor/shell/VisualThemes.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/DlgProjectDefaultSettings.h"
#include "editor/ui/project/EditorFontHandling.h"
#include "editor/ui/shell/FileListTab.h"
#include "editor/ui/shell/MainForm.h"
#include "editor/ui/shell/VisualTheme.h"
#include "platform/Messages.h"

#include <QButtonGroup>
#include <QTreeWidget>

namespace ov::ui {

namespace {

// Runs one step and swallows any exception, so steps that do not depend on each other are wrapped
// one by one. What a step had changed before it threw stays changed.
template <typename F> void tryStep(F&& step)
{
    try {
        step();
    } catch (...) {
        // A failing step is skipped; the rest still runs.
    }
}

Qt::CheckState checked(bool on) { return on ? Qt::Checked : Qt::Unchecked; }

} // namespace

DlgEditorOptions::DlgEditorOptions(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DlgEditorOptions>()),
      uiEditor(std::make_unique<Ui::DlgEditorOptionsEditor>()), uiTabs(std::make_unique<Ui::DlgEditorOptionsTabs>()),
      uiCompression(std::make_unique<Ui::DlgEditorOptionsCompression>()),
      uiMisc(std::make_unique<Ui::DlgEditorOptionsMiscellaneous>()),
      uiFont(std::make_unique<Ui::DlgEditorOptionsFont>()),
      uiDefaults(std::make_unique<Ui::DlgEditorOptionsProjectDefaults>())
{
    m_ui->setupUi(this);
    // Each page has its own form, which is set up on a tab widget of the main form; m_ui->setupUi
    // must therefore run first to create those tabs.
    uiEditor->setupUi(m_ui->tabEditor);
    uiTabs->setupUi(m_ui->tabTabs);
    uiCompression->setupUi(m_ui->tabCompression);
    uiMisc->setupUi(m_ui->tabMiscellaneous);
    uiFont->setupUi(m_ui->tabFont);
    uiDefaults->setupUi(m_ui->tabProjectDefaults);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());

    m_fonts = new QButtonGroup(this);
    // The ids 0 to 2 are the very numbers stored in iSelectedFont, so they must not be renumbered.
    m_fonts->addButton(uiFont->oFont_0, 0);
    m_fonts->addButton(uiFont->oFont_1, 1);
    m_fonts->addButton(uiFont->oFont_2, 2);

    connect(m_ui->cmdOK, &QPushButton::clicked, this, &DlgEditorOptions::cmdOK_Click);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &DlgEditorOptions::reject);
    connect(uiDefaults->CmdChangeDefaultSettings, &QPushButton::clicked, this,
            &DlgEditorOptions::CmdChangeDefaultSettings_Click);
    // clicked is sent for the user's clicks but not when code calls setCheckState. That is why
    // readSettings and Form_Activate call the two enabling methods themselves.
    connect(uiCompression->cPlaceCompressedFilesInFolderSetupFiles, &QCheckBox::clicked, this,
            &DlgEditorOptions::TurnOnOffSetupFilesOpt2);
    connect(uiDefaults->cUseMyOwnDefaultsForProjects, &QCheckBox::clicked, this,
            &DlgEditorOptions::EnableDisableButton_CmdChangeDefaultSettings);

    // Load.
    OKPressed = false;
    EditorFontHandling::ApplyEditorFont(*this);
    uiEditor->cbAppVisualStyle->clear();
    // The position in this list is used as the theme number, so the order of the entries matters.
    uiEditor->cbAppVisualStyle->addItems(ov::shell::themeListEntries(KORB2000::IsWindows8() != 0));
    uiEditor->cbButtonStyle->clear();
    uiEditor->cbButtonStyle->addItems(ov::shell::ButtonStyleEntries);
}

// Defined here, where the Ui classes are complete, because the unique_ptr members have to delete
// them.
DlgEditorOptions::~DlgEditorOptions() = default;

// Copies the stored settings into the controls. It has to run before the dialog is shown, since
// Form_Activate picks the list entries from the two numbers read here.
void DlgEditorOptions::readSettings()
{
    const EditorSettings& s = editorSettings();
    iCBAppVisualStyle = s.iAppVisualTheme;
    iButtonStyle = s.iCurrentButtonStyle;
    // A stored face outside the three options shows none of them, so OK keeps it.
    m_fonts->setExclusive(false);
    // An exclusive group does not let its checked button be switched off, so the rule is lifted
    // while the buttons are set. With a stored 7 none of the ids 0, 1 and 2 matches, and
    // selectedFont() then gives -1.
    for (QAbstractButton* b : m_fonts->buttons())
        b->setChecked(m_fonts->id(b) == s.iSelectedFont);
    m_fonts->setExclusive(true);

    uiEditor->cShowAlsoSourcePathInFileList->setCheckState(checked(s.bShowAlsoSourcePathInFileList));
    uiEditor->cShowAlsoCommentsInFileList->setCheckState(checked(s.bShowAlsoCommentsInFileList));
    uiEditor->cShowIfFilesAreCodeSignedInFileList->setCheckState(checked(s.bAllowedToShowSignedColumn));
    uiEditor->cFileListShowGridLines->setCheckState(checked(s.bShowGridLinesInFileList));
    uiEditor->cAutoUpdateFileList->setCheckState(checked(s.bAutoUpdateFileList));
    uiEditor->cAllowNotes->setCheckState(checked(s.bShowProjectNotesField));
    // The setting says "don't show" while the box says "show", so the value is turned round here
    // and again in storeSettings.
    uiEditor->cShowStartWin->setCheckState(checked(!s.bDontShowStartWindow));
    uiTabs->cHideRegistry->setCheckState(checked(s.iHideTabRegistry != 0));
    uiTabs->cHideINIFiles->setCheckState(checked(s.iHideTabINIFiles != 0));
    uiTabs->cHideComponents->setCheckState(checked(s.iHideTabComponents != 0));
    uiTabs->cHideInformation->setCheckState(checked(s.iHideTabInformation != 0));
    // These two options belong to the build environment and not to the editor settings.
    const BuildEnvironment& env = buildEnvironment();
    uiCompression->cUseTempZipPath->setCheckState(checked(env.bUseTempZipPath));
    uiCompression->cCreateZipLogFile->setCheckState(checked(env.bCreateZipLogFile));
    uiCompression->cPlaceCompressedFilesInFolderSetupFiles->setCheckState(
        checked(s.bPlaceCompressedFilesInFolderSetupFiles));
    uiCompression->cCreateFolderStructureInFolderSetupFiles->setCheckState(
        checked(s.bCreateFolderStructureInFolderSetupFiles));
    uiMisc->cUpdateSetupDateTime->setCheckState(checked(s.bUpdateSetupExeDateTime));
    uiMisc->cUseRelativePathsInOVPFile->setCheckState(checked(s.bUseRelativePathsInOVPFile));
    uiMisc->tUserProjectFolder->setText(s.sDefaultUserProjectDir);
    uiMisc->cShowExtendedMessages->setCheckState(checked(s.bShowExtendedMessages));
    uiDefaults->cUseMyOwnDefaultsForProjects->setCheckState(checked(s.bUserWantToUseOwnDefaultsForNewProjects));
    // The boxes were set by code, which sends no clicked signal, so the dependent controls are
    // brought into line here.
    TurnOnOffSetupFilesOpt2();
    EnableDisableButton_CmdChangeDefaultSettings();
    m_ui->EXTab->setCurrentIndex(0);
}

// Writes the controls back after OK. Theme and button style are not among them, because
// OpenEditorOptionsDialogBox stores those itself.
void DlgEditorOptions::storeSettings()
{
    EditorSettings& s = editorSettings();
    // A negative id means that no font button is checked, and the stored face is then kept.
    if (const int font = selectedFont(); font >= 0) s.iSelectedFont = static_cast<qint16>(font);
    s.bShowAlsoSourcePathInFileList = uiEditor->cShowAlsoSourcePathInFileList->isChecked();
    s.bShowAlsoCommentsInFileList = uiEditor->cShowAlsoCommentsInFileList->isChecked();
    s.bAllowedToShowSignedColumn = uiEditor->cShowIfFilesAreCodeSignedInFileList->isChecked();
    s.bShowGridLinesInFileList = uiEditor->cFileListShowGridLines->isChecked();
    s.bAutoUpdateFileList = uiEditor->cAutoUpdateFileList->isChecked();
    s.bShowProjectNotesField = uiEditor->cAllowNotes->isChecked();
    s.bDontShowStartWindow = !uiEditor->cShowStartWin->isChecked();
    // Stored as a number: readSettings takes any value other than 0 as hidden, and this writes
    // back 1 or 0, so a stored 2 becomes 1.
    s.iHideTabRegistry = uiTabs->cHideRegistry->isChecked() ? 1 : 0;
    s.iHideTabINIFiles = uiTabs->cHideINIFiles->isChecked() ? 1 : 0;
    s.iHideTabComponents = uiTabs->cHideComponents->isChecked() ? 1 : 0;
    s.iHideTabInformation = uiTabs->cHideInformation->isChecked() ? 1 : 0;
    s.bPlaceCompressedFilesInFolderSetupFiles = uiCompression->cPlaceCompressedFilesInFolderSetupFiles->isChecked();
    s.bCreateFolderStructureInFolderSetupFiles = uiCompression->cCreateFolderStructureInFolderSetupFiles->isChecked();
    s.bUpdateSetupExeDateTime = uiMisc->cUpdateSetupDateTime->isChecked();
    s.bUseRelativePathsInOVPFile = uiMisc->cUseRelativePathsInOVPFile->isChecked();
    s.bShowExtendedMessages = uiMisc->cShowExtendedMessages->isChecked();
    s.bUserWantToUseOwnDefaultsForNewProjects = uiDefaults->cUseMyOwnDefaultsForProjects->isChecked();
    BuildEnvironment& env = buildEnvironment();
    env.bUseTempZipPath = uiCompression->cUseTempZipPath->isChecked();
    env.bCreateZipLogFile = uiCompression->cCreateZipLogFile->isChecked();
    // From Windows Vista on the zip log is turned off whatever the box says. The query has its own
    // tryStep, so if it fails the project folder below is still stored.
    tryStep([&env] {
        if (KORB2000::IsWindowsVista() != 0) env.bCreateZipLogFile = false;
    });
    // cmdOK_Click has already trimmed this text and checked that the folder exists.
    s.sDefaultUserProjectDir = uiMisc->tUserProjectFolder->text();
}

// The group gives -1 when no button is checked.
int DlgEditorOptions::selectedFont() const { return m_fonts->checkedId(); }

// Each show event selects the list entries again from iCBAppVisualStyle and iButtonStyle.
void DlgEditorOptions::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void DlgEditorOptions::Form_Activate()
{
    // A stored theme the list does not offer (5 to 10 from Windows 8 on) selects no entry.
    const int count = uiEditor->cbAppVisualStyle->count();
    // A number outside the list selects nothing: a stored 7 in a list of 5 entries gives -1.
    // cmdOK_Click then leaves the member alone, so the 7 survives an OK.
    uiEditor->cbAppVisualStyle->setCurrentIndex(iCBAppVisualStyle >= 0 && iCBAppVisualStyle < count ? iCBAppVisualStyle
                                                                                                    : -1);
    uiEditor->cbButtonStyle->setCurrentIndex(
        iButtonStyle >= 0 && iButtonStyle < uiEditor->cbButtonStyle->count() ? iButtonStyle : -1);
    TurnOnOffSetupFilesOpt2();
    EnableDisableButton_CmdChangeDefaultSettings();
}

// The folder structure option only has a meaning when the compressed files go to that folder.
// Disabling it keeps its check mark, so the choice is still stored.
void DlgEditorOptions::TurnOnOffSetupFilesOpt2()
{
    uiCompression->cCreateFolderStructureInFolderSetupFiles->setEnabled(
        uiCompression->cPlaceCompressedFilesInFolderSetupFiles->isChecked());
}

void DlgEditorOptions::EnableDisableButton_CmdChangeDefaultSettings()
{
    uiDefaults->CmdChangeDefaultSettings->setEnabled(uiDefaults->cUseMyOwnDefaultsForProjects->isChecked());
}

// Checks the input and takes over the two list choices, but writes no settings. The caller does
// that once it sees OKPressed.
void DlgEditorOptions::cmdOK_Click()
{
    try {
        const QString folder = uiMisc->tUserProjectFolder->text().trimmed();
        // The trimmed text goes back into the field because storeSettings reads it from there:
        // "C:\Work " is stored as "C:\Work".
        uiMisc->tUserProjectFolder->setText(folder);
        // An empty folder is allowed. One that does not exist brings up a message and returns
        // before accept, so the dialog stays open with OKPressed still false.
        if (!folder.isEmpty() && KORB2000::DirExists(folder) == 0) {
            orvane::platform::showMessage(
                text::ansi(
                    QStringLiteral("The projekt folder that you specified at 'Project folder' does not exists!")),
                text::ansi(QStringLiteral("Folder Not Exist")),
                orvane::platform::MbOk | orvane::platform::MbIconExclamation);
            return;
        }
        QComboBox* themes = uiEditor->cbAppVisualStyle;
        // Entries that begin with "---" are dividers and not themes, so the choice moves on to the
        // next one; a divider at position 4, for instance, becomes 5.
        if (themes->currentIndex() >= 0 && themes->currentText().startsWith(QStringLiteral("---")))
            themes->setCurrentIndex(themes->currentIndex() + 1);
        // No entry chosen keeps the stored number.
        if (themes->currentIndex() >= 0) iCBAppVisualStyle = static_cast<qint16>(themes->currentIndex());
        if (uiEditor->cbButtonStyle->currentIndex() >= 0)
            iButtonStyle = static_cast<qint16>(uiEditor->cbButtonStyle->currentIndex());
    } catch (...) {
        // If anything above throws, the theme falls back to number 0 and the dialog still closes
        // as accepted.
        iCBAppVisualStyle = 0;
    }
    // Set before accept, because accept ends the modal loop and the caller looks at this flag
    // next.
    OKPressed = true;
    accept();
}

// Cancel is connected here, and QDialog also calls this virtual method for Escape and for closing
// from the title bar, so all three leave OKPressed false.
void DlgEditorOptions::reject()
{
    OKPressed = false;
    QDialog::reject();
}

void DlgEditorOptions::CmdChangeDefaultSettings_Click() { EditProjectDefaultSettings(this); }

// Finds the file lists by their object name and draws the grid as right and bottom borders of the
// items. Turning it off sets an empty style sheet, which also removes any other style set directly
// on the list.
void ShowFileListGridLines(MainForm& window, bool on)
{
    for (QTreeView* list : window.findChildren<QTreeView*>(QStringLiteral("ListViewFiles"))) {
        list->setProperty("gridLines", on);
        list->setStyleSheet(on ? QStringLiteral("QTreeView::item { border-right: 1px solid #d8d8d8; "
                                                "border-bottom: 1px solid #d8d8d8; }")
                               : QString());
    }
}

void OpenEditorOptionsDialogBox(MainForm& window)
{
    EditorSettings& s = editorSettings();
    DlgEditorOptions dlg(&window);
    // The old values are taken before the dialog runs, because the settings are overwritten below
    // and each comparison needs the value from before.
    const qint16 oldTheme = s.iAppVisualTheme;
    const qint16 oldLook = s.iCurrentButtonStyle;
    const bool oldNotes = s.bShowProjectNotesField;
    // Must come before showModal: showing the dialog triggers Form_Activate, which uses the
    // numbers read here.
    tryStep([&dlg] { dlg.readSettings(); });
    DialogSeam::showModal(dlg);
    // After Cancel none of the values in the controls are stored and the window is not refreshed.
    if (!dlg.OKPressed) return;

    tryStep([&] {
        // The setting is stored in any case, but the theme is applied only if the number differs
        // from the old one.
        s.iAppVisualTheme = dlg.iCBAppVisualStyle;
        if (s.iAppVisualTheme != oldTheme) VisualTheme::ApplyVisualTheme(s.iAppVisualTheme, window);
    });
    // Stored ahead of the refresh of the command bars; the comparison with oldLook further down
    // decides whether the new style is also applied.
    s.iCurrentButtonStyle = dlg.iButtonStyle;
    tryStep([&window] { VisualTheme::RefreshCommandBars(window); });
    // Has to run before the steps below, which read the grid lines, notes and font from the
    // settings it writes.
    tryStep([&dlg] { dlg.storeSettings(); });
    tryStep([&] {
        if (s.iCurrentButtonStyle != oldLook) VisualTheme::ApplyButtonStyle(s.iCurrentButtonStyle, window);
    });
    tryStep([&] { ShowFileListGridLines(window, s.bShowGridLinesInFileList); });
    tryStep([&window] { window.ApplyHideTabSettings(); });
    tryStep([&window] { window.applyEditorSettingsToPages(); });
    // May be null if the window has no such tab; the notes step then does nothing.
    FileListTab* files = window.findChild<FileListTab*>();
    tryStep([&] {
        // Brings the file list tab to the front only when the notes option was really changed;
        // otherwise the user stays on the current tab.
        if (s.bShowProjectNotesField == oldNotes || !files) return;
        window.SelectTab(0);
        // The second argument depends on the font just stored: 510 for face 2 and 495 for the
        // others.
        files->setNotesShown(s.bShowProjectNotesField, s.iSelectedFont == 2 ? 510 : 495);
    });
    // Uses the newly stored font, so it too depends on storeSettings having run.
    tryStep([&window] { EditorFontHandling::ApplyEditorFont(window); });
}

} // namespace ov::ui
