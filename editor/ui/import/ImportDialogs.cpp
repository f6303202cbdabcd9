/*
 * Wraps the steps the import dialogs have in common. Both questions block until answered and
 * report Cancel through their result, as false or an empty optional, so a caller must test that
 * before using a path.
 */
#include "editor/ui/import/ImportDialogs.h"

#include "editor/ui/contents/DlgDestinationDirectory.h"
#include "editor/ui/project/CommonDialogs.h"
#include "editor/ui/project/DialogSeam.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>

namespace ov::ui::ImportDialogs {

bool pickFile(CommonDialogs& dialogs, qint32 flags, const QString& initDir, const QString& pattern,
              const QString& filter, const QString& title)
{
    // The CommonDialogs object is shared between calls, so each setting is written again;
    // otherwise a filter index or default extension from an earlier use would carry over.
    dialogs.Flags = flags;
    dialogs.InitDir = initDir;
    dialogs.FileName = pattern;
    dialogs.Filter = filter;
    dialogs.FilterIndex = 1;
    dialogs.DefaultExt.clear();
    dialogs.DialogTitle = title;
    dialogs.MaxFileSize = 256;
    dialogs.CancelError = true;
    return dialogs.ShowOpen();
}

std::optional<QString> chooseDestination(QWidget* owner, const QString& caption)
{
    DlgDestinationDirectory dialog(owner);
    dialog.setFolderText(QStringLiteral("%DESTDIR"));
    dialog.selectOption(DestinationFolders::Option::UserDirectory);
    dialog.setWindowTitle(caption);
    dialog.FrameX->setTitle(QStringLiteral("Destination folder"));
    DialogSeam::showModal(dialog);
    if (!dialog.OKPressed) return std::nullopt;
    return dialog.sDestinationDirectory;
}

void hideWhileImporting(QDialog& dialog)
{
    dialog.hide();
    // Paint events get through, while clicks and keys stay queued and cannot start another action
    // before the import.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace ov::ui::ImportDialogs
