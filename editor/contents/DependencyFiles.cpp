/*
 * Reads the "Uses<n>" lists of DEP files and turns each entry into a row of the file list.
 * AddFilesOfMainFile drives it: AddFilesToFileListViaDepFile first reads the main file's section
 * and then runs again on the DEP file next to each used file. Every entry passes through
 * AddFileToFileListView_UseFilter, which may refuse it or point it at another source. HandleINI
 * holds one current file and section for all readers, so code that has called another reader or
 * changed the section must select its own again before the next ReadIniString.
 */
#include "editor/contents/DependencyFiles.h"

#include "editor/builder/BuildChecks.h"
#include "editor/contents/Say.h"
#include "editor/project/General.h"
#include "editor/project/HandleINI.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/StatusBar.h"
#include "editor/project/Text.h"

namespace ov::MainForm {

namespace A = ::ov::AddDataToFileListView;

namespace {

// A path without a backslash comes back whole, and one that ends in a backslash gives an empty
// name.
QString afterLastBackslash(const QString& path)
{
    const qsizetype at = path.lastIndexOf(QLatin1Char('\\'));
    return at < 0 ? path : path.mid(at + 1);
}

QString resolved(const QString& value, const QString& base)
{
    QString out;
    General::ResolveRelativePath(value, base, out);
    return out;
}

// Errors 53 and 76 share the sentence in `where`, which names the "Uses<n>" line. 76 concerns the
// folder, so it adds the advice to change the path. Other numbers are shown as they are.
QString depError(const A::AddResult& r, const QString& rowName, int n)
{
    const QString where = QStringLiteral("' (that is specified at 'Uses") + QString::number(n) +
                          QStringLiteral("=' in the DEP file) can not be found on the hard disk! If you know that this "
                                         "file is not needed you can put a semicolon (;) in the beginning of this "
                                         "line, to convert the line to a comment. The line will then be ignored.");
    if (r.error == 53) return QStringLiteral("The file '") + rowName + where;
    if (r.error == 76)
        return QStringLiteral("The folder path that is specified for the file '") + rowName + where +
               QStringLiteral(" You can also try to change the folder path, if you know where the file is.");
    return QStringLiteral("Error #") + QString::number(r.error) +
           QStringLiteral(" occurred when importing via a DEP file!");
}

} // namespace

// SrcPath is in and out: for a redirected run-time file the caller's variable holds the
// redistribution path afterwards. The comparisons use the whole upper-cased FName, so it must be a
// bare file name; with a folder in front no rule would match.
A::AddResult AddFileToFileListView_UseFilter(const QString& FName, QString& SrcPath, const QString& DestPath,
                                             bool bSelectItem, bool DoNotAddIfExist, bool IfFileExistShowMsgBox,
                                             const QString& CmpNr, bool AnalyzeVerInfo, A::BulkAdd* bulk)
{
    const QString upper = text::ansiUpper(FName);
    if (upper == QLatin1String("SHDOCVW.DLL")) return {A::Outcome::NotAdded, 0};
    if (A::IsNewerWindowsRuntimeFile(upper) && A::IsWindowsXPOrLater()) {
        const QString redist = GetDirectoryToVB6RedistDir();
        // Without a redistribution folder the run-time file is left out; the copy at SrcPath is
        // not used instead.
        if (redist.isEmpty()) return {A::Outcome::NotAdded, 0};
        static const QStringList names = {QStringLiteral("OLEAUT32.dll"), QStringLiteral("OLEPRO32.dll"),
                                          QStringLiteral("COMCAT.dll"), QStringLiteral("ASYCFILT.dll"),
                                          QStringLiteral("STDOLE2.tlb")};
        // The list keeps the spelling used in the new path, so each name is upper-cased only for
        // the comparison.
        for (const QString& name : names)
            if (name.toUpper() == upper) SrcPath = redist + QLatin1Char('\\') + name;
    }
    return A::AddFileToFileListView(FName, SrcPath, DestPath, bSelectItem, DoNotAddIfExist, IfFileExistShowMsgBox,
                                    CmpNr, AnalyzeVerInfo, false, bulk);
}

bool AddFilesToFileListViaDepFile(const QString& sDependencyFile, const QString& FName, const QString& FDir,
                                  const QString& DestDir, A::BulkAdd* bulk)
{
    CreateStatusBar::SetStatusBarText(QStringLiteral("Adding files..."));
    HandleINI::SetIniFile(sDependencyFile);
    HandleINI::SetIniSection(FName);
    // Counts the empty numbers of the whole outer loop and is not reset by a filled one. With
    // Uses1 to Uses3 filled and nothing after them, reading stops at n = 19, the 16th gap.
    int gaps = 0;
    // Adds one entry; false ends the reading (after the error box, or on a full list).
    auto addEntry = [&](const QString& value, const QString& path, int n, bool& ok) {
        const QString rowName = afterLastBackslash(text::ansiLower(value));
        // A local copy, because the filter takes the source by reference and may replace it.
        QString source = text::ansiLower(path);
        const A::AddResult r =
            AddFileToFileListView_UseFilter(rowName, source, DestDir, false, true, false, QString(), true, bulk);
        if (r.outcome == A::Outcome::Failed) {
            contents::say(depError(r, rowName, n), QStringLiteral("Error"), contents::MbIconCritical);
            ok = false;
            return false;
        }
        // A full list ends the reading but leaves `ok` true, so the function returns true and no
        // error box appears. A refused entry (NotAdded) lets the reading go on.
        return r.outcome != A::Outcome::ListFull;
    };
    for (int n = 1; n <= 1000; ++n) {
        const QString value = HandleINI::ReadIniString(QStringLiteral("Uses") + QString::number(n), 200);
        if (value.isEmpty()) {
            if (++gaps >= 16) break;
            continue;
        }
        const QString path = resolved(value, FDir);
        if (!path.contains(QLatin1Char('.'))) continue;
        bool ok = true;
        if (!addEntry(value, path, n, ok)) return ok;
        // One level down: what this entry uses, from its own section of the same file.
        const QString rowName = afterLastBackslash(text::ansiLower(value));
        // From here ReadIniString answers from the used file's section, so the outer section has
        // to be selected again before the next n.
        HandleINI::SetIniSection(rowName);
        for (int k = 1; k <= 1000; ++k) {
            const QString inner = HandleINI::ReadIniString(QStringLiteral("Uses") + QString::number(k), 200);
            // Unlike the outer list, this one ends at its first gap.
            if (inner.isEmpty()) break;
            const QString innerPath = resolved(inner, FDir);
            if (!innerPath.contains(QLatin1Char('.'))) break;
            if (!addEntry(inner, innerPath, n, ok)) return ok;
        }
        HandleINI::SetIniFile(sDependencyFile);
        HandleINI::SetIniSection(FName);
    }
    return true;
}

// The two passes run in this order so that the main file's direct entries come first. An error in
// the first pass ends the whole import.
void AddFilesOfMainFile(const QString& sDepFile, const QString& sMainFile, const QString& DestDir, A::BulkAdd& bulk)
{
    const QString mainName = text::ansiLower(KORB2000::ExtractFilename(sMainFile));
    const QString mainDir = KORB2000::ExtractDirectory(sMainFile);
    if (!AddFilesToFileListViaDepFile(sDepFile, mainName, mainDir, DestDir, &bulk)) return;
    // The reader returns true on a full list as well, so `bulk.listFull` is what stops this loop.
    for (int i = 1; i <= 1000 && !bulk.listFull; ++i) {
        // Selected anew in each round, because the call at the end of the loop leaves HandleINI on
        // another DEP file and section.
        HandleINI::SetIniFile(sDepFile);
        HandleINI::SetIniSection(mainName);
        const QString value = HandleINI::ReadIniString(QStringLiteral("Uses") + QString::number(i), 200);
        if (value.isEmpty()) break;
        QString used = resolved(value, mainDir);
        // ChangeFilenameExt edits its argument in place. `used` must keep the original name, since
        // it still supplies the section name and the folder.
        QString ownDep = used;
        KORB2000::ChangeFilenameExt(ownDep, QStringLiteral("DEP"));
        // The result is not looked at: an error in one used file's DEP file has already been
        // shown, and the next used file still gets its turn.
        AddFilesToFileListViaDepFile(ownDep, afterLastBackslash(used), General::GetFolderPart(used), DestDir, &bulk);
    }
}

} // namespace ov::MainForm
