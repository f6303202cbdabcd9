/*
 * Turns the destinations and texts of a setup, with their % variables, into folders; a Place pairs
 * the path to show with the native path. Without a target folder, folder() expands the variables
 * to a full Windows path and asks the platform for the native one. With a target, the leading
 * variable or drive becomes the name of a first folder beneath it. windowsFolder() and
 * expandWindows() call each other, because the main and component folders may hold variables
 * themselves, and a depth count ends a circle. Failures come back as false or an empty optional,
 * with error set.
 */
#include "setup-engine/Destinations.h"

#include "setup-engine/DestinationVariables.h"
#include "setup-engine/SetupInfKeys.h"

#include "platform/Ansi.h"
#include "platform/Prefix.h"
#include "platform/SystemProfile.h"
#include "platform/WinPath.h"

#include <array>
#include <chrono>

namespace fs = std::filesystem;

namespace ovsetup {

using namespace inf;

namespace {

// A drive counts with or without a slash after it, so "C:" is full, and so is a path that begins
// with a slash but names no drive.
bool isAbsoluteWindows(std::string_view p)
{
    return (p.size() >= 2 && p[1] == ':') || (!p.empty() && (p.front() == '\\' || p.front() == '/'));
}

std::string joinWindows(const std::string& base, std::string_view rest)
{
    // "C:\App" and "\bin" give "C:\App\bin"; a rest made of separators alone gives the base
    // unchanged.
    while (!rest.empty() && (rest.front() == '\\' || rest.front() == '/'))
        rest.remove_prefix(1);
    if (rest.empty()) return base;
    std::string out = base;
    if (!out.empty() && out.back() != '\\') out += '\\';
    return out + std::string(rest);
}

std::string quotedUtf8(std::string_view ansi) { return "\"" + orvane::ansi::toUtf8(ansi) + "\""; }

} // namespace

// Splits at both kinds of slash, drops empty parts and ".", and lets ".." remove the part before
// it, but never one of the first keep parts: "DESTDIR\..\..\x" with keep 1 gives DESTDIR and x.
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
    // The last part has no separator behind it to end it.
    flush();
    return parts;
}

// Follows the parts below base, taking the spelling of an entry that already exists in another
// letter case, as Windows would, so that "Bin" and "bin" do not become two folders on a file
// system that tells them apart.
fs::path resolveBelow(const fs::path& base, const std::vector<std::string>& parts)
{
    fs::path out = base;
    bool exists = true;
    for (const std::string& ansiPart : parts) {
        const std::string part = orvane::ansi::toUtf8(ansiPart);
        std::error_code ec;
        // The exact name wins over one that differs in case. The link itself is looked at, not
        // what it points to, so a dangling link counts as present.
        if (!exists || fs::symlink_status(out / part, ec).type() != fs::file_type::not_found) {
            out /= part;
            continue;
        }
        bool found = false;
        // A folder that cannot be listed ends the loop through ec, and the part is then treated as
        // new.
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
            // Nothing can exist below a missing folder, so the remaining parts are added as
            // written, without a search.
            exists = false;
        }
    }
    return out;
}

Destinations::Destinations(const SetupOptions& options, std::optional<fs::path> target)
    : m_options(options), m_target(std::move(target))
{
    // A user variable counts as defined when its Reg entry is not empty; %REG1 is held at index 0,
    // as destvars::read() expects.
    for (int n = 1; n <= destvars::UserVariables; ++n)
        m_userDefined[std::size_t(n - 1)] =
            !m_options.valueOr(section::RegPrivateVar, std::string(RegPrivateVar::Reg) + std::to_string(n), "").empty();
}

// An empty string means a known variable without a value, nullopt an unknown name; expandText()
// relies on the difference to leave unknown names as they stand.
std::optional<std::string> Destinations::textVariable(std::string_view name) const
{
    if (name == "PROJECTNAME") return m_options.valueOr(section::ProjectName, ProjectName::ProjectName, "");
    if (name == "PROGRAMGROUP") return m_options.valueOr(section::ProgramGroup, ProgramGroup::ProgramGroup, "");
    if (name == "COMPANY") return m_options.valueOr(section::Version, Version::CompanyName, "");
    if (name == "PRODUCTNAME") return m_options.valueOr(section::Version, Version::ProductName, "");
    if (name == "PRODUCTVERSION") return m_options.valueOr(section::Version, Version::ProductVersion, "");
    if (name == "XPRODUCTVERSION") return m_options.valueOr(section::Version, Version::XProductVersion, "");
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> user{{
        {"USERCOMPANY", LicenseData::UserCompany},
        {"USERNAME", LicenseData::UserName},
        {"USERADDRESS", LicenseData::UserAddress},
        {"USERREGION", LicenseData::UserRegion},
        {"USERZIPCODE", LicenseData::UserZipCode},
        {"USERPHONE", LicenseData::UserPhone},
        {"USERFAX", LicenseData::UserFax},
        {"USEREMAIL", LicenseData::Useremail},
    }};
    for (const auto& [var, key] : user)
        if (name == var) return m_options.valueOr(section::LicenseData, key, "");
    // A user variable is a value of the registry, which this stand-in does not have: it reads
    // as empty, as a text variable without a value does.
    if (destvars::userVariableNumber(name)) return std::string();
    return std::nullopt;
}

