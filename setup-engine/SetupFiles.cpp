/*
 * Reads the two text files that describe a package, OVSETUP.INF into sections of keys and
 * FILELIST.INF into numbered file rows. Both take the same path: the file is read whole, split
 * into lines, and parsed in one pass that stops at the end line. A parse gives either a complete
 * object or nothing with a sentence in error, so callers never get a half-read file. Lookups
 * afterwards work on the parsed sections without regard to case.
 */
#include "setup-engine/SetupFiles.h"

#include "platform/Ansi.h"
#include "setup-engine/FileRowRules.h"
#include "setup-engine/NoFollow.h"
#include "setup-engine/SetupInfKeys.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace fs = std::filesystem;

namespace ovsetup {

namespace {

using namespace inf;

// Sections whose body is free text up to "....".
constexpr std::array<std::string_view, 5> BlockSections{
    section::RunScriptBefore, section::RunScriptAfter, section::Registry, section::INIFiles, section::RegisterFileList};

// Case is ignored here as in the lookups, so a block section written in other case still has its
// body taken as free text.
bool isBlockSection(std::string_view name)
{
    for (std::string_view b : BlockSections)
        if (orvane::ansi::equalNoCase(name, b)) return true;
    return false;
}

std::optional<std::string> sectionHeader(std::string_view line)
{
    line = trimBlanks(line);
    // The length test comes first because front and back need a character, and it keeps size - 2
    // from wrapping. "[]" passes and gives an empty name; blanks inside the brackets stay part of
    // the name.
    if (line.size() < 2 || line.front() != '[' || line.back() != ']') return std::nullopt;
    return std::string(line.substr(1, line.size() - 2));
}

// The whole file, read where it lies: a link in its place is refused, as every package file
// behind a link is.
std::optional<std::string> readWhole(const fs::path& file, std::string& error)
{
    orvane::platform::UniqueFd fd = openFileBelow(file.parent_path(), file, error);
    if (!fd) return std::nullopt;
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got == 0) return text;
        if (got < 0) {
            // A read interrupted by a signal has delivered nothing, so it is simply tried again.
            if (errno == EINTR) continue;
            error = "Can not read " + file.string() + ": " + std::strerror(errno) + ".";
            return std::nullopt;
        }
        text.append(buffer, std::size_t(got));
    }
}

std::string utf8(std::string_view ansi) { return orvane::ansi::toUtf8(ansi); }

using rowrules::parseNumber;

} // namespace

// Takes LF and CRLF endings alike and keeps empty lines, so index + 1 is the line number used in
// messages. "a\r\n\nb\n" gives "a", "" and "b": the final line break adds no empty line, and empty
// text gives no lines.
std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    while (!text.empty()) {
        std::size_t lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        if (lf == std::string_view::npos) break;
        text.remove_prefix(lf + 1);
    }
    return lines;
}

// --- OVSETUP.INF ---

std::optional<SetupOptions> SetupOptions::read(const fs::path& file, std::string& error)
{
    auto text = readWhole(file, error);
    if (!text) return std::nullopt;
    return parse(*text, error);
}

