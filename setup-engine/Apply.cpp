/*
 * Carries out the parts of a setup that come besides copying files: registry lines, INI entries,
 * shortcuts and the programs to start at the end. The first three return false with a full
 * sentence in error at the first thing that fails, and what was done before stays done. Registry
 * and INI changes are noted in the run record before they reach the system, which keeps enough to
 * take them back. The last part only reports to the output stream and can't fail the setup. Texts
 * are handled as ANSI throughout and turned into UTF-8 for messages and for the shortcut files.
 */
#include "setup-engine/Apply.h"

#include "setup-engine/IniEntryRules.h"
#include "setup-engine/SetupInfKeys.h"

#include "platform/Ansi.h"
#include "platform/Prefix.h"
#include "platform/WinPath.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

// POSIX leaves it to the program to declare this. It hands the setup's own environment to the
// programs started at the end.
extern char** environ;

namespace fs = std::filesystem;

namespace ovsetup {

using namespace inf;

namespace {

// The blanks belong to the separator, so a "::" without them stays part of the key or the name.
constexpr std::string_view ValueSeparator = " :: ";
constexpr std::string_view DeleteLine = "DELETE=";
constexpr std::string_view UninstallLine = "UNINSTALL=";
// Stands for a key's default value, which has an empty name in the registry. The lines and the
// messages use this word, the registry calls get the empty string.
constexpr std::string_view DefaultValueName = "(Standard)";

std::string utf8(std::string_view ansi) { return orvane::ansi::toUtf8(ansi); }

// substr stops at the end of the text, so a text shorter than the head compares as different and
// does not throw.
bool startsWith(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }

// Writes data in the forms that parseData reads: a number, "!" with hex bytes, or quoted text. A
// number given as -1 comes out as 4294967295, since the registry holds just the 32 bits. A DWORD
// whose data is not 4 bytes long is shown as text.
std::string shownData(const reg::Value& v)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    if (v.type == reg::RegDword && v.data.size() == 4) {
        std::uint32_t n = 0;
        // DWORD data is stored with the lowest byte first, so the bytes are joined from the last
        // to the first: 2A 01 00 00 gives 0x12A, which is 298.
        for (int i = 3; i >= 0; --i)
            n = (n << 8) | static_cast<unsigned char>(v.data[std::size_t(i)]);
        return std::to_string(n);
    }
    if (v.type == reg::RegBinary) {
        std::string out = "!";
        for (std::size_t i = 0; i < v.data.size(); ++i) {
            const auto b = static_cast<unsigned char>(v.data[i]);
            // The blank goes between bytes and not before the first, so 0A FF becomes "!0A FF".
            out += std::string(i ? " " : "") + Hex[b >> 4] + Hex[b & 15];
        }
        return out;
    }
    std::string text = v.data;
    // Registry strings usually carry their closing zero byte in the data. One is dropped, so it
    // does not end up in the message.
    if (!text.empty() && text.back() == '\0') text.pop_back();
    return "\"" + utf8(text) + "\"";
}

// The data of a value line: "text", a 32-bit number, or !hex bytes.
std::optional<reg::Value> parseData(std::string_view data)
{
    // At least two characters are needed, or a single quote mark would count as both the opening
    // and the closing one. Quotes inside the text are kept as they are, and "" gives an empty
    // string.
    if (data.size() >= 2 && data.front() == '"' && data.back() == '"')
        return reg::Value{reg::RegSz, reg::stringData(data.substr(1, data.size() - 2))};
    // Bytes are pairs of hex digits with blanks between them: "!0A ff" gives two bytes, "!0AFF" is
    // refused as a group of four, and "!" alone gives binary data of no length.
    if (!data.empty() && data.front() == '!') {
        std::string bytes;
        std::string_view rest = trimBlanks(data.substr(1));
        while (!rest.empty()) {
            const std::size_t blank = rest.find(' ');
            const std::string_view group = rest.substr(0, blank);
            if (group.size() != 2 || !std::isxdigit(static_cast<unsigned char>(group[0])) ||
                !std::isxdigit(static_cast<unsigned char>(group[1])))
                return std::nullopt;
            // Both characters were checked to be hex digits, so stoi can't throw here.
            bytes += static_cast<char>(std::stoi(std::string(group), nullptr, 16));
            rest = blank == std::string_view::npos ? std::string_view() : trimBlanks(rest.substr(blank + 1));
        }
        return reg::Value{reg::RegBinary, bytes};
    }
    std::string_view digits = data;
    const bool negative = !digits.empty() && digits.front() == '-';
    if (negative) digits.remove_prefix(1);
    // Ten digits are enough for 4294967295 and keep the sum far inside a long long, so the loop
    // can't overflow. Empty data and a lone "-" end here too.
    if (digits.empty() || digits.size() > 10) return std::nullopt;
    long long n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (negative) n = -n;
    // The range joins signed and unsigned 32-bit numbers. -1 is stored as 0xFFFFFFFF, the same as
    // 4294967295, while 4294967296 is refused.
    if (n < INT_MIN || n > static_cast<long long>(UINT32_MAX)) return std::nullopt;
    return reg::Value{reg::RegDword, reg::dwordData(static_cast<std::uint32_t>(n))};
}

// The folder part (before the last "\") and the name of a path as the project writes it.
std::pair<std::string, std::string> splitPath(std::string_view path)
{
    // "Sub\Demo.ini" gives "Sub" and "Demo.ini". Without a separator the folder is empty and the
    // whole text is the name, which callers have to handle.
    const std::size_t slash = path.find_last_of("\\/");
    if (slash == std::string_view::npos) return {std::string(), std::string(path)};
    return {std::string(path.substr(0, slash)), std::string(path.substr(slash + 1))};
}

// A shortcut's file name from its description: no path separators, no ":".
std::string shortcutName(std::string name)
{
    // "Read/Write: Demo" becomes "Read_Write_ Demo.lnk". The cast is needed for ANSI letters such
    // as 0xC5: as a signed char they would be negative, fall below 0x20 and be replaced.
    for (char& c : name)
        if (c == '\\' || c == '/' || c == ':' || static_cast<unsigned char>(c) < 0x20) c = '_';
    return name + ".lnk";
}

} // namespace

