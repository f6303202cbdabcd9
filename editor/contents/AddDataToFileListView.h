#pragma once
// How every file comes into the file list: the row of one file with its default copy options,
// icon and colour, the duplicate test, the files of the Windows system folder, and the rules
// that refuse names a setup package cannot carry. The adds neither set the change flag nor
// update the status bar: each caller does both once after its batch.

#include "editor/builder/ShortNames.h"
#include "editor/contents/FileListRows.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTime>

#include <sys/stat.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ov {
struct FileListRow;
struct FileListView;
} // namespace ov

namespace ov::AddDataToFileListView {

// What an add did. Failed carries the run-time error number: 53 the file is missing, 76 a
// folder of its path is missing, another number for any other failure to read it.
enum class Outcome { Added, NotAdded, Refused, Failed, ListFull };
struct AddResult {
    Outcome outcome = Outcome::NotAdded;
    int error = 0;
};

// The duplicate test's view of the list: for each upper-case name, the upper-case sources and
// destinations of its rows. A bulk add keeps one for the whole batch.
// The rows of the list are indexed when the first test asks, so a batch into an empty list
// that never tests costs nothing; rows added meanwhile are in the list by then.
class DuplicateIndex {
public:
    explicit DuplicateIndex(const FileListView& list);
    void add(const FileListRow& row);
    bool contains(const QString& sName, const QString& sSrcPath, const QString& sDestPath);

private:
    struct Entry {
        QString source;
        QString destination;
    };
    void index(const FileListRow& row);
    const FileListView* m_list;
    bool m_built = false;
    QHash<QString, QList<Entry>> m_rows;
};

// Listings read while checking source paths; valid as long as the folders do not change.
class PathChecks {
public:
    // The lower-case form of the path names the same file: no component shares its name with
    // another entry of its folder but for case.
    bool storedFormLeadsBack(const QString& sSrcPath);
    // The path has a short (8.3) form of at most 199 characters.
    bool hasShortForm(const QString& sSrcPath);
    // The native path of a Windows path, as text::nativeOf gives it, with each folder resolved
    // and listed once.
    std::string nativeOf(const QString& sPath);

    // The status of sPath's file (found: the file or folder is there) and whether it is a
    // regular file that can be read.
    struct Status {
        bool found = false;
        bool readable = false;
        struct stat st {};
    };
    Status statusOf(const QString& sPath);
    // A folder (Windows path, no trailing backslash) whose native path and entries (all but "."
    // and "..") the caller has just listed, so they need not be looked up again.
    void addListing(const QString& sFolderPath, std::string native, std::vector<std::string> names);

