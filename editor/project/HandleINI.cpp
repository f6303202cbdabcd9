#include "editor/project/HandleINI.h"

#include "editor/project/Text.h"

#include "platform/Ansi.h"
#include "platform/IniFile.h"
#include "platform/WinPath.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace ov::HandleINI {

namespace {

QString sIniFile;
QString sIniSection;

const QString OverflowText = QStringLiteral("Overflow!!!");

using text::ansi;

// The stored text of the key in the current file and section; nothing when it is missing.
// The settings are read key by key: the file's path is mapped once while the file stays as
// it was (there or not there), and the file is parsed again only when it changed.
std::optional<std::string> storedValue(const QString& sKey)
{
    static QString mappedFile;
    static std::string mappedNative;
    static bool mappedExists = false;
    if (sIniFile != mappedFile || mappedNative.empty() || std::filesystem::exists(mappedNative) != mappedExists) {
        mappedNative = orvane::platform::toNativePath(ansi(sIniFile));
        mappedFile = sIniFile;
        mappedExists = !mappedNative.empty() && std::filesystem::exists(mappedNative);
    }
    if (mappedNative.empty()) return std::nullopt;
    return orvane::platform::IniFile::loadCached(mappedNative)->value(ansi(sIniSection), ansi(sKey));
}

// At most iMaxLen - 1 characters of the value arrive, as with a buffer of that size, and
// the text ends at its first NUL.
QString readText(const QString& sKey, qint16 iMaxLen, qint16 limit)
{
    if (iMaxLen > limit) return OverflowText;
    if (iMaxLen < 2) return QString();
    std::string value = storedValue(sKey).value_or(std::string());
    if (value.size() > static_cast<std::size_t>(iMaxLen - 1)) value.resize(static_cast<std::size_t>(iMaxLen - 1));
    if (const auto nul = value.find('\0'); nul != std::string::npos) value.resize(nul);
    return text::fromAnsi(value);
}

// The private-profile number rules: blanks, an optional sign, decimal digits (wrapping as a
// 32-bit number does); no digits give 0.
std::int32_t leadingNumber(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10u + unsigned(text[i] - '0');
    if (negative) value = 0u - value;
    return static_cast<std::int32_t>(value);
}

std::int32_t readNumber(const QString& sKey, std::int32_t defaultValue)
{
    const std::optional<std::string> value = storedValue(sKey);
    return value ? leadingNumber(*value) : defaultValue;
}

qint16 readNumber16(const QString& sKey, qint16 defaultValue, bool* overflow)
{
    const std::int32_t n = readNumber(sKey, defaultValue);
    if (n < -32768 || n > 32767) {
        if (overflow) *overflow = true;
        return defaultValue;
    }
    return static_cast<qint16>(n);
}

} // namespace

void ResetIniContext()
{
    sIniFile.clear();
    sIniSection.clear();
}

void SetIniFile(const QString& sPath) { sIniFile = sPath; }

void SetIniSection(const QString& sSection) { sIniSection = sSection; }

QString ReadIniString(const QString& sKey, qint16 iMaxLen) { return readText(sKey, iMaxLen, 5000); }

QString ReadIniLongString(const QString& sKey, qint16 iMaxLen) { return readText(sKey, iMaxLen, 16384); }

qint16 ReadIniInt(const QString& sKey, bool* overflow) { return readNumber16(sKey, 0, overflow); }

qint16 ReadIniIntDefault1(const QString& sKey, bool* overflow) { return readNumber16(sKey, 1, overflow); }

qint16 ReadIniIntWithDefault(const QString& sKey, qint16 iDefault, bool* overflow)
{
    return readNumber16(sKey, iDefault, overflow);
}

qint32 ReadIniLong(const QString& sKey) { return readNumber(sKey, 0); }

bool ReadIniBool(const QString& sKey) { return readNumber(sKey, 0) == 1; }

bool ReadIniBoolDefaultTrue(const QString& sKey) { return readNumber(sKey, 1) == 1; }

} // namespace ov::HandleINI
