/*
 * Turns files on disk into rows of the file list and refuses those a setup package can not carry.
 * AddFileToFileListView runs the tests in order (duplicate, list size, characters, file status,
 * source path) and only then reads version facts and fills the row. PathChecks answers the path
 * questions from folder listings it keeps, and DuplicateIndex keeps the rows' names. A BulkAdd
 * holds both for a whole batch, collects refusals for ReportBulk, and appends rows unsorted, so
 * Finish must run before the list's order counts. Without a BulkAdd each call starts with empty
 * caches and shows its own messages.
 */
#include "editor/contents/AddDataToFileListView.h"

#include "editor/contents/FileListRefresh.h"
#include "editor/contents/FileListRows.h"
#include "editor/contents/Say.h"
#include "editor/contents/WindowsAttributes.h"
#include "editor/project/EditorSettings.h"
#include "editor/project/General.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ModelChanges.h"
#include "editor/project/Text.h"
#include "platform/Ansi.h"

#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <ctime>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace ov::AddDataToFileListView {

namespace R = ::ov::FileListRows;

namespace {

// R::sortForm and R::lowerForm, with the common case of ASCII text done here: no detour
// through the Unicode tables, and no copy when no letter changes.
template <char16_t From, char16_t To> QString asciiCase(const QString& s, QString (*other)(const QString&))
{
    // The first loop looks for a letter to change; the second copies from the start and converts.
    // Text with a character from 0x80 up goes to the other function as a whole, whichever loop
    // meets it, so no result is half converted.
    const char16_t* text = reinterpret_cast<const char16_t*>(s.constData());
    const qsizetype n = s.size();
    qsizetype i = 0;
    for (; i < n; ++i) {
        if (text[i] >= 0x80) return other(s);
        if (text[i] >= From && text[i] <= From + 25) break;
    }
    // Nothing to change: the returned QString shares its data with the argument.
    if (i == n) return s;
    QString out(n, Qt::Uninitialized);
    char16_t* to = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype j = 0; j < n; ++j) {
        const char16_t c = text[j];
        if (c >= 0x80) return other(s);
        // For upper case, 'b' (0x62) less 'a' (0x61) plus 'A' (0x41) gives 'B' (0x42).
        to[j] = c >= From && c <= From + 25 ? char16_t(c - From + To) : c;
    }
    return out;
}

// The form in which names and paths are compared in this code. Both sides of a comparison must
// have gone through it.
QString upper(const QString& s) { return asciiCase<u'a', u'A'>(s, R::sortForm); }
QString lowerText(const QString& s) { return asciiCase<u'A', u'a'>(s, R::lowerForm); }

// General::GetFileExtension (the text after the last dot, at most 299 characters) without the
// trip through the function library's ANSI buffers where the text is plain ASCII already.
QString extensionOf(const QString& text)
{
    // A NUL is sent to the library function as well, because its ANSI buffers may treat it
    // differently from this search.
    for (const QChar c : text)
        if (c.unicode() == 0 || c.unicode() >= 0x80) return General::GetFileExtension(text);
    const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
    // "setup.tar.gz" gives "gz"; a text ending in a dot gives an empty extension, as does one
    // without a dot.
    return dot < 0 ? QString() : text.mid(dot + 1, 299);
}

QString fileNameOf(const QString& path)
{
    const qsizetype at = path.lastIndexOf(QLatin1Char('\\'));
    return at < 0 ? path : path.mid(at + 1);
}

// A name Windows and the package's code page can carry.
bool nameCarried(QStringView name)
{
    // Empty parts are let through because a path like "\\server\share" splits into some;
    // CharacterProblem tests the file's own name for emptiness itself.
    if (name.isEmpty()) return true;
    // Windows drops a dot or space at the end of a name, so such a name would not survive there.
    // This refuses "." and ".." as path parts too.
    if (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' '))) return false;
    for (QChar c : name) {
        const char16_t u = c.unicode();
        if (u < 32) return false;
        if (u < 128) {
            // Printable ASCII is in every code page; only Windows' reserved signs are refused.
            switch (u) {
            case '\\':
            case ':':
            case '*':
            case '?':
            case '"':
            case '<':
            case '>':
            case '|':
                return false;
            default:
                continue;
            }
        }
        unsigned char byte = 0;
        // A character outside the basic plane is stored as two surrogates, neither of which is a
        // character by itself; any other must have a byte in the package's code page.
        if (c.isSurrogate() || !orvane::ansi::fromUnicode(u, byte)) return false;
    }
    return true;
}

// A file whose owner we are (by the real user id, as access() checks) and whose owner may read
// it can be read: for its owner, the system looks at the owner's bits alone, access lists or
// not. Any other file is asked about.
bool ownerMayRead(const struct stat& st)
{
    static const uid_t user = ::getuid();
    return st.st_uid == user && (st.st_mode & S_IRUSR) != 0;
}

// The native folder that stands for the drive of a Windows path ("" when it has none).
std::filesystem::path driveRootOf(const QString& path)
{
    // The mapping gets "C:\" rather than "C:", so it sees a root and not a bare drive.
    if (path.size() >= 2 && path.at(1) == QLatin1Char(':'))
        return std::filesystem::path(text::nativeOf(path.left(2) + QLatin1Char('\\')));
    return std::filesystem::path("/");
}

} // namespace

// ---- Duplicate index ---------------------------------------------------------------------

DuplicateIndex::DuplicateIndex(const FileListView& list) : m_list(&list) {}