    PathChecks() = default;
    ~PathChecks();
    PathChecks(const PathChecks&) = delete;
    PathChecks& operator=(const PathChecks&) = delete;

private:
    // The native path (a file's or a folder's) and each folder above it up to the drive's root
    // are the only entries of their names but for case.
    bool componentsLeadBack(const std::string& native, const QString& sPath);
    ShortNames::Cache m_listings;
    std::map<std::string, QSet<QString>> m_ambiguous; // per native folder: lower-case names held twice
    std::map<std::string, bool> m_chainOk;            // per native folder: its path leads back
    struct Folder {
        std::string native;
        QHash<QString, std::string> exact;
        QHash<QString, std::string> lower; // "" where two names differ only in case
        bool twins = false;                // two of its names differ only in case
        bool ownListing = false;           // m_listings holds the very names of `exact`
        bool shortDone = false;
        std::optional<QString> shortForm;
        std::optional<bool> leadsBack; // componentsLeadBack of the folder, once asked
    };
    // The folder listed once; with throughParent, mapped through its parent's listing where
    // that decides.
    Folder& folderOf(QStringView sFolderPath, bool throughParent = true);
    std::string nativeBelowParent(const QString& sFolderPath);
    static void addEntry(Folder& folder, const std::string& native);
    // The folder's native name for a name: the exact one, else the one that matches but for case.
    const std::string* entryOf(const Folder& folder, const QString& sName) const;
    // entryOf for the name after the backslash at `at` of a path of that folder.
    const std::string* entryOfPath(const Folder& folder, const QString& sPath, qsizetype at);
    const Folder* m_entryFolder = nullptr;
    QString m_entryPath;
    const std::string* m_entry = nullptr;
    QHash<QString, Folder> m_folders;     // by Windows folder path
    QHash<QString, std::string> m_drives; // native root by drive ("C:")
    struct Listed {
        std::string native;
        std::vector<std::string> names;
    };
    std::map<QString, Listed> m_listed; // by Windows folder path, until the folder is first asked for
    QString m_lastPath;                 // the folder folderOf gave last
    Folder* m_last = nullptr;
    int m_lastFd = -1; // that folder opened for look-ups, once statusOf asked
};

// One batch of adds (a folder, a tree, a DEP file): the index of the duplicate test, the
// listings of the path checks, and what was skipped, to be named in one box at the end.
struct BulkAdd {
    BulkAdd();
    explicit BulkAdd(const FileListView& list);
    DuplicateIndex index;
    PathChecks paths;
    FileListRows::CellFormat format;
    QStringList refused;   // the files refused by the name rules, each as RefusedLine says
    QString carriedFolder; // the folder part of a path the name rules passed, without "\"
    // The date and time cells of the last row: the files of a tree mostly share them, and the
    // rows then share one text.
    const QString& dateText(const QDate& date);
    const QString& timeText(const QTime& time);
    bool listFull = false;
    // Rows of the batch are appended; Finish puts the list in its order once (a stable sort
    // gives the order row-by-row inserts would). The destructor finishes a batch left open.
    void Finish();
    ~BulkAdd();
    BulkAdd(const BulkAdd&) = delete;
    BulkAdd& operator=(const BulkAdd&) = delete;
    bool appended = false;

private:
    QDate m_date;
    QString m_dateText;
    QTime m_time;
    QString m_timeText;
};

// Adds one row (see the callers' arguments in AddFileToFileListView's callers). With bulk, a
// refused name is noted there instead of being shown, the duplicate test runs on its index and
// a full list is noted; without it each of these shows its message.
AddResult AddFileToFileListView(const QString& FName, const QString& SrcPath, const QString& DestPath, bool bSelectItem,
                                bool DoNotAddIfExist, bool IfFileExistShowMsgBox, const QString& CmpNr,
                                bool AnalyzeVerInfo, bool bTrapErrors, BulkAdd* bulk = nullptr);

// A file of the Windows system folder, destination %SYSDIR; sName takes its display form.
bool AddSystemFileToFileList(QString& sName, bool bRegister);

bool IsFileAlreadyInFileList(const QString& sName, const QString& sSrcPath, const QString& sDestPath);
bool IsFileNameInFileList(const QString& sName);
// The hidden attribute; false when the attributes cannot be read.
bool IsHiddenFile(const QString& sPath);

// The length and local modification time of a regular file that can be read (one stat).
struct FileFacts {
    qint64 size = 0;
    QDate date;
    QTime time;
};
std::optional<FileFacts> ReadFileFacts(const std::string& nativePath);

// The failure text with bTrapErrors: "The file '<name>' can not be added to the file list. "
// and the reason of the error number.
QString FailureMessage(const QString& FName, const QString& SrcPath, int error);
// 53 when the folder of the path exists (the file is missing), else 76.
int MissingFileError(const QString& SrcPath);

// OLEPRO32.DLL, OLEAUT32.DLL, COMCAT.DLL, ASYCFILT.DLL, STDOLE2.TLB (upper-case name).
bool IsNewerWindowsRuntimeFile(const QString& sNameUpper);
// IsWindowsXP, IsWindowsServer2003 or IsWindowsVista.
bool IsWindowsXPOrLater();

// What the version resource tells the defaults (only read when asked for).
struct VersionFacts {
    bool hasFileVersion = false;
    bool selfRegistering = false;
};
// The default FileInstallFlags of a new row: sType the upper-case extension of the source,
// sNameUpper the upper-case row name, sDestPath the destination as passed.
QString DefaultInstallFlags(const QString& sType, const QString& sNameUpper, const QString& sDestPath,
                            const std::optional<VersionFacts>& version);
// The defaults of a file taken from the system folder.
QString SystemFileInstallFlags(const QString& sName, bool bRegister);

// The name rules. InvalidCharacters: ";" in the source path, or a character the package cannot
// carry in the name or a component of the source path (outside Windows-1252, \ : * ? " < > |,
// control characters, a name ending in "." or a blank). NotCarried: the path has no short form
// of at most 199 characters. CaseTwins: the stored lower-case path leads to another file, as a
// name in it differs only in case from another of its folder.
enum class PathProblem { None, InvalidCharacters, NotCarried, CaseTwins };
PathProblem CharacterProblem(const QString& FName, const QString& SrcPath);
PathProblem SourcePathProblem(const QString& SrcPath, PathChecks& checks);
QString InvalidCharactersMessage(const QString& FName);
QString NotCarriedMessage(const QString& FName);
// NotCarriedMessage and why.
QString CaseTwinsMessage(const QString& FName);
// A bulk add's line for a refused file: its name, its folder and the reason the single add's
// message gives ("a.txt in C:\Docs: the source path contains invalid characters").
QString RefusedLine(PathProblem problem, const QString& FName, const QString& SrcPath);
// Shows what a bulk add skipped (refused names, a full list) in one box each; nothing when
// nothing was skipped.
void ReportBulk(const BulkAdd& bulk);
// "The file list is full!" titled "File list is full".
void ShowListFull();

} // namespace ov::AddDataToFileListView