// The Windows folder of a folder variable, as a 32- or 64-bit program sees it on the reported
// Windows; the main and component folders from OVSETUP.INF.
std::optional<std::string> Destinations::windowsFolder(std::string_view name, std::string& error, int depth) const
{
    // A program counts as 64-bit only if the setup says "64" and the reported Windows is 64-bit
    // too. SYSDIR is then System32; for a 32-bit program on 64-bit Windows it is SysWOW64. On
    // 32-bit Windows the 32- and 64-bit names give the same folders.
    const bool win64 = orvane::platform::systemProfile().is64Bit;
    const bool prog64 =
        win64 && m_options.valueOr(section::Bitness32Or64, Bitness32Or64::Bitness_UserProg_32or64, "32") == "64";
    const std::string user = "C:\\Users\\" + orvane::ansi::fromUtf8(orvane::platform::userName());
    const std::string pf64 = "C:\\Program Files";
    const std::string pf32 = win64 ? "C:\\Program Files (x86)" : pf64;
    const std::string sys64 = "C:\\Windows\\System32";
    const std::string sys32 = win64 ? "C:\\Windows\\SysWOW64" : sys64;

    if (name == "DESTDIR") {
        // A folder chosen for this run goes before the one in OVSETUP.INF. Either may hold
        // variables, so it is expanded one level deeper, and the result must be a full path
        // because relative destinations are joined to it.
        std::string main =
            m_chosenMain ? *m_chosenMain
                         : m_options.valueOr(section::InstallDirectories, InstallDirectories::DestinationDirectory, "");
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
        // The last digit picks the entry: COMPDIR3 reads the third component folder. An empty
        // entry means the main folder, a full path stands as it is, and a relative one is put
        // below the main folder.
        std::string dir =
            m_options.valueOr(section::FileComponents, std::string(FileComponents::CompDir) + name.back(), "");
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

// The names in uses are views into text, so text must stay alive and unchanged for as long as uses
// is read.
bool Destinations::readVariables(std::string_view text, std::vector<destvars::Use>& uses, std::string& error) const
{
    destvars::Reading reading = destvars::read(text, m_userDefined);
    if (reading.fault != destvars::Fault::None) {
        error = "The destination " + quotedUtf8(text) + " " + destvars::problem(reading) + ".";
        return false;
    }
    uses = std::move(reading.uses);
    return true;
}

// The text from `from` on with its variables (read by readVariables) expanded.
std::optional<std::string> Destinations::substitute(std::string_view text, const std::vector<destvars::Use>& uses,
                                                    std::size_t from, std::string& error, int depth) const
{
    std::string out;
    for (const destvars::Use& use : uses) {
        // Variables before from were already dealt with by the caller. For "%DESTDIR\%COMPANY"
        // with from 8, the first is skipped, the backslash is copied, the company follows, and
        // from moves to 9 + 1 + 7 = 17, the end of the text.
        if (use.at < from) continue;
        out += text.substr(from, use.at - from);
        if (use.kind == destvars::Kind::Folder) {
            auto folder = windowsFolder(use.name, error, depth);
            if (!folder) return std::nullopt;
            out += *folder;
        } else {
            out += textVariable(use.name).value_or("");
        }
        from = use.at + 1 + use.name.size();
    }
    out += text.substr(from);
    return out;
}

// Expands every variable of a text to a Windows path.
std::optional<std::string> Destinations::expandWindows(std::string_view text, std::string& error, int depth) const
{
    // A main folder set to "%DESTDIR\x" would call itself forever; each round adds one to depth,
    // and the call with depth 5 stops it.
    if (depth > 4) {
        error = "The folder variables of OVSETUP.INF refer to each other without end.";
        return std::nullopt;
    }
    std::vector<destvars::Use> uses;
    if (!readVariables(text, uses, error)) return std::nullopt;
    return substitute(text, uses, 0, error, depth);
}

std::optional<Place> Destinations::folder(std::string_view destination, std::string& error) const
{
    // An empty or relative destination lies in the main folder.
    std::string text(destination);
    // Trailing backslashes go, but a lone "\" stays, as it names a root and not the main folder.
    while (text.size() > 1 && text.back() == '\\')
        text.pop_back();
    if (text.empty() || (!isAbsoluteWindows(text) && text.front() != '%')) text = "%DESTDIR\\" + text;

    if (!m_target) {
        auto windows = expandWindows(text, error, 0);
        if (!windows) return std::nullopt;
        // The text can still be relative here when it begins with a text variable, as in
        // "%COMPANY\bin"; it then belongs in the main folder.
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
        // The path is rebuilt from its parts, so slashes become backslashes and ".." stops at the
        // root of the drive.
        std::string normal = drive;
        for (const std::string& part : pathParts(rest, 0))
            normal += "\\" + part;
        // A bare drive needs its backslash back: "C:\" was cut to "C:" above, which on Windows
        // means the current folder of that drive.
        if (normal.size() == drive.size()) normal += "\\";
        const std::string native = orvane::platform::toNativePath(normal);
        if (native.empty()) {
            error = "The destination folder " + quotedUtf8(normal) + " lies on a drive this system does not have.";
            return std::nullopt;
        }
        return Place{normal, native};
    }

    // Below the target folder: the leading folder variable (or the drive) names the first folder.
    std::vector<destvars::Use> uses;
    if (!readVariables(text, uses, error)) return std::nullopt;
    std::string head;
    std::size_t restAt = 0;
    // Here the variable's name itself becomes the folder, so the folder set in OVSETUP.INF is not
    // consulted: "%COMPDIR1\bin" goes to COMPDIR1/bin below the target.
    if (!uses.empty() && uses.front().at == 0 && uses.front().kind == destvars::Kind::Folder) {
        head = std::string(uses.front().name);
        restAt = 1 + head.size();
    } else if (text.size() >= 2 && text[1] == ':') {
        // "d:\Data" gives the head DRIVE_D and the rest "\Data", so each drive letter has a folder
        // of its own below the target.
        head = std::string("DRIVE_") + static_cast<char>(orvane::ansi::toUpper(static_cast<unsigned char>(text[0])));
        restAt = 2;
    } else if (text.front() != '%') {
        // What remains without a "%" is a path that begins with a slash and names no drive; it
        // gets the drive letter Z.
        head = "DRIVE_Z";
    }
    // The text begins with a text variable, so it is relative to the main folder. restAt is still
    // 0, so that variable is expanded with the rest.
    if (head.empty()) head = "DESTDIR";
    auto expandedRest = substitute(text, uses, restAt, error, 0);
    if (!expandedRest) return std::nullopt;
    // Keeping one part holds the head in place: however many ".." the rest has, the result stays
    // in the head's folder.
    std::vector<std::string> parts = pathParts(head + "\\" + *expandedRest, 1);
    std::string shown = "%" + head;
    // A drive is shown as one again, "D:\Data" for DRIVE_D; other heads are shown as their
    // variable, such as "%DESTDIR\bin".
    if (head.rfind("DRIVE_", 0) == 0) shown = head.substr(6) + ":";
    for (std::size_t i = 1; i < parts.size(); ++i)
        shown += "\\" + parts[i];
    return Place{shown, resolveBelow(*m_target, parts)};
}

std::optional<Place> Destinations::mainFolder(std::string& error) const { return folder("%DESTDIR", error); }

fs::path Destinations::file(const Place& folder, std::string_view name) const
{
    // The name goes through the same lookup as the folders, so a file already there in another
    // letter case is the one returned.
    return resolveBelow(folder.native, {std::string(name)});
}

std::string Destinations::windowsPath(const Place& folder) const
{
    // With a target, shown may begin with a variable such as %DESTDIR and is then no usable path,
    // so the Windows path is worked out from the native one.
    return m_target ? orvane::platform::toWindowsPath(folder.native) : folder.shown;
}

std::optional<std::string> Destinations::expandText(std::string_view text, std::string& error) const
{
    // Scans by itself instead of through readVariables(), because the rules for destinations do
    // not hold here: a folder variable may stand anywhere, and an unknown name is no error.
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '%') {
            out += text[i++];
            continue;
        }
        std::size_t end = i + 1;
        while (end < text.size() && destvars::isNameChar(text[end]))
            ++end;
        const std::string name(text.substr(i + 1, end - i - 1));
        std::optional<destvars::Kind> kind;
        for (const destvars::Variable& v : destvars::Known)
            if (v.name == name) kind = v.kind;
        if (name == "JULIANDAY") {
            // Days since the beginning of the Julian period; 1 January 1970 is day 2440588.
            const auto now = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
            // The day changes at midnight UTC; 2 January 1970 is one day after the epoch and gives
            // 2440589.
            out += std::to_string(now.time_since_epoch().count() + 2440588);
        } else if (kind == destvars::Kind::Folder) {
            // Going through folder() makes the text name the same place the files go to, below the
            // target if there is one.
            auto place = folder("%" + name, error);
            if (!place) return std::nullopt;
            out += windowsPath(*place);
        } else if (auto value = textVariable(name)) {
            out += *value;
        } else {
            // An unknown name is copied with its "%". A lone percent sign comes here too, with an
            // empty name: end is i + 1, so just the "%" is copied and the scan moves on.
            out += text.substr(i, end - i);
        }
        i = end;
    }
    return out;
}

} // namespace ovsetup
