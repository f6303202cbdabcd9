#pragma once
// Implemented in FileListWriter.cpp (FILELIST.INF) and SetupInfWriter.cpp (OVSETUP.INF).
// The two text files the setup engine reads at installation time. The module's checks, which a
// build runs before it writes them, are declared in BuildChecks.h.

#include "editor/builder/ShortNames.h"

#include <QString>

namespace ov {
struct FileListRow;
}

namespace ov::CreateSetupFile {

// FILELIST.INF: one line per listed file; counts projectData().nFileListInfoFiles up.
// 0 when written, else the run-time error number (53 a listed file is missing, 76 a source
// folder is missing); a file that fails half-way is removed. The short source folders come
// from the build's alias table, so they match the archives; without one, from a table of its own.
qint16 WriteFileListFile(const QString& sFilePath, ShortNames::AliasTable* aliases = nullptr);

// A row's FILELIST.INF line after "F<k>=", with the source's size in bytes and its short folder.
QString FileListLineBody(const FileListRow& row, const QString& sSize, const QString& sShortFolder);
// Field 4 of that line: the lower-case short folder of the source file without drive, leading
// or trailing backslash; "" for a file in a drive's root folder and when no short form can be made.
QString ShortSourceFolder(const QString& sSourcePath, ShortNames::AliasTable& aliases);

// OVSETUP.INF: every option, text and design setting of the project. 0 when written, else
// the run-time error number; a file that fails half-way is removed.
// 76: the target folder does not exist (no file is made). 75: the file cannot be created.
// ErrSetupPasswordNotScrambled (901): the setup password holds a character the scrambler
// cannot take, so the package would install without any password; nothing is written and
// the build stops. Show SetupPasswordNotScrambledText with the number. The preview, which
// installs nothing, is written with an empty CorrectPassword instead.
qint16 WriteSetupInfFile(const QString& sFilePath, bool bTestRun, bool bPreview);

inline constexpr qint16 ErrSetupPasswordNotScrambled = 901;
// UTF-8 (QString::fromUtf8).
inline constexpr char SetupPasswordNotScrambledText[] =
    "The setup password can not be stored in the setup package: it holds a character that is "
    "not allowed in a setup password, so the package would install without asking for any "
    "password. A setup password may only hold the letters A to Z, \u00c5, \u00c4 and \u00d6 "
    "in upper or lower case, the digits 0 to 9 and the characters # $ % & * + - . ? @ _ "
    "(no blanks). Change the setup password and build again.";

} // namespace ov::CreateSetupFile
