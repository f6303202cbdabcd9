#include "editor/builder/ShortNames.h"

#include "platform/Ansi.h"
#include "platform/WinPath.h"

#include <QStringList>

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace fs = std::filesystem;

namespace ov::ShortNames {

namespace {

bool isValidShortChar(char32_t cp)
{
    unsigned char b = 0;
    if (!orvane::ansi::fromUnicode(cp, b)) return false;
    if (b >= 0x80) return true;
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9')) return true;
    return std::string_view("!#$%&'()-@^_`{}~").find(static_cast<char>(b)) != std::string_view::npos;
}

// A character of a generated name: upper case when valid, "_" when not.
char32_t shortChar(char32_t cp)
{
    if (!isValidShortChar(cp)) return U'_';
    unsigned char b = 0;
    orvane::ansi::fromUnicode(cp, b);
    return orvane::ansi::toUnicode(orvane::ansi::toUpper(b));
}

QString mapped(const std::u32string& part)
{
    std::u32string out;
    for (char32_t cp : part)
        if (cp != U' ' && cp != U'.') out += shortChar(cp);
    return QString::fromUcs4(out.data(), static_cast<qsizetype>(out.size()));
}

QString upperAnsi(const QString& s)
{
    QString out = s;
    for (QChar& c : out) {
        unsigned char b = 0;
        if (orvane::ansi::fromUnicode(c.unicode(), b))
            c = QChar(char16_t(orvane::ansi::toUnicode(orvane::ansi::toUpper(b))));
    }
    return out;
}

std::u32string codePoints(const QString& s)
{
    const QList<uint> ucs = s.toUcs4();
    return std::u32string(ucs.begin(), ucs.end());
}

bool isSeparator(QChar c)
{
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

bool sameNameNoCase(const std::string& nativeName, const std::string& wanted)
{
    return orvane::ansi::equalNoCase(orvane::ansi::fromUtf8(nativeName, '\x01'),
                                     orvane::ansi::fromUtf8(wanted, '\x02'));
}

} // namespace

bool isValidShortName(const QString& sName)
{
    const std::u32string cps = codePoints(sName);
    const std::size_t dot = cps.find(U'.');
    if (dot != std::u32string::npos && cps.find(U'.', dot + 1) != std::u32string::npos) return false;
    const std::size_t baseLength = dot == std::u32string::npos ? cps.size() : dot;
    const std::size_t extLength = dot == std::u32string::npos ? 0 : cps.size() - dot - 1;
    if (baseLength < 1 || baseLength > 8) return false;
    if (dot != std::u32string::npos && (extLength < 1 || extLength > 3)) return false;
    for (char32_t cp : cps)
        if (cp != U'.' && !isValidShortChar(cp)) return false;
    return true;
}

QString generateShortName(const QString& sLongName, int n)
{
    if (n < 1) return QString();
    std::u32string cps = codePoints(sLongName);
    const std::size_t first = cps.find_first_not_of(U'.');
    cps.erase(0, first == std::u32string::npos ? cps.size() : first);
    const std::size_t dot = cps.rfind(U'.');
    const QString base = mapped(dot == std::u32string::npos ? cps : cps.substr(0, dot));
    const QString ext = dot == std::u32string::npos ? QString() : mapped(cps.substr(dot + 1)).left(3);

    const QString tail = QLatin1Char('~') + QString::number(n);
    const qsizetype room = 8 - tail.size();
    if (room < 1) return QString();
    QString shortBase = base.left(std::min<qsizetype>(6, room));
    if (shortBase.isEmpty()) shortBase = QStringLiteral("_");
    return shortBase + tail + (ext.isEmpty() ? QString() : QLatin1Char('.') + ext);
}

std::vector<QString> shortNamesOfFolder(const std::vector<QString>& longNames)
{
    std::vector<QString> result(longNames.size());
    std::unordered_set<QString> taken; // upper case
    std::vector<std::size_t> pending;
    for (std::size_t i = 0; i < longNames.size(); ++i) {
        if (isValidShortName(longNames[i]) && taken.insert(upperAnsi(longNames[i])).second)
            result[i] = longNames[i];
        else
            pending.push_back(i);
    }
    // Per first candidate, the number to try next, so a folder with many similar names does
    // not retry every number for every entry.
    std::unordered_map<QString, int> nextNumber;
    for (std::size_t i : pending) {
        const QString key = generateShortName(longNames[i], 1);
        int n = nextNumber.count(key) ? nextNumber[key] : 1;
        for (;; ++n) {
            const QString candidate = generateShortName(longNames[i], n);
            if (candidate.isEmpty()) break; // numbers exhausted: no short name
            if (taken.insert(upperAnsi(candidate)).second) {
                result[i] = candidate;
                break;
            }
        }
        nextNumber[key] = n + 1;
    }
    return result;
}

const std::vector<std::pair<std::string, QString>>* Cache::folder(const std::string& nativeFolder)
{
    auto it = m_folders.find(nativeFolder);
    if (it == m_folders.end()) {
        std::optional<std::vector<std::pair<std::string, QString>>> entries;
        std::error_code ec;
        std::vector<std::string> names;
        for (fs::directory_iterator d(nativeFolder, ec), end; !ec && d != end; d.increment(ec))
            names.push_back(d->path().filename().string());
        if (!ec) {
            std::sort(names.begin(), names.end());
            std::vector<QString> longNames;
            longNames.reserve(names.size());
            for (const std::string& name : names)
                longNames.push_back(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
            const std::vector<QString> shortNames = shortNamesOfFolder(longNames);
            entries.emplace();
            for (std::size_t i = 0; i < names.size(); ++i)
                entries->emplace_back(names[i], shortNames[i]);
        }
        it = m_folders.emplace(nativeFolder, std::move(entries)).first;
    }
    return it->second ? &*it->second : nullptr;
}

std::optional<QString> shortPath(const QString& sLongPath, Cache* cache)
{
    Cache ownCache;
    if (!cache) cache = &ownCache;

    QString drive;
    QString rest;
    std::string root;
    if (sLongPath.size() >= 2 && isSeparator(sLongPath[0]) && isSeparator(sLongPath[1])) {
        return std::nullopt; // network path
    } else if (sLongPath.size() >= 2 && sLongPath[1] == QLatin1Char(':') && sLongPath[0].unicode() < 0x80 &&
               sLongPath[0].isLetter()) {
        drive = sLongPath.left(2);
        rest = sLongPath.mid(2);
        if (!rest.isEmpty() && !isSeparator(rest[0])) return std::nullopt; // relative to the drive's folder
        root = orvane::platform::toNativePath(drive.toStdString() + "\\");
    } else if (!sLongPath.isEmpty() && isSeparator(sLongPath[0])) {
        drive = QStringLiteral("Z:");
        rest = sLongPath;
        root.assign(1, '/'); // (assigning a literal trips a false -Wrestrict in GCC 12)
    } else {
        return std::nullopt;
    }
    if (root.empty()) return std::nullopt;

    QStringList parts;
    QString part;
    for (qsizetype i = 0; i <= rest.size(); ++i) {
        if (i < rest.size() && !isSeparator(rest[i])) {
            part += rest[i];
            continue;
        }
        if (part == QLatin1String("..")) {
            if (!parts.isEmpty()) parts.removeLast();
        } else if (!part.isEmpty() && part != QLatin1String(".")) {
            parts.append(part);
        }
        part.clear();
    }

    QString out = drive;
    fs::path folder = root;
    for (const QString& component : parts) {
        const auto* entries = cache->folder(folder.string());
        if (!entries) return std::nullopt;
        const std::string wanted = component.toStdString();
        const std::pair<std::string, QString>* found = nullptr;
        for (const auto& entry : *entries)
            if (entry.first == wanted) {
                found = &entry;
                break;
            }
        if (!found)
            for (const auto& entry : *entries)
                if (sameNameNoCase(entry.first, wanted)) {
                    found = &entry;
                    break;
                }
        if (!found || found->second.isEmpty()) return std::nullopt;
        out += QLatin1Char('\\') + found->second;
        folder /= found->first;
    }
    if (parts.isEmpty()) out += QLatin1Char('\\');
    return out;
}

QString lowerAnsi(const QString& sText)
{
    QString out = sText;
    for (QChar& c : out) {
        unsigned char b = 0;
        if (orvane::ansi::fromUnicode(c.unicode(), b))
            c = QChar(char16_t(orvane::ansi::toUnicode(orvane::ansi::toLower(b))));
    }
    return out;
}

} // namespace ov::ShortNames