void DuplicateIndex::add(const FileListRow& row)
{
    // Before the first search there is nothing to update: the index is then built from the list,
    // which holds this row by that time.
    if (m_built) index(row);
}

void DuplicateIndex::index(const FileListRow& row)
{
    m_rows[upper(row.text)].append({upper(row.at(FileColumn::SourcePath)), upper(row.at(FileColumn::Destination))});
}

// A row is a duplicate when the name matches and either the source path or the destination does.
// With A.TXT listed from c:\one to %SYSDIR, a.txt from c:\two to %SYSDIR is a duplicate; the same
// file to %FONTDIR is not.
bool DuplicateIndex::contains(const QString& sName, const QString& sSrcPath, const QString& sDestPath)
{
    // The list is read at the first search, so a batch that makes no duplicate test never pays for
    // it. Rows added later must come through add, or the index misses them.
    if (!m_built) {
        m_built = true;
        m_rows.reserve(m_list->rows.size());
        for (const FileListRow& row : m_list->rows)
            index(row);
    }
    const auto it = m_rows.constFind(upper(sName));
    if (it == m_rows.cend()) return false;
    const QString src = upper(sSrcPath), dest = upper(sDestPath);
    for (const Entry& e : *it)
        if (e.source == src || e.destination == dest) return true;
    return false;
}

// ---- Path checks ------------------------------------------------------------------------

bool PathChecks::storedFormLeadsBack(const QString& sSrcPath)
{
    // A file of a folder already listed: its name among the folder's entries, and the folder's
    // own answer, taken once per folder.
    const qsizetype at = sSrcPath.lastIndexOf(QLatin1Char('\\'));
    // Rows store the source path in lower case, so it must lead back to one file only. The file's
    // own name is tested here, the folders above it once for each folder.
    if (at >= 2) {
        Folder& folder = folderOf(QStringView(sSrcPath).left(at));
        const std::string* entry = entryOfPath(folder, sSrcPath, at);
        if (entry) {
            // An empty text in the lower-case table marks a name that several entries share. With
            // Readme.txt and README.TXT in one folder, the stored readme.txt could mean either, so
            // both are refused.
            if (folder.twins) {
                const auto lower = folder.lower.constFind(lowerText(QString::fromStdString(*entry)));
                if (lower == folder.lower.cend() || lower->empty()) return false;
            }
            // Only the drive is taken from the source path here; the walk itself starts at the
            // folder's native path, so the answer holds for the folder's other files too.
            if (!folder.leadsBack) folder.leadsBack = componentsLeadBack(folder.native, sSrcPath);
            return *folder.leadsBack;
        }
    }
    // The name was not found in the listing, so the full path is mapped and its last component is
    // checked along with the folders.
    const std::string native = nativeOf(sSrcPath);
    return !native.empty() && componentsLeadBack(native, sSrcPath);
}

// Walks from the native path up to the drive's root and asks at each step whether the parent
// folder holds another name equal but for case. The Windows path only supplies the drive, so it
// must belong to the same file or folder.
bool PathChecks::componentsLeadBack(const std::string& native, const QString& sPath)
{
    const QString drive = sPath.left(2).toUpper();
    auto root = m_drives.constFind(drive);
    if (root == m_drives.cend()) root = m_drives.insert(drive, driveRootOf(sPath).string());
    const std::filesystem::path rootPath(*root);
    // Each component below the drive's root must be the only one of its name but for case; a
    // folder's answer is kept for the next file in it.
    std::filesystem::path p(native);
    // Paths passed on the way, the deepest first. For /d/a/b/f.txt with a twin of a, the list is
    // f.txt, b, a; b and a are then stored as failing. The first entry is left out, as its answer
    // goes back to the caller.
    std::vector<std::filesystem::path> unchecked;
    bool ok = true;
    // Comparing a path with its parent also ends the walk at "/", should the drive's root not be
    // met.
    while (p.has_parent_path() && p != rootPath && p.parent_path() != p) {
        const std::string folder = p.parent_path().string();
        if (const auto known = m_chainOk.find(p.string()); known != m_chainOk.end()) {
            ok = known->second;
            break;
        }
        // The names a folder holds more than once in lower case are worked out one time and kept.
        // A folder that can not be listed gets an empty set and so raises no objection.
        auto found = m_ambiguous.find(folder);
        if (found == m_ambiguous.end()) {
            QSet<QString> seen, twice;
            if (const auto* entries = m_listings.folder(folder)) {
                for (const auto& entry : *entries) {
                    const QString lower = lowerText(QString::fromStdString(entry.first));
                    if (seen.contains(lower))
                        twice.insert(lower);
                    else
                        seen.insert(lower);
                }
            }
            found = m_ambiguous.emplace(folder, std::move(twice)).first;
        }
        unchecked.push_back(p);
        if (found->second.contains(lowerText(QString::fromStdString(p.filename().string())))) {
            ok = false;
            break;
        }
        p = p.parent_path();
    }
    // The folders met on the way lie below whatever decided, so they share its answer.
    for (std::size_t i = 1; i < unchecked.size(); ++i)
        m_chainOk[unchecked[i].string()] = ok;
    return ok;
}

