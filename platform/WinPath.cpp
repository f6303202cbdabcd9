#include "WinPath.h"

#include "Ansi.h"
#include "IniFile.h"
#include "Prefix.h"
#include "ShortNames.h"

#include <algorithm>
#include <cstdlib>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace orvane::platform {

namespace {

constexpr std::uint32_t DriveCSerial = 0x4F52564E;

std::string trimmed(std::string_view s)
{
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return std::string(s);
}

DriveType parseType(const std::string& t)
{
    std::string l = ansi::lower(t);
    if (l == "removable") return DriveType::Removable;
    if (l == "cdrom" || l == "cd-rom" || l == "cd") return DriveType::CdRom;
    if (l == "network" || l == "remote") return DriveType::Remote;
    if (l == "ramdisk") return DriveType::RamDisk;
    return DriveType::Fixed;
}

std::vector<DriveInfo> configuredDrives()
{
    std::vector<DriveInfo> out;
    IniFile ini = IniFile::load(platformIniPath());
    for (const std::string& key : ini.keys("Drives")) {
        if (key.size() != 1 && !(key.size() == 2 && key[1] == ':')) continue;
        char letter = static_cast<char>(ansi::toUpper(static_cast<unsigned char>(key[0])));
        if (letter < 'A' || letter > 'Z' || letter == 'C' || letter == 'Z') continue;
        std::string v = ini.value("Drives", key, "");
        std::vector<std::string> fields;
        size_t pos = 0;
        while (true) {
            size_t comma = v.find(',', pos);
            fields.push_back(trimmed(std::string_view(v).substr(pos, comma - pos)));
            if (comma == std::string::npos) break;
            pos = comma + 1;
        }
        DriveInfo d;
        d.letter = letter;
        d.root = fields[0];
        d.type = fields.size() > 1 ? parseType(fields[1]) : DriveType::Fixed;
        d.volumeName = fields.size() > 2 ? fields[2] : std::string();
        d.serial = fields.size() > 3 ? static_cast<std::uint32_t>(std::strtoul(fields[3].c_str(), nullptr, 16)) : 0;
        if (d.root.empty()) continue;
        out.push_back(d);
    }
    return out;
}

bool sameNameNoCase(const std::string& nativeName, const std::string& wanted)
{
    if (nativeName.size() != wanted.size() && ansi::fromUtf8(nativeName).size() != ansi::fromUtf8(wanted).size())
        return false;
    return ansi::equalNoCase(ansi::fromUtf8(nativeName, '\x01'), ansi::fromUtf8(wanted, '\x02'));
}

// Appends the components to base, each matched without regard to case where the exact
// name does not exist. ".." and "." are kept for the system to resolve.
fs::path resolveComponents(fs::path base, const std::vector<std::string>& parts)
{
    bool exists = true;
    for (const std::string& part : parts) {
        if (part.empty()) continue;
        if (part == "." || part == "..") {
            base /= part;
            continue;
        }
        fs::path exact = base / part;
        std::error_code ec;
        if (!exists || fs::symlink_status(exact, ec).type() != fs::file_type::not_found) {
            base = exact;
            continue;
        }
        bool found = false;
        for (fs::directory_iterator it(base.empty() ? fs::path(".") : base, ec), end; !ec && it != end;
             it.increment(ec)) {
            std::string name = it->path().filename().string();
            if (sameNameNoCase(name, part)) {
                base /= name;
                found = true;
                break;
            }
        }
        // A short (8.3) alias names the entry it was generated for.
        if (!found && part.find('~') != std::string::npos) {
            const std::string wanted = ansi::fromUtf8(part);
            if (auto entries = folderShortNames((base.empty() ? fs::path(".") : base).string())) {
                for (const auto& [name, shortName] : *entries) {
                    if (!shortName.empty() && ansi::equalNoCase(shortName, wanted)) {
                        base /= name;
                        found = true;
                        break;
                    }
                }
            }
        }
        if (!found) {
            base = exact;
            exists = false;
        }
    }
    return base;
}

std::vector<std::string> splitComponents(std::string_view utf8)
{
    std::vector<std::string> parts;
    std::string cur;
    for (char c : utf8) {
        if (c == '\\' || c == '/') {
            if (!cur.empty()) parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) parts.push_back(cur);
    return parts;
}

void makeDir(const fs::path& p)
{
    std::error_code ec;
    fs::create_directories(p, ec);
}

} // namespace

fs::path driveCRoot()
{
    fs::path root = prefixDir() / "drive_c";
    std::error_code ec;
    if (!fs::exists(root / "Windows" / "System32", ec)) {
        ensurePrefixDir();
        const std::string user = userName();
        for (const char* sub : {"Windows/System32", "Windows/SysWOW64", "Windows/Fonts", "Windows/Temp",
                                "Program Files/Common Files", "Program Files (x86)/Common Files", "ProgramData",
                                "Users/Public/Documents", "Users/Public/Desktop"})
            makeDir(root / sub);
        fs::path home = root / "Users" / user;
        for (const char* sub : {"Documents", "Pictures", "Music", "Videos", "Desktop", "Downloads", "AppData/Roaming",
                                "AppData/Local", "AppData/Roaming/Microsoft/Windows/Templates",
                                "AppData/Roaming/Microsoft/Windows/Recent"})
            makeDir(home / sub);
    }
    return root;
}

std::vector<DriveInfo> drives()
{
    std::vector<DriveInfo> all;
    DriveInfo c;
    c.letter = 'C';
    c.root = prefixDir() / "drive_c";
    c.type = DriveType::Fixed;
    c.volumeName = "Windows";
    c.serial = DriveCSerial;
    all.push_back(c);
    for (const DriveInfo& d : configuredDrives()) all.push_back(d);
    DriveInfo z;
    z.letter = 'Z';
    z.root = "/";
    z.type = DriveType::Fixed;
    all.push_back(z);
    std::sort(all.begin(), all.end(), [](const DriveInfo& a, const DriveInfo& b) { return a.letter < b.letter; });
    return all;
}

std::optional<DriveInfo> drive(char letter)
{
    letter = static_cast<char>(ansi::toUpper(static_cast<unsigned char>(letter)));
    for (const DriveInfo& d : drives())
        if (d.letter == letter) return d;
    return std::nullopt;
}

bool isNativePath(std::string_view path) { return !path.empty() && path.front() == '/'; }

std::string toNativePath(std::string_view path)
{
    if (path.empty()) return std::string();
    if (isNativePath(path)) return resolveComponents("/", splitComponents(ansi::toUtf8(path))).string();
    if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') return std::string(); // no network paths here
    std::string_view rest = path;
    fs::path base;
    if (path.size() >= 2 && path[1] == ':') {
        auto d = drive(path[0]);
        if (!d) return std::string();
        base = d->letter == 'C' ? driveCRoot() : d->root;
        rest = path.substr(2);
    } else if (path.front() == '\\') {
        base = "/"; // the current drive of a native process is Z:
    }
    std::vector<std::string> parts = splitComponents(ansi::toUtf8(rest));
    fs::path out = resolveComponents(base, parts);
    if (out.empty()) return base.empty() ? std::string(".") : base.string();
    return out.string();
}

std::string toWindowsPath(const fs::path& native)
{
    std::error_code ec;
    fs::path abs = native.is_absolute() ? native : fs::absolute(native, ec);
    abs = abs.lexically_normal();
    std::string s = abs.string();
    const DriveInfo* best = nullptr;
    std::vector<DriveInfo> all = drives();
    size_t bestLen = 0;
    for (const DriveInfo& d : all) {
        if (d.letter == 'Z') continue;
        std::string root = d.root.lexically_normal().string();
        while (root.size() > 1 && root.back() == '/') root.pop_back();
        if (s == root || (s.size() > root.size() && s.compare(0, root.size(), root) == 0 && s[root.size()] == '/')) {
            if (root.size() > bestLen) {
                best = &d;
                bestLen = root.size();
            }
        }
    }
    std::string rest = best ? s.substr(bestLen) : s;
    while (rest.size() > 1 && rest.back() == '/') rest.pop_back();
    std::string out(1, best ? best->letter : 'Z');
    out += ':';
    if (rest.empty()) rest = "/";
    for (char& ch : rest)
        if (ch == '/') ch = '\\';
    out += rest;
    return ansi::fromUtf8(out);
}

} // namespace orvane::platform
