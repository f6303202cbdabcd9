#pragma once
// Small conversions the editor's modules share: UTF-8 literals, the ANSI form of the model's
// texts and back, case by the ANSI code page, and the native path of a Windows path held in
// the model.

#include "platform/Ansi.h"
#include "platform/Prefix.h"
#include "platform/WinPath.h"

#include <QString>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ov::text {

inline QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// Windows-1252 bytes of a text (characters without a byte become "?").
inline std::string ansi(const QString& text) { return orvane::ansi::fromUtf8(text.toStdString()); }

// The text of Windows-1252 bytes; every byte has a character.
inline QString fromAnsi(std::string_view bytes) { return QString::fromStdString(orvane::ansi::toUtf8(bytes)); }

// The native path of a Windows (or native) path; "" when it cannot be mapped.
inline std::string nativeOf(const QString& path) { return orvane::platform::toNativePath(ansi(path)); }

// The Windows form of a native path, as the model holds paths.
inline QString windowsPathOf(const std::filesystem::path& native)
{
    return fromAnsi(orvane::platform::toWindowsPath(native));
}

// The Windows form of the editor's folder or file `name` (Release, Res, Examples ...) for the
// editor folder appPath (App.Path), in the build's tree and in an installed tree alike.
inline QString editorFolderOf(const QString& appPath, const QString& name)
{
    const std::filesystem::path program(nativeOf(appPath));
    const std::filesystem::path folder = orvane::platform::editorFolderIn(program, ansi(name));
    // Beside the program, the text stays as given.
    if (folder == program / ansi(name)) return appPath + u'\\' + name;
    return windowsPathOf(folder);
}

// The same for the running editor.
inline QString editorFolderOf(const QString& name)
{
    return editorFolderOf(windowsPathOf(orvane::platform::editorDir()), name);
}

// A character mapped through `map` by its ANSI byte; none when the code page has no byte for it.
inline std::optional<QChar> mapAnsiChar(QChar c, unsigned char (*map)(unsigned char))
{
    unsigned char byte = 0;
    if (!orvane::ansi::fromUnicode(c.unicode(), byte)) return std::nullopt;
    return QChar(static_cast<char16_t>(orvane::ansi::toUnicode(map(byte))));
}

// Upper and lower case by the ANSI code page's rules, one character for one (Qt's full Unicode
// mapping would turn "ß" into "SS"), as the Windows calls change case; characters without a
// byte there stay as they are.
inline QString ansiUpper(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        c = mapAnsiChar(c, &orvane::ansi::toUpper).value_or(c);
    return out;
}

inline QString ansiLower(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        c = mapAnsiChar(c, &orvane::ansi::toLower).value_or(c);
    return out;
}

} // namespace ov::text