// Tells whether the path in its short form, made of short names, fits in 199 characters. A folder
// form of 190 leaves 199 - 190 - 1 = 8 for the file's short name; nine characters are refused.
bool PathChecks::hasShortForm(const QString& sSrcPath)
{
    const qsizetype at = sSrcPath.lastIndexOf(QLatin1Char('\\'));
    if (at < 2) return false;
    // The folder's short form once per folder, the file's short name from its listing.
    Folder& folder = folderOf(QStringView(sSrcPath).left(at));
    // The form may turn out missing; the separate flag keeps such a folder from being worked out
    // again for its next file.
    if (!folder.shortDone) {
        folder.shortForm = ShortNames::shortPath(sSrcPath.left(at), &m_listings);
        folder.shortDone = true;
    }
    const std::string* native = entryOfPath(folder, sSrcPath, at);
    // Where even the longest short name fits, the folder's short names need not be worked out:
    // the entry is in the listing they would come from.
    if (native && folder.ownListing && folder.shortForm &&
        folder.shortForm->size() + 1 + ShortNames::MaxShortNameLength <= 199)
        return true;
    const auto* entries = native ? m_listings.folder(folder.native) : nullptr;
    if (!folder.shortForm || !entries) return false;
    // The binary search relies on the listing being sorted by native name. It stops at the first
    // name not less than the one sought, hence the test for equality after it.
    const auto entry = std::lower_bound(entries->begin(), entries->end(), *native,
                                        [](const auto& e, const std::string& name) { return e.first < name; });
    if (entry == entries->end() || entry->first != *native) return false;
    return folder.shortForm->size() + 1 + entry->second.size() <= 199;
}

// Enters one native name in both tables. The exact table keeps each spelling; the lower-case table
// keeps the native name only while it is the single one, and a second or later twin turns it into
// an empty text.
void PathChecks::addEntry(Folder& folder, const std::string& native)
{
    const QString name = QString::fromStdString(native);
    const QString lower = lowerText(name);
    const bool twin = folder.lower.contains(lower);
    folder.twins = folder.twins || twin;
    folder.lower.insert(lower, twin ? std::string() : native);
    folder.exact.insert(name, native);
}

// Takes a listing the caller already has, so the folder need not be read again. It waits until
// folderOf first asks for the folder, and is ignored when the folder is already known.
void PathChecks::addListing(const QString& sFolderPath, std::string native, std::vector<std::string> names)
{
    if (!m_folders.contains(sFolderPath))
        m_listed.insert_or_assign(sFolderPath, Listed{std::move(native), std::move(names)});
}

// The rows of a list name the same folders over and over: mapping each from the drive's root
// would list the folders above it once for every one of them. A plain ASCII name the parent
// holds once but for case is the entry the mapping would find; "" leaves any other to it. The
// parent itself is mapped from the root, so only one folder more is listed.
std::string PathChecks::nativeBelowParent(const QString& sFolderPath)
{
    const qsizetype at = sFolderPath.lastIndexOf(QLatin1Char('\\'));
    if (at <= 2 || sFolderPath.at(1) != QLatin1Char(':')) return {}; // below a drive's root only
    const QStringView name = QStringView(sFolderPath).mid(at + 1);
    if (name.isEmpty() || name == u"." || name == u"..") return {};
    for (const QChar c : name)
        if (c.unicode() == 0 || c.unicode() >= 0x80) return {};
    // Passing false stops the recursion after one level. The reference stays good here because
    // nothing below inserts another folder.
    const Folder& parent = folderOf(QStringView(sFolderPath).left(at), false);
    const std::string* entry = parent.native.empty() ? nullptr : entryOf(parent, name.toString());
    if (!entry) return {};
    // A root already ends in a slash, and a second one would give the same file another spelling
    // as a cache key.
    return parent.native.back() == '/' ? parent.native + *entry : parent.native + '/' + *entry;
}

// Files come folder by folder, so the folder of the last path is asked for most.
PathChecks::Folder& PathChecks::folderOf(QStringView sFolderPath, bool throughParent)
{
    // Also keeps the open descriptor, which is closed only when another folder is looked up below.
    if (m_last && sFolderPath == QStringView(m_lastPath)) return *m_last;
    const QString path = sFolderPath.toString();
    auto found = m_folders.find(path);
    if (found == m_folders.end()) {
        Folder folder;
        if (const auto listed = m_listed.find(path); listed != m_listed.end()) {
            // Listed by the caller: the same names the folder would give now.
            folder.native = listed->second.native;
            for (const std::string& name : listed->second.names)
                addEntry(folder, name);
            // The names are moved away here, so the loop above must have entered them first.
            folder.ownListing = m_listings.add(listed->second.native, std::move(listed->second.names));
            m_listed.erase(listed);
        } else {
            // An empty answer from the parent means the shortcut does not apply, and the next line
            // maps the path from the root.
            if (throughParent) folder.native = nativeBelowParent(path);
            if (folder.native.empty()) folder.native = text::nativeOf(path);
            // A folder that can not be opened is kept without entries, so it is not tried again
            // while these checks live.
            if (DIR* dir = folder.native.empty() ? nullptr : ::opendir(folder.native.c_str())) {
                while (const dirent* entry = ::readdir(dir))
                    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                        addEntry(folder, entry->d_name);
                ::closedir(dir);
            }
        }
        found = m_folders.insert(path, std::move(folder));
        m_entryFolder = nullptr; // the insert may have moved the folder it names
    }
    // An insert may move every folder: the one kept is always the one just found.
    m_lastPath = path;
    m_last = &*found;
    // The descriptor belongs to the folder of the previous path. statusOf opens a new one when it
    // needs it; leaving the old one would look names up in the wrong folder.
    if (m_lastFd >= 0) ::close(m_lastFd);
    m_lastFd = -1;
    return *found;
}