std::optional<SetupOptions> SetupOptions::parse(std::string_view text, std::string& error)
{
    SetupOptions options;
    const std::vector<std::string> lines = splitLines(text);
    bool ended = false;
    for (std::size_t i = 0; i < lines.size() && !ended; ++i) {
        const std::string& line = lines[i];
        // Compared untrimmed, so an end line with blanks around it does not count. Whatever
        // follows the end line is ignored.
        if (line == EndLine) {
            ended = true;
            break;
        }
        if (trimBlanks(line).empty()) continue;
        if (auto name = sectionHeader(line)) {
            // A repeated section name gets an entry of its own; lookups find the first one.
            options.m_sections.push_back({*name, {}, {}});
            if (!isBlockSection(*name)) continue;
            // Kept for the message, since i has run past the last line when the block turns out
            // not to be closed.
            const std::size_t start = i;
            bool closed = false;
            // Body lines are stored as they are, blank lines and lines like "[x]" or the end line
            // included; only BlockEnd closes the block. i is left on that closing line, and the
            // outer loop steps past it.
            for (++i; i < lines.size(); ++i) {
                if (lines[i] == BlockEnd) {
                    closed = true;
                    break;
                }
                options.m_sections.back().block.push_back(lines[i]);
            }
            if (!closed) {
                error = "OVSETUP.INF: the block of section [" + utf8(*name) + "] (line " + std::to_string(start + 1) +
                        ") is not closed by a line \"....\"; the file is incomplete.";
                return std::nullopt;
            }
            continue;
        }
        if (options.m_sections.empty()) {
            error = "OVSETUP.INF, line " + std::to_string(i + 1) + ": text before the first section: \"" + utf8(line) +
                    "\".";
            return std::nullopt;
        }
        const std::size_t eq = line.find('=');
        // A line without "=" continues a multi-line text (a component description); it names nothing.
        if (eq == std::string::npos) continue;
        std::string_view value = std::string_view(line).substr(eq + 1);
        // One space after "=" belongs to the notation, further ones to the value: "Key =  x" gives
        // the key "Key" and the value " x". Trailing blanks are kept, and a second "=" stays in
        // the value.
        if (!value.empty() && value.front() == ' ') value.remove_prefix(1);
        options.m_sections.back().keys.emplace_back(std::string(trimBlanks(std::string_view(line).substr(0, eq))),
                                                    std::string(value));
    }
    if (!ended) {
        error = "OVSETUP.INF ends without its end line \"-(EOF)-\"; the file is incomplete.";
        return std::nullopt;
    }
    return options;
}

// The pointer leads into this object's own sections, so it must not be used after the object is
// gone.
const InfSection* SetupOptions::section(std::string_view name) const
{
    for (const InfSection& s : m_sections)
        if (orvane::ansi::equalNoCase(s.name, name)) return &s;
    return nullptr;
}

// The first matching key of the first matching section decides. A key that is present but empty
// gives an empty string, which differs from nothing.
std::optional<std::string> SetupOptions::value(std::string_view sectionName, std::string_view key) const
{
    const InfSection* s = section(sectionName);
    if (!s) return std::nullopt;
    for (const auto& [k, v] : s->keys)
        if (orvane::ansi::equalNoCase(k, key)) return v;
    return std::nullopt;
}

// The fallback stands in for an absent key or section only; a key with an empty value returns that
// empty value.
std::string SetupOptions::valueOr(std::string_view sectionName, std::string_view key, std::string_view fallback) const
{
    auto v = value(sectionName, key);
    return v ? *v : std::string(fallback);
}

// --- FILELIST.INF ---

bool FileListRow::isFolder() const { return orvane::ansi::equalNoCase(name, "<Dir>"); }

namespace {

// One "F<k>=" line, by the rules the builder checks its rows with.
bool parseRow(std::string_view body, FileListRow& row, std::string& why)
{
    // Parsed into separate fields first, so a refused line leaves the row as it was. The row's
    // number and line come from the caller, as the body does not hold them.
    rowrules::RowFields fields;
    if (!rowrules::parseRow(body, fields, why)) return false;
    row.name = std::move(fields.name);
    row.destination = std::move(fields.destination);
    row.size = fields.size;
    row.shortFolder = std::move(fields.shortFolder);
    row.shortcut = std::move(fields.shortcut);
    row.flags = std::move(fields.flags);
    row.component = fields.component;
    row.shortcutDescription = std::move(fields.shortcutDescription);
    row.shortcutParameters = std::move(fields.shortcutParameters);
    row.shortcutFolder = std::move(fields.shortcutFolder);
    row.shortcutIcon = std::move(fields.shortcutIcon);
    return true;
}

} // namespace

