#pragma once
// The hand-off of the project's version information to Verstamp, which stamps it into the
// built self-extracting program: one registry key, filled completely before Verstamp starts.

#include <QString>
#include <QtGlobal>

#include <array>

namespace ov::VerInfoUpdate {

// HKEY_CURRENT_USER (root code 2) "Software\Tarnwick\Verstamp".
inline constexpr qint32 HandoffRoot = 2;
inline constexpr char HandoffKey[] = "Software\\Tarnwick\\Verstamp";

// Creates the key (and "Software\Tarnwick") and writes FilePath, CompanyName, ProductName,
// FileDescription, LegalCopyright, an empty Comments, then FileVersion1..4 and
// ProductVersion1..4 (the same four numbers, each sign-extended to a DWORD). Every error is
// passed over, value by value.
void WriteVersionHandoff(const QString& sFilePath);

// The four version numbers of the project: from sProductVersion, or for "%XPRODUCTVERSION"
// (any case) from the product version of the file sXProductVersionFName; "." counts as ",".
// Three or four parts give the numbers (a fourth missing part is 0); anything else gives
// 1, 0, 0, 0, and a part that is no 16-bit number keeps its start value.
std::array<qint16, 4> ProjectVersionNumbers();

} // namespace ov::VerInfoUpdate
