/*
 * Walks a folder tree and adds its files, or in folders mode its folders, to the main window's
 * list. Job::run saves the list and its state, and walk then handles the sub folders of each
 * folder before passing the folder itself to collectFiles or collectFolders. A failure travels up
 * as false. A cancel or a full list travels up as true with m_cancelRequested or m_stopped set, so
 * a caller has to test those flags besides the result.
 */
#include "editor/contents/FolderTreeCollector.h"

#include "editor/contents/FileListRows.h"
#include "editor/project/General.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectStateData.h"
#include "editor/project/Text.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace ov::RecursiveCollect {

namespace A = ::ov::AddDataToFileListView;
namespace R = ::ov::FileListRows;

namespace {

QString withBackslash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('\\')) ? folder : folder + QLatin1Char('\\');
}

QString withoutBackslash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('\\')) ? folder.chopped(1) : folder;
}

struct Listing {
    QStringList folders;
    QStringList files;
    std::vector<std::string> all; // every entry but "." and "..", as the file checks want it
};

// The visible folders (not links) and files of a folder, each in ANSI upper-case order; false
// when the folder cannot be read. The entry types come with the listing; only links and
// entries of unknown type cost a look-up of their own.
bool listFolder(const std::string& native, Listing& out)
{
    DIR* dir = ::opendir(native.c_str());
    if (dir == nullptr) return false;
    // Lets fstatat look names up relative to the open folder. The descriptor belongs to `dir` and
    // ends with closedir.
    const int fd = ::dirfd(dir);
    bool ok = true;
    for (;;) {
        // readdir returns null both at the end and on an error; only errno, cleared beforehand,
        // tells them apart.
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (entry == nullptr) {
            ok = errno == 0;
            break;
        }
        // Stored before the filters below, so `all` also holds hidden names, links and special
        // files.
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            out.all.emplace_back(entry->d_name);
        if (entry->d_name[0] == '.') continue; // hidden
        unsigned char type = entry->d_type;
        if (type == DT_UNKNOWN) {
            struct stat st {};
            // An entry that cannot be looked up, such as one deleted meanwhile, is skipped without
            // failing the folder.
            if (::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
            type = S_ISLNK(st.st_mode)   ? DT_LNK
                   : S_ISDIR(st.st_mode) ? DT_DIR
                   : S_ISREG(st.st_mode) ? DT_REG
                                         : DT_UNKNOWN;
        }
        if (type == DT_LNK) {
            // A link to a file counts as the file; a link to a folder is not entered.
            struct stat st {};
            // Flags 0 follow the link; a broken link fails here and is left out.
            if (::fstatat(fd, entry->d_name, &st, 0) == 0 && S_ISREG(st.st_mode))
                out.files.append(QString::fromUtf8(entry->d_name));
        } else if (type == DT_DIR) {
            out.folders.append(QString::fromUtf8(entry->d_name));
        } else if (type == DT_REG) {
            out.files.append(QString::fromUtf8(entry->d_name));
        }
    }
    ::closedir(dir);
    // A read error part way fails the whole folder instead of passing on half a listing.
    if (!ok) return false;
    R::sortNames(out.folders);
    R::sortNames(out.files);
    return true;
}

} // namespace

QString ApplyPathCase(const QString& sText, bool bKeepCase)
{
    return bKeepCase ? sText : General::NormalizeUpperCasePath(sText);
}

// With "%DESTDIR", start folder "C:\Work" and folder "C:\Work\Docs\", ConcatTree drops just the
// drive and gives "%DESTDIR\Work\Docs"; the other option drops the start folder and gives
// "%DESTDIR\Docs". The start folder itself then gives the bare variable.
QString DestinationOf(const Settings& settings, const QString& sFolder)
{
    const QString folder = withoutBackslash(sFolder);
    if (settings.option == TreeOption::ConcatTree) return withoutBackslash(settings.sDirVariableName + folder.mid(2));
    // The start folder is cut off by length and not compared, so sFolder must lie at or below it.
    QString below = folder.mid(withoutBackslash(settings.sStartDir).size());
    while (below.startsWith(QLatin1Char('\\')))
        below.remove(0, 1);
    return below.isEmpty() ? settings.sDirVariableName : settings.sDirVariableName + QLatin1Char('\\') + below;
}

Job::Job(Settings settings) : m_settings(std::move(settings)) {}

void Job::setStatus(const QString& status)
{
    m_status = status;
    if (progress) progress(m_count, m_status);
}

// Does nothing within 50 ms of the last pump unless forced. `pump` may run code that calls
// cancel(), so m_cancelRequested has to be tested after a tick.
void Job::tick(bool force)
{
    if (!force && m_sincePump.elapsed() < 50) return;
    if (progress) progress(m_count, m_status);
    if (pump) pump();
    m_sincePump.restart();
}