// The exact spelling wins; otherwise a single match in lower case is taken. Twins give null when
// neither is spelled exactly. The pointer leads into the folder's own tables, so the caller does
// not own it.
const std::string* PathChecks::entryOf(const Folder& folder, const QString& sName) const
{
    if (const auto exact = folder.exact.constFind(sName); exact != folder.exact.cend()) return &*exact;
    if (const auto lower = folder.lower.constFind(lowerText(sName)); lower != folder.lower.cend() && !lower->empty())
        return &*lower;
    return nullptr;
}

// The checks of one file ask for its entry in turn: the last answer is kept.
const std::string* PathChecks::entryOfPath(const Folder& folder, const QString& sPath, qsizetype at)
{
    // The folder is compared by address, which is why folderOf clears the kept one after an
    // insert: another folder could then stand at that address.
    if (&folder == m_entryFolder && sPath == m_entryPath) return m_entry;
    // The position must be that of the last backslash, as the rest of the path is taken as the
    // name.
    m_entry = folder.native.empty() ? nullptr : entryOf(folder, sPath.mid(at + 1));
    m_entryFolder = &folder;
    m_entryPath = sPath;
    return m_entry;
}

PathChecks::~PathChecks()
{
    if (m_lastFd >= 0) ::close(m_lastFd);
}

