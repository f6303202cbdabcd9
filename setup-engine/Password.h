#pragma once
// The setup password as OVSETUP.INF carries it ([DialogBoxData] CorrectPassword): "ECx", two
// key digits s (00 to 59), one substituted character per password character, "!" and a tail
// that means nothing. A body character found at position q of the doubled scrambled alphabet,
// searching from position s + 1 (positions from 1), stands for the plain character at q - s.
// The editor's scrambler uses the same two alphabets.

#include <optional>
#include <string>
#include <string_view>

namespace ovsetup {

// The plain password (ANSI), or nothing when the text is not in the scrambled form.
std::optional<std::string> decodeSetupPassword(std::string_view scrambled);

// The alphabets as ANSI text (79 characters; the scrambled one not doubled).
const std::string& plainAlphabet();
const std::string& scrambledAlphabet();

} // namespace ovsetup
