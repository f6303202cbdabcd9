/*
 * Splits an INI text into lines, changes single entries among them and joins them again. The
 * constructor fills the line list, set() finds or makes the section and the key's line in it, and
 * text() writes the list back with one kind of line end. restore() takes what set() returned and
 * looks the entry up anew by section and key, not by a stored position, so other entries may have
 * been set in between. Several changes to the same entry must be taken back in reverse order, or
 * an intermediate line stays behind.
 */
#include "setup-engine/ApplyIniText.h"

#include "setup-engine/SetupFiles.h"

#include "platform/Ansi.h"

namespace ovsetup {

namespace {

// The name of a section line, else nothing.
std::optional<std::string_view> sectionName(std::string_view line)
{
    line = trimBlanks(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    // Text after the bracket is ignored, so "[Main] x" names Main. A line without "]" is no
    // section line and leaves the section above it open.
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return trimBlanks(line.substr(1, close - 1));
}

// The key of an entry line, else nothing (comments and other text have none).
std::optional<std::string_view> keyOf(std::string_view line)
{
    const std::string_view t = trimBlanks(line);
    if (t.empty() || t.front() == ';' || t.front() == '#') return std::nullopt;
    // The key ends at the first "=": "a=b=c" has the key a.
    const std::size_t eq = t.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return trimBlanks(t.substr(0, eq));
}

bool isBlank(std::string_view line) { return trimBlanks(line).empty(); }

} // namespace

IniText::IniText(std::string_view text)
{
    if (text.empty()) return;
    // LF is kept only where the text holds LF and no CRLF; a single line without any line end gets
    // CRLF.
    m_lineEnd =
        text.find("\r\n") != std::string_view::npos || text.find('\n') == std::string_view::npos ? "\r\n" : "\n";
    m_endsWithLineEnd = text.back() == '\n';
    std::size_t from = 0;
    // A final line end starts no further line: "a\nb\n" gives the two lines a and b.
    while (from < text.size()) {
        std::size_t nl = text.find('\n', from);
        if (nl == std::string_view::npos) nl = text.size();
        std::string_view line = text.substr(from, nl - from);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        m_lines.emplace_back(line);
        from = nl + 1;
    }
}

std::optional<IniText::Range> IniText::findSection(std::string_view name) const
{
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        auto found = sectionName(m_lines[i]);
        if (!found || !orvane::ansi::equalNoCase(*found, name)) continue;
        // The range runs up to the next section line, so blank lines before that belong to it.
        std::size_t end = i + 1;
        while (end < m_lines.size() && !sectionName(m_lines[end]))
            ++end;
        return Range{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> IniText::findKey(const Range& range, std::string_view key) const
{
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        auto found = keyOf(m_lines[i]);
        if (found && orvane::ansi::equalNoCase(*found, key)) return i;
    }
    return std::nullopt;
}

IniText::Before IniText::set(std::string_view section, std::string_view key, std::string_view value)
{
    Before before;
    const std::string line = std::string(key) + "=" + std::string(value);
    auto range = findSection(section);
    if (!range) {
        if (!m_lines.empty() && !isBlank(m_lines.back())) m_lines.emplace_back();
        m_lines.push_back("[" + std::string(section) + "]");
        m_lines.push_back(line);
        before.sectionMade = true;
        return before;
    }
    if (auto at = findKey(*range, key)) {
        // The whole old line is kept, not just its value, because the new one loses any blanks
        // around the "=".
        before.line = m_lines[*at];
        m_lines[*at] = line;
        return before;
    }
    // A new entry goes above the blank lines that close the section: with [A], x=1, a blank and
    // [B], the range ends at 3, at steps back to 2, and the blank still parts the two sections.
    std::size_t at = range->end;
    while (at > range->header + 1 && isBlank(m_lines[at - 1]))
        --at;
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), line);
    return before;
}

void IniText::restore(std::string_view section, std::string_view key, const Before& before)
{
    auto range = findSection(section);
    if (!range) return;
    auto at = findKey(*range, key);
    if (before.line) {
        // If the entry's line has gone meanwhile, the old one returns right below the header.
        if (at)
            m_lines[*at] = *before.line;
        else
            m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(range->header + 1), *before.line);
        return;
    }
    if (at) {
        m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(*at));
        // The erase moved the later lines up by one; without this the scan below would read the
        // next section's header or run past the list.
        --range->end;
    }
    if (!before.sectionMade) return;
    for (std::size_t i = range->header + 1; i < range->end; ++i)
        if (!isBlank(m_lines[i])) return;
    // The section this run added, now empty, goes with the blank line put before it.
    std::size_t first = range->header;
    // The blank line goes only when the section is the last one, where set() adds it; elsewhere it
    // still parts the neighbours.
    if (first > 0 && isBlank(m_lines[first - 1]) && range->end == m_lines.size()) --first;
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(first),
                  m_lines.begin() + static_cast<std::ptrdiff_t>(range->end));
}

bool IniText::hasEntries() const
{
    // Key lines above the first section do not count, as findKey() never looks there either.
    bool inSection = false;
    for (const std::string& line : m_lines) {
        if (sectionName(line)) {
            inSection = true;
            continue;
        }
        if (inSection && keyOf(line)) return true;
    }
    return false;
}

std::string IniText::text() const
{
    std::string out;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        out += m_lines[i];
        // The last line gets a line end only if the text read had one, or was empty.
        if (i + 1 < m_lines.size() || m_endsWithLineEnd) out += m_lineEnd;
    }
    return out;
}

} // namespace ovsetup