// Reads a file's status and whether it can be read. Both ways follow symbolic links, so a link is
// judged by its target.
PathChecks::Status PathChecks::statusOf(const QString& sPath)
{
    Status status;
    const qsizetype at = sPath.lastIndexOf(QLatin1Char('\\'));
    // Besides finding the folder, folderOf makes it the last one, so the descriptor used below is
    // this folder's or not yet open.
    const Folder* folder = at < 2 ? nullptr : &folderOf(QStringView(sPath).left(at));
    const std::string* entry = folder ? entryOfPath(*folder, sPath, at) : nullptr;
    if (entry) {
        // Looked up from the folder, which was reached once: the system walks one name, not the path.
        if (m_lastFd < 0) m_lastFd = ::open(folder->native.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (m_lastFd >= 0) {
            status.found = ::fstatat(m_lastFd, entry->c_str(), &status.st, 0) == 0;
            // Only a regular file counts as readable. The owner's test comes first because it
            // needs no further system call.
            status.readable = status.found && S_ISREG(status.st.st_mode) &&
                              (ownerMayRead(status.st) || ::faccessat(m_lastFd, entry->c_str(), R_OK, 0) == 0);
            return status;
        }
    }
    // Reached when the path has no folder part, the listing holds no such entry, or the folder
    // could not be opened.
    const std::string native = nativeOf(sPath);
    status.found = !native.empty() && ::stat(native.c_str(), &status.st) == 0;
    status.readable = status.found && S_ISREG(status.st.st_mode) && ::access(native.c_str(), R_OK) == 0;
    return status;
}

std::string PathChecks::nativeOf(const QString& sPath)
{
    const qsizetype at = sPath.lastIndexOf(QLatin1Char('\\'));
    if (at < 2) return text::nativeOf(sPath);
    const Folder& folder = folderOf(QStringView(sPath).left(at));
    // A found entry implies a native folder that is not empty, so looking at its last character is
    // valid. Any other path is mapped as a whole.
    if (const std::string* entry = entryOfPath(folder, sPath, at))
        return folder.native.back() == '/' ? folder.native + *entry : folder.native + '/' + *entry;
    return text::nativeOf(sPath);
}

BulkAdd::BulkAdd() : BulkAdd(mainForm().ListViewFiles) {}

// A batch left early, by a return or an exception, still gets its rows sorted and announced.
BulkAdd::~BulkAdd() { Finish(); }

void BulkAdd::Finish()
{
    // Clearing the flag first makes a second call, such as the destructor's after an explicit one,
    // do nothing.
    if (!appended) return;
    appended = false;
    FileListView& list = mainForm().ListViewFiles;
    // Rows were appended at the end in the order they came, so the list is out of order until this
    // point.
    R::resort(list);
    R::ensureCurrentRow(list);
    // The rows are announced without marking the project as changed; that is left to the caller,
    // as FinishAdd does.
    announceChange(ModelPart::FileList, MarksProject::No);
}

BulkAdd::BulkAdd(const FileListView& list) : index(list), format(FileListRows::CellFormat::current()) {}

const QString& BulkAdd::dateText(const QDate& date)
{
    // Files of a batch often share a date, so the last text is reused. An empty text means that
    // none has been made yet.
    if (date != m_date || m_dateText.isEmpty()) {
        m_date = date;
        m_dateText = R::formatDate(date);
    }
    return m_dateText;
}

const QString& BulkAdd::timeText(const QTime& time)
{
    // Seconds are not compared: 10:15:03 and 10:15:48 share one text.
    if (time.hour() != m_time.hour() || time.minute() != m_time.minute() || m_timeText.isEmpty()) {
        m_time = time;
        m_timeText = R::formatTime(time, format);
    }
    return m_timeText;
}

// ---- Rules --------------------------------------------------------------------------------

bool IsNewerWindowsRuntimeFile(const QString& sNameUpper)
{
    // Upper case is expected; the comparison itself does not fold case.
    static const QStringList names = {QStringLiteral("OLEPRO32.DLL"), QStringLiteral("OLEAUT32.DLL"),
                                      QStringLiteral("COMCAT.DLL"), QStringLiteral("ASYCFILT.DLL"),
                                      QStringLiteral("STDOLE2.TLB")};
    return names.contains(sNameUpper);
}

bool IsWindowsXPOrLater()
{
    return KORB2000::IsWindowsXP() != 0 || KORB2000::IsWindowsServer2003() != 0 || KORB2000::IsWindowsVista() != 0;
}

// Works from the general to the particular: a default, then the file type, then the version facts,
// then fixed names, each replacing what came before. MSVCRT.DLL starts as D, becomes DA by its
// type, VA with a version and no registration, and ends as VAWE by its name. Type and name must be
// in upper case.
QString DefaultInstallFlags(const QString& sType, const QString& sNameUpper, const QString& sDestPath,
                            const std::optional<VersionFacts>& version)
{
    QString flags = QStringLiteral("D");
    if (sType == QLatin1String("DLL")) flags = QStringLiteral("DA");
    if (sType == QLatin1String("OCX")) flags = QStringLiteral("VRA");
    // Version facts are absent when the caller did not ask for them or the type is neither DLL nor
    // EXE; the flags by type then stand.
    if (version && version->hasFileVersion) {
        if (sType == QLatin1String("DLL"))
            flags = version->selfRegistering ? QStringLiteral("VRA") : QStringLiteral("VA");
        if (sType == QLatin1String("EXE")) flags = QStringLiteral("V");
    }
    static const QStringList registeredInSysdir = {QStringLiteral("OLEAUT32.DLL"), QStringLiteral("OLEPRO32.DLL"),
                                                   QStringLiteral("COMCAT.DLL"), QStringLiteral("MFC40.DLL"),
                                                   QStringLiteral("MFC42.DLL")};
    static const QStringList registered = {QStringLiteral("MSVBVM50.DLL"), QStringLiteral("MSVBVM60.DLL"),
                                           QStringLiteral("MSDERUN.DLL"), QStringLiteral("MSBIND.DLL"),
                                           QStringLiteral("MSDBRPTR.DLL")};
    static const QStringList equalVersion = {QStringLiteral("ASYCFILT.DLL"), QStringLiteral("CTL3D32.DLL"),
                                             QStringLiteral("COMCTL32.DLL"), QStringLiteral("COMDLG32.DLL"),
                                             QStringLiteral("MSVCRT.DLL"),   QStringLiteral("MSVCRT40.DLL")};
    // For these names the destination decides: OLEAUT32.DLL gets VRAW when it goes to %SYSDIR and
    // VAW for another folder. The first matching list ends the chain.
    if (registeredInSysdir.contains(sNameUpper))
        flags = sDestPath == QLatin1String("%SYSDIR") ? QStringLiteral("VRAW") : QStringLiteral("VAW");
    else if (registered.contains(sNameUpper))
        flags = QStringLiteral("VRAW");
    else if (equalVersion.contains(sNameUpper))
        flags = QStringLiteral("VAWE");
    else if (sNameUpper == QLatin1String("STDOLE2.TLB"))
        flags = QStringLiteral("VAW");
    return flags;
}

QString SystemFileInstallFlags(const QString& sName, bool bRegister)
{
    // Type libraries ignore the register choice: another .tlb gets D, and stdole2.tlb, tested
    // last, gets VAW in place of that D.
    QString flags = bRegister ? QStringLiteral("VRAW") : QStringLiteral("VA");
    if (General::GetFileExtension(sName).compare(QLatin1String("tlb"), Qt::CaseInsensitive) == 0)
        flags = QStringLiteral("D");
    if (sName.compare(QLatin1String("stdole2.tlb"), Qt::CaseInsensitive) == 0) flags = QStringLiteral("VAW");
    return flags;
}

// Judges the text alone and does not touch the disk, so it can run before the file is looked up.
PathProblem CharacterProblem(const QString& FName, const QString& SrcPath)
{
    if (SrcPath.contains(QLatin1Char(';')) || FName.contains(QLatin1Char(';'))) return PathProblem::InvalidCharacters;
    if (FName.isEmpty() || !nameCarried(FName)) return PathProblem::InvalidCharacters;
    // Each part between backslashes; the first may be a drive.
    const QStringView path(SrcPath);
    // For "C:\a\b.txt" the parts are 0 to 2, 3 to 4 and 5 to 10; the start then becomes 11, past
    // the length of 10, and the loop ends. An empty path is one empty part and passes.
    for (qsizetype from = 0, i = 0; from <= path.size(); ++i) {
        qsizetype to = path.indexOf(QLatin1Char('\\'), from);
        if (to < 0) to = path.size();
        const QStringView part = path.mid(from, to - from);
        // A colon is refused elsewhere, so a drive is exempt only as the first part and only with
        // two characters.
        const bool drive = i == 0 && part.size() == 2 && part.at(1) == QLatin1Char(':');
        if (!drive && !nameCarried(part)) return PathProblem::InvalidCharacters;
        from = to + 1;
    }
    return PathProblem::None;
}

PathProblem SourcePathProblem(const QString& SrcPath, PathChecks& checks)
{
    // Twins are tested first, so a path failing both tests gets the message that explains the
    // cause.
    if (!checks.storedFormLeadsBack(SrcPath)) return PathProblem::CaseTwins;
    if (!checks.hasShortForm(SrcPath)) return PathProblem::NotCarried;
    return PathProblem::None;
}

namespace {

// What is wrong with a refused file's source path, as the messages say it.
QString pathFault(PathProblem problem)
{
    return problem == PathProblem::InvalidCharacters ? QStringLiteral("contains invalid characters")
                                                     : QStringLiteral("can not be used in a setup package");
}

QString refusalMessage(PathProblem problem, const QString& FName)
{
    return QStringLiteral("The source path for the file '") + FName + QStringLiteral("' ") + pathFault(problem) +
           QStringLiteral("! Can not add the file to the file list!");
}

QString caseTwinsWhy()
{
    return QStringLiteral("Its name, or the name of a folder in its source path, and another name in the same "
                          "folder differ only in case.");
}

} // namespace

QString InvalidCharactersMessage(const QString& FName) { return refusalMessage(PathProblem::InvalidCharacters, FName); }

QString NotCarriedMessage(const QString& FName) { return refusalMessage(PathProblem::NotCarried, FName); }

QString CaseTwinsMessage(const QString& FName) { return NotCarriedMessage(FName) + QLatin1Char(' ') + caseTwinsWhy(); }

QString RefusedLine(PathProblem problem, const QString& FName, const QString& SrcPath)
{
    // One entry of the box ReportBulk shows. It names the folder as well, since files from
    // different folders may have the same name.
    QString line = FName + QStringLiteral(" in ") + General::GetFolderPart(SrcPath) +
                   QStringLiteral(": the source path ") + pathFault(problem);
    if (problem == PathProblem::CaseTwins) line += QStringLiteral(". ") + caseTwinsWhy();
    return line;
}

void ShowListFull()
{
    contents::say(QStringLiteral("The file list is full!"), QStringLiteral("File list is full"),
                  contents::MbIconCritical);
}

void ReportBulk(const BulkAdd& bulk)
{
    // Refusals are shown together, so a batch with many bad names opens one box for them. Call it
    // after the loop, when the lists are complete.
    if (!bulk.refused.isEmpty())
        contents::say(QStringLiteral("These files can not be added to the file list, their names or source paths can "
                                     "not be used in a setup package:\r\n\r\n") +
                          bulk.refused.join(QStringLiteral("\r\n")),
                      QStringLiteral("Error"), contents::MbIconCritical);
    if (bulk.listFull) ShowListFull();
}

int MissingFileError(const QString& SrcPath)
{
    // Tells a missing file from a missing folder: 53 when the folder is there, 76 when it is not.
    // FailureMessage words these two numbers and gives others as a plain number.
    const QFileInfo folder(QString::fromStdString(text::nativeOf(General::GetFolderPart(SrcPath))));
    return folder.isDir() ? 53 : 76;
}

QString FailureMessage(const QString& FName, const QString& SrcPath, int error)
{
    QString text = QStringLiteral("The file '") + FName + QStringLiteral("' can not be added to the file list. ");
    if (error == 53)
        text += QStringLiteral("The file doesn't exists at the specified source file path '") + SrcPath +
                QStringLiteral("'!");
    else if (error == 76)
        text += QStringLiteral("One of the folders that is specified in the source file path '") + SrcPath +
                QStringLiteral("' doesn't exists!");
    else
        text += QStringLiteral("Error # ") + QString::number(error) + QStringLiteral(" occurred!");
    return text;
}

namespace {

// The facts of a file whose status has been read.
std::optional<FileFacts> factsOf(const struct stat& st, bool readable)
{
    if (!S_ISREG(st.st_mode) || !readable) return std::nullopt;
    struct tm local {};
    const time_t seconds = st.st_mtim.tv_sec;
    // The row shows local time, so the date can differ from the one in UTC.
    if (!::localtime_r(&seconds, &local)) return std::nullopt;
    // The C library counts years from 1900 and months from 0, so 124 and 0 become January 2024. A
    // leap second of 60 would make the QTime invalid and is cut to 59.
    return FileFacts{static_cast<qint64>(st.st_size), QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
                     QTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59))};
}

} // namespace

