#pragma once
// What an INI entry may hold, shared by the editor's build checks (which tell the author before
// anything is built) and the setup engine (which refuses a package that holds such an entry
// anyway). An INI file is read line by line: a section name ends at its "]", a key at its "=",
// and a carriage return or line feed ends the line, so an entry holding one is written but never
// found again. Header-only, as FileRowRules.h. Text is ANSI, as in the file.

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

} // namespace ovsetup::inirules
