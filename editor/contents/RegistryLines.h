#pragma once
// Implemented in RegistryLines.cpp. The lines the Registry tab's buttons build ("Add...",
// "Delete...", "At uninstall...") and the checks of their dialogs' OK buttons: the rules of
// ov::DlgAddRegKey and ov::DlgDeleteRegKey and what both share.

#include "editor/builder/RegistryValidation.h"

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

// The line at the end of the text, and what choosing a root and leaving the sub key box do to
// the sub key box: the rules every registry line dialog shares.
using RegistryValidation::AppendLine;
using RegistryValidation::SubKeyAfterLeaving;
using RegistryValidation::SubKeyAfterRootChosen;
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