std::optional<FileFacts> ReadFileFacts(const std::string& nativePath)
{
    struct stat st {};
    if (::stat(nativePath.c_str(), &st) != 0) return std::nullopt;
    return factsOf(st, S_ISREG(st.st_mode) && ::access(nativePath.c_str(), R_OK) == 0);
}

bool IsHiddenFile(const QString& sPath)
{
    // Attributes that can not be had count as not hidden.
    const auto attributes = WindowsAttributes::of(sPath);
    return attributes && attributes->hidden;
}

bool IsFileNameInFileList(const QString& sName)
{
    const QString name = upper(sName);
    for (const FileListRow& row : mainForm().ListViewFiles.rows)
        if (upper(row.text) == name) return true;
    return false;
}

// The same rule as DuplicateIndex::contains, by a scan of the whole list. It suits a single add; a
// batch would repeat the scan for each file.
bool IsFileAlreadyInFileList(const QString& sName, const QString& sSrcPath, const QString& sDestPath)
{
    // Every row is looked at: the list need not stand in ascending name order.
    const QString name = upper(sName), src = upper(sSrcPath), dest = upper(sDestPath);
    for (const FileListRow& row : mainForm().ListViewFiles.rows)
        if (upper(row.text) == name &&
            (upper(row.at(FileColumn::SourcePath)) == src || upper(row.at(FileColumn::Destination)) == dest))
            return true;
    return false;
}

