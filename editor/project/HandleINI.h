#pragma once
// The editor's one way of reading INI-style files (project files, the settings and defaults
// files, language and dependency files). A current file and section are kept for the whole
// editor; every read takes one key of them and returns at once, the file is not kept open.
// A missing file, section or key gives the read's default. Only reads: the writers write.
//
// The file path is a Windows path (or a native one). Sections and keys match without regard
// to case, the first match wins; a value is the text after the first "=", without the blanks
// around it and without one pair of enclosing quotes.

#include <QString>
#include <QtGlobal>

namespace ov::HandleINI {

// Both the file and the section become empty.
void ResetIniContext();
// Neither opens nor tests the file.
void SetIniFile(const QString& sPath);
void SetIniSection(const QString& sSection);

// At most iMaxLen - 1 characters of the value, cut before a NUL. "Overflow!!!" without
// reading anything when iMaxLen is above 5000 (ReadIniString) or 16384 (ReadIniLongString);
// "" for an iMaxLen below 2.
QString ReadIniString(const QString& sKey, qint16 iMaxLen);
QString ReadIniLongString(const QString& sKey, qint16 iMaxLen);

// Number reads take the value's leading decimal number (blanks, an optional sign, digits); a
// value without one gives 0, a missing key the default.
//
// A stored number outside -32768..32767 does not fit a 16-bit read: the read gives its
// default and sets *overflow to true when overflow is given (it is never set back to false,
// so one flag can watch a whole series of reads). Readers that must stop on it check the flag.
qint16 ReadIniInt(const QString& sKey, bool* overflow = nullptr);
qint16 ReadIniIntDefault1(const QString& sKey, bool* overflow = nullptr);
qint16 ReadIniIntWithDefault(const QString& sKey, qint16 iDefault, bool* overflow = nullptr);
// 32-bit, 0 for a missing key (colours are read this way).
qint32 ReadIniLong(const QString& sKey);
// Yes only for the number 1 ("2", "-1" and "yes" read as no); a missing key gives no, or yes
// for ReadIniBoolDefaultTrue.
bool ReadIniBool(const QString& sKey);
bool ReadIniBoolDefaultTrue(const QString& sKey);

} // namespace ov::HandleINI
