#pragma once
// Font registration of a TrueType row: the letter F in its "Inst" text registers the font
// after the installation, and the shortcut description column holds the font's name.

#include <QString>

#include <optional>

namespace ov {
struct FileListRow;
}

namespace ov::FontRegistration {

// The row is a TrueType font (extension "ttf" in any case).
bool IsTrueTypeRow(const FileListRow& row);
// The name the dialog starts with: the shortcut description when the text holds "F", else "".
QString NameOf(const FileListRow& row);

// OK of the dialog: the project setting, then the row's text and name. An empty name stores
// the row as not registered.
void Apply(FileListRow& row, bool registerFont, const QString& fontName, bool neverReplaceExisting);

inline QString NotTrueTypeMessage()
{
    return QStringLiteral(
        "The file is not a TrueType font! Orvane can only install TrueType fonts with the filename extension '.ttf'!");
}

} // namespace ov::FontRegistration

namespace ov::RowFields {

// The project file separates a row's fields with ";": a field holding one is refused with
// "Invalid characters found in <field>!" (title "Invalid characters"). The first offending
// field's message, nothing when all are clean.
struct Field {
    QString name; // "font name", "description" ...
    QString text;
};
std::optional<QString> RefusedField(std::initializer_list<Field> fields);
inline QString InvalidCharactersTitle() { return QStringLiteral("Invalid characters"); }

} // namespace ov::RowFields
