#include "setup-engine/Destinations.h"

#include "platform/Ansi.h"
#include "platform/Prefix.h"
#include "platform/SystemProfile.h"
#include "platform/WinPath.h"

#include <array>

namespace fs = std::filesystem;

namespace ovsetup {

namespace {

enum class Kind { Folder, Text };

struct Variable {
    std::string_view name;
    Kind kind;
};

// The longest name a run of name characters begins with wins (%SYSDIR32 over %SYSDIR).
constexpr std::array<Variable, 33> Variables{{
    {"DESTDIR", Kind::Folder},         {"COMPDIR1", Kind::Folder},
    {"COMPDIR2", Kind::Folder},        {"COMPDIR3", Kind::Folder},
    {"COMPDIR4", Kind::Folder},        {"COMPDIR5", Kind::Folder},
    {"COMPDIR6", Kind::Folder},        {"COMPDIR7", Kind::Folder},
    {"COMPDIR8", Kind::Folder},        {"COMPDIR9", Kind::Folder},
    {"SYSDIR32", Kind::Folder},        {"SYSDIR64", Kind::Folder},
    {"SYSDIR", Kind::Folder},          {"WINDIR", Kind::Folder},
    {"PROGRAMFILES32", Kind::Folder},  {"PROGRAMFILES64", Kind::Folder},
    {"PROGRAMFILES", Kind::Folder},    {"COMMONFILES", Kind::Folder},
    {"FONTDIR", Kind::Folder},         {"MYDOCUMENTS", Kind::Folder},
    {"MYPICTURES", Kind::Folder},      {"APPDATADIR_ALLUSERS", Kind::Folder},
    {"APPDATADIR", Kind::Folder},      {"LOCALAPPDATADIR", Kind::Folder},
    {"TEMPLATESDIR", Kind::Folder},    {"DESKTOPDIR", Kind::Folder},
    {"SHAREDDOCUMENTS", Kind::Folder}, {"PUBLICDIR", Kind::Folder},
    {"PROJECTNAME", Kind::Text},       {"PROGRAMGROUP", Kind::Text},
    {"COMPANY", Kind::Text},           {"XPRODUCTVERSION", Kind::Text},
    {"PRODUCTVERSION", Kind::Text},
}};
// PRODUCTNAME and the user registration variables are text variables as well.
constexpr std::array<std::string_view, 9> MoreTextVariables{"PRODUCTNAME", "USERCOMPANY", "USERNAME",
                                                            "USERADDRESS", "USERREGION",  "USERZIPCODE",
                                                            "USERPHONE",   "USERFAX",     "USEREMAIL"};

bool isNameChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; }

struct Match {
    std::string name;
    Kind kind = Kind::Text;
    bool known = false;
};

// The variable at text[0] == '%': the longest known name the run of name characters begins with.
Match variableAt(std::string_view text, std::string& run)
{
    std::size_t end = 1;
    while (end < text.size() && isNameChar(text[end]))
        ++end;
    run = std::string(text.substr(1, end - 1));
    Match best;
    auto consider = [&](std::string_view name, Kind kind) {
        if (name.size() <= run.size() && run.compare(0, name.size(), name) == 0 && name.size() > best.name.size())
            best = {std::string(name), kind, true};
    };
    for (const Variable& v : Variables)
        consider(v.name, v.kind);
    for (std::string_view v : MoreTextVariables)
        consider(v, Kind::Text);
    return best;
}

bool isAbsoluteWindows(std::string_view p)
{
    return (p.size() >= 2 && p[1] == ':') || (!p.empty() && (p.front() == '\\' || p.front() == '/'));
}

std::string joinWindows(const std::string& base, std::string_view rest)
{
    while (!rest.empty() && (rest.front() == '\\' || rest.front() == '/'))
        rest.remove_prefix(1);
    if (rest.empty()) return base;
    std::string out = base;
    if (!out.empty() && out.back() != '\\') out += '\\';
    return out + std::string(rest);
}

std::string quotedUtf8(std::string_view ansi) { return "\"" + orvane::ansi::toUtf8(ansi) + "\""; }

} // namespace

std::vector<std::string> pathParts(std::string_view path, std::size_t keep)
{
    std::vector<std::string> parts;
    std::string cur;
    auto flush = [&] {
        if (cur == "..") {
            if (parts.size() > keep) parts.pop_back();
        } else if (!cur.empty() && cur != ".") {
            parts.push_back(cur);
        }
        cur.clear();
    };
    for (char c : path) {
        if (c == '\\' || c == '/')
            flush();
        else
            cur += c;
    }
    flush();
    return parts;
}

