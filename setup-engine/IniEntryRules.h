#pragma once
// What an INI entry may hold, shared by the editor's build checks (which tell the author before
// anything is built) and the setup engine (which refuses a package that holds such an entry
// anyway). An INI file is read line by line: a section name ends at its "]", a key at its "=",
// and a carriage return or line feed ends the line, so an entry holding one is written but never
// found again. Header-only, as FileRowRules.h. Text is ANSI, as in the file.

#include <cstddef>
#include <string>
#include <string_view>

namespace ovsetup::inirules {

enum class Part { SectionName, Key, Value };

inline const char* partName(Part part)
{
    switch (part) {
    case Part::SectionName:
        return "section name";
    case Part::Key:
        return "key";
    case Part::Value:
        return "value";
    }
    return "";
}

// The first character of `text` that an INI file can not keep in `part`, told for a message
// ("\"]\"", "a carriage return"); nullptr when there is none.
inline const char* refusedCharacter(Part part, std::string_view text)
{
    for (char c : text) {
        switch (c) {
        case '\r':
            return "a carriage return";
        case '\n':
            return "a line feed";
        case '[':
            if (part != Part::Value) return "\"[\"";
            break;
        case ']':
            if (part != Part::Value) return "\"]\"";
            break;
        case '=':
            if (part == Part::Key) return "\"=\"";
            break;
        default:
            break;
        }
    }
    return nullptr;
}

// "the key holds "=", which an INI file can not keep"; "" when `text` may be kept.
inline std::string refusal(Part part, std::string_view text)
{
    const char* refused = refusedCharacter(part, text);
    if (!refused) return std::string();
    return std::string("the ") + partName(part) + " holds " + refused + ", which an INI file can not keep";
}

// Why one line of an INI block can not be kept ("the key holds ..."), "" when it can. A line is
// read as the setup engine reads it, blanks and tabs around it ignored: "-- NAME --" names a file
// and ";" starts a comment, neither with an entry; "[NAME]" is a section; any other line with
// "=" is a key and its value.
inline std::string lineRefusal(std::string_view line)
{
    const auto trimmed = [](std::string_view s) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
            s.remove_prefix(1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
            s.remove_suffix(1);
        return s;
    };
    const std::string_view t = trimmed(line);
    if (t.size() > 6 && t.substr(0, 3) == "-- " && t.substr(t.size() - 3) == " --") return std::string();
    if (t.size() >= 2 && t.front() == '[' && t.back() == ']')
        return refusal(Part::SectionName, trimmed(t.substr(1, t.size() - 2)));
    const std::size_t eq = t.find('=');
    if (t.empty() || t.front() == ';' || eq == std::string_view::npos) return std::string();
    std::string why = refusal(Part::Key, trimmed(t.substr(0, eq)));
    return why.empty() ? refusal(Part::Value, trimmed(t.substr(eq + 1))) : why;
}

} // namespace ovsetup::inirules
