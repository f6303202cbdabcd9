/*
 * Carries out the commands that add rows to the main form's file list or edit the rows in it. Most
 * follow one pattern: check the list, ask the user through modal dialogs, stop without a change if
 * one is cancelled, then write the rows and announce the change. They work on the live list
 * through list(), and the folders last used are kept between calls for the next picker.
 * fileListCommands() ties command ids to these functions under one common signature.
 */
#include "editor/ui/contents/FileListCommands.h"

#include "editor/contents/AddCommands.h"
#include "editor/contents/CopyOptions.h"
#include "editor/contents/DependencyFiles.h"
#include "editor/contents/FileListRefresh.h"
#include "editor/contents/FileListRows.h"
#include "editor/contents/Say.h"
#include "editor/contents/SearchReplace.h"
#include "editor/project/EditorSettings.h"
#include "editor/project/General.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ModelChanges.h"
#include "editor/project/ProjectStateData.h"
#include "editor/project/Text.h"
#include "editor/ui/contents/DlgChangeSrcPath.h"
#include "editor/ui/contents/DlgCompShortList.h"
#include "editor/ui/contents/DlgCopyOptions.h"
#include "editor/ui/contents/DlgDestinationDirectory.h"
#include "editor/ui/contents/DlgFindReplaceData.h"
#include "editor/ui/contents/DlgOSVer.h"
#include "editor/ui/contents/DlgRunAsAdmin.h"
#include "editor/ui/contents/DlgShowDestDirectories.h"
#include "editor/ui/contents/RecursiveCollect.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/SelectDir.h"
#include "editor/ui/project/XInputBox.h"
#include "platform/Messages.h"

#include <QCheckBox>
#include <QLineEdit>

#include <exception>

