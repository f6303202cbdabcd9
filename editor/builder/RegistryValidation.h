#pragma once
// The checks of registry lines that the line dialogs (their sub-key boxes) and the build (the
// whole registry text) share. Root names are compared with exact case.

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

} // namespace ov::RegistryValidation