Apply::Apply(const SetupOptions& setup, const Destinations& destinations, const Answers& answers, RunRecord& record,
             std::ostream& out)
    : m_setup(setup), m_destinations(destinations), m_answers(answers), m_record(record), m_out(out)
{
}

// Applies the lines in their order, so a later line sees what an earlier one did. A setup without
// the section succeeds with nothing to do. Blank lines and lines that start with "//" are passed
// over but still counted in the number a message shows.
bool Apply::registry(std::string& error)
{
    const InfSection* s = m_setup.section(section::Registry);
    if (!s) return true;
    for (std::size_t i = 0; i < s->block.size(); ++i) {
        const std::string line(trimBlanks(s->block[i]));
        if (line.empty() || startsWith(line, "//")) continue;
        if (!registryLine(line, error)) {
            // The old error is the tail of the new one. This works because the right side is put
            // together in full before it is assigned.
            error =
                "The registry line " + std::to_string(i + 1) + " \"" + utf8(line) + "\" can not be applied: " + error;
            return false;
        }
        // Counts lines that went through, including a deletion that found nothing to delete.
        ++m_applied.registry;
    }
    return true;
}

// Takes one line apart and carries it out. "ROOT\Software\Demo :: Size=5" sets a value, the same
// without " :: " just makes the key, and a leading DELETE= or UNINSTALL= turns it into a removal
// now or later. All checks of the line's form come before the first change.
bool Apply::registryLine(const std::string& raw, std::string& error)
{
    const reg::View view = m_setup.valueOr(section::Bitness32Or64, Bitness32Or64::Bitness_UserProg_32or64, "32") == "64"
                               ? reg::View::Key64
                               : reg::View::Default;
    enum class Kind { Set, Delete, Uninstall } kind = Kind::Set;
    std::string_view line = raw;
    if (startsWith(line, DeleteLine)) {
        kind = Kind::Delete;
        line.remove_prefix(DeleteLine.size());
    } else if (startsWith(line, UninstallLine)) {
        kind = Kind::Uninstall;
        line.remove_prefix(UninstallLine.size());
    }
    const std::size_t sep = line.find(ValueSeparator);
    // The line is split first and its variables are put in afterwards, so a variable whose text
    // holds "=" or " :: " can't move the borders between key, name and data. Without a separator
    // the whole line is the key.
    auto keyText = m_destinations.expandText(trimBlanks(line.substr(0, sep)), error);
    if (!keyText) return false;
    std::optional<std::string> name, data;
    if (sep != std::string_view::npos) {
        std::string_view rest = line.substr(sep + ValueSeparator.size());
        // The first "=" ends the name, so data may hold further ones but a name can't. Only a line
        // that sets a value has to have one; a removal needs no data.
        const std::size_t eq = rest.find('=');
        if (kind == Kind::Set && eq == std::string_view::npos) {
            error = "the value has no \"=\" between its name and data.";
            return false;
        }
        auto expandedName = m_destinations.expandText(trimBlanks(rest.substr(0, eq)), error);
        if (!expandedName) return false;
        name = *expandedName == DefaultValueName ? std::string() : *expandedName;
        if (eq != std::string_view::npos) {
            data = m_destinations.expandText(trimBlanks(rest.substr(eq + 1)), error);
            if (!data) return false;
        }
    }

    RegistryKey key;
    key.view = view;
    const std::size_t slash = keyText->find('\\');
    const std::string rootName = keyText->substr(0, slash);
    const auto root = reg::rootByName(rootName);
    if (!root) {
        error = "the registry root \"" + utf8(rootName) + "\" is not one this system knows.";
        return false;
    }
    key.root = *root;
    if (slash != std::string::npos) key.path = keyText->substr(slash + 1);
    // Closing backslashes are taken off, so "ROOT\Demo\" and "ROOT\Demo" mean the same key.
    while (!key.path.empty() && key.path.back() == '\\')
        key.path.pop_back();
    // This comes before any kind of line is carried out, so a DELETE line that names just a root
    // is refused and never reaches deleteTree.
    if (key.path.empty()) {
        error = "it names no key below the root.";
        return false;
    }
    // Returns false in every case, so a caller can set the message and leave in one statement.
    auto registryError = [&](long result) {
        error = "the registry answers with error " + std::to_string(result) + ".";
        return false;
    };

    // Nothing in the registry is touched now. The note holds the key and, if the line named one,
    // the value; without a name it stands for the key as a whole.
    if (kind == Kind::Uninstall) {
        if (!m_record.note(RemoveAtUninstall{key, name}, error)) return false;
        m_out << "Registry entry " << shownKey(key) << (name ? " :: " + utf8(name->empty() ? "(Standard)" : *name) : "")
              << " is removed at uninstall\n";
        return true;
    }
    if (kind == Kind::Delete) {
        // Something that is already gone is what the line asked for, so a missing key, or a
        // missing value below, is reported and counts as success.
        if (reg::keyExists(key.root, key.path, view) != reg::ErrorSuccess) {
            m_out << "Registry key " << shownKey(key) << " to delete is not there\n";
            return true;
        }
        if (name) {
            reg::Value before;
            if (reg::getValue(key.root, key.path, *name, before, view) != reg::ErrorSuccess) {
                m_out << "Registry value " << shownKey(key) << " :: " << utf8(*name) << " to delete is not there\n";
                return true;
            }
            // The old data has to be noted before the deletion, since it can't be read afterwards.
            // If the note fails the value stays.
            if (!m_record.note(ValueChanged{key, *name, before}, error)) return false;
            const long result = reg::deleteValue(key.root, key.path, *name, view);
            if (result != reg::ErrorSuccess) return registryError(result);
            m_out << "Deleted registry value " << shownKey(key) << " :: " << utf8(*name) << "\n";
            return true;
        }
        // The whole tree is noted, keys before their values, so taking it back rebuilds it.
        std::vector<std::string> pending{key.path};
        // The list works as a stack. For a key A with the subkeys B and C it visits A, then C with
        // all below it, then B. A subkey is pushed only after its parent was noted, so a parent
        // comes before its children in the record.
        while (!pending.empty()) {
            RegistryKey k = key;
            k.path = pending.back();
            pending.pop_back();
            if (!m_record.note(KeyDeleted{k}, error)) return false;
            std::vector<std::string> names;
            reg::valueNames(k.root, k.path, names, view);
            for (const std::string& valueName : names) {
                reg::Value before;
                if (reg::getValue(k.root, k.path, valueName, before, view) == reg::ErrorSuccess &&
                    !m_record.note(ValueChanged{k, valueName, before}, error))
                    return false;
            }
            // The same list serves for value names and subkeys, so it is emptied to keep a value
            // name from being pushed as a key.
            names.clear();
            reg::subkeys(k.root, k.path, names, view);
            for (const std::string& sub : names)
                pending.push_back(k.path + "\\" + sub);
        }
        // Deleting starts only when the whole tree has been noted; a failed note above leaves
        // every key in place.
        const long result = reg::deleteTree(key.root, key.path, view);
        if (result != reg::ErrorSuccess) return registryError(result);
        m_out << "Deleted registry key " << shownKey(key) << "\n";
        return true;
    }

    // Stays empty for a line that names just a key, and this is what tells the two cases apart
    // once the key exists. The data is parsed before any key is made, so bad data leaves no empty
    // key behind.
    std::optional<reg::Value> value;
    if (name) {
        if (!data) {
            error = "the value has no data.";
            return false;
        }
        value = parseData(*data);
        if (!value) {
            error = "its data " + utf8(*data) + " is neither text in quotes, a 32-bit number nor bytes after \"!\".";
            return false;
        }
    }
    // Every key on the way that is not there yet is noted as made, the outer ones first.
    std::string path;
    // For "Software\Demo\App" the loop looks at "Software", "Software\Demo" and then the full
    // path. At the last part next is the length of the path, so from ends one past it and the loop
    // stops.
    std::size_t from = 0;
    while (from <= key.path.size()) {
        std::size_t next = key.path.find('\\', from);
        if (next == std::string::npos) next = key.path.size();
        path = key.path.substr(0, next);
        if (reg::keyExists(key.root, path, view) != reg::ErrorSuccess &&
            !m_record.note(KeyMade{RegistryKey{key.root, view, path}}, error))
            return false;
        from = next + 1;
    }
    bool created = false;
    // One call makes the whole path, so the notes for all missing keys have to be complete by now.
    if (const long result = reg::createKey(key.root, key.path, view, &created); result != reg::ErrorSuccess)
        return registryError(result);
    if (!value) {
        m_out << (created ? "Created registry key " : "Registry key ") << shownKey(key)
              << (created ? "\n" : " is there already\n");
        return true;
    }
    reg::Value before;
    const bool had = reg::getValue(key.root, key.path, *name, before, view) == reg::ErrorSuccess;
    // An absent old value is noted as nullopt and not as empty data, so taking the change back can
    // tell a value to remove from one to restore.
    if (!m_record.note(ValueChanged{key, *name, had ? std::optional<reg::Value>(before) : std::nullopt}, error))
        return false;
    if (const long result = reg::setValue(key.root, key.path, *name, value->type, value->data, view);
        result != reg::ErrorSuccess)
        return registryError(result);
    m_out << "Registry value " << shownKey(key) << " :: " << utf8(name->empty() ? "(Standard)" : *name) << " = "
          << shownData(*value) << (had ? " (replaced " + shownData(before) + ")" : "") << "\n";
    return true;
}

