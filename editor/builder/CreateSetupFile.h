#pragma once
// The two text files the setup engine reads at installation time.

#include <QString>

namespace ov::CreateSetupFile {

// FILELIST.INF: one line per listed file; counts projectData().nFileListInfoFiles up.
// 0 when written, else the run-time error number (53 a listed file is missing, 76 a source
// folder is missing); a file that fails half-way is removed.
qint16 WriteFileListFile(const QString& sFilePath);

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
