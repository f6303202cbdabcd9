#pragma once
// The text of an INI file changed one entry at a time, by the rules the platform reads it with
// (sections and keys compared without regard to case, the first match counts), keeping every
// other line and the file's line ends as they were. What an entry replaced is handed back, so
// the change can be taken back exactly.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ovsetup {

class IniText {
public:
    explicit IniText(std::string_view text);

    // What was there before an entry was set.
    struct Before {
        std::optional<std::string> line; // the entry's old line; none when the key was new
        bool sectionMade = false;        // the section was added for it
    };
    Before set(std::string_view section, std::string_view key, std::string_view value);
    // Puts the old line back, or removes the entry (and the section made for it, once empty).
    void restore(std::string_view section, std::string_view key, const Before& before);
    // Whether any section holds an entry.
    bool hasEntries() const;
    std::string text() const;

private:
    struct Range {
        std::size_t header, end; // the section line, and one past its last line
    };
    std::optional<Range> findSection(std::string_view name) const;
    std::optional<std::size_t> findKey(const Range& range, std::string_view key) const;

    std::vector<std::string> m_lines;
    std::string m_lineEnd = "\r\n";
    bool m_endsWithLineEnd = true;
};

} // namespace ovsetup