// Works in two passes. The first reads all lines into files and entries, so a badly formed line is
// refused before any file is written. The second reads, changes and writes one file after another,
// and a failure there leaves the files before it written.
bool Apply::iniFiles(std::string& error)
{
    const InfSection* s = m_setup.section(section::INIFiles);
    if (!s) return true;
    struct Entry {
        std::size_t line;
        std::string section, key, value;
    };
    struct File {
        std::size_t line;
        std::string name;
        std::vector<Entry> entries;
    };
    std::vector<File> files;
    std::optional<std::string> currentSection;
    for (std::size_t i = 0; i < s->block.size(); ++i) {
        std::string_view line = s->block[i];
        // One leading ">" is dropped before the line is judged, so it never becomes part of a key
        // or a file name.
        if (!line.empty() && line.front() == '>') line.remove_prefix(1);
        const std::string_view t = trimBlanks(line);
        auto fail = [&](const std::string& why) {
            error = "The INI line " + std::to_string(i + 1) + " \"" + utf8(t) + "\" can not be applied: " + why;
            return false;
        };
        if (auto why = inirules::lineRefusal(t); !why.empty()) return fail(why + ".");
        // The two marks take 6 characters, so more than 6 means there is something between them.
        // "-- a.ini --" has 11, and cutting 3 at each end leaves "a.ini".
        if (t.size() > 6 && startsWith(t, "-- ") && t.substr(t.size() - 3) == " --") {
            files.push_back({i + 1, std::string(trimBlanks(t.substr(3, t.size() - 6))), {}});
            // A section belongs to its file. Without this reset, entries after a new file line
            // would land in the last section of the file before.
            currentSection.reset();
            continue;
        }
        if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
            if (files.empty()) return fail("it comes before any file line (-- FILE NAME --).");
            currentSection = std::string(trimBlanks(t.substr(1, t.size() - 2)));
            continue;
        }
        // Blank lines, lines that start with ";" and lines without "=" are passed over silently.
        // Otherwise the first "=" divides, so "a=b=c" is the key "a" with the value "b=c".
        const std::size_t eq = t.find('=');
        if (t.empty() || t.front() == ';' || eq == std::string_view::npos) continue;
        if (files.empty()) return fail("it comes before any file line (-- FILE NAME --).");
        if (!currentSection) return fail("it comes before any section line of its file.");
        files.back().entries.push_back({i + 1, *currentSection, std::string(trimBlanks(t.substr(0, eq))),
                                        std::string(trimBlanks(t.substr(eq + 1)))});
    }

    for (const File& file : files) {
        // Most calls pass error itself as the reason, so why and error are then the same string.
        // The message is complete before it is assigned, so the reason is still intact when it is
        // read.
        auto fail = [&](const std::string& why) {
            error = "The INI file of line " + std::to_string(file.line) + " (" + utf8(file.name) +
                    ") can not be written: " + why;
            return false;
        };
        // A name without a folder lies in the Windows folder, as on Windows.
        auto [folderText, nameText] = splitPath(file.name);
        if (folderText.empty()) folderText = "%WINDIR";
        auto name = m_destinations.expandText(nameText, error);
        if (!name) return fail(error);
        auto place = m_destinations.folder(folderText, error);
        if (!place) return fail(error);
        const fs::path native = m_destinations.file(*place, *name);
        bool existed = false;
        auto text = readIniFile(native, m_record.noFollowFrom, &m_record.files, existed, error);
        if (!text) return fail(error);
        // The note that the file is new goes in before the notes of its entries and before the
        // file itself is written.
        if (!existed && !m_record.note(IniFileMade{native}, error)) return fail(error);
        // All entries are changed in this copy in memory, and the file is written once after the
        // last of them. An entry that fails leaves the file on disk as it was.
        IniText ini(*text);
        for (const Entry& e : file.entries) {
            auto value = m_destinations.expandText(e.value, error);
            if (!value) return fail(error);
            // The raw line passed its check earlier, but a variable can bring in characters it did
            // not have, so the finished value is checked again.
            if (auto why = inirules::refusal(inirules::Part::Value, *value); !why.empty())
                return fail("the value of [" + utf8(e.section) + "] " + utf8(e.key) + " (INI line " +
                            std::to_string(e.line) + "), with its variables put in: " + why + ".");
            IniText::Before before = ini.set(e.section, e.key, *value);
            m_out << "INI entry " << utf8(m_destinations.windowsPath(*place) + "\\" + *name) << " [" << utf8(e.section)
                  << "] " << utf8(e.key) << "=" << utf8(*value) << (before.line ? " (replaced an entry)" : "") << "\n";
            // The old entry is moved into the record, so the message above, which reads
            // before.line, has to come first.
            if (!m_record.note(IniEntryWritten{native, e.section, e.key, std::move(before)}, error)) return fail(error);
            ++m_applied.ini;
        }
        if (!writeIniFile(native, m_record.noFollowFrom, ini.text(), error, &m_record.files)) return fail(error);
    }
    return true;
}

