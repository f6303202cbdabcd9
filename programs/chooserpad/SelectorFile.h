#pragma once
// What Chooserpad writes: the selector configuration, AUTORUN.INF and the copy of Selector's
// program. Every file is replaced in one step, so a failed save leaves the earlier file whole.
// Failures come back as the error numbers the message table knows (0 for success).

#include <QByteArray>
#include <QString>

#include <array>

namespace chooserpad {

enum class SelectorType { None, OS, Country, Language };

struct SelectorSettings {
    SelectorType type = SelectorType::OS;
    // Win98, WinNT, Win2000, WinVista, Win8, Win10.
    std::array<QString, 6> os;
    // Multi-line texts as the boxes hold them (LF or CR LF).
    QString country;
    QString language;
};

// Error numbers of the message table.
enum ErrorNumber : int {
    ErrFileNotFound = 53,
    ErrDiskFull = 61,
    ErrPathFileAccess = 75,
    ErrPathNotFound = 76,
};

// The configuration file: Windows-1252, every line ended by CR LF.
QByteArray selectorFileBytes(const SelectorSettings& settings);
QByteArray autorunBytes();

// The number for a system error (errno): no permission or read-only 75, missing folder 76,
// full disk 61, others their own number.
int errorNumber(int systemError);

// Replaces the file at a Windows path with the bytes; a file without a write bit is refused.
int writeWholeFile(const QString& windowsPath, const QByteArray& bytes);
// Copies a file onto a Windows path the same way; a missing source gives 53. A new copy takes
// the source's permissions, a replaced file keeps its own.
int copyWholeFile(const QString& sourceWindowsPath, const QString& targetWindowsPath);

// The text before the last backslash; empty without one.
QString ExtractDir(const QString& sPath);

} // namespace chooserpad
