/*
 * Ranks signing tools by the SDK folder in their paths and, once a project is loaded, offers to
 * swap the project's tool for a newer one found on disk. Control runs from the load hook into the
 * offer, which stops at an empty tool path, when nothing newer is found or at any answer but Yes.
 * Project data therefore changes only after a Yes.
 */
#include "editor/builder/CodeSignUpgradeTool.h"

#include "editor/builder/CodeSign.h"
#include "editor/builder/ErrorMessageWithLog.h"
#include "editor/project/ProjectData.h"
#include "editor/project/ProjectLoad.h"
#include "editor/project/Text.h"
#include "platform/Messages.h"

namespace ov::CodeSignUpgradeTool {

int SignToolRank(const QString& sPath)
{
    static const char* const generations[] = {
        "\\Windows Kits\\10\\bin\\x86\\signtool.exe", "\\Windows Kits\\8.1\\bin\\x86\\signtool.exe",
        "\\Microsoft SDKs\\Windows\\v7.1A\\bin\\signtool.exe", "\\Microsoft SDKs\\Windows\\v7.0A\\bin\\signtool.exe",
        "\\Microsoft SDKs\\Windows\\v6.0A\\bin\\signtool.exe"};
    const QString upper = text::ansiUpper(sPath);
    int rank = 0;
    // Where a path names more than one, the oldest counts.
    for (int i = 0; i < 5; ++i)
        if (upper.contains(text::ansiUpper(QString::fromLatin1(generations[i])))) rank = i + 1;
    return rank;
}

bool IsNewerSignToolAvailable(const QString& sProjectTool)
{
    const QString found = CodeSign::FindSignTool();
    if (sProjectTool.isEmpty() || found.isEmpty()) return false;
    const int have = SignToolRank(sProjectTool);
    const int offer = SignToolRank(found);
    // A smaller rank is newer: have 3 (v7.1A) and offer 1 (Windows Kits 10) give true, equal ranks
    // false. Rank 0 must be ruled out on both sides, or an unranked found tool would pass as newer
    // than any ranked one.
    return have != 0 && offer != 0 && offer < have;
}

bool AskToUseNewerSignTool()
{
    const QString text = QStringLiteral(
        "A newer version of the code signer tool 'SignTool.exe' than the one that you use in your project file is "
        "available on your hard disk. Do you want to update your project to use the newer version of 'SignTool.exe'?");
    return orvane::platform::showMessage(text::ansi(text), "Information", orvane::platform::MbYesNo | MbIconQuestion) ==
           orvane::platform::IdYes;
}

void OfferSignToolUpgrade()
{
    ProjectData& p = projectData();
    if (p.sSignerProgram.isEmpty()) return;
    if (!IsNewerSignToolAvailable(p.sSignerProgram)) return;
    if (!AskToUseNewerSignTool()) return;
    p.sSignerProgram = CodeSign::FindSignTool();
    p.bProjectChanged = true;
}

void InstallOfferAfterProjectLoad()
{
    MainForm::setAfterProjectLoaded([] {
        // The batch flag is read at each project load, not when the hook is installed.
        if (!bBatchBuildMode) OfferSignToolUpgrade();
    });
}

} // namespace ov::CodeSignUpgradeTool