namespace {

// The length and time of a file, or the run-time error of reading them.
std::optional<FileFacts> readFacts(const QString& path, int& error, PathChecks& paths)
{
    // The error is set only when nothing is returned: 53 or 76 for a file not found, 75 for one
    // that is there but is no readable regular file.
    const PathChecks::Status status = paths.statusOf(path);
    if (!status.found) {
        error = MissingFileError(path);
        return std::nullopt;
    }
    auto facts = factsOf(status.st, status.readable);
    if (!facts) error = 75; // path/file access error
    return facts;
}

AddResult fail(int error, const QString& FName, const QString& SrcPath, bool bTrapErrors)
{
    // Without this flag nothing is shown, and the caller must report the number returned.
    if (bTrapErrors)
        contents::say(FailureMessage(FName, SrcPath, error), QStringLiteral("Error"), contents::MbIconCritical);
    return {Outcome::Failed, error};
}

AddResult refuse(PathProblem problem, const QString& FName, const QString& SrcPath, BulkAdd* bulk)
{
    // A batch collects the line for its single box at the end; a lone add tells the user at once.
    // The error stays 0, because a refusal is not a failure and does not stop a batch.
    if (bulk)
        bulk->refused.append(RefusedLine(problem, FName, SrcPath));
    else
        contents::say(problem == PathProblem::InvalidCharacters ? InvalidCharactersMessage(FName)
                      : problem == PathProblem::CaseTwins       ? CaseTwinsMessage(FName)
                                                                : NotCarriedMessage(FName),
                      QStringLiteral("Error"), contents::MbIconCritical);
    return {Outcome::Refused, 0};
}

// CharacterProblem; the files of a batch mostly share their folder, whose part of the path is
// then checked once.
PathProblem characterProblem(const QString& FName, const QString& SrcPath, BulkAdd* bulk)
{
    const qsizetype at = SrcPath.lastIndexOf(QLatin1Char('\\'));
    // Equal length up to the last backslash plus an equal start means the same folder. After
    // c:\data\a.txt passed, c:\data\b.txt needs only its name checked.
    if (bulk && at > 0 && at == bulk->carriedFolder.size() && SrcPath.startsWith(bulk->carriedFolder)) {
        const QStringView name = QStringView(SrcPath).mid(at + 1);
        if (name.contains(QLatin1Char(';')) || FName.contains(QLatin1Char(';'))) return PathProblem::InvalidCharacters;
        if (FName.isEmpty() || !nameCarried(FName) || !nameCarried(name)) return PathProblem::InvalidCharacters;
        return PathProblem::None;
    }
    const PathProblem problem = CharacterProblem(FName, SrcPath);
    // Only a folder that passed is remembered, so the shortcut above can rely on it.
    if (bulk && problem == PathProblem::None && at > 0) bulk->carriedFolder = SrcPath.left(at);
    return problem;
}

bool listIsFull(BulkAdd* bulk)
{
    // The test is made before a row is built, so the list does not grow past its limit here. A
    // batch only notes the fact, and ReportBulk shows it.
    if (mainForm().ListViewFiles.rows.size() < R::MaxRows) return false;
    if (bulk)
        bulk->listFull = true;
    else
        ShowListFull();
    return true;
}

} // namespace

AddResult AddFileToFileListView(const QString& FName, const QString& SrcPath, const QString& DestPath, bool bSelectItem,
                                bool DoNotAddIfExist, bool IfFileExistShowMsgBox, const QString& CmpNr,
                                bool AnalyzeVerInfo, bool bTrapErrors, BulkAdd* bulk)
{
    try {
        const QString nameUpper = upper(FName);
        // These system files are left out silently on newer Windows when they come from its own
        // system directory. The name is tested first, so the system is asked only for the few
        // names listed.
        if (IsNewerWindowsRuntimeFile(nameUpper) &&
            upper(General::GetFolderPart(SrcPath)) == upper(KORB2000::GetSystemDir()) && IsWindowsXPOrLater())
            return {Outcome::NotAdded, 0};

        // Both ways give the same answer; the index spares a batch a scan of the list for each
        // file.
        if (DoNotAddIfExist && (bulk ? bulk->index.contains(FName, SrcPath, DestPath)
                                     : IsFileAlreadyInFileList(FName, SrcPath, DestPath))) {
            if (IfFileExistShowMsgBox)
                contents::say(QStringLiteral("The file has already been added to the file list! If you want to "
                                             "include same file many times to the file list you must place it in "
                                             "another source folder!"),
                              FName, contents::MbIconInformation);
            return {Outcome::NotAdded, 0};
        }
        if (listIsFull(bulk)) return {Outcome::ListFull, 0};

        if (const PathProblem p = characterProblem(FName, SrcPath, bulk); p != PathProblem::None)
            return refuse(p, FName, SrcPath, bulk);

        // The extension is the text after the path's last dot; where the name holds a dot, the
        // name's own extension is the path's too.
        const QString extension = extensionOf(FName);
        // The size test comes before the index, which would be -1 for a path equal to the name.
        // The backslash makes sure the match is the whole last component and not the tail of a
        // longer name.
        const bool nameEndsPath = FName.contains(QLatin1Char('.')) && SrcPath.endsWith(FName) &&
                                  SrcPath.size() > FName.size() &&
                                  SrcPath.at(SrcPath.size() - FName.size() - 1) == QLatin1Char('\\');
        const QString type = upper(nameEndsPath ? extension : extensionOf(SrcPath));
        // A lone add gets fresh checks that end with the call, so it sees the folders as they are
        // now. A batch reuses its listings.
        PathChecks local;
        PathChecks& paths = bulk ? bulk->paths : local;
        int error = 0;
        const std::optional<FileFacts> facts = readFacts(SrcPath, error, paths);
        // A hidden file is left out silently; one that cannot be read fails below.
        if (facts && fileNameOf(SrcPath).startsWith(QLatin1Char('.'))) return {Outcome::NotAdded, 0};
        if (!facts) return fail(error, FName, SrcPath, bTrapErrors);

        // Comes after the file's facts, so a missing file is reported as missing and not as a path
        // that can not be carried.
        if (const PathProblem p = SourcePathProblem(SrcPath, paths); p != PathProblem::None)
            return refuse(p, FName, SrcPath, bulk);

        std::optional<VersionFacts> version;
        if (AnalyzeVerInfo && (type == QLatin1String("DLL") || type == QLatin1String("EXE"))) {
            KORB2000::FileVersionData data;
            VersionFacts v;
            if (KORB2000::GetFileVersionData(SrcPath, data) != 0) v.hasFileVersion = !data.fileVersion.isEmpty();
            // Registration is asked only for a DLL that has a file version, the one case in which
            // the flags depend on it.
            if (v.hasFileVersion && type == QLatin1String("DLL"))
                v.selfRegistering = KORB2000::FileSupportsRegSvr32Registration(SrcPath) != 0;
            version = v;
        }

        const R::CellFormat format = bulk ? bulk->format : R::CellFormat::current();
        FileListRow row;
        row.text = FName;
        row.at(FileColumn::Destination) = DestPath;
        row.at(FileColumn::Size) = R::formatSize(facts->size, format);
        row.at(FileColumn::Date) = bulk ? bulk->dateText(facts->date) : R::formatDate(facts->date);
        row.at(FileColumn::Time) = bulk ? bulk->timeText(facts->time) : R::formatTime(facts->time, format);
        // Uses the destination as passed in, before a font's destination is replaced below.
        row.at(FileColumn::InstallFlags) = DefaultInstallFlags(type, nameUpper, DestPath, version);
        row.at(FileColumn::Component) = CmpNr;
        row.at(FileColumn::Extension) = extension;
        // This lower-case form is why the path was tested for case twins above.
        row.at(FileColumn::SourcePath) = lowerText(SrcPath);
        // A font goes to %FONTDIR whatever destination was chosen. The icon is taken from the
        // destination, so it must be set after this.
        if (row.at(FileColumn::Extension).compare(QLatin1String("ttf"), Qt::CaseInsensitive) == 0)
            row.at(FileColumn::Destination) = QStringLiteral("%FONTDIR");
        row.smallIcon = R::iconOfDestination(row.at(FileColumn::Destination));
        if (editorSettings().bAllowedToShowSignedColumn) MainForm::CheckRowSignature(row);

        FileListView& list = mainForm().ListViewFiles;
        // Appending avoids finding a sorted place for each row; Finish sorts once. A row to be
        // selected takes the other way, as its position must be known.
        if (bulk && !bSelectItem) {
            // Indexed before the move, which leaves the row's texts unspecified.
            bulk->index.add(row);
            list.rows.append(std::move(row));
            bulk->appended = true;
            return {Outcome::Added, 0};
        }
        if (bulk) bulk->index.add(row);
        const int at = R::insertRow(list, std::move(row));
        if (bSelectItem) R::selectOnly(list, at);
        R::ensureCurrentRow(list);
        return {Outcome::Added, 0};
    } catch (const std::exception&) {
        // An exception becomes a failure with number 51, so the caller handles it like any other
        // and a batch can still finish.
        return fail(51, FName, SrcPath, bTrapErrors);
    }
}