fs::path resolveBelow(const fs::path& base, const std::vector<std::string>& parts)
{
    fs::path out = base;
    bool exists = true;
    for (const std::string& ansiPart : parts) {
        const std::string part = orvane::ansi::toUtf8(ansiPart);
        std::error_code ec;
        if (!exists || fs::symlink_status(out / part, ec).type() != fs::file_type::not_found) {
            out /= part;
            continue;
        }
        bool found = false;
        for (fs::directory_iterator it(out, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (orvane::ansi::equalNoCase(orvane::ansi::fromUtf8(name, '\x01'), ansiPart)) {
                out /= name;
                found = true;
                break;
            }
        }
        if (!found) {
            out /= part;
            exists = false;
        }
    }
    return out;
}

Destinations::Destinations(const SetupOptions& options, std::optional<fs::path> target)
    : m_options(options), m_target(std::move(target))
{
}

std::optional<std::string> Destinations::textVariable(std::string_view name) const
{
    if (name == "PROJECTNAME") return m_options.valueOr("ProjectName", "ProjectName", "");
    if (name == "PROGRAMGROUP") return m_options.valueOr("ProgramGroup", "ProgramGroup", "");
    if (name == "COMPANY") return m_options.valueOr("Version", "CompanyName", "");
    if (name == "PRODUCTNAME") return m_options.valueOr("Version", "ProductName", "");
    if (name == "PRODUCTVERSION") return m_options.valueOr("Version", "ProductVersion", "");
    if (name == "XPRODUCTVERSION") return m_options.valueOr("Version", "XProductVersion", "");
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> user{{
        {"USERCOMPANY", "UserCompany"},
        {"USERNAME", "UserName"},
        {"USERADDRESS", "UserAddress"},
        {"USERREGION", "UserRegion"},
        {"USERZIPCODE", "UserZipCode"},
        {"USERPHONE", "UserPhone"},
        {"USERFAX", "UserFax"},
        {"USEREMAIL", "Useremail"},
    }};
    for (const auto& [var, key] : user)
        if (name == var) return m_options.valueOr("LicenseData", key, "");
    return std::nullopt;
}

// The Windows folder of a folder variable, as a 32- or 64-bit program sees it on the reported
// Windows; the main and component folders from OVSETUP.INF.
std::optional<std::string> Destinations::windowsFolder(std::string_view name, std::string& error, int depth) const
{
    const bool win64 = orvane::platform::systemProfile().is64Bit;
    const bool prog64 = win64 && m_options.valueOr("Bitness32Or64", "Bitness_UserProg_32or64", "32") == "64";
    const std::string user = "C:\\Users\\" + orvane::ansi::fromUtf8(orvane::platform::userName());
    const std::string pf64 = "C:\\Program Files";
    const std::string pf32 = win64 ? "C:\\Program Files (x86)" : pf64;
    const std::string sys64 = "C:\\Windows\\System32";
    const std::string sys32 = win64 ? "C:\\Windows\\SysWOW64" : sys64;

    if (name == "DESTDIR") {
        std::string main = m_options.valueOr("InstallDirectories", "DestinationDirectory", "");
        if (main.empty()) {
            error = "OVSETUP.INF names no main destination folder ([InstallDirectories] DestinationDirectory).";
            return std::nullopt;
        }
        auto expanded = expandWindows(main, error, depth + 1);
        if (!expanded) return std::nullopt;
        if (!isAbsoluteWindows(*expanded)) {
            error = "The main destination folder " + quotedUtf8(main) + " is not a full path.";
            return std::nullopt;
        }
        return expanded;
    }
    if (name.size() == 8 && name.substr(0, 7) == "COMPDIR") {
        std::string dir = m_options.valueOr("FileComponents", std::string("CompDir") + name.back(), "");
        if (dir.empty()) return windowsFolder("DESTDIR", error, depth + 1);
        auto expanded = expandWindows(dir, error, depth + 1);
        if (!expanded) return std::nullopt;
        if (isAbsoluteWindows(*expanded)) return expanded;
        auto main = windowsFolder("DESTDIR", error, depth + 1);
        if (!main) return std::nullopt;
        return joinWindows(*main, *expanded);
    }
    if (name == "WINDIR") return std::string("C:\\Windows");
    if (name == "SYSDIR") return prog64 ? sys64 : sys32;
    if (name == "SYSDIR32") return sys32;
    if (name == "SYSDIR64") return sys64;
    if (name == "FONTDIR") return std::string("C:\\Windows\\Fonts");
    if (name == "PROGRAMFILES") return prog64 ? pf64 : pf32;
    if (name == "PROGRAMFILES32") return pf32;
    if (name == "PROGRAMFILES64") return pf64;
    if (name == "COMMONFILES") return (prog64 ? pf64 : pf32) + "\\Common Files";
    if (name == "MYDOCUMENTS") return user + "\\Documents";
    if (name == "MYPICTURES") return user + "\\Pictures";
    if (name == "DESKTOPDIR") return user + "\\Desktop";
    if (name == "APPDATADIR") return user + "\\AppData\\Roaming";
    if (name == "LOCALAPPDATADIR") return user + "\\AppData\\Local";
    if (name == "TEMPLATESDIR") return user + "\\AppData\\Roaming\\Microsoft\\Windows\\Templates";
    if (name == "APPDATADIR_ALLUSERS") return std::string("C:\\ProgramData");
    if (name == "SHAREDDOCUMENTS") return std::string("C:\\Users\\Public\\Documents");
    if (name == "PUBLICDIR") return std::string("C:\\Users\\Public");
    error = "The folder variable %" + std::string(name) + " is not known.";
    return std::nullopt;
}

// Expands every variable of a text to a Windows path; a folder variable may only begin it.
std::optional<std::string> Destinations::expandWindows(std::string_view text, std::string& error, int depth) const
{
    if (depth > 4) {
        error = "The folder variables of OVSETUP.INF refer to each other without end.";
        return std::nullopt;
    }
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != '%') {
            out += text[i++];
            continue;
        }
        std::string run;
        Match m = variableAt(text.substr(i), run);
        if (run.empty()) {
            out += text[i++];
            continue;
        }
        if (!m.known) {
            error = "The destination " + quotedUtf8(text) + " holds the variable %" + run +
                    ", which this setup does not know.";
            return std::nullopt;
        }
        if (m.kind == Kind::Folder) {
            if (i != 0) {
                error = "The destination " + quotedUtf8(text) + " holds the folder variable %" + m.name +
                        " after its beginning; a folder variable can only begin a destination.";
                return std::nullopt;
            }
            auto folder = windowsFolder(m.name, error, depth);
            if (!folder) return std::nullopt;
            out += *folder;
        } else {
            out += textVariable(m.name).value_or("");
        }
        i += 1 + m.name.size();
    }
    return out;
}

