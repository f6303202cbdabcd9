/*
 * Asks for the name of the file to save. askSaveFile goes to the installed handler if there is
 * one, otherwise to Qt's dialog. Callers see Windows paths in both directions; the conversion to
 * and from native paths stays inside the Qt branch.
 */
#include "programs/chooserpad/SaveDialog.h"

#include "platform/Ansi.h"
#include "platform/WinPath.h"

#include <QFileDialog>

#include <utility>

namespace chooserpad {

namespace {

// Shared by the whole program: an installed handler answers for every form until it is replaced.
SaveHandler g_handler;

QString nativeFolder(const QString& windowsPath)
{
    return QString::fromStdString(orvane::platform::toNativePath(orvane::ansi::fromUtf8(windowsPath.toStdString())));
}

std::optional<QString> qtSaveDialog(QWidget* owner, const SaveRequest& request)
{
    QFileDialog dialog(owner, request.title, nativeFolder(request.startFolder));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // No overwrite question: the file is replaced.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(request.defaultExt);
    const qsizetype bar = request.filter.indexOf(QLatin1Char('|'));
    if (bar > 0) {
        const QString pattern = request.filter.mid(bar + 1);
        QString description = request.filter.left(bar);
        // Qt reads the pattern from the parentheses: "Selector Files|*.sel" becomes "Selector
        // Files (*.sel)", while a description that already names the pattern stays as it is.
        if (!description.contains(pattern)) description += QStringLiteral(" (") + pattern + QLatin1Char(')');
        dialog.setNameFilter(description);
    }
    dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return QString::fromStdString(
        orvane::ansi::toUtf8(orvane::platform::toWindowsPath(dialog.selectedFiles().constFirst().toStdString())));
}

} // namespace

// Giving back the earlier handler lets a caller restore it afterwards.
SaveHandler setSaveHandler(SaveHandler handler) { return std::exchange(g_handler, std::move(handler)); }

std::optional<QString> askSaveFile(QWidget* owner, const SaveRequest& request)
{
    return g_handler ? g_handler(owner, request) : qtSaveDialog(owner, request);
}

} // namespace chooserpad
