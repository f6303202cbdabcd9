#pragma once
// The rules of registry lines that the line dialogs (their root and sub-key boxes) and the
// build (the whole registry text) share. Root names are compared with exact case.

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace ov::RegistryValidation {

// The six root names in the order of every root list of the editor.
const QStringList& RootNames();
// The trimmed text begins with a root name, with or without one "\" in front.
bool StartsWithRootKey(const QString& sText);
// The trimmed line begins with a root key, "\" and the same root key again, with or without
// one "\" in front (exact case).
bool HasDoubleRootKey(const QString& sLine);
// The first line of the registry text (counted from 1) with a doubled root key; iLine is 0
// and the result false when there is none.
bool FindDoubleRootKeyLine(qint16& iLine);

// The line at the end of the text: the text becomes the line when empty, else text + CR LF +
// line (a text ending with a line break thus gets an empty line in between).
void AppendLine(QString& sText, const QString& sLine);
// Choosing a root: "\SOFTWARE\" proposed for HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER in an
// empty box, taken back for HKEY_USERS and HKEY_CLASSES_ROOT; the sub key box's new text.
QString SubKeyAfterRootChosen(const QString& sRoot, const QString& sSubKey);
// Leaving the sub key box: a "\" in front of a non-empty text without one.
QString SubKeyAfterLeaving(const QString& sSubKey);

} // namespace ov::RegistryValidation