bool Job::run()
{
    MainFormState& m = mainForm();
    // The snapshot that a cancel puts back; it has to be taken before BulkAdd and the first status
    // text touch the state.
    const QList<FileListRow> rowsBefore = m.ListViewFiles.rows;
    const int currentBefore = m.ListViewFiles.selectedRow;
    const QString statusBefore = m.statusBarText;
    const bool changedBefore = stateData().bProjectChanged;

    // Taken before the walk adds rows: it tells whether the list held any at the start, not
    // whether it holds any now.
    m_listHadRows = !m.ListViewFiles.rows.isEmpty();
    m_bulk = std::make_unique<A::BulkAdd>(m.ListViewFiles);
    if (m_settings.bOnlyFolders)
        for (const FileListRow& row : m.ListViewFiles.rows)
            m_destinations.insert(R::lowerForm(row.at(FileColumn::Destination)));
    m_sincePump.start();
    setStatus(QStringLiteral("Searching..."));

    const bool ok = walk(m_settings.sStartDir, text::nativeOf(m_settings.sStartDir));
    // Tested before `ok`, so a cancel takes the rows back even if the walk also failed. This path
    // leaves without calling Finish.
    if (m_cancelRequested) {
        m_bulk->appended = false;
        m.ListViewFiles.rows = rowsBefore;
        m.ListViewFiles.selectedRow = currentBefore;
        m.statusBarText = statusBefore;
        stateData().bProjectChanged = changedBefore;
        m_cancelled = true;
        return false;
    }
    // Also runs after a failure, whose rows added so far stay in the list. A full list counts as
    // success and ends with "Ready!".
    m_bulk->Finish();
    setStatus(ok ? QStringLiteral("Ready!") : QStringLiteral("Error occurred!"));
    MainForm::UpdateStatusBar();
    return ok;
}

// A sub folder's native path is its parent's and the name as listed: the name exists as
// given, so the Windows path would map to just that.
bool Job::walk(const QString& folder, const std::string& native)
{
    tick(true);
    if (m_cancelRequested || m_stopped) return true;
    Listing listing;
    // One unreadable folder ends the whole collection, because each level above passes the false
    // on.
    if (!listFolder(native, listing)) return false;
    // Sub folders are taken from last to first and before the folder's own files: with A and B
    // below, the order is B, A, then the folder itself.
    for (qsizetype i = listing.folders.size() - 1; i >= 0; --i) {
        const QString& name = listing.folders[i];
        if (A::CharacterProblem(name, withBackslash(folder) + name) != A::PathProblem::None) {
            // The folder with all it holds.
            m_bulk->refused.append(
                A::RefusedLine(A::PathProblem::InvalidCharacters, name, withBackslash(folder) + name));
            continue;
        }
        // The test for a trailing slash avoids a double one when the parent is the root "/".
        const std::string below = (native.ends_with('/') ? native : native + '/') + name.toStdString();
        if (!walk(withBackslash(folder) + name, below)) return false;
        if (m_cancelRequested || m_stopped) return true;
    }
    if (m_settings.bOnlyFolders) return collectFolders(folder);
    // The file checks take this listing instead of reading the folder again. Their key is the
    // folder as the file paths name it, which is this text when the case is kept.
    if (m_settings.bKeepCase && folder.size() > 3 && !folder.endsWith(QLatin1Char('\\')))
        m_bulk->paths.addListing(folder, native, std::move(listing.all));
    // `listing.all` may have been moved away by now; the file names were copied separately and are
    // still whole.
    return collectFiles(folder, listing.files);
}

bool Job::collectFiles(const QString& folder, const QStringList& files)
{
    const QString folderText = ApplyPathCase(withBackslash(folder), m_settings.bKeepCase);
    const QString destination = DestinationOf(m_settings, folderText);
    for (const QString& file : files) {
        const QString name = ApplyPathCase(file, m_settings.bKeepCase);
        if (name.isEmpty()) continue;
        const A::AddResult r = A::AddFileToFileListView(name, folderText + name, destination, false, m_listHadRows,
                                                        false, m_settings.sComponentNr, false, false, m_bulk.get());
        // Failed ends the walk with an error, ListFull ends it quietly through m_stopped, and any
        // other outcome is counted.
        if (r.outcome == A::Outcome::Failed) return false;
        if (r.outcome == A::Outcome::ListFull) {
            m_stopped = true;
            return true;
        }
        ++m_count;
        tick(false);
        if (m_cancelRequested) return true;
    }
    return true;
}

bool Job::collectFolders(const QString& folder)
{
    // A drive root such as "C:\" gets no row of its own.
    if (folder.size() <= 3) return true;
    const QString destination = DestinationOf(m_settings, folder);
    const QString lower = R::lowerForm(destination);
    // A destination already known is skipped only if the list had rows at the start. With
    // "%destdir\docs" listed, "%DESTDIR\Docs" adds no row but still raises the count.
    if (!(m_listHadRows && m_destinations.contains(lower))) {
        FileListView& list = mainForm().ListViewFiles;
        if (list.rows.size() >= R::MaxRows) {
            m_bulk->listFull = true;
            m_stopped = true;
            return true;
        }
        FileListRow row;
        row.text = R::dirText();
        row.at(FileColumn::Destination) = destination;
        row.smallIcon = FilelistHandleSmallIcons::GetFolderIconIndex();
        R::insertRow(list, std::move(row));
        // insertRow leaves a current row of -1 alone, so the first row of an empty list is made
        // current here.
        R::ensureCurrentRow(list);
    }
    m_destinations.insert(lower);
    ++m_count;
    tick(false);
    return true;
}

} // namespace ov::RecursiveCollect