std::optional<FileList> FileList::read(const fs::path& file, std::string& error)
{
    auto text = readWhole(file, error);
    if (!text) return std::nullopt;
    return parse(*text, error);
}

std::optional<FileList> FileList::parse(std::string_view text, std::string& error)
{
    FileList list;
    const std::vector<std::string> lines = splitLines(text);
    std::string current; // the section the line is in
    // These are judged after the loop, because the sections may come in any order.
    bool sawList = false, sawApp = false, sawType = false, ended = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::string where = "FILELIST.INF, line " + std::to_string(i + 1) + ": ";
        if (line == EndLine) {
            ended = true;
            break;
        }
        if (trimBlanks(line).empty()) continue;
        if (auto name = sectionHeader(line)) {
            current = *name;
            if (orvane::ansi::equalNoCase(current, section::FileList)) sawList = true;
            continue;
        }
        // Key names match in any case, but the values must match exactly once trimmed. When a key
        // is repeated, its last line decides.
        if (orvane::ansi::equalNoCase(current, section::ID)) {
            const std::size_t eq = line.find('=');
            if (eq == std::string::npos) continue;
            std::string_view key = trimBlanks(std::string_view(line).substr(0, eq));
            std::string_view value = trimBlanks(std::string_view(line).substr(eq + 1));
            if (orvane::ansi::equalNoCase(key, ID::App)) sawApp = value == AppName;
            if (orvane::ansi::equalNoCase(key, ID::FileType)) sawType = value == FileListFileType;
            continue;
        }
        // Lines of other sections, and those before the first header, are passed over without an
        // error.
        if (!orvane::ansi::equalNoCase(current, section::FileList)) continue;
        if (line == BlockEnd) continue;
        const std::size_t eq = line.find('=');
        int k = 0;
        // The order of the tests matters: the length guards line[0], and "=" must be found before
        // eq measures the number. For "F12=..." eq is 3, so the two characters "12" are parsed.
        if (line.size() < 3 || (line[0] != 'F' && line[0] != 'f') || eq == std::string::npos ||
            !parseNumber(std::string_view(line).substr(1, eq - 1), k)) {
            error = where + "expected a file line \"F<number>=...\", found \"" + utf8(line) + "\".";
            return std::nullopt;
        }
        // Rows must count up from 1 without gaps or repeats: after two rows only F3 is accepted. A
        // lost or doubled line is therefore noticed, and row number k sits at index k - 1.
        const int expected = static_cast<int>(list.m_rows.size()) + 1;
        if (k != expected) {
            error = where + "the file line is numbered F" + std::to_string(k) + " where F" + std::to_string(expected) +
                    " was expected.";
            return std::nullopt;
        }
        FileListRow row;
        row.number = k;
        row.line = static_cast<int>(i + 1);
        std::string why;
        if (!parseRow(std::string_view(line).substr(eq + 1), row, why)) {
            error = where + "bad file line F" + std::to_string(k) + ": " + why + ".";
            return std::nullopt;
        }
        list.m_rows.push_back(std::move(row));
    }
    // Checked before the other two, so a file of another kind is reported as such and not as
    // incomplete.
    if (!sawApp || !sawType) {
        error = "FILELIST.INF is not a setup file list: its [ID] section lacks \"App = Orvane\" or "
                "\"FileType = FileList\".";
        return std::nullopt;
    }
    if (!sawList) {
        error = "FILELIST.INF has no [FileList] section.";
        return std::nullopt;
    }
    if (!ended) {
        error = "FILELIST.INF ends without its end line \"-(EOF)-\"; the file is incomplete.";
        return std::nullopt;
    }
    return list;
}

// Strips spaces and tabs only, from both ends. The result is a view into the caller's text, so
// that text must outlive it; a line of blanks gives an empty view.
std::string_view trimBlanks(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

} // namespace ovsetup
