#pragma once
// Edits of a row's FileInstallFlags text: the copy letters before the first ":", the .NET
// suffix from it on, and the marks "5"/"6" (operating system) and "+" (run as administrator)
// that may stand in either part.

#include <QString>

#include <array>

namespace ov::FileInstallFlags {

// The copy letters in the order the copy-options dialog writes them.
inline constexpr std::array<char16_t, 12> CopyLetters = {u'D', u'V', u'N', u'X', u'R', u'A',
                                                         u'S', u'W', u'P', u'B', u'E', u'*'};
enum Box { D, V, N, X, R, A, S, W, P, B, E, Star };
using Ticks = std::array<bool, 12>;

QString LettersPart(const QString& flags);
QString Suffix(const QString& flags);

// The boxes one row shows ticked: each letter found (case-sensitive) in its letters part; of D,
// V and N only the last found in that order.
Ticks TicksOf(const QString& flags);
// Ticking D, V or N unticks the other two.
void Tick(Ticks& ticks, Box box, bool on);
// The new copy letters: D V N X R A S W P B as ticked, E only with V, then *. A single row named
// dao2535.tlb never gets V: it gets D instead.
QString CopyLettersOf(Ticks ticks, bool singleDao2535);
// A row's text with new copy letters: the letters, its own suffix, then the marks of its own
// letters part (operating-system letter, then "+" unless the text already holds one).
QString WithCopyLetters(const QString& flags, const QString& letters);

// 0 all Windows versions, 1 Windows XP ("5"), 2 Windows Vista ("6").
int OSIndexOf(const QString& flags);
QString WithOSIndex(const QString& flags, int osIndex);

bool HasRunAsAdminMark(const QString& flags);
QString WithRunAsAdminMark(const QString& flags);
QString WithoutRunAsAdminMark(const QString& flags);

} // namespace ov::FileInstallFlags