// Puts one shortcut into a folder. The name is expected in UTF-8 and the text is written as it
// stands. On failure error holds a short reason without a full stop, and the caller adds the path.
bool Apply::writeShortcut(const fs::path& folder, const std::string& name, const std::string& text, std::string& error)
{
    // Worked out from the prefix folder here, unlike the INI files, which use the number kept in
    // the run record. A prefix of 3 parts gives 4.
    const std::size_t noFollowFrom = partCount(orvane::platform::prefixDir()) + 1;
    auto fd = openFolder(folder, noFollowFrom, &m_record.files, error);
    if (!fd) return false;
    // The umask can't be read without setting it, so it is set to 0 and put back at once.
    const mode_t umaskBits = ::umask(0);
    ::umask(umaskBits);
    FileInFolder file;
    // The steps stop at the first that fails, and commit is reached only with the whole text
    // written. The mode follows the user's umask: with 027 the file gets 0640.
    if (file.open(fd->get(), name, &m_record.files, folder) &&
        orvane::platform::writeAll(file.fd(), text.data(), text.size()) &&
        file.commit(0644 & ~umaskBits, folder, m_record.files))
        return true;
    // errno still belongs to the step that failed, so no other call may come between it and this
    // line.
    error = errno == EISDIR ? std::string("a folder of that name is in the way") : std::strerror(errno);
    return false;
}

