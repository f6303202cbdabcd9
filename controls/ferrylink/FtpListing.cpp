/*
 * Turns the text an FTP server sends into entries, folder names and wildcard matches, keeping no
 * state between calls. parseListing cuts a LIST reply into lines, and parseListLine splits each
 * line into tokens and passes it to the DOS parser if it starts with a digit, otherwise to the
 * Unix one. Both parsers share the small number and clock helpers and answer a line they can't
 * read with an empty optional, which parseListing skips. Pattern matching and PWD parsing stand
 * apart from that path.
 */
#include "FtpListing.h"

#include <array>
#include <charconv>

namespace ferrylink {

namespace {

// Offsets into the line rather than copies, so that the parsers can take a name from the original
// text with its inner blanks intact.
struct Token {
    std::size_t begin;
    std::size_t end;
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::vector<Token> tokenize(std::string_view line)
{
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        if (i >= line.size()) break;
        std::size_t start = i;
        while (i < line.size() && !isBlank(line[i]))
            ++i;
        tokens.push_back({start, i});
    }
    return tokens;
}

bool allDigits(std::string_view s)
{
    if (s.empty()) return false;
    for (char c : s)
        if (!isDigit(c)) return false;
    return true;
}

// The digits are checked first because from_chars alone would accept a leading minus for a signed
// type. Empty text and values too large for T give nothing.
template <class T> std::optional<T> number(std::string_view s)
{
    T value{};
    if (!allDigits(s)) return std::nullopt;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return value;
}

int monthNumber(std::string_view s)
{
    static constexpr std::array<const char*, 12> names = {"jan", "feb", "mar", "apr", "may", "jun",
                                                          "jul", "aug", "sep", "oct", "nov", "dec"};
    if (s.size() != 3) return 0;
    for (std::size_t m = 0; m < names.size(); ++m) {
        bool same = true;
        for (std::size_t i = 0; i < 3; ++i) {
            char c = s[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != names[m][i]) same = false;
        }
        if (same) return static_cast<int>(m) + 1;
    }
    return 0;
}

// "14:05" -> hour and minute.
bool clockTime(std::string_view s, int& hour, int& minute)
{
    // hour and minute are written only on success. "14:05:30" fails, because "05:30" after the
    // first colon is not all digits.
    std::size_t colon = s.find(':');
    if (colon == std::string_view::npos) return false;
    auto h = number<int>(s.substr(0, colon));
    auto m = number<int>(s.substr(colon + 1));
    if (!h || !m || *h > 23 || *m > 59) return false;
    hour = *h;
    minute = *m;
    return true;
}

// -rw-r--r--   1 owner group   1234 Mar  4 14:05 name
std::optional<ListEntry> parseUnixLine(std::string_view line, const std::vector<Token>& t, const std::tm& nowUtc)
{
    auto tok = [&](std::size_t i) { return line.substr(t[i].begin, t[i].end - t[i].begin); };
    std::string_view perms = tok(0);
    if (perms.size() < 10 || std::string_view("-dlcbpsD").find(perms[0]) == std::string_view::npos) return std::nullopt;

    // Searches for the month instead of counting columns, so a listing without a group column
    // still parses. A month counts only with a size before it and a day after it: in the sample
    // above they are tokens 4, 5 and 6. An owner called "mar" is passed over, since "group" is no
    // day. The loop bound leaves at least one token for the name.
    for (std::size_t i = 2; i + 3 < t.size(); ++i) {
        int month = monthNumber(tok(i));
        auto day = number<int>(tok(i + 1));
        auto size = number<std::uint64_t>(tok(i - 1));
        if (month == 0 || !day || *day < 1 || *day > 31 || !size) continue;
        ListEntry e;
        e.month = month;
        e.day = *day;
        std::string_view when = tok(i + 2);
        if (clockTime(when, e.hour, e.minute)) {
            // Recent files carry a time and no year: the year that keeps the date from
            // lying ahead of today.
            int nowMonth = nowUtc.tm_mon + 1;
            e.year = nowUtc.tm_year + 1900;
            // If today is 10 March 2024, "Mar 11" stays in 2024 while "Mar 12" and "Apr 1" become
            // 2023. The day of slack covers servers whose local date is ahead of UTC.
            if (month > nowMonth || (month == nowMonth && *day > nowUtc.tm_mday + 1)) --e.year;
        } else if (when.size() == 4 && allDigits(when)) {
            e.year = *number<int>(when);
        } else {
            continue;
        }
        e.size = *size;
        // ls separates the name by one blank; further blanks belong to the name.
        std::size_t nameStart = t[i + 2].end + 1;
        if (nameStart >= line.size()) return std::nullopt;
        std::string_view name = line.substr(nameStart);
        if (perms[0] == 'l') {
            std::size_t arrow = name.find(" -> ");
            // "cur -> releases/7" gives "cur". The entry counts as a non-directory even if the
            // target is a folder.
            if (arrow != std::string_view::npos) name = name.substr(0, arrow);
        }
        if (name.empty()) return std::nullopt;
        e.name = std::string(name);
        e.isDirectory = perms[0] == 'd' || perms[0] == 'D';
        return e;
    }
    return std::nullopt;
}

// 03-04-21  02:05PM       <DIR>          folder
// 03-04-21  02:05PM                 1234 file.txt
std::optional<ListEntry> parseDosLine(std::string_view line, const std::vector<Token>& t)
{
    if (t.size() < 4) return std::nullopt;
    auto tok = [&](std::size_t i) { return line.substr(t[i].begin, t[i].end - t[i].begin); };
    std::string_view date = tok(0);
    if (date.size() != 8 && date.size() != 10) return std::nullopt;
    if (date[2] != '-' || date[5] != '-') return std::nullopt;
    auto month = number<int>(date.substr(0, 2));
    auto day = number<int>(date.substr(3, 2));
    auto year = number<int>(date.substr(6));
    if (!month || !day || !year || *month < 1 || *month > 12 || *day < 1 || *day > 31) return std::nullopt;

    ListEntry e;
    e.month = *month;
    e.day = *day;
    // Two-digit years turn at 70: 21 gives 2021 and 99 gives 1999.
    e.year = date.size() == 8 ? (*year >= 70 ? 1900 + *year : 2000 + *year) : *year;

    std::string_view time = tok(1);
    bool pm = false, am = false;
    if (time.size() > 2) {
        std::string_view suffix = time.substr(time.size() - 2);
        pm = suffix == "PM" || suffix == "pm";
        am = suffix == "AM" || suffix == "am";
        if (pm || am) time.remove_suffix(2);
    }
    if (!clockTime(time, e.hour, e.minute)) return std::nullopt;
    if ((am || pm) && (e.hour < 1 || e.hour > 12)) return std::nullopt;
    // Midnight and noon are the special cases: 12:05AM becomes 0:05 and 12:05PM stays 12:05, while
    // 02:05PM becomes 14:05.
    if (am && e.hour == 12) e.hour = 0;
    if (pm && e.hour != 12) e.hour += 12;

    std::string_view kind = tok(2);
    if (kind == "<DIR>") {
        e.isDirectory = true;
    } else if (auto size = number<std::uint64_t>(kind)) {
        e.size = *size;
    } else {
        return std::nullopt;
    }
    // Runs to the end of the line, so blanks inside the name survive. Blanks before it are column
    // padding here and are dropped, unlike in the Unix form.
    e.name = std::string(line.substr(t[3].begin));
    return e;
}

} // namespace

std::optional<ListEntry> parseListLine(std::string_view line, const std::tm& nowUtc)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    std::vector<Token> t = tokenize(line);
    if (t.size() < 4) return std::nullopt;
    // A Unix line opens with a file type character, never a digit, so the first character settles
    // the format.
    if (isDigit(line[t[0].begin])) return parseDosLine(line, t);
    return parseUnixLine(line, t, nowUtc);
}