// Adds a file of the system directory by its name, which is rewritten in the caller's variable to
// the normalized form. False means no row was added; true also covers a hidden file, which is
// passed over without a row. No duplicate test is made here.
bool AddSystemFileToFileList(QString& sName, bool bRegister)
{
    sName = General::NormalizeUpperCasePath(sName);
    if (IsNewerWindowsRuntimeFile(upper(sName)) && IsWindowsXPOrLater()) return false;
    const QString path = lowerText(KORB2000::GetSystemDir().left(128) + QLatin1Char('\\') + sName);
    const QFileInfo info(QString::fromStdString(text::nativeOf(path)));
    // One test covers missing, unreadable and non-file entries; the message then tells a file that
    // is not there from one that can not be opened.
    if (!info.isFile() || !info.isReadable()) {
        contents::say(info.exists() ? QStringLiteral("Can not open the file '") + sName + QStringLiteral("'!")
                                    : QStringLiteral("The file '") + sName +
                                          QStringLiteral("' doesn't exists in the system directory! Can not add file "
                                                         "to the file list!"),
                      QStringLiteral("Error"), contents::MbIconCritical);
        return false;
    }
    if (IsHiddenFile(path)) return true;
    // No batch is passed, so a full list is shown to the user at once.
    if (listIsFull(nullptr)) return false;
    if (CharacterProblem(sName, path) != PathProblem::None) {
        contents::say(InvalidCharactersMessage(sName), QStringLiteral("Error"), contents::MbIconCritical);
        return false;
    }
    const R::CellFormat format = R::CellFormat::current();
    FileListRow row;
    row.text = sName;
    row.at(FileColumn::Destination) = QStringLiteral("%SYSDIR");
    row.at(FileColumn::Size) = R::formatSize(info.size(), format);
    row.at(FileColumn::Date) = R::formatDate(info.lastModified());
    row.at(FileColumn::Time) = R::formatTime(info.lastModified(), format);
    row.at(FileColumn::InstallFlags) = SystemFileInstallFlags(sName, bRegister);
    row.at(FileColumn::Extension) = General::GetFileExtension(sName);
    // The path was put in lower case when it was built, matching the form the other rows store.
    row.at(FileColumn::SourcePath) = path;
    row.smallIcon = FilelistHandleSmallIcons::GetSysDirIconIndex();
    if (editorSettings().bAllowedToShowSignedColumn) MainForm::CheckRowSignature(row);
    FileListView& list = mainForm().ListViewFiles;
    R::insertRow(list, std::move(row));
    R::ensureCurrentRow(list);
    return true;
}

} // namespace ov::AddDataToFileListView