// rows and places go together by index: places[i] is the folder where rows[i] was put, so places
// needs an entry for each row. Folders and rows whose placement does not start with "Icon" get no
// shortcut.
bool Apply::shortcuts(const std::vector<FileListRow>& rows, const std::vector<Place>& places, std::string& error)
{
    // The paths below are put together in ANSI, so the system's UTF-8 user name is converted
    // first.
    const std::string user = orvane::ansi::fromUtf8(orvane::platform::userName());
    const std::string startMenu = m_answers.allUsers
                                      ? "C:\\ProgramData\\Microsoft\\Windows\\Start Menu"
                                      : "C:\\Users\\" + user + "\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu";
    const std::string programs = startMenu + "\\Programs";
    const std::string desktop = m_answers.allUsers ? "C:\\Users\\Public\\Desktop" : "C:\\Users\\" + user + "\\Desktop";
    auto group = m_destinations.expandText(m_answers.programGroup, error);
    if (!group) return false;
    const std::string subMenu = m_setup.valueOr(section::ProgramGroup, ProgramGroup::ProgramGroupSubMenu, "");

    for (std::size_t i = 0; i < rows.size(); ++i) {
        const FileListRow& row = rows[i];
        std::string placement = row.shortcut;
        if (row.isFolder() || !startsWith(placement, "Icon")) continue;
        auto fail = [&](const std::string& why) {
            error = "The shortcut of FILELIST.INF line " + std::to_string(row.line) + " (" + utf8(row.name) +
                    ") can not be made: " + why;
            return false;
        };
        // The placement is "Icon", perhaps a letter, and perhaps a ">" for the submenu. "IconD>"
        // means the submenu and also the desktop. In "Icon>" the fifth character is ">", which
        // matches none of the letters below.
        const bool inSubMenu = placement.find('>') != std::string::npos && !subMenu.empty();
        const char extra = placement.size() > 4 ? placement[4] : '\0';
        const std::string target = m_destinations.windowsPath(places[i]) + "\\" + row.name;
        auto arguments = m_destinations.expandText(row.shortcutParameters, error);
        auto workFolder = m_destinations.expandText(row.shortcutFolder, error);
        auto icon = m_destinations.expandText(row.shortcutIcon, error);
        if (!arguments || !workFolder || !icon) return fail(error);
        std::string title = row.shortcutDescription;
        // The name without its last ending is used, so "SETUP.EXE" gives "SETUP". A name without a
        // dot is kept whole, since rfind then gives npos.
        if (title.empty()) title = row.name.substr(0, row.name.rfind('.'));
        // The file is plain text with one field to a line, not the binary format of Windows. An
        // empty working folder falls back to the target's own folder, and an empty icon to the
        // target.
        const std::string text =
            "[Shortcut]\nTarget=" + utf8(target) + "\nArguments=" + utf8(*arguments) +
            "\nWorkingFolder=" + utf8(workFolder->empty() ? m_destinations.windowsPath(places[i]) : *workFolder) +
            "\nIcon=" + utf8(icon->empty() ? target : *icon) + "\n";

        std::vector<std::string> folders;
        std::string groupFolder = group->empty() ? programs : programs + "\\" + *group;
        if (inSubMenu) groupFolder += "\\" + subMenu;
        // The program group gets its shortcut in every case. The letter adds a second place, and
        // only if the user's answers allow extra shortcuts.
        folders.push_back(groupFolder);
        if (m_answers.extraShortcuts) {
            if (extra == 'D') folders.push_back(desktop);
            if (extra == 'S') folders.push_back(startMenu);
            if (extra == 'P') folders.push_back(programs);
        }
        for (const std::string& folder : folders) {
            const std::string native = orvane::platform::toNativePath(folder);
            // An empty native path means that the drive is not mapped. It has to be caught here,
            // before it is used as a folder.
            if (native.empty()) return fail("the folder " + utf8(folder) + " is on no drive of this system.");
            const std::string name = shortcutName(title);
            if (!writeShortcut(native, orvane::ansi::toUtf8(name), text, error))
                return fail(utf8(folder + "\\" + name) + ": " + error + ".");
            m_out << "Shortcut " << utf8(folder + "\\" + name) << " -> " << utf8(target) << "\n";
            ++m_applied.shortcuts;
        }
    }
    return true;
}

