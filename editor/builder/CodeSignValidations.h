#pragma once
// Whether a signing tool, named by its path alone, can make the digest the author chose, and
// the information boxes that say why not. The tool is never started or read.

#include <QString>

namespace ov::CodeSignValidations {

// The path contains "signcode.exe" in any case.
bool IsSignCodeTool(const QString& sPath);
// False for the signing tools of the Windows SDKs 7.1A, 7.0A and 6.0A (older than 6.3, no second
// signature); true for any other path.
bool SignToolSupportsDualSign(const QString& sPath);

// The texts of the three boxes (title "Information", information icon, OK).
QString Sha2NeedsSignToolText();
QString DualSignNeedsSignToolText();
QString DualSignNeedsNewSignToolText();
// Each shows its box through the message seam.
void ShowSha2NeedsSignToolMessage();
void ShowDualSignNeedsSignToolMessage();
void ShowDualSignNeedsNewSignToolMessage();

} // namespace ov::CodeSignValidations
