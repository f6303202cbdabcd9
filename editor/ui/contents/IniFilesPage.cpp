/*
 * Edits the project's INI text through buttons that append a file, a section or a value, and
 * imports an existing INI file. The button handlers ask for input, stop when it is empty, and pass
 * a small edit function to changeText, so the text is modified in one place. The import takes the
 * same path when a page exists, and otherwise edits the model text and announces the change
 * itself.
 */
#include "editor/ui/contents/IniFilesPage.h"

#include "editor/project/MainFormState.h"
#include "ui_IniFilesPage.h"

#include "editor/contents/IniEntries.h"
#include "editor/contents/Say.h"
#include "editor/ui/contents/DlgAddINIentry.h"
#include "editor/ui/contents/SyntaxEditor.h"
#include "editor/ui/project/CommonDialogs.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/XInputBox.h"

#include <QLineEdit>

namespace ov::ui {

namespace I = ::ov::IniEntries;

// The base class is given the model text that this page edits. setupUi has to run before the
// widget pointers are taken, and these must be set before attach and the connections use them.
IniFilesPage::IniFilesPage(QWidget* parent)
    : RegistryIniPage(parent, mainForm().editINIList, ModelPart::IniFiles), m_ui(std::make_unique<::Ui::IniFilesPage>())
{
    m_ui->setupUi(this);
    editINIList = m_ui->editINIList;
    cmdNewINIfile = m_ui->cmdNewINIfile;
    cmdAddINIsection = m_ui->cmdAddINIsection;
    cmdAddINIvalue = m_ui->cmdAddINIvalue;
    cmdVariables2 = m_ui->cmdVariables2;
    attach(editINIList, {cmdNewINIfile, cmdAddINIsection, cmdAddINIvalue}, {cmdVariables2});

    connect(cmdNewINIfile, &QPushButton::clicked, this, &IniFilesPage::cmdNewINIfile_Click);
    connect(cmdAddINIsection, &QPushButton::clicked, this, &IniFilesPage::cmdAddINIsection_Click);
    connect(cmdAddINIvalue, &QPushButton::clicked, this, &IniFilesPage::cmdAddINIvalue_Click);
    connect(cmdVariables2, &QPushButton::clicked, this, &IniFilesPage::insertVariable);
}

// Defined here because destroying the unique_ptr needs the complete Ui class, which
// ui_IniFilesPage.h provides.
IniFilesPage::~IniFilesPage() = default;

void IniFilesPage::initTextEditor() { editINIList->setUp(QStringLiteral(".ini")); }

void IniFilesPage::cmdNewINIfile_Click()
{
    const QString input =
        inputBox(this, QStringLiteral("Add new INI file"), QStringLiteral("&Filename:"), QString(), 64, nullptr, 144);
    if (input.isEmpty()) return;
    changeText([&input](QString& text) { I::AppendNewFile(text, input); });
}

void IniFilesPage::cmdAddINIsection_Click()
{
    const QString input =
        inputBox(this, QStringLiteral("Add section"), QStringLiteral("&Section:"), QString(), 64, nullptr, 145);
    if (input.isEmpty()) return;
    changeText([&input](QString& text) { I::AppendSection(text, input); });
}

void IniFilesPage::cmdAddINIvalue_Click()
{
    DlgAddINIentry dialog(this);
    DialogSeam::showModal(dialog);
    const QString name = dialog.tName->text();
    // Only the name is required; an entry with an empty value is still added.
    if (name.isEmpty()) return;
    const QString value = dialog.tValue->text();
    changeText([&](QString& text) { I::AppendValue(text, name, value); });
}

// Works only while tab 4 is selected. The dialog object belongs to the caller and may carry
// settings from an earlier use, so the ones needed here are set afresh before it opens.
void ImportIniFile(CommonDialogs& dialogs, IniFilesPage* page)
{
    constexpr int IniFilesTab = 4;
    if (mainForm().selectedTab != IniFilesTab) return;
    dialogs.Flags = CommonDialogs::cdlOFNHideReadOnly | CommonDialogs::cdlOFNPathMustExist |
                    CommonDialogs::cdlOFNFileMustExist | CommonDialogs::cdlOFNLongNames;
    dialogs.InitDir.clear();
    dialogs.FileName = QStringLiteral("*.ini");
    dialogs.Filter = QStringLiteral("INI files (*.ini)|*.ini");
    dialogs.FilterIndex = 1;
    dialogs.DefaultExt.clear();
    dialogs.DialogTitle = QStringLiteral("Öppna INI-fil");
    dialogs.MaxFileSize = 256;
    dialogs.CancelError = true;
    if (!dialogs.ShowOpen()) return; // Cancel ends the command silently
    // FileName went in as the pattern *.ini and now holds the chosen file.
    const QString file = dialogs.FileName;
    if (file.isEmpty()) return;

    // Reading comes before any edit, so a failure leaves the text as it was. An empty list of
    // lines is not a failure and goes on to the append.
    const std::optional<QStringList> lines = ::ov::MainForm::ReadIniFileForImport(file);
    if (!lines) {
        contents::say(QLatin1String(::ov::MainForm::CanNotOpenIniFile), QStringLiteral("Error"),
                      contents::MbIconCritical);
        return;
    }
    // Captures the file name and lines by reference, so it must be run before this function
    // returns.
    const auto append = [&](QString& text) { ::ov::MainForm::AppendImportedIniFile(text, file, *lines); };
    if (page) {
        page->changeText(append);
    } else {
        // Without a page there is no editor to go through: the model text is changed directly, and
        // the announcement follows once the new text is in place.
        append(mainForm().editINIList);
        announceChange(ModelPart::IniFiles, MarksProject::Yes);
    }
}

} // namespace ov::ui