// Goes through up to two programs. A problem with one is written to the output and the next is
// still tried, since the installation itself is finished by now.
void Apply::runAfter()
{
    static constexpr std::pair<const char*, const char*> Programs[] = {
        {RunAppAfter::AppFileName1, RunAppAfter::AppParam1}, {RunAppAfter::AppFileName2, RunAppAfter::AppParam2}};
    for (const auto& [key, paramKey] : Programs) {
        const std::string program = m_setup.valueOr(section::RunAppAfter, key, "");
        if (program.empty()) continue;
        const std::string params = m_setup.valueOr(section::RunAppAfter, paramKey, "");
        std::string error;
        auto [folderText, nameText] = splitPath(program);
        auto place = m_destinations.folder(folderText, error);
        auto arguments = m_destinations.expandText(params, error);
        if (!place || !arguments) {
            m_out << "Run after installation: " << utf8(program) << " can not be found: " << error << "\n";
            continue;
        }
        const fs::path native = m_destinations.file(*place, nameText);
        const std::string shown = utf8(m_destinations.windowsPath(*place) + "\\" + nameText);
        // Asked only after the paths were worked out, so the output can name the full path of a
        // program that is not started.
        if (!m_answers.runAfter) {
            m_out << "Run after installation: " << shown << " not started (an unattended setup starts no program)\n";
            continue;
        }
        // The first argument is the program's path, as is usual. The parameters follow as one
        // single argument and are not split at blanks, and empty ones are left out.
        std::vector<std::string> args{native.string()};
        if (!arguments->empty()) args.push_back(*arguments);
        // These pointers lead into the strings of args, so args must not be changed from here
        // until the program is started. The list has to end with a null pointer.
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        // posix_spawn returns the error number itself, which is why result and not errno is turned
        // into text. The path is used as given, without a search through PATH. The setup does not
        // wait here, so the message says started, not finished.
        const int result = ::posix_spawn(&pid, args[0].c_str(), nullptr, nullptr, argv.data(), environ);
        if (result == 0)
            m_out << "Run after installation: started " << shown << "\n";
        else
            m_out << "Run after installation: " << shown << " can not be started: " << std::strerror(result) << "\n";
    }
}

} // namespace ovsetup
