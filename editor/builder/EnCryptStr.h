#pragma once
// The setup password scrambler. OVSETUP.INF carries the setup password as
// "ECx" + two key digits (the seconds of the time of writing) + one substituted character per
// password character + "!" + a decoy tail of 30 to 32 characters. The setup engine reads it
// back with the same two alphabets: the body ends at the first "!", and a body character at
// position q of the doubled scrambled alphabet (counted from 1, searching from s + 1 for key s)
// stands for the plain character at position q - s.

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>

namespace ov::EnCryptStr {

// The characters a password may hold, in their fixed order (79: the Latin letters with
// Å, Ä and Ö in upper and lower case, the digits and eleven signs; no blank, no "!").
extern const QString PlainAlphabet;
// A fixed permutation of the same 79 characters. The setup engine must use both as they are.
extern const QString ScrambledAlphabet;

// Where the time of writing and the tail's random characters come from.
struct Sources {
    std::function<std::chrono::system_clock::time_point()> now;
    std::function<void(std::uint32_t)> seed;
    std::function<int()> random; // 0 .. 32767
};
// The platform clock and the C run-time random generator.
Sources defaultSources();

// True when every character of the text is in the plain alphabet (also for ""), that is when
// EncryptString gives a non-empty result for a non-empty text.
bool canEncrypt(const QString& sText);

// The scrambled form; "" for an empty text and for a text that canEncrypt refuses.
QString EncryptString(const QString& sText);
QString EncryptString(const QString& sText, const Sources& sources);

} // namespace ov::EnCryptStr