namespace ov::ui {

namespace A = ::ov::AddDataToFileListView;
namespace C = ::ov::AddCommands;
namespace D = ::ov::DestinationFolders;
namespace F = ::ov::FileInstallFlags;
namespace R = ::ov::FileListRows;
namespace S = ::ov::SearchReplace;
using contents::say;

namespace {

// OFN_HIDEREADONLY, OFN_ALLOWMULTISELECT, OFN_PATHMUSTEXIST, OFN_FILEMUSTEXIST, OFN_EXPLORER,
// OFN_NODEREFERENCELINKS, OFN_LONGNAMES
constexpr qint32 AddFilesFlags = 0x4 | 0x200 | 0x800 | 0x1000 | 0x80000 | 0x100000 | 0x200000;
// The same flags without 0x200, so only one file can be chosen, and without 0x80000 and 0x100000.
constexpr qint32 OpenOneFlags = 0x4 | 0x800 | 0x1000 | 0x200000;

const QString& fileFilter()
{
    // Descriptions and patterns alternate between the bars, and FilterIndex counts the pairs from
    // 1, so index 1 is "All files".
    static const QString filter =
        QStringLiteral("All files (*.*)|*.*|Executable files (*.exe;*.dll;*.ocx;*.vbx)|*.exe;*.dll;*.ocx;*.vbx|ActiveX "
                       "(*.ocx)|*.ocx|Dynamic Link Libraries (*.dll)|*.dll|Help files (*.hlp)|*.hlp|Word documents "
                       "(*.doc)|*.doc|Text files (*.txt)|*.txt|Icon files (*.ico)|*.ico");
    return filter;
}

// This is the main form's own list, not a copy, so writes through it take effect at once.
FileListView& list() { return mainForm().ListViewFiles; }

bool yes(const QString& text, const QString& title)
{
    return say(text, title, orvane::platform::MbYesNo | contents::MbIconQuestion) == orvane::platform::IdYes;
}

// The copy-options and operating-system commands need a selected file row.
bool rowsToEdit(bool& single)
{
    if (list().rows.isEmpty()) {
        say(QStringLiteral("There are no files in the file list. Before you can use this command you must add files "
                           "to the file list and select one file in the list."),
            QStringLiteral("Information"), contents::MbIconInformation);
        return false;
    }
    const int selected = R::selectedCount(list());
    // selectedRow is tested before it is used as an index. A focused row without a source path is
    // refused without a message, and single is set only when the function returns true.
    if (selected == 0 || list().selectedRow < 0 || list().rows[list().selectedRow].at(FileColumn::SourcePath).isEmpty())
        return false;
    single = selected == 1;
    return true;
}

// The folder picker of Add all files in folder and Add tree: a drive's root only after Yes; the
// chosen folder is remembered. "" when the command ends.
QString chooseStartFolder(QWidget* owner, const QString& prompt, const QString& rootQuestion)
{
    const QString chosen = pickFolder(owner, prompt, stateData().sLastAddFolderDir);
    // Three characters are a drive's root, such as "C:\". A cancelled picker gives an empty
    // string, which skips the question, and answering No leaves the remembered folder as it was.
    if (chosen.size() == 3 && !yes(rootQuestion, QStringLiteral("Information"))) return QString();
    if (!chosen.isEmpty()) stateData().sLastAddFolderDir = chosen;
    return chosen;
}

// The last "part of text" choice, 0 or 1, shared by the folder replacements for as long as the
// program runs.
int& iLastPartOfText()
{
    static int state = 0;
    return state;
}

// Common body of the three replace commands; the column decides which text is searched and which
// text the dialog starts with.
void replaceIn(QWidget* owner, S::Column column, const QString& caption)
{
    if (list().rows.isEmpty()) {
        say(QStringLiteral("There are no files in the file list. Before you can use this command you must add files "
                           "to the file list."),
            QStringLiteral("Information"), contents::MbIconInformation);
        return;
    }
    DlgFindReplaceData dialog(column, owner);
    dialog.setWindowTitle(caption);
    dialog.tFindThis->setText(S::StartText(list(), column));
    // Copy options neither read nor store the remembered choice, so replacing them does not
    // disturb the setting used for folders.
    if (column != S::Column::CopyOptions) dialog.cPartOfText->setChecked(iLastPartOfText() == 1);
    DialogSeam::showModal(dialog);
    if (!dialog.OKPressed) return;
    S::ReplaceAll(list(), column, dialog.tFindThis->text(), dialog.tReplaceWith->text(),
                  dialog.cPartOfText->isChecked());
    if (column != S::Column::CopyOptions) iLastPartOfText() = dialog.cPartOfText->isChecked() ? 1 : 0;
}

} // namespace

void AddFiles(QWidget* owner, CommonDialogs& dialogs)
{
    // Taken before any row is added, since afterwards the list could no longer tell whether it had
    // been empty.
    const bool listHadRows = !list().rows.isEmpty();
    dialogs.DialogTitle = QStringLiteral("Add files");
    dialogs.Filter = fileFilter();
    dialogs.FilterIndex = 1;
    dialogs.FileName = QStringLiteral("*.*");
    dialogs.DefaultExt.clear();
    dialogs.InitDir = C::sLastAddFilesDir();
    dialogs.Flags = AddFilesFlags;
    // A multiple selection comes back as one string with all the names in it, hence a buffer far
    // larger than the 256 used for a single file.
    dialogs.MaxFileSize = 30000;
    if (!dialogs.ShowOpen()) return;
    // Component and destination are asked for before the first row is added, so cancelling either
    // leaves the list unchanged.
    try {
        const auto component = chooseComponent(owner);
        if (!component) return;
        const QString returned = dialogs.FileName;
        const C::DestinationPreset preset = C::PresetFor(dialogs.FileTitle, returned, component->variable);
        const auto destination = askDestination(owner, preset.folder, preset.option);
        if (!destination) return;
        // Files chosen in a root folder are refused as a whole, before any of them is added.
        if (C::IsInRootFolder(returned)) {
            say(C::RootFolderMessage(), QStringLiteral("Error"), contents::MbIconExclamation);
            return;
        }
        C::AddChosenFiles(returned, *destination, component->number, listHadRows);
    } catch (const std::exception&) {
        say(QStringLiteral("An error occurred when files were added to the file list!"), QStringLiteral("Error"),
            contents::MbIconCritical);
        announceChange(ModelPart::FileList, MarksProject::No); // the rows added before the error
    }
}

void AddMoreFilesFromSameFolder(QWidget* owner, CommonDialogs& dialogs)
{
    if (list().rows.isEmpty() || list().selectedRow < 0) return;
    const QString source = list().rows[list().selectedRow].at(FileColumn::SourcePath);
    if (source.isEmpty()) {
        say(QStringLiteral("This object has no source folder!"), QStringLiteral("Information"),
            contents::MbIconInformation);
        return;
    }
    // AddFiles takes its starting folder from this variable, so setting it is all that is needed
    // to open the picker at the selected row's folder.
    C::sLastAddFilesDir() = General::GetFolderPart(source);
    AddFiles(owner, dialogs);
}

void AddEmptyFolder(QWidget* owner)
{
    const QString typed =
        inputBox(owner, QStringLiteral("Add empty folder"), QStringLiteral("&Folder:"), QString(), 128, nullptr, 107);
    // The typed text is passed on unchecked, so deciding what counts as a usable folder name is
    // left to C::AddEmptyFolder.
    C::AddEmptyFolder(typed);
}

void AddAllFilesInFolder(QWidget* owner)
{
    const QString chosen = chooseStartFolder(
        owner,
        QStringLiteral("Select a folder below and click 'OK'. All files in the selected folder will be added to the "
                       "file list. Sub folders are not included."),
        QStringLiteral("You have selected a drive and not a folder. You can add all files and folders in this drive "
                       "but it will take some time. Do you want to continue?"));
    if (chosen.isEmpty()) return;
    const auto component = chooseComponent(owner);
    if (!component) return;
    // The chosen component's variable is the destination offered first.
    const auto destination = askDestination(owner, component->variable, D::Option::UserDirectory);
    if (!destination) return;
    C::AddAllFilesInFolder(chosen, *destination, component->number);
}

void AddFilesViaDepFile(QWidget* owner, CommonDialogs& dialogs)
{
    // The dialog object belongs to the caller and keeps its fields between uses, so each one is
    // set again; otherwise the second picker would start with the .dep file's name and filter.
    auto openOne = [&](const QString& title, const QString& filter) {
        dialogs.DialogTitle = title;
        dialogs.Filter = filter;
        dialogs.FilterIndex = 1;
        dialogs.FileName.clear();
        dialogs.DefaultExt.clear();
        dialogs.InitDir = C::sLastDepFileDir();
        dialogs.Flags = OpenOneFlags;
        dialogs.MaxFileSize = 256;
        return dialogs.ShowOpen() ? std::optional<QString>(dialogs.FileName) : std::nullopt;
    };
    const auto depFile = openOne(QStringLiteral("Select .DEP file"), QStringLiteral("Dependency files (*.dep)|*.dep"));
    if (!depFile) return;
    // Stored between the two pickers, so the second opens in the folder of the .dep file, and the
    // folder stays remembered even if the second is cancelled.
    C::sLastDepFileDir() = General::GetFolderPart(*depFile);
    const auto mainFile = openOne(QStringLiteral("Select binary file"),
                                  QStringLiteral("Binary files (*.dll;*.ocx;*.exe)|*.dll;*.ocx;*.exe"));
    if (!mainFile) return;
    if (const auto destination = askDestination(owner, QString(), D::Option::SystemDirectory)) {
        // The rows are added through one BulkAdd, which has to be finished before its result is
        // reported.
        A::BulkAdd bulk;
        ov::MainForm::AddFilesOfMainFile(*depFile, *mainFile, *destination, bulk);
        bulk.Finish();
        A::ReportBulk(bulk);
    }
    ov::MainForm::UpdateStatusBar();
}

void AddFolderTree(QWidget* owner)
{
    const QString chosen = chooseStartFolder(
        owner,
        QStringLiteral("Select a folder in the list below and press then 'OK'. All files in the selected folder will "
                       "be added to the file list."),
        QStringLiteral("You have selected a root folder. It can take long time to add all files in all sub folders. Do "
                       "you really want to continue?"));
    if (chosen.isEmpty()) return;
    const auto component = chooseComponent(owner);
    if (!component) return;
    // The hold lasts until the function returns, so it covers both the modal run and the
    // announcement below.
    const ModelChanges::Hold once; // the collected rows and the marking: one announcement
    RecursiveCollect collector(owner);
    // The collector gets its start folder, variable and component before Load() and before it is
    // shown.
    collector.sStartDir = chosen;
    collector.sDirVariableName = component->variable;
    collector.sComponentNr = component->number;
    collector.Load();
    DialogSeam::showModal(collector);
    if (!collector.cancelled()) {
        ov::MainForm::UpdateStatusBar();
        announceChange(ModelPart::FileList, MarksProject::Yes);
    }
}

void OpenCopyOptionsDialogBox(QWidget* owner)
{
    bool single = false;
    if (!rowsToEdit(single)) return;
    DlgCopyOptions dialog(owner);
    // A reference into the list that is used again after the dialog has closed, so no row may be
    // added or removed in the meantime.
    const FileListRow& focused = list().rows[list().selectedRow];
    // Several selected rows may carry different options, so only a single one presets the ticks.
    if (single) dialog.setTicks(F::TicksOf(F::LettersPart(focused.at(FileColumn::InstallFlags))));
    DialogSeam::showModal(dialog);
    if (!dialog.OKPressed) return;
    // The name is compared in lower case, so "DAO2535.TLB" matches too. With several rows selected
    // the special case is off, since one set of letters is then written to all of them.
    const bool dao = single && text::ansiLower(focused.text) == QLatin1String("dao2535.tlb");
    const QString letters = F::CopyLettersOf(dialog.ticks(), dao);
    // The letters are the same for each selected row, but they are merged into that row's own
    // flags, so the rows can still differ in their other marks.
    for (int r : R::selectedRows(list()))
        list().rows[r].at(FileColumn::InstallFlags) =
            F::WithCopyLetters(list().rows[r].at(FileColumn::InstallFlags), letters);
    announceChange(ModelPart::FileList, MarksProject::No);
}

void OpenOSVerDialogBox(QWidget* owner)
{
    bool single = false;
    if (!rowsToEdit(single)) return;
    // One selected row starts at its own version; with several, the dialog starts at index 0, all
    // Windows versions.
    DlgOSVer dialog(single ? F::OSIndexOf(list().rows[list().selectedRow].at(FileColumn::InstallFlags)) : 0, owner);
    DialogSeam::showModal(dialog);
    if (!dialog.OKPressed) return;
    for (int r : R::selectedRows(list()))
        list().rows[r].at(FileColumn::InstallFlags) =
            F::WithOSIndex(list().rows[r].at(FileColumn::InstallFlags), dialog.OSIndex);
    // DlgOSVer connects its OK without the OkMarksProject::No that DlgSortList passes, so marking
    // the project is left to that connection.
    announceChange(ModelPart::FileList, MarksProject::No);
}

void RunAsAdministrator(QWidget* owner)
{
    // This command works on the focused row alone, whatever else is selected, and ends silently
    // when the index lies outside the list.
    if (list().selectedRow < 0 || list().selectedRow >= list().rows.size()) return;
    // A reference, so the assignment after the dialog writes straight into the row; the list must
    // keep its rows while the dialog is open.
    QString& flags = list().rows[list().selectedRow].at(FileColumn::InstallFlags);
    DlgRunAsAdmin dialog(owner);
    dialog.cRunAsAdmin->setChecked(F::HasRunAsAdminMark(flags));
    DialogSeam::showModal(dialog);
    if (!dialog.OKPressed) return;
    flags = dialog.cRunAsAdmin->isChecked() ? F::WithRunAsAdminMark(flags) : F::WithoutRunAsAdminMark(flags);
    announceChange(ModelPart::FileList, MarksProject::No);
}

void ChangeDestinationFolder(QWidget* owner)
{
    if (list().rows.isEmpty()) return;
    const QList<int> selected = R::selectedRows(list());
    // One selected row offers its own destination as the start. With any other number there is no
    // single folder to show, so "%DESTDIR" is offered.
    const QString start =
        selected.size() == 1 ? list().rows[selected[0]].at(FileColumn::Destination) : QStringLiteral("%DESTDIR");
    const auto destination = askDestination(owner, start, D::Option::UserDirectory);
    if (!destination) return;
    for (int r : selected) {
        FileListRow& row = list().rows[r];
        row.at(FileColumn::Destination) = *destination;
        // The icon is worked out from the row's contents, so it has to be renewed after the new
        // destination is in place.
        row.smallIcon = R::iconOfRow(row);
    }
    announceChange(ModelPart::FileList, MarksProject::No);
}

void OpenShowDestDirectoriesDialogBox(QWidget* owner)
{
    DlgShowDestDirectories dialog(owner);
    DialogSeam::showModal(dialog);
}

// The unused owner is there to match the signature that plain() expects below.
void RefreshFileList(QWidget*) { ov::MainForm::RefreshFileList(); }

void ReplaceDestinationFolders(QWidget* owner)
{
    replaceIn(owner, S::Column::Destination, QStringLiteral("Search and replace destination folder"));
}

void ReplaceSourceFolders(QWidget* owner)
{
    replaceIn(owner, S::Column::Source, QStringLiteral("Search and replace source folder"));
}

void ReplaceCopyOptions(QWidget* owner)
{
    replaceIn(owner, S::Column::CopyOptions, QStringLiteral("Search and replace file copy settings"));
}

void ChangeSourcePath(QWidget* owner)
{
    if (list().rows.isEmpty() || list().selectedRow < 0) return;
    FileListRow& row = list().rows[list().selectedRow];
    // A "<DIR>" row, in upper or lower case, has no source file whose path could be changed.
    if (row.text.toUpper() == QLatin1String("<DIR>")) return;
    DlgChangeSrcPath dialog(owner);
    dialog.cConvertToLCase->setChecked(editorSettings().bSourcePath_InLowercase);
    dialog.Filename_Of_SrcFile = row.text;
    dialog.tFileSrcPath->setText(row.at(FileColumn::SourcePath));
    // The part after the last backslash: in "C:\src\a.txt" that is index 6, so mid(7) gives
    // "a.txt". Without a backslash, -1 + 1 = 0 keeps the whole text. It must be taken before the
    // path is overwritten below.
    const QString oldName =
        row.at(FileColumn::SourcePath).mid(row.at(FileColumn::SourcePath).lastIndexOf(QLatin1Char('\\')) + 1);
    DialogSeam::showModal(dialog);
    if (!dialog.OKPressed) return;
    const QString path = dialog.tFileSrcPath->text();
    row.at(FileColumn::SourcePath) = path;
    // The new path is already stored here; answering No only keeps the name shown in the list.
    if (S::FileNameDiffers(path, oldName) &&
        yes(QStringLiteral("The filename is different compared with the filename in the file list. Do you really want "
                           "to change the filename?"),
            QStringLiteral("New filename?")))
        row.text = path.mid(path.lastIndexOf(QLatin1Char('\\')) + 1);
    announceChange(ModelPart::FileList, MarksProject::No);
}

std::vector<std::pair<shell::CommandId, FileListCommand>> fileListCommands()
{
    // Wraps a command that needs no file picker so that it fits the table's two-parameter form.
    // The function pointer is captured by value, so the wrapper stays valid after this function
    // returns.
    auto plain = [](void (*command)(QWidget*)) {
        return [command](QWidget* owner, CommonDialogs&) { command(owner); };
    };
    return {
        {shell::CommandId::AddFiles, &AddFiles},
        {shell::CommandId::AddTree, plain(&AddFolderTree)},
        {shell::CommandId::AddEmptyFolder, plain(&AddEmptyFolder)},
        {shell::CommandId::AddFilesViaDepFile, &AddFilesViaDepFile},
        {shell::CommandId::AddAllFilesInFolder, plain(&AddAllFilesInFolder)},
        {shell::CommandId::FileCopyOptions, plain(&OpenCopyOptionsDialogBox)},
        {shell::CommandId::ChangeDestinationFolder, plain(&ChangeDestinationFolder)},
        {shell::CommandId::ShowAllDestinationFolders, plain(&OpenShowDestDirectoriesDialogBox)},
        {shell::CommandId::RefreshList, plain(&RefreshFileList)},
        {shell::CommandId::ReplaceDestinationFolders, plain(&ReplaceDestinationFolders)},
        {shell::CommandId::ReplaceSourceFolders, plain(&ReplaceSourceFolders)},
        {shell::CommandId::ReplaceCopyOptions, plain(&ReplaceCopyOptions)},
    };
}

} // namespace ov::ui
