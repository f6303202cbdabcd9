#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace ov::ProjectImport {

// A project file's text: a UTF-8 or UTF-16 byte-order mark decodes as such, anything else as
// Windows-1252 (the markers the readers look for are ASCII). NUL bytes without a UTF-16 mark
// mean a binary file: no text.
std::optional<QString> decodeProjectText(const QByteArray& bytes);

// The text's lines, split at CR LF, LF or CR, without the line ends.
QStringList projectLines(const QString& text);

} // namespace ov::ProjectImport