std::optional<Place> Destinations::folder(std::string_view destination, std::string& error) const
{
    // An empty or relative destination lies in the main folder.
    std::string text(destination);
    while (text.size() > 1 && text.back() == '\\')
        text.pop_back();
    if (text.empty() || (!isAbsoluteWindows(text) && text.front() != '%')) text = "%DESTDIR\\" + text;

    if (!m_target) {
        auto windows = expandWindows(text, error, 0);
        if (!windows) return std::nullopt;
        if (!isAbsoluteWindows(*windows)) {
            auto main = windowsFolder("DESTDIR", error, 0);
            if (!main) return std::nullopt;
            windows = joinWindows(*main, *windows);
        }
        std::string drive;
        std::string_view rest = *windows;
        if (rest.size() >= 2 && rest[1] == ':') {
            drive = std::string(rest.substr(0, 2));
            rest.remove_prefix(2);
        }
        std::string normal = drive;
        for (const std::string& part : pathParts(rest, 0))
            normal += "\\" + part;
        if (normal.size() == drive.size()) normal += "\\";
        const std::string native = orvane::platform::toNativePath(normal);
        if (native.empty()) {
            error = "The destination folder " + quotedUtf8(normal) + " lies on a drive this system does not have.";
            return std::nullopt;
        }
        return Place{normal, native};
    }

    // Below the target folder: the leading folder variable (or the drive) names the first folder.
    std::string head;
    std::string_view rest = text;
    if (rest.front() == '%') {
        std::string run;
        Match m = variableAt(rest, run);
        if (m.known && m.kind == Kind::Folder) {
            head = m.name;
            rest.remove_prefix(1 + m.name.size());
        }
    } else if (rest.size() >= 2 && rest[1] == ':') {
        head = std::string("DRIVE_") + static_cast<char>(orvane::ansi::toUpper(static_cast<unsigned char>(rest[0])));
        rest.remove_prefix(2);
    } else {
        head = "DRIVE_Z";
    }
    if (head.empty()) head = "DESTDIR";
    if (!rest.empty() && rest.front() == '%') {
        std::string run;
        if (Match m = variableAt(rest, run); m.known && m.kind == Kind::Folder) {
            error = "The destination " + quotedUtf8(text) + " holds the folder variable %" + m.name +
                    " after its beginning; a folder variable can only begin a destination.";
            return std::nullopt;
        }
    }
    auto expandedRest = expandWindows(rest, error, 0);
    if (!expandedRest) return std::nullopt;
    std::vector<std::string> parts = pathParts(head + "\\" + *expandedRest, 1);
    std::string shown = "%" + head;
    if (head.rfind("DRIVE_", 0) == 0) shown = head.substr(6) + ":";
    for (std::size_t i = 1; i < parts.size(); ++i)
        shown += "\\" + parts[i];
    return Place{shown, resolveBelow(*m_target, parts)};
}

std::optional<Place> Destinations::mainFolder(std::string& error) const { return folder("%DESTDIR", error); }

fs::path Destinations::file(const Place& folder, std::string_view name) const
{
    return resolveBelow(folder.native, {std::string(name)});
}

} // namespace ovsetup
