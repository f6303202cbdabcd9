/*
 * Turns what the editor's open and folder dialogs returned into rows of the file list.
 * ParseChosenFiles splits the dialog's text; AddChosenFiles and AddAllFilesInFolder then hand the
 * files one by one to AddFileToFileListView, whose outcome decides whether the run goes on. A
 * batch shares one BulkAdd, which is finished before its report is shown, and both adds end in
 * FinishAdd. AddEmptyFolder builds its row itself, since there is no file to read.
 */
#include "editor/contents/AddCommands.h"

#include "editor/contents/FileListRows.h"
#include "editor/contents/Say.h"
#include "editor/project/General.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ModelChanges.h"
#include "editor/project/StatusBar.h"
#include "editor/project/Text.h"

#include <filesystem>
#include <system_error>

namespace ov::AddCommands {

namespace A = ::ov::AddDataToFileListView;
namespace R = ::ov::FileListRows;

QString& sLastAddFilesDir()
{
    static QString folder = QStringLiteral("C:\\");
    return folder;
}

QString& sLastDepFileDir()
{
    static QString folder = QStringLiteral("C:\\");
    return folder;
}

ChosenFiles ParseChosenFiles(const QString& returned)
{
    // Without a NUL the text is one full path: "C:\Data\a.txt" gives the folder "C:\Data" and the
    // name "a.txt". With NULs the first part is the folder and the rest are names.
    ChosenFiles c;
    const QStringList parts = returned.split(QChar(u'\0'));
    if (parts.size() < 2) {
        c.folder = General::GetFolderPart(returned);
        const qsizetype at = returned.lastIndexOf(QLatin1Char('\\'));
        c.names = {returned.mid(at + 1)};
        return c;
    }
    c.several = true;
    // Three characters or fewer is a drive's root and keeps its backslash; "C:\Data\" loses the
    // last one.
    c.folder = parts[0].size() > 3 ? General::RemoveTrailingBackslash(parts[0]) : parts[0];
    // Empty parts, such as the one after a closing NUL, would otherwise be taken for files without
    // a name.
    for (qsizetype i = 1; i < parts.size(); ++i)
        if (!parts[i].isEmpty()) c.names.append(parts[i]);
    return c;
}

bool IsInRootFolder(const QString& returned)
{
    const qsizetype nul = returned.indexOf(QChar(u'\0'));
    // The NUL's index is the folder's length: "C:\" gives 3 + 1 = 4 and counts as a root, "C:\A"
    // gives 5 and does not.
    if (nul >= 0) return nul + 1 <= 4;
    return General::GetFolderPart(returned).size() <= 2;
}

QString RootFolderMessage()
{
    return QStringLiteral("Files can not be added from the root folder, only from sub folders. If you want to add a "
                          "file that is located in the root folder, move it to a sub folder first and add it to the "
                          "file list from there.");
}

DestinationPreset PresetFor(const QString& fileTitle, const QString& returned, const QString& componentVariable)
{
    // Later tests win over earlier ones: the component's folder is the start, a font title
    // replaces it, and a library title or a source in the system directory clears the folder and
    // switches the option.
    DestinationPreset p;
    p.folder = componentVariable;
    if (fileTitle.contains(QLatin1String(".TTF")) || fileTitle.contains(QLatin1String(".ttf")))
        p.folder = QStringLiteral("%FONTDIR");
    p.option = DestinationFolders::Option::UserDirectory;
    if (fileTitle.contains(QLatin1String(".dll")) || fileTitle.contains(QLatin1String(".ocx"))) {
        p.folder.clear();
        p.option = DestinationFolders::Option::SystemDirectory;
    }
    // With several files the returned text begins with their folder, so the same prefix test
    // serves both forms. Both sides are in upper case because Windows paths ignore case.
    const QString upper = returned.toUpper();
    bool system = upper.startsWith(KORB2000::GetSystemDir().toUpper());
    if (!system && KORB2000::Is64BitWindows() != 0)
        system = upper.startsWith(QLatin1String("C:\\WINDOWS\\SYSWOW64")) ||
                 upper.startsWith(QLatin1String("C:\\WINDOWS\\SYSTEM32"));
    if (system) {
        p.folder.clear();
        p.option = DestinationFolders::Option::SystemDirectory;
    }
    return p;
}

void FinishAdd()
{
    announceChange(ModelPart::FileList, MarksProject::Yes);
    MainForm::UpdateStatusBar();
}

void AddChosenFiles(const QString& returned, const QString& destination, const QString& componentNr, bool listHadRows)
{
    const ModelChanges::Hold once; // the batch's rows and the marking: one announcement
    const ChosenFiles chosen = ParseChosenFiles(returned);
    if (!chosen.several) {
        const QString& name = chosen.names.value(0);
        const QString source = chosen.folder + QLatin1Char('\\') + name;
        // Duplicates are refused with a message, version facts are read, and errors are not shown
        // by the callee, so a failure is reported here once.
        const A::AddResult r =
            A::AddFileToFileListView(name, source, destination, false, true, true, componentNr, true, false);
        if (r.outcome == A::Outcome::Failed)
            contents::say(A::FailureMessage(name, source, r.error), QStringLiteral("Error"), contents::MbIconCritical);
    } else {
        A::BulkAdd bulk;
        // A root folder arrives as "C:\"; dropping its backslash keeps the join below from
        // doubling it.
        const QString folder = chosen.folder.endsWith(QLatin1Char('\\')) ? chosen.folder.chopped(1) : chosen.folder;
        for (const QString& name : chosen.names) {
            // A colon in second place marks a text that starts with a drive, which can not be
            // joined to the folder.
            if (name.size() >= 2 && name.at(1) == QLatin1Char(':')) continue;
            const QString source = folder + QLatin1Char('\\') + name;
            const A::AddResult r = A::AddFileToFileListView(name, source, destination, false, listHadRows, false,
                                                            componentNr, true, false, &bulk);
            // A failure ends the batch, but the rows added before it stay and are still sorted and
            // reported below.
            if (r.outcome == A::Outcome::Failed) {
                contents::say(A::FailureMessage(name, source, r.error), QStringLiteral("Error"),
                              contents::MbIconCritical);
                break;
            }
            if (r.outcome == A::Outcome::ListFull) break;
        }
        // Sorting comes before the report, so the list is in order while a message box is open.
        // Finish leaves the refused names and the full flag for ReportBulk.
        bulk.Finish();
        A::ReportBulk(bulk);
    }
    sLastAddFilesDir() = chosen.folder;
    FinishAdd();
}

void AddAllFilesInFolder(const QString& folder, const QString& destination, const QString& componentNr)
{
    const ModelChanges::Hold once;
    namespace fs = std::filesystem;
    QStringList names;
    std::error_code ec;
    // An error while opening or stepping ends the loop, and the names gathered so far are still
    // added.
    for (fs::directory_iterator it(text::nativeOf(folder), ec), end; !ec && it != end; it.increment(ec)) {
        const QString name = QString::fromStdString(it->path().filename().string());
        std::error_code sec;
        // The test has its own error code, so one unreadable entry is skipped without ending the
        // walk.
        if (name.startsWith(QLatin1Char('.')) || !it->is_regular_file(sec)) continue;
        names.append(name);
    }
    R::sortNames(names);
    const QString base = text::ansiLower(folder);
    const QString prefix = base.endsWith(QLatin1Char('\\')) ? base : base + QLatin1Char('\\');
    A::BulkAdd bulk;
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Duplicates are skipped without a box, and no version facts are read, so a DLL's flags
        // follow from its type and name alone.
        const A::AddResult r = A::AddFileToFileListView(names[i], prefix + names[i], destination, false, true, false,
                                                        componentNr, false, false, &bulk);
        if (r.outcome == A::Outcome::ListFull) break;
        if (r.outcome == A::Outcome::Failed) {
            contents::say(A::FailureMessage(names[i], prefix + names[i], r.error), QStringLiteral("Error"),
                          contents::MbIconCritical);
            break;
        }
        // The count also lets the window's pending messages through.
        if (i % 10 == 1)
            CreateStatusBar::SetStatusBarText(QString::number(i) + QStringLiteral(" (") +
                                              QString::number(names.size()) + QLatin1Char(')'));
    }
    bulk.Finish();
    A::ReportBulk(bulk);
    FinishAdd();
}

bool AddEmptyFolder(const QString& typed)
{
    bool added = false;
    if (typed.contains(QLatin1Char(';'))) {
        contents::say(DestinationFolders::InvalidDestinationMessage(), DestinationFolders::InvalidCharactersTitle(),
                      contents::MbIconCritical);
        MainForm::UpdateStatusBar();
        return false;
    }
    if (!typed.isEmpty()) {
        FileListView& list = mainForm().ListViewFiles;
        // A full list is told to the user and returns false, as an empty text does silently.
        if (list.rows.size() >= R::MaxRows) {
            A::ShowListFull();
        } else {
            FileListRow row;
            row.text = R::dirText();
            row.at(FileColumn::Destination) = typed;
            row.smallIcon = FilelistHandleSmallIcons::GetFolderIconIndex();
            R::insertRow(list, std::move(row));
            R::ensureCurrentRow(list);
            announceChange(ModelPart::FileList, MarksProject::Yes);
            added = true;
        }
    }
    MainForm::UpdateStatusBar();
    return added;
}

} // namespace ov::AddCommands
