#pragma once
// Implemented in IniEntries.cpp. The INI files tab's text: the lines its buttons add, the OK
// check of ov::DlgAddINIentry, and the INI file import of ov::MainForm.

#include "editor/contents/RegistryLines.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace ov::IniEntries {

// The file header's name: the input in capitals, ".INI" appended unless it holds ".INI".
QString FileHeaderName(const QString& sInput);
// "New file...": two line breaks when the text is not empty, then "-- NAME --" (no line break
// behind it). An empty input adds nothing.
void AppendNewFile(QString& sText, const QString& sInput);
// "Add section...": a line break when the text is not empty, then "[section]" and a line
// break. An empty input adds nothing.
void AppendSection(QString& sText, const QString& sInput);
// "Add value...": name=value and a line break; on a new line when the text does not end with
// one (else the value would join a header line). An empty name adds nothing.
void AppendValue(QString& sText, const QString& sName, const QString& sValue);

} // namespace ov::IniEntries

namespace ov::DlgAddINIentry {

// OK with a value but no name is refused; any other OK closes the dialog.
std::optional<RegistryLines::Refusal> CheckOK(const QString& sName, const QString& sValue);

} // namespace ov::DlgAddINIentry

namespace ov::MainForm {

// The lines of an INI file to import (a Windows or native path): read as UTF-8 when it has a
// UTF-8 byte-order mark or valid multi-byte sequences, else as Windows-1252; lines end at CR
// LF, LF or CR. None when the file cannot be read or holds a character that Windows-1252 lacks
// (the project could not keep it).
std::optional<QStringList> ReadIniFileForImport(const QString& sPath);
// Appends the imported file: two line breaks when the text is not empty, "-- NAME --" with the
// file's name in capitals (without its folder), then CR LF + each line.
void AppendImportedIniFile(QString& sText, const QString& sPath, const QStringList& lines);
// The message when the import cannot read the file.
inline constexpr char CanNotOpenIniFile[] = "Can not open INI file!";

} // namespace ov::MainForm
