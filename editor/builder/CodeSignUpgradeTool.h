#pragma once
// After a project has been opened: the offer to replace the project's signing tool by a newer
// one found on this computer. The tools are judged by their paths alone.

#include <QString>

namespace ov::CodeSignUpgradeTool {

// 1 (newest) to 5 by the SDK folder the path names; 0 for any other path.
int SignToolRank(const QString& sPath);
// FindSignTool finds a tool of a newer generation than sProjectTool.
bool IsNewerSignToolAvailable(const QString& sProjectTool);
// The Yes/No question (title "Information"); true for Yes.
bool AskToUseNewerSignTool();
// The whole offer: a Yes takes the found tool into the project and marks it changed.
void OfferSignToolUpgrade();
// Makes the offer follow every project the editor opens, never in a batch build.
void InstallOfferAfterProjectLoad();

} // namespace ov::CodeSignUpgradeTool
