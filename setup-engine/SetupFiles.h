#pragma once
// Readers of the two text files the editor writes for the setup: OVSETUP.INF (sections of
// "key = value" lines, a few free-text blocks closed by "....", the end line "-(EOF)-") and
// FILELIST.INF (one "F<k>=" line per file). Text is ANSI; CR LF or LF line ends.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ovsetup {

struct InfSection {
    std::string name;
    std::vector<std::pair<std::string, std::string>> keys;
    std::vector<std::string> block; // the lines of a free-text block section
};

class SetupOptions {
public:
    // Reads OVSETUP.INF; on failure returns nothing and sets error to a sentence saying why.
    static std::optional<SetupOptions> read(const std::filesystem::path& file, std::string& error);
    static std::optional<SetupOptions> parse(std::string_view text, std::string& error);

    // First section of that name, first key of that name, both without regard to case.
    const InfSection* section(std::string_view name) const;
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    std::string valueOr(std::string_view section, std::string_view key, std::string_view fallback) const;
    const std::vector<InfSection>& sections() const { return m_sections; }

private:
    std::vector<InfSection> m_sections;
};

struct FileListRow {
    int number = 0;          // k of "F<k>="
    int line = 0;            // line in the file, for messages
    std::string name;        // "<Dir>" for a folder to create
    std::string destination; // as written, as a rule "%DESTDIR..."
    std::int64_t size = 0;   // signed 32-bit in the file; negative for 2 GB and more
    std::string shortFolder; // short source folder, lower case, no drive
    std::string shortcut;    // shortcut placement
    std::string flags;       // copy options
    int component = 0;       // 0 none, 1 to 9
    std::string shortcutDescription, shortcutParameters, shortcutFolder, shortcutIcon;
    bool isFolder() const;
};

class FileList {
public:
    static std::optional<FileList> read(const std::filesystem::path& file, std::string& error);
    static std::optional<FileList> parse(std::string_view text, std::string& error);
    const std::vector<FileListRow>& rows() const { return m_rows; }

private:
    std::vector<FileListRow> m_rows;
};

// The text without the blanks and tabs around it.
std::string_view trimBlanks(std::string_view s);

// Splits text into lines at LF, dropping one CR before each LF.
std::vector<std::string> splitLines(std::string_view text);

} // namespace ovsetup
