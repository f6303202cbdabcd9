#pragma once
// Implemented in LoadSaveProjectsValues.cpp, ProjectFileWriter.cpp and ProjectFileReader.cpp.
// The project file module: the stored form of project values and back.

#include <QString>

namespace ov::LoadSaveProjects {

// --- Value helpers: stored form of single values ------------------------------------------
// None keeps state or reports an error of its own.

// Line breaks inside a one-line value. A CR and the character after it (whatever it is) are
// stored as the two characters that the ANSI file holds as bytes 0x9D 0x9E; in a QString
// those are U+009D and U+017E (what byte 0x9E reads as), so writing the file through the ANSI
// conversion gives 0x9D 0x9E and reading it back gives the same two characters.
inline constexpr QChar EncodedLineBreak1{char16_t(0x009D)};
inline constexpr QChar EncodedLineBreak2{char16_t(0x017E)};
QString EncodeCrLf(const QString& sText);
// An EncodedLineBreak1 and the character after it (whatever it is) become CR LF.
QString DecodeCrLf(const QString& sText);
// The text before the first CR LF; the whole text without one.
QString GetFirstLine(const QString& sText);
// A stored size with the locale's decimal mark: the first "." or "," (the other mark) is
// replaced when the text does not already hold the locale's mark.
QString FixDecimalSeparator(const QString& sNumber);
// The same with the locale's mark given, for a reader that fixes many sizes.
QString FixDecimalSeparator(const QString& sNumber, QChar mark);
QChar LocaleDecimalMark();

// Source paths relative to the project file's folder, while the editor option
// bUseRelativePathsInOVPFile is on (paths on other drives, without a drive and below
// C:\Windows\System32 or SysWOW64 stay as they are).
QString MakeRelativeSourcePath(const QString& sPath);
// A non-empty path without ":" resolved against the project file's folder ("" when it cannot
// be); any other path as it is.
QString MakeAbsoluteSourcePath(const QString& sPath);

// The editor's Res folder, capitalised part by part, e.g. C:\Program files\Orvane\Res.
QString ResFolderCapitalized();
// The standard dialog picture of an older editor installation as the picture in this
// editor's Res folder; any other path as it is.
QString RemapOldDefaultDlgBitmap(const QString& sPath);
// The dialog picture path to use: in lower case when that file exists, else a standard picture
// from this editor's Res folder where the name is one, else the lower-case path.
QString ResolveDlgBitmapPath(const QString& sPath);

// Copy-options texts: before the first ":" (the whole text without one), and from the first
// ":" on, the colon included ("" without one).
QString GetTextBeforeColon(const QString& sText);
QString GetTextFromColon(const QString& sText);

// --- The project file: writer and reader --------------------------------------------------
// The file named by sProjectFilePath (a Windows path), Windows-1252 with CR LF line ends.

// Writes the whole project file from the project (the data block and the main window's
// project state). The new file is written beside the old one and renamed into place, so a
// failed save leaves the old file as it was; on failure the error message is shown and the
// result is false. Fills an empty program group with the project name, the .NET download
// address with its default, and the file-comment table, as every save does.
bool WriteProjectFile();

// Reads the project file into the project, upgrading files of versions 3 and 4. A file that
// is not one of our project files is refused with a message and nothing changes. A file cut
// short (a block without its header or "...." line, a file list with fewer rows than its count,
// without "...." or with a row cut inside) ends the read with a message that names the file
// and what is missing; what was read before stays. Missing or unknown keys are no damage.
// False after either message (or when the library cannot be reached), true otherwise. Fields
// the file does not reach keep their values; the caller empties the file list first and
// clears bProjectChanged afterwards.
bool ReadProjectFile();
// The same read, telling a refused file (nothing read, nothing changed) from one read in part.
enum class ReadResult { Read, ReadInPart, Refused };
ReadResult ReadProjectFileResult();

} // namespace ov::LoadSaveProjects
