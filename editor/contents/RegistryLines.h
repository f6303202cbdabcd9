#pragma once
// Implemented in RegistryLines.cpp. The lines the Registry tab's buttons build ("Add...",
// "Delete...", "At uninstall...") and the checks of their dialogs' OK buttons: the rules of
// ov::DlgAddRegKey and ov::DlgDeleteRegKey and what both share.

#include <QString>
#include <QStringList>

#include <optional>

namespace ov::RegistryLines {

// A message of an OK check: text, title, the message-box icon, and whether the focus goes to
// the data or value box.
struct Refusal {
    QString text;
    QString title;
    unsigned icon = 0;
    bool focusValue = false;
    bool operator==(const Refusal&) const = default;
};

// The line at the end of the text: the text becomes the line when empty, else text + CR LF +
// line (a text ending with a line break thus gets an empty line in between).
void AppendLine(QString& sText, const QString& sLine);
// Choosing a root: "\SOFTWARE\" proposed for HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER in an
// empty box, taken back for HKEY_USERS and HKEY_CLASSES_ROOT; the sub key box's new text.
QString SubKeyAfterRootChosen(const QString& sRoot, const QString& sSubKey);
// Leaving the sub key box: a "\" in front of a non-empty text without one.
QString SubKeyAfterLeaving(const QString& sSubKey);
// OK checks 1 and 2 of every line dialog: the sub key trimmed of blanks (also in sSubKey), not
// empty, not beginning with a root name. A key of backslashes alone counts as empty: its line
// would name a whole root.
std::optional<Refusal> CheckSubKey(QString& sSubKey);
// Root + sub key with one trailing "\" removed.
QString KeyPath(const QString& sRoot, const QString& sSubKey);

} // namespace ov::RegistryLines

namespace ov::DlgAddRegKey {

enum class DataType { String, Dword, Binary, Standard }; // in the order of ComboType
// "String", "Value (DWORD)", "Binary data", "(Standard)".
QStringList TypeNames();

// The name box after a type was chosen: "(Standard)" fills and locks it; any other type
// unlocks it and takes back a "(Standard)" it holds.
struct NameBox {
    QString text;
    bool enabled = true;
    bool operator==(const NameBox&) const = default;
};
NameBox NameAfterTypeChosen(DataType type, const QString& sName);

// An optionally signed decimal whole number in the signed 32-bit range, or "%JULIANDAY".
bool IsDwordData(const QString& sData);
// Two-character groups separated by single blanks ("A2 FF 32"), or nothing; the characters of
// the groups are not checked further.
bool IsBinaryData(const QString& sData);

struct Fields {
    QString root;
    QString subKey;
    QString name;
    QString data;
    DataType type = DataType::String;
};
// OK: the sub key checks, then the data by type; trims the sub key, and the data of binary
// type, in `f` as the boxes show them. The first refusal, or none.
std::optional<RegistryLines::Refusal> CheckOK(Fields& f);
// The key line, with " :: name=data" when a name is given (quotes around string data, "!"
// before binary data).
QString KeyLine(const Fields& f);

} // namespace ov::DlgAddRegKey

namespace ov::DlgDeleteRegKey {

// OK: the sub key checks.
std::optional<RegistryLines::Refusal> CheckOK(QString& sSubKey);
// "DELETE=" + key path, + " :: " + value name when there is one.
QString DeleteLine(const QString& sRoot, const QString& sSubKey, const QString& sValue);

} // namespace ov::DlgDeleteRegKey
