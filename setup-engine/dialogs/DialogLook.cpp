/*
 * Helpers for the dialog windows: they turn ANSI text and Windows paths into Qt strings, report a
 * failed RTF load and propose a folder on a chosen drive.
 */
#include "setup-engine/dialogs/DialogLook.h"

#include "setup-engine/dialogs/PreviewData.h"

#include "platform/Ansi.h"
#include "platform/Messages.h"
#include "platform/WinPath.h"

#include <string>

namespace ov::DialogBoxes {

QString nativeFileOf(const QString& windowsPath)
{
    // The path goes in as ANSI, but the result is read as UTF-8.
    const std::string native = orvane::platform::toNativePath(orvane::ansi::fromUtf8(windowsPath.toStdString()));
    return QString::fromStdString(native);
}

QString textOfAnsi(const QByteArray& bytes)
{
    return QString::fromStdString(orvane::ansi::toUtf8(std::string_view(bytes.constData(), std::size_t(bytes.size()))));
}

void ReportRtfLoadFailure(int error)
{
    namespace P = orvane::platform;
    const std::string text =
        error == ErrPathFileAccess
            ? std::string("Can not open the file! It is used by other program. Close the program and try again.")
            : "Can not open the file! Error #" + std::to_string(error) + " occurred.";
    P::showMessage(text, "Can not open the file", P::MbOk | P::MbIconExclamation);
}

} // namespace ov::DialogBoxes

namespace ov::InstDlgDestDrive {

// Keeps only the drive: "C: - 'SYSTEM'" gives "C:\MyDirectory". An empty entry gives
// "\MyDirectory", without a drive.
QString FolderOf(const QString& entry) { return entry.left(2) + QStringLiteral("\\MyDirectory"); }

} // namespace ov::InstDlgDestDrive
