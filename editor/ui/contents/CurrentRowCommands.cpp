/*
 * Carries out the file list commands that concern the selected row: its shortcut, font
 * registration, file information and running it after installation, and also deletion of the
 * selection. The editing commands follow one path: check the list and the row, fill a dialog from
 * the row's columns or the project options, show it through DialogSeam, and write back only if
 * OKPressed is set. Rows are edited in place in the main form's list, and a change announcement
 * then lets the views follow. currentRowCommands ties some of these functions to the shell's
 * command ids.
 */
#include "editor/ui/contents/CurrentRowCommands.h"

#include "editor/contents/FileInformation.h"
#include "editor/contents/FileListPopup.h"
#include "editor/contents/FileListRows.h"
#include "editor/contents/FontRegistration.h"
#include "editor/contents/Say.h"
#include "editor/contents/Shortcuts.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ModelChanges.h"
#include "editor/project/ProjectOptionsData.h"
#include "editor/project/ProjectStateData.h"
#include "editor/ui/contents/DlgFileInfo.h"
#include "editor/ui/contents/DlgIcon.h"
#include "editor/ui/contents/DlgIconX.h"
#include "editor/ui/contents/DlgRegisterFont.h"
#include "editor/ui/dialogs/DlgRunAppAfter.h"
#include "editor/ui/project/DialogSeam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <exception>

