#include "editor/dialogs/LicenseRtfFile.h"

#include "editor/project/Text.h"
#include "platform/Messages.h"
#include "platform/Process.h"

#include <QStandardPaths>

#include <filesystem>

namespace ov::DialogBoxes {

namespace P = orvane::platform;

namespace {

// The document's absolute native path when the project names an existing regular RTF file.
std::string rtfDocument(const QString& path)
{
    if (!path.endsWith(QLatin1String(".rtf"), Qt::CaseInsensitive)) return {};
    const std::string native = text::nativeOf(path);
    std::error_code ec;
    if (native.empty() || !std::filesystem::is_regular_file(native, ec)) return {};
    const std::filesystem::path absolute = std::filesystem::absolute(native, ec);
    return ec ? std::string() : absolute.string();
}
} // namespace

bool OpenRtfFile(const QString& path)
{
    if (path.isEmpty()) return false;
    // Handed to the opener as a document: a project can not make the editor start a program.
    const std::string document = rtfDocument(path);
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!document.empty() && !opener.isEmpty() &&
        P::startProcess(opener.toStdString(), {document}, P::WindowMode::Hidden) > 0)
        return true;
    P::showMessage("Can not open RTF file!", "Error", P::MbOk | P::MbIconCritical);
    return false;
}

} // namespace ov::DialogBoxes
