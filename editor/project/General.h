#pragma once
// Small stateless helpers used all over the editor: Windows path text (backslash is the only
// separator; "/" is an ordinary character), file names, fonts. Only GetProductVersionOfFile
// touches the disk. The two that go through the KORB2000 bindings may throw ov::BindingError.

#include <QString>
#include <QtGlobal>

namespace ov::General {

qint32 Max(qint32 a, qint32 b);

// "Arial, 12 pt, bold, not italic"
QString GetFontDescription(const QString& sName, qint16 iSize, bool bBold, bool bItalic);

// Everything before the last "\" ("" when there is none): C:\ -> C:, C:\Dir\ -> C:\Dir.
QString GetFolderPart(const QString& sPath);

// The extension without its dot, "" for an empty name.
QString GetFileExtension(const QString& sName);

// exe, dll or ocx in any case: the file types that can carry a code signature.
bool IsExeDllOrOcx(const QString& sExt);

// Drops everything up to and including the first ":" (a bare "\" left becomes ""); the
// argument is changed and the new text returned.
QString RemoveDrivePart(QString& sPath);

// Drops one trailing "\".
QString RemoveTrailingBackslash(const QString& sPath);

// The display case of a path read from the disk: all lower case when a folder name is
// written in capitals only, the text as it is when it mixes cases.
QString NormalizeUpperCasePath(const QString& sPath);

// C:\PROGRAM FILES\MY APP -> C:\Program files\My app; a Z: path keeps its case.
QString CapitalizePathParts(const QString& sPath);

// The full path of a file named relative to sBaseFolder (one ".." level, a rooted "\..."
// on the base's drive, or a plain name below the base). sResult is left alone when a ".."
// cannot be resolved.
void ResolveRelativePath(const QString& sRelative, const QString& sBaseFolder, QString& sResult);

// The product version of a program file with "," turned into "."; "" without version data.
QString GetProductVersionOfFile(const QString& sPath);

} // namespace ov::General