namespace ov::ui {

namespace P = ::ov::FileListPopup;
namespace S = ::ov::Shortcuts;
using contents::say;

namespace {

// Returned by reference, so that what the commands write goes straight into the main form's list.
FileListView& list() { return mainForm().ListViewFiles; }

// The commands on one row refuse an empty list with this box.
bool hasRows()
{
    if (!list().rows.isEmpty()) return true;
    say(QStringLiteral("There are no files in the file list. Before you can use this command you must add files to "
                       "the file list and select one file in the list."),
        QStringLiteral("Information"), contents::MbIconInformation);
    return false;
}

// Null if nothing is selected or the index lies outside the list. The pointer leads into the rows
// themselves, so it holds only until rows are added or removed.
FileListRow* currentRow()
{
    const int r = list().selectedRow;
    return r >= 0 && r < list().rows.size() ? &list().rows[r] : nullptr;
}

// The "Icon" column (the shortcut placement) is header 6.
qint32& iconColumnWidth() { return list().columnWidth[6]; }

void editIconFile(QWidget* owner, FileListRow& row)
{
    DlgIconX dialog(owner);
    dialog.sFilename->setText(row.text);
    // A missing icon file is reported but does not end the command; the dialog still opens,
    // without a picture, and the shortcut can be edited.
    if (KORB2000::FileExists(row.at(FileColumn::SourcePath)) != 0) {
        dialog.showPicture(row.at(FileColumn::SourcePath));
    } else {
        dialog.IconPicture->clear();
        say(QStringLiteral("The icon file doesn't exists at specified source file path!"), QStringLiteral("Error"),
            contents::MbIconCritical);
    }
    // Parse gives a value only if the row's placement text can be read. Otherwise the fields keep
    // the dialog's own defaults and the box is not ticked here.
    if (const auto flags = ShortcutPlacement::Parse(row.at(FileColumn::ShortcutPlacement))) {
        dialog.placement = *flags;
        dialog.tDescription->setText(row.at(FileColumn::ShortcutDescription));
        dialog.tCommandLine->setText(row.at(FileColumn::ShortcutParameters));
        dialog.tWorkDir->setText(row.at(FileColumn::ShortcutWorkDir));
        dialog.cAddIcon->setChecked(true);
    }
    DialogSeam::showModal(dialog);
    if (!dialog.OKPressed) return;
    // The two empty texts stand where an ordinary shortcut has its icon file and document viewer,
    // which this dialog does not offer.
    const S::Fields fields{dialog.cAddIcon->isChecked(),
                           dialog.tDescription->text(),
                           dialog.tCommandLine->text(),
                           dialog.tWorkDir->text(),
                           QString(),
                           QString()};
    if (S::ApplyToRow(row, fields, dialog.placement, true)) mainForm().cSelectProgGroup = 1;
    // Must follow ApplyToRow, because the width is worked out from the placement just written and
    // from the width the column has now.
    iconColumnWidth() =
        ShortcutPlacement::IconColumnWidth(row.at(FileColumn::ShortcutPlacement), true, iconColumnWidth());
}

void editShortcut(QWidget* owner, FileListRow& row, const QString& caption)
{
    DlgIcon dialog(owner);
    // Null and empty differ here: a null caption keeps the dialog's own title, while an empty one
    // would blank it.
    if (!caption.isNull()) dialog.setWindowTitle(caption);
    dialog.sFilename->setText(row.text);
    // The file's destination is the suggestion for a new shortcut; a row that already has one
    // replaces it below with its stored folder.
    dialog.tWorkDir->setText(row.at(FileColumn::Destination));
    if (const auto flags = ShortcutPlacement::Parse(row.at(FileColumn::ShortcutPlacement))) {
        dialog.placement = *flags;
        dialog.tDescription->setText(row.at(FileColumn::ShortcutDescription));
        dialog.tParameters->setText(row.at(FileColumn::ShortcutParameters));
        dialog.tWorkDir->setText(row.at(FileColumn::ShortcutWorkDir));
        dialog.tIconFile->setText(row.at(FileColumn::ShortcutIconFile));
        // findText gives -1 for a viewer that is not in the list, and the first entry is chosen
        // then.
        const int viewer = dialog.ComboDocumentReader->findText(row.at(FileColumn::DocumentViewer));
        dialog.ComboDocumentReader->setCurrentIndex(viewer < 0 ? 0 : viewer);
        dialog.cAddIcon->setChecked(true);
    }
    // Whether a viewer can be chosen depends on the file's extension. A disabled combo box still
    // hands its current text to the fields below.
    dialog.ComboDocumentReader->setEnabled(S::ViewerEnabled(row.at(FileColumn::Extension)));
    DialogSeam::showModal(dialog);
    if (!dialog.OKPressed) return;
    const S::Fields fields{dialog.cAddIcon->isChecked(), dialog.tDescription->text(),
                           dialog.tParameters->text(),   dialog.tWorkDir->text(),
                           dialog.tIconFile->text(),     dialog.ComboDocumentReader->currentText()};
    if (S::ApplyToRow(row, fields, dialog.placement, false)) mainForm().cSelectProgGroup = 1;
    iconColumnWidth() =
        ShortcutPlacement::IconColumnWidth(row.at(FileColumn::ShortcutPlacement), false, iconColumnWidth());
}

void editShortcutOfCurrentRow(QWidget* owner, const QString& caption)
{
    if (!hasRows()) return;
    FileListRow* row = currentRow();
    // A row without a shortcut editor ends the command silently; only an empty list gets a
    // message.
    if (!row || !S::HasShortcutEditor(*row)) return;
    // An exception from filling, showing or storing ends in a message here and does not reach the
    // Qt event loop, which cannot pass exceptions on.
    try {
        if (S::IsIconFile(*row))
            editIconFile(owner, *row);
        else
            editShortcut(owner, *row, caption);
    } catch (const std::exception&) {
        say(QStringLiteral("An error occurred when the dialog box was opened!"), QStringLiteral("Error"),
            contents::MbIconCritical);
    }
    // Reached after OK, Cancel and a caught error alike, which is why the announcement itself does
    // not mark the project as changed.
    announceChange(ModelPart::FileList, MarksProject::No);
}

} // namespace

void ShowFileInformation(QWidget* owner)
{
    if (!hasRows()) return;
    const FileListRow* row = currentRow();
    // A row with a blank source path has no file to describe, so nothing is shown, not even a
    // message.
    if (!row || row->at(FileColumn::SourcePath).trimmed().isEmpty()) return;
    // Everything is read before the dialog is made, so an unreadable file gives one message and no
    // half-filled window.
    const auto facts = FileInformation::Read(*row);
    if (!facts) {
        say(FileInformation::UnreadableMessage(), QStringLiteral("Error"), contents::MbIconCritical);
        return;
    }
    DlgFileInfo dialog(owner);
    dialog.FPath = facts->sFileSrc;
    dialog.fill(*facts);
    DialogSeam::showModal(dialog);
}

void EditShortcutOfSelectedFile(QWidget* owner) { editShortcutOfCurrentRow(owner, QString()); }

void OpenIconDialogBox(QWidget* owner, const QString& sCaption) { editShortcutOfCurrentRow(owner, sCaption); }

void OpenRegisterFontDialogBox(QWidget* owner)
{
    if (!hasRows()) return;
    FileListRow* row = currentRow();
    if (!row || row->at(FileColumn::SourcePath).isEmpty()) return;
    if (!FontRegistration::IsTrueTypeRow(*row)) {
        say(FontRegistration::NotTrueTypeMessage(), QStringLiteral("Information"), contents::MbIconInformation);
        return;
    }
    DlgRegisterFont dialog(owner);
    dialog.cRegisterFont->setChecked(false);
    // Only a row whose install flags contain an F supplies a font name; for other rows the field
    // keeps the dialog's own start value.
    if (row->at(FileColumn::InstallFlags).contains(QLatin1Char('F')))
        dialog.tFontDesc->setText(FontRegistration::NameOf(*row));
    dialog.sFontFileName->setText(row->text);
    // The starting value comes from the project options, not from the row. The choice made in the
    // dialog is passed to Apply and is not stored in the options here.
    dialog.cNeverReplaceExistingFonts->setChecked(optionsData().iNeverReplaceExistingFonts != 0);
    DialogSeam::showModal(dialog);
    if (!dialog.OKPressed) return;
    // Called for a ticked and an unticked box alike, so Apply is also told when the author does
    // not want the font registered.
    FontRegistration::Apply(*row, dialog.cRegisterFont->isChecked(), dialog.tFontDesc->text(),
                            dialog.cNeverReplaceExistingFonts->isChecked());
    announceChange(ModelPart::FileList, MarksProject::No);
}

void DeleteSelectedFiles(QWidget*)
{
    // Without a question there is nothing to delete, and the command ends without a message or a
    // new status bar.
    const auto question = P::DeleteQuestion(list());
    if (!question) return;
    if (say(*question, P::DeleteTitle(), orvane::platform::MbYesNo | contents::MbIconQuestion) ==
        orvane::platform::IdYes)
        P::DeleteSelected(list());
    else
        stateData().bProjectChanged = true; // the question answered "No" marks the project too
    ov::MainForm::UpdateStatusBar();
}

void RunThisProgramAfterInstallation(QWidget* owner)
{
    // Unlike the commands above, this one stays silent on an empty list or a missing selection.
    const FileListRow* row = currentRow();
    if (list().rows.isEmpty() || !row) return;
    // No start value means that the project has no free place for another program, and the dialog
    // is not opened.
    const auto start = P::RunAfterStart(optionsData(), P::InstalledPath(*row));
    if (!start) {
        say(P::RunAfterBothFilledMessage(), QStringLiteral("Information"), contents::MbIconInformation);
        return;
    }
    DlgRunAppAfter dlg(owner);
    dlg.load(*start);
    DialogSeam::showModal(dlg);
    if (!dlg.OKPressed) return;
    // The dialog fills a separate value that is then copied to the project as a whole, so Cancel
    // leaves the options as they were.
    P::RunAfter chosen;
    dlg.store(chosen);
    P::RunAfterToProject(chosen, optionsData());
}

std::vector<std::pair<shell::CommandId, FileListCommand>> currentRowCommands()
{
    // Fits a function that takes just the owner to the command signature, which also passes the
    // common dialogs; these are ignored. The function pointer is captured by value, so the
    // callables stay valid after this function returns.
    auto plain = [](void (*command)(QWidget*)) {
        return [command](QWidget* owner, CommonDialogs&) { command(owner); };
    };
    return {
        {shell::CommandId::DeleteFiles, plain(&DeleteSelectedFiles)},
        {shell::CommandId::Shortcut, plain(&EditShortcutOfSelectedFile)},
        {shell::CommandId::RegisterFont, plain(&OpenRegisterFontDialogBox)},
        {shell::CommandId::ShowFileInformation, plain(&ShowFileInformation)},
    };
}

} // namespace ov::ui