std::vector<ListEntry> parseListing(std::string_view text, const std::tm& nowUtc)
{
    std::vector<ListEntry> entries;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        if (auto e = parseListLine(text.substr(pos, end - pos), nowUtc)) entries.push_back(std::move(*e));
        // Steps over the line feed. After a last line without one, this lands past the end and
        // stops the loop.
        pos = end + 1;
    }
    return entries;
}

bool matchesPattern(std::string_view name, std::string_view pattern)
{
    if (pattern.empty() || pattern == "*" || pattern == "*.*") return true;
    // Greedy match with one back-tracking point per "*".
    std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            // On a mismatch the latest "*" swallows one more character and the rest is tried
            // again. With "*.txt" and "a.b.txt", the ".t" fails against ".b", so the star grows
            // until it covers "a.b". Earlier stars need no second try, because their earliest fit
            // leaves the most text for what follows.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left over match an empty run, so "a*" accepts "a".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

std::optional<std::string> parsePwdReply(std::string_view reply)
{
    if (reply.substr(0, 3) != "257") return std::nullopt;
    std::size_t open = reply.find('"');
    if (open == std::string_view::npos) return std::nullopt;
    std::string folder;
    for (std::size_t i = open + 1; i < reply.size(); ++i) {
        if (reply[i] == '"') {
            // A doubled quote stands for one quote inside the name; a single one ends it. A reply
            // of two quotes with nothing between gives an empty string, which callers must handle.
            if (i + 1 < reply.size() && reply[i + 1] == '"') {
                folder += '"';
                ++i;
                continue;
            }
            return folder;
        }
        if (reply[i] == '\r' || reply[i] == '\n') break;
        folder += reply[i];
    }
    return std::nullopt;
}

} // namespace ferrylink
