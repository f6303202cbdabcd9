/*
 * Writes the archives of a setup package: DESOBJ.DAT with the setup screen's objects, FILEDATA.DAT
 * with the listed files in one archive, or one archive or copy for each file. The archive steps
 * drive the engine in a fixed order: initialise, reset the list, add the sources, create the
 * archive, read the system error, free the list. CancelReachesEngine links the running step to the
 * build's cancel request. Failures go to the status window and come back as false or as
 * dlg.bBuildError. FILELIST.INF must be written before FILEDATA.DAT is packed, because the
 * finished archive is checked against it.
 */
#include "editor/builder/Archives.h"

#include "editor/project/MainFormState.h"
#include "editor/project/Text.h"

#include "editor/builder/BuildChecks.h"
#include "editor/builder/BuildJob.h"
#include "editor/builder/DesignGeometry.h"
#include "editor/builder/ErrorMessageWithLog.h"
#include "editor/builder/RuntimeFiles.h"
#include "editor/builder/SelfExtractor.h"
#include "editor/builder/ShortNames.h"
#include "editor/project/EditorSettings.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/ProjectData.h"
#include "platform/Ansi.h"
#include "platform/WinPath.h"
#include "setup-engine/FileRowRules.h"
#include "setup-engine/SetupInfKeys.h"
#include "zipbridge/EntryNames.h"
#include "zipbridge/Threads.h"

#include <zip.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
namespace inf = ovsetup::inf;

namespace ov::DlgCreate {

namespace {

using text::S;

using text::nativeOf;

// False for an empty path, a folder, and a path that can not be examined; the error code keeps the
// file system from throwing.
bool fileIsThere(const QString& sPath)
{
    const std::string native = nativeOf(sPath);
    std::error_code ec;
    return !native.empty() && fs::is_regular_file(native, ec);
}

// A file that is not there, or can not be removed, is passed over silently. Callers that need a
// fresh archive test for the file after writing it.
void deleteFile(const QString& sPath)
{
    const std::string native = nativeOf(sPath);
    std::error_code ec;
    if (!native.empty()) fs::remove(native, ec);
}

// Answers of the engine that this code treats apart. Any positive answer is a failure, except that
// the design-objects step takes EngineNothingToDo as a success without an archive.
constexpr qint32 EngineCancelled = 9;
constexpr qint32 EngineNothingToDo = 12;
constexpr qint32 EngineReadError = 11;
constexpr qint32 EngineNoReadPermission = 18;

// The build whose cancel request the engine asks for while an archive step of it runs.
std::atomic<const BuildJob*> g_packingJob{nullptr};

// Called by the engine while it packs: 1 stops it, 0 lets it go on. The pointer is read once into
// job, so a step ending in between can not turn it null after the test. It is noexcept because no
// exception may pass through the engine.
qint32 packingJobCancelled() noexcept
{
    const BuildJob* job = g_packingJob.load();
    return job && job->cancelRequested() ? 1 : 0;
}

// While a step packs, a cancel of its build stops the engine inside the archive it writes: the
// engine's workers stop and no archive is left.
class CancelReachesEngine {
public:
    explicit CancelReachesEngine(const BuildJob& dlg)
    {
        // The build is stored before the callback is set, so the first call already finds it. The
        // destructor goes the other way round: callback off first, then the build forgotten.
        g_packingJob.store(&dlg);
        OVDZAPI::IfcSetCancelCallback(&packingJobCancelled);
    }
    ~CancelReachesEngine()
    {
        // An exception that left the destructor would end the program, so one thrown for an
        // unavailable library is caught here.
        try {
            OVDZAPI::IfcSetCancelCallback(nullptr);
        } catch (const std::exception&) {
            // Left set, it asks for no build and answers "go on".
        }
        g_packingJob.store(nullptr);
    }
    // A copy's destructor would take the callback away while the step is still packing.
    CancelReachesEngine(const CancelReachesEngine&) = delete;
    CancelReachesEngine& operator=(const CancelReachesEngine&) = delete;
};

// The engine stopped because the build was cancelled: the build's closing line says so.
bool stoppedByCancel(const BuildJob& dlg, qint32 n) { return n == EngineCancelled && dlg.cancelRequested(); }

// The engine's answer for one archive written into sFolder, as status lines: a write that
// failed for want of room says so, any other failure gives the engine's number.
void reportEngineError(BuildJob& dlg, const QString& sFirstLine, qint32 n, qint32 systemError, const QString& sFolder)
{
    dlg.AddFailureToStatusWin(sFirstLine);
    // The engine's number is shown only when AddNoSpaceFailure did not already explain the
    // failure. With n at 0 or below, as when the engine reports success but no archive is there,
    // the caller's first line stands alone.
    if (n > 0 && !dlg.AddNoSpaceFailure(systemError, sFolder))
        dlg.AddFailureToStatusWin(S(" DynaZip reported error #") + QString::number(n) + S("!"));
    if (n == EngineNoReadPermission)
        dlg.AddFailureToStatusWin(S(" Error: Have no read permission to one or more files!"));
}

// A library that cannot be bound: the compression library, or KORB2000 inside a step.
void reportLibraryError(BuildJob& dlg, const std::exception& e)
{
    // The compression library is recognised by the file name in the BindingError. Any other
    // exception, a missing KORB2000 included, goes to the general message.
    const auto* b = dynamic_cast<const BindingError*>(&e);
    if (b && b->library() == binding::zipbridge().fileName()) {
        dlg.AddFailureToStatusWin(S("Error! Can not load the compression library ") +
                                  QString::fromStdString(b->library()) + S("!"));
        dlg.AddFailureToStatusWin(S(" ") + QString::fromStdString(e.what()));
    } else {
        dlg.AddFailureToStatusWin(S("Error! ") + QString::fromStdString(e.what()));
    }
}

// The shared start of the design-objects and packed-files archives.
void prepareEngine(qint32 iLevel)
{
    BuildEnvironment& env = buildEnvironment();
    // env refers to the shared build environment, so the log switched off here stays off for the
    // steps that follow.
    if (KORB2000::IsWindowsVista() != 0) env.bCreateZipLogFile = false;
    const qint32 log = env.bCreateZipLogFile ? 1 : 0;
    if (env.bUseTempZipPath) {
        // The folder is created before its path is handed to the engine.
        CreateTempZipFolder();
        OVDZAPI::IfcInitDynaZipStruct(env.sTempZipPath, log, iLevel);
    } else {
        OVDZAPI::IfcInitDynaZipStruct(QString(), log, iLevel);
    }
    // Callers add their sources after this, so the list begins anew for each archive.
    OVDZAPI::IfcResetFileList();
}

// Compares in upper case and anywhere in the path: "C:\pics\setupdef-1.bmp" counts as the default
// picture, and so would a file in a folder of that name.
bool isDefaultDialogPicture(const QString& sPath) { return text::ansiUpper(sPath).contains(S("SETUPDEF-1.BMP")); }

struct DesignObject {
    QString path;
    // Lets CreateDesignObjectsArchive go on when this file is missing or refused by the engine;
    // for other objects either one ends the step.
    bool isRtfDocument = false;
    bool swedishLine = false; // its status line reads "Adderar '...'"
};

// The order of this list is the order in which the objects are handed to the engine. Duplicates
// are not removed, and whether the files exist is tested by the caller.
std::vector<DesignObject> designObjects()
{
    const ProjectData& p = projectData();
    std::vector<DesignObject> list;
    // The document is packed only if its box is shown, and its stored name is completed with the
    // RTF box folder.
    if (!p.sRTFfilename.isEmpty() && p.bShowRTFbox)
        list.push_back({MainForm::GetPathToRTFboxFolder() + p.sRTFfilename, true, false});
    for (const QString& s : {p.sDesBackgroundPictureFilename, p.aPictureFilename[0], p.aPictureFilename[1],
                             p.aPictureFilename[2], p.sLogotypeFilename, p.sBackSoundFilename})
        if (!s.isEmpty()) list.push_back({s});
    // Every switchable picture in use counts, an empty one too (it then stops the build).
    const int inUse = std::clamp<int>(p.iNrAnimPictures, 0, int(p.aDesPicturesAnimP.size()));
    // The count is clamped to the array: -1 gives no picture, and a count above the array's size
    // ends at its last slot.
    for (int i = 0; i < inUse; ++i)
        list.push_back({p.aDesPicturesAnimP[std::size_t(i)]});
    // A default picture is left out as if no picture were set, and the same holds for the two
    // below.
    for (const QString& s :
         {mainForm().sDlgBitmapFilename, p.sWelcomeDlgBitmap, p.sGeneralDlgBitmap, p.sGeneralDlgBitmap2,
          p.sStartInstallDlgBitmap, p.sInstallCompleteDlgBitmap, p.sNameCompanyDlgBitmap})
        if (!s.isEmpty() && !isDefaultDialogPicture(s)) list.push_back({s});
    if (!p.sUserOptionsDlgBitmap.isEmpty() && !isDefaultDialogPicture(p.sUserOptionsDlgBitmap))
        list.push_back({p.sUserOptionsDlgBitmap, false, true});
    if (p.bUninstallSupport && !p.sUninstallDlgBitmap.isEmpty() && !isDefaultDialogPicture(p.sUninstallDlgBitmap))
        list.push_back({p.sUninstallDlgBitmap, false, true});
    return list;
}

// FILEDATA.DAT's deflate level when the project compresses.
constexpr qint32 PackedFilesLevel = 5;

// Rows that go into the package: with a source path, and wanted for the target Windows.
bool isPackedRow(const FileListRow& row)
{
    // The steps that pack listed files and the head start in SourcesDeflatedAhead share this test,
    // so they agree on which rows belong in the package.
    return !row.at(FileColumn::SourcePath).isEmpty() && CreateSetupFile::IncludeFileForTargetOS(row.text);
}

// The [FileList] lines of a written FILELIST.INF, in order, as the setup engine splits them;
// false when the file cannot be read or a line is not in its form.
bool readListedRows(const QString& sFile, std::vector<ovsetup::rowrules::RowFields>& rows)
{
    // Opened as binary so that line ends arrive unchanged; the '\r' of a CR LF pair is taken off
    // below.
    std::ifstream in(nativeOf(sFile), std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    std::istringstream lines(text.str());
    bool inList = false;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The end line finishes the reading, whatever follows it in the file.
        if (line == inf::EndLine) break;
        // Any section line closes the list, unless it is exactly the [FileList] header, which
        // opens it.
        if (!line.empty() && line.front() == '[') {
            inList = line == std::string("[") + inf::section::FileList + "]";
            continue;
        }
        if (!inList || !line.starts_with(inf::FileRowKey)) continue;
        // Splits at the first '=', so a later one stays part of the row's text. A row line without
        // any '=' makes the whole file count as unreadable.
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) return false;
        ovsetup::rowrules::RowFields row;
        std::string why;
        if (!ovsetup::rowrules::parseRow(std::string_view(line).substr(eq + 1), row, why)) return false;
        rows.push_back(std::move(row));
    }
    return true;
}

// The last check of a packed-files archive: each packed file has its FILELIST.INF line, and
// that line's name and short folder lead the setup engine to the entry the file was packed
// under. FILELIST.INF holds one line per listed row, in list order.
bool everyPackedFileIsListed(BuildJob& dlg, const std::vector<std::pair<const FileListRow*, QString>>& packed)
{
    std::vector<ovsetup::rowrules::RowFields> listed;
    if (!readListedRows(dlg.sPackageFolder + S("\\FILELIST.INF"), listed)) {
        dlg.AddFailureToStatusWin(S("Error! FILELIST.INF can not be read back to check FILEDATA.DAT."));
        return false;
    }
    std::size_t line = 0;
    auto next = packed.begin();
    for (const FileListRow& row : mainForm().ListViewFiles.rows) {
        if (next == packed.end()) break;
        if (!CreateSetupFile::IncludeFileForTargetOS(row.text)) continue;
        const std::size_t at = line++;
        // Compares addresses, so packed must point into this same list, in list order, and the
        // list must not change between packing and this check.
        if (next->first != &row) continue;
        const std::string entry = zipbridge::archiveEntryName(text::ansi(next->second), true);
        // The entry's folder is what stands before the last '/': "DIR/SUB/F.TXT" gives "DIR/SUB",
        // and "F.TXT" gives an empty folder.
        const std::string entryFolder = entry.substr(0, entry.rfind('/') == std::string::npos ? 0 : entry.rfind('/'));
        // The bound comes first, so a FILELIST.INF with too few lines is reported as a missing
        // entry instead of being read past its end. Name and folder are compared without regard to
        // case.
        const bool found =
            at < listed.size() && orvane::ansi::equalNoCase(listed[at].name, text::ansi(row.text)) &&
            orvane::ansi::equalNoCase(zipbridge::archiveEntryName(listed[at].shortFolder, true), entryFolder);
        if (!found) {
            dlg.AddFailureToStatusWin(S("Error! FILELIST.INF has no entry for '") + row.text +
                                      S("', packed into FILEDATA.DAT as '") + next->second + S("'!"));
            return false;
        }
        ++next;
    }
    return true;
}

// One listed file's own archive, written on one of the packing threads.
struct SingleFileArchive {
    // Points into the project's file list, which must stay unchanged until the workers are joined.
    const FileListRow* row = nullptr;
    QString shortPath;
    QString name;
    QString archive;
    qint32 systemError = 0;
    std::size_t sameArchiveBefore = 0; // index + 1 of the last earlier one writing the same file, 0 for none
    // Set when a worker takes this archive; createSingleFileArchives uses it to find files that
    // were written ahead of a failure.
    bool started = false;
    // False after the work means the engine refused the source; result is then still 0, so this
    // has to be tested first.
    bool added = false;
    qint32 result = 0;
    // What was thrown on a packing thread, kept until the calling thread can rethrow it.
    std::exception_ptr error;
};

// The whole sequence runs on one thread because several of these run at the same time, each with
// its own list and last error. The system error is read before the list is freed, so that no
// further engine call comes between.
void writeSingleFileArchive(SingleFileArchive& a)
{
    OVDZAPI::IfcInitDynaZipStruct(QString(), 0, 5);
    OVDZAPI::IfcResetFileList();
    a.added = OVDZAPI::IfcAddFileListSource(a.shortPath, a.row->at(FileColumn::SourcePath)) != 0;
    if (a.added) {
        a.result = OVDZAPI::IfcCreateZipFile(a.archive, 0, QString());
        a.systemError = OVDZAPI::IfcGetLastSystemError(); // the engine's thread's
    }
    OVDZAPI::IfcFreeFileList();
}

// Writes the archives on up to `threads` threads, started in list order; an archive that
// replaces an earlier one of the same name waits for it, so the later file wins as it always
// did. `report` sees each archive on the calling thread, in list order, as soon as it is done;
// false from it stops the rest. Returns how many were reported.
template <class Report>
std::size_t writeSingleFileArchives(std::vector<SingleFileArchive>& archives, unsigned threads, const BuildJob& dlg,
                                    Report report)
{
    // Gives an archive not begun before the cancel the same outcome as one the engine broke off.
    // added is set so that the report does not take it for a refused source.
    const auto skipped = [&](SingleFileArchive& a) {
        if (!dlg.cancelRequested()) return false;
        a.added = true;
        a.result = EngineCancelled;
        return true;
    };
    // With one thread or one archive, the work is done here in turn, and an exception goes
    // straight to the caller.
    if (threads <= 1 || archives.size() <= 1) {
        for (std::size_t i = 0; i < archives.size(); ++i) {
            archives[i].started = true;
            if (!skipped(archives[i])) writeSingleFileArchive(archives[i]);
            if (!report(archives[i])) return i + 1;
        }
        return archives.size();
    }
    std::mutex mutex;
    std::condition_variable doneCv;
    // Written and read under the mutex. Setting an entry also hands that archive's result fields
    // over to the calling thread, which must not read them earlier.
    std::vector<char> done(archives.size(), 0);
    std::size_t next = 0;
    bool stop = false;
    const auto work = [&] {
        for (;;) {
            std::size_t i;
            {
                std::unique_lock lock(mutex);
                if (stop || next >= archives.size()) return;
                // Taken under the lock, so each archive goes to exactly one worker.
                i = next++;
                archives[i].started = true;
                const std::size_t before = archives[i].sameArchiveBefore;
                // If archives 0 and 3 write the same file, archive 3 holds 1 here and waits for
                // done[0]. The one waited for always has a lower index and was therefore taken
                // earlier, so workers can not wait for each other in a circle.
                doneCv.wait(lock, [&] { return stop || before == 0 || done[before - 1]; });
                if (stop) {
                    // Nothing was written for this one, so the later clean-up must not delete a
                    // file on its account.
                    archives[i].started = false;
                    return;
                }
            }
            SingleFileArchive& a = archives[i];
            try {
                if (!skipped(a)) writeSingleFileArchive(a);
            } catch (...) {
                // An exception leaving a thread function would end the program. done is still set
                // below, otherwise the calling thread would wait for this archive forever.
                a.error = std::current_exception();
            }
            {
                std::lock_guard lock(mutex);
                done[i] = 1;
            }
            doneCv.notify_all();
        }
    };
    // On every way out the workers finish the archive they are writing and start no other.
    struct Workers {
        std::mutex& mutex;
        std::condition_variable& doneCv;
        bool& stop;
        std::vector<std::thread> threads;
        // Runs on a normal return, an early return and a rethrown exception alike. stop is set
        // under the mutex so that a worker about to wait can not miss it. As workers is declared
        // last, the threads are joined before the mutex, the condition and done are destroyed.
        ~Workers()
        {
            {
                std::lock_guard lock(mutex);
                stop = true;
            }
            doneCv.notify_all();
            for (std::thread& t : threads)
                t.join();
        }
    } workers{mutex, doneCv, stop, {}};
    // No more threads than archives: 8 allowed threads and 3 archives start 3.
    for (std::size_t i = 0; i < std::min<std::size_t>(threads, archives.size()); ++i)
        workers.threads.emplace_back(work);
    for (std::size_t i = 0; i < archives.size(); ++i) {
        {
            std::unique_lock lock(mutex);
            doneCv.wait(lock, [&] { return done[i] != 0; });
        }
        // Rethrown before the report, since the result fields of such an archive are not complete.
        if (archives[i].error) std::rethrow_exception(archives[i].error);
        // The refused archive counts as reported: a stop at index 2 returns 3.
        if (!report(archives[i])) return i + 1;
    }
    return archives.size();
}

// The per-file archives of a compressed medium: "<short name>_" in the target folder.
void createSingleFileArchives(BuildJob& dlg, const QString& sTarget)
{
    const CancelReachesEngine cancel(dlg);
    // Filled completely before the first thread starts; the workers use references to its
    // elements, which growing would invalidate.
    std::vector<SingleFileArchive> archives;
    std::vector<QString> keys;
    for (const FileListRow& row : mainForm().ListViewFiles.rows) {
        if (!isPackedRow(row)) continue;
        SingleFileArchive a;
        a.row = &row;
        // Short names are made here on the calling thread, so the packing threads have no need of
        // dlg.aliases.
        a.shortPath = ConvertLongFilenameToShortFilename(row.at(FileColumn::SourcePath), dlg.aliases);
        a.name = KORB2000::ExtractFilename(a.shortPath);
        a.archive = sTarget + S("\\") + a.name + S("_");
        // In upper case, because names that differ only in case are one file on Windows.
        const QString key = text::ansiUpper(a.archive);
        const auto same = std::find(keys.rbegin(), keys.rend(), key);
        // The search runs backwards to find the nearest earlier archive. With keys A, B, A and
        // another A coming, it meets index 2 and the distance to rend() is 3, which is index + 1.
        if (same != keys.rend()) a.sameArchiveBefore = static_cast<std::size_t>(keys.rend() - same);
        keys.push_back(key);
        archives.push_back(std::move(a));
    }
    const std::size_t reported =
        writeSingleFileArchives(archives, zipbridge::buildThreads(), dlg, [&](const SingleFileArchive& a) {
            if (!a.added) {
                // Packing on without it would leave the file out of the package.
                dlg.AddFailureToStatusWin(S("Error occurred! Can not add the file '") + a.row->text +
                                          S("' to file table!"));
                dlg.bBuildError = true;
                return false;
            }
            // No failure line is added here; the build is only marked as failed.
            if (stoppedByCancel(dlg, a.result)) {
                dlg.bBuildError = true;
                return false;
            }
            // An engine answer of 0 is not enough: the archive has to be on disk as well.
            if (a.result > 0 || !fileIsThere(a.archive)) {
                reportEngineError(dlg, S(" Failed to compress '") + a.name + S("'!"), a.result, a.systemError, sTarget);
                dlg.bBuildError = true;
                return false;
            }
            dlg.AddStrToStatusWin(S("Copying and compressing '") + a.name + S("'"));
            return true;
        });
    // The archives after a failure were never written one file at a time; written ahead here,
    // they go again, unless one of those reported has the same name.
    const std::set<QString> kept(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(reported));
    // The workers are joined by now, so no file is still being written. If 2 of 5 archives were
    // reported, those at 2 to 4 are looked at, and a name also used by archive 0 or 1 is kept.
    for (std::size_t i = reported; i < archives.size(); ++i)
        if (archives[i].started && !kept.count(keys[i])) deleteFile(archives[i].archive);
}

} // namespace

// Finds each file's entry in the finished archive and compares size and CRC with what the engine
// noted while reading the source. files must be in the order in which the sources were added,
// because IfcGetPackedItem is asked by that position. Stops at the first difference.
bool PackedEntriesMatchWhatWasRead(BuildJob& dlg, const QString& sArchive, const std::vector<PackedFile>& files)
{
    const std::string native = nativeOf(sArchive);
    int error = 0;
    // The pointer closes the archive on every way out. An empty path is not given to zip_open and
    // is reported like an archive that does not open.
    const std::unique_ptr<zip_t, int (*)(zip_t*)> archive(
        native.empty() ? nullptr : zip_open(native.c_str(), ZIP_RDONLY, &error), &zip_close);
    if (!archive) {
        dlg.AddFailureToStatusWin(S("Error! FILEDATA.DAT can not be read back to check it."));
        return false;
    }
    // The engine packs the first of several files with one entry name.
    std::set<std::string> checked;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const PackedFile& file = files[i];
        const std::string entry = zipbridge::archiveEntryName(text::ansi(file.sShortPath), true);
        // A later file with the same entry name, in any case, is passed over: the entry holds the
        // first one's data and would not match.
        if (!checked.insert(orvane::ansi::upper(entry)).second) continue;
        const zip_int64_t index = zip_name_locate(archive.get(), orvane::ansi::toUtf8(entry).c_str(), 0);
        zip_stat_t st;
        zip_stat_init(&st);
        quint64 size = 0;
        quint32 crc = 0;
        // The order matters: the index is tested before it is used, and the valid bits before size
        // and crc, which libzip fills in only when it knows them.
        const bool matches = index >= 0 && zip_stat_index(archive.get(), zip_uint64_t(index), 0, &st) == 0 &&
                             (st.valid & ZIP_STAT_SIZE) && (st.valid & ZIP_STAT_CRC) &&
                             OVDZAPI::IfcGetPackedItem(qint32(i), size, crc) && st.size == size && st.crc == crc;
        if (!matches) {
            dlg.AddFailureToStatusWin(S("Error! '") + file.sName + S("', packed into FILEDATA.DAT as '") +
                                      file.sShortPath + S("', does not match what was read!"));
            return false;
        }
    }
    return true;
}

// Returns true both when DESOBJ.DAT was written and when there was nothing to pack. False means a
// missing or refused object, an engine failure, a cancel, or a library that can not be used.
bool CreateDesignObjectsArchive(BuildJob& dlg)
{
    try {
        const CancelReachesEngine cancel(dlg);
        prepareEngine(5);
        dlg.AddStrToStatusWin(S("Opening DESOBJ.DAT"));
        ShortNames::Cache cache;
        for (const DesignObject& object : designObjects()) {
            const QString shortPath = ConvertLongFilenameToShortFilename(object.path, &cache);
            // The RTF document is not required: a missing one is simply not packed.
            if (!object.isRtfDocument && KORB2000::FileExists(object.path) == 0) {
                dlg.AddFailureToStatusWin(S("Can not copy '") + object.path + S("'!"));
                dlg.AddStrToStatusWin(S("Aborting!"));
                ErrorMessageWithLog::ShowOrLogMessage(S("Can not find the file '") + object.path + S("'! Aborting!"),
                                                      MbIconCritical, S("Error"));
                // The sources added so far are dropped before leaving, so they do not stay in the
                // engine's list.
                OVDZAPI::IfcFreeFileList();
                return false;
            }
            const bool added = OVDZAPI::IfcAddFileListSource(shortPath, object.path) != 0;
            if (!added && !object.isRtfDocument) {
                // An existing object the list refuses would be missing from the setup screen.
                dlg.AddFailureToStatusWin(S("Error occurred! Can not add the file '") + object.path +
                                          S("' to file table!"));
                dlg.AddStrToStatusWin(S("Aborting!"));
                OVDZAPI::IfcFreeFileList();
                return false;
            }
            dlg.AddStrToStatusWin((object.swedishLine ? S("Adderar '") : S("Adding '")) +
                                  KORB2000::ExtractFilename(shortPath) + S("'"));
        }
        dlg.AddStrToStatusWin(S("Copying and compressing files"));
        const QString archive = dlg.sPackageFolder + S("\\DESOBJ.DAT");
        // With the old archive gone, a file found after packing can only be the new one.
        deleteFile(archive);
        const qint32 n = OVDZAPI::IfcCreateDesignZipFile(archive);
        // Read right after packing, before the list is freed, as a further engine call could
        // replace the value.
        const qint32 systemError = OVDZAPI::IfcGetLastSystemError();
        OVDZAPI::IfcFreeFileList();
        // An answer of its own, tested before the general failures: a project without setup screen
        // objects is valid and gets no DESOBJ.DAT.
        if (n == EngineNothingToDo) {
            dlg.AddStrToStatusWin(S("Closing DESOBJ.DAT"));
            dlg.AddStrToStatusWin(S("No setup screen objects were copied - deleting DESOBJ.DAT"));
            deleteFile(archive);
            return true;
        }
        if (n == 0 && fileIsThere(archive)) {
            dlg.AddStrToStatusWin(S("Closing DESOBJ.DAT"));
            return true;
        }
        if (stoppedByCancel(dlg, n)) return false;
        reportEngineError(dlg, S(" Failed to compress files!"), n, systemError, dlg.sPackageFolder);
        dlg.AddFailureToStatusWin(S(" Can not create DESOBJ.DAT"));
        return false;
    } catch (const std::exception& e) {
        reportLibraryError(dlg, e);
        dlg.AddFailureToStatusWin(S(" Can not create DESOBJ.DAT"));
        return false;
    }
}

// Hands the engine the sources of FILEDATA.DAT early, so that deflating can begin before the
// archive step. It does so only for media that use the single archive, with compression on and no
// password in use; otherwise the object does nothing.
SourcesDeflatedAhead::SourcesDeflatedAhead(const BuildJob& dlg)
{
    const qint16 media = dlg.settings.iSelectedMedia;
    const bool oneArchive = media == MediaInternet || media == MediaUsb ||
                            (media == MediaCdCompressed && dlg.settings.iKeepCompressedFilesOneAndOne == 0);
    const bool password = mainForm().cPasswordDlg == 1 && !projectData().sCorrectPassword.isEmpty();
    if (!oneArchive || dlg.settings.iUseCompression == 0 || password) return;
    QStringList sources;
    for (const FileListRow& row : mainForm().ListViewFiles.rows)
        if (isPackedRow(row)) sources.append(row.at(FileColumn::SourcePath));
    try {
        // The level must be the one CreatePackedFilesArchive gives to prepareEngine, since this
        // work is meant for that archive.
        OVDZAPI::IfcDeflateSourcesAhead(sources, PackedFilesLevel);
        // Set after the call, so that if it throws the destructor has nothing to take back.
        m_started = true;
    } catch (const std::exception&) {
        // No library: the archive step says so.
    }
}

SourcesDeflatedAhead::~SourcesDeflatedAhead()
{
    if (!m_started) return;
    try {
        // An empty list takes the request back once the object's scope ends, whether or not the
        // archive was written.
        OVDZAPI::IfcDeflateSourcesAhead(QStringList(), 0);
    } catch (const std::exception&) {
        // Nothing kept without the library.
    }
}

// Has no return value: a failure shows in dlg.bBuildError and the status window. The archive
// counts as done only after it is found on disk, FILELIST.INF leads to each packed file, and the
// entries match what was read.
void CreatePackedFilesArchive(BuildJob& dlg)
{
    try {
        const CancelReachesEngine cancel(dlg);
        // Level 0 stores the files without compressing them; the single archive is still written.
        prepareEngine(dlg.settings.iUseCompression != 0 ? PackedFilesLevel : 0);
        dlg.AddStrToStatusWin(S("Opening FILEDATA.DAT"));
        // Row and short path of each accepted source, in the order they were added; both checks
        // after packing rely on that order.
        std::vector<std::pair<const FileListRow*, QString>> packed;
        for (const FileListRow& row : mainForm().ListViewFiles.rows) {
            if (!isPackedRow(row)) continue;
            const QString shortPath = ConvertLongFilenameToShortFilename(row.at(FileColumn::SourcePath), dlg.aliases);
            if (OVDZAPI::IfcAddFileListSource(shortPath, row.at(FileColumn::SourcePath)) != 0) {
                dlg.AddStrToStatusWin(S("Adding '") + KORB2000::ExtractFilename(shortPath) + S("'"));
                packed.emplace_back(&row, shortPath);
                continue;
            }
            dlg.AddFailureToStatusWin(S("Error occurred! Can not add the file '") + row.text + S("' to file table!"));
            // An empty short path means the conversion itself failed, so the message points to the
            // source path instead of showing a name.
            if (!shortPath.isEmpty()) {
                dlg.AddFailureToStatusWin(S(" (filename in short format: '") + KORB2000::ExtractFilename(shortPath) +
                                          S("')"));
            } else {
                dlg.AddFailureToStatusWin(S("The function 'GetShortPathName' returned an empty text string."));
                dlg.AddFailureToStatusWin(S("Examine your source file paths."));
            }
            dlg.bBuildError = true;
            return;
        }
        const ProjectData& p = projectData();
        const QString password =
            mainForm().cPasswordDlg == 1 && !p.sCorrectPassword.isEmpty() ? p.sCorrectPassword : QString();
        dlg.AddStrToStatusWin(S("Copying and compressing files"));
        const QString archive = dlg.sPackageFolder + S("\\FILEDATA.DAT");
        deleteFile(archive);
        // The self-extracting program packs FILEDATA.DAT once more: that is done as it is written.
        const qint16 media = dlg.settings.iSelectedMedia;
        // Has to be announced before IfcCreateZipFile, which does the work along with the packing.
        if (media == MediaInternet || media == MediaUsb) OVDZAPI::IfcDeflateAhead(SelfExtractor::PackLevel);
        const qint32 n = OVDZAPI::IfcCreateZipFile(archive, 0, password);
        const qint32 systemError = OVDZAPI::IfcGetLastSystemError();
        // Tested before the error report, so a cancelled build does not show the cancel as a
        // compression error.
        if (stoppedByCancel(dlg, n)) {
            OVDZAPI::IfcFreeFileList();
            dlg.bBuildError = true;
            return;
        }
        if (n > 0) reportEngineError(dlg, S(" Failed to compress files!"), n, systemError, dlg.sPackageFolder);
        if (n == EngineReadError || n == EngineNoReadPermission) {
            // The engine names no file: the first one that cannot be read now is the one.
            for (const auto& [row, shortPath] : packed)
                if (!fileIsThere(row->at(FileColumn::SourcePath))) {
                    // Only the first missing source is named. A file that is there but may not be
                    // read is not found by this test.
                    dlg.AddFailureToStatusWin(S(" Can not read '") + row->at(FileColumn::SourcePath) + S("'!"));
                    break;
                }
        }
        OVDZAPI::IfcFreeFileList();
        // n at 0 or below is not yet success: without the file on disk the code falls through to
        // the failure lines at the end.
        if (n <= 0 && fileIsThere(archive)) {
            std::vector<PackedFile> files;
            for (const auto& [row, shortPath] : packed)
                files.push_back({row->text, shortPath});
            // The list is checked first, and the archive is opened only if that passes.
            // IfcGetPackedItem is asked after IfcFreeFileList here, so this relies on the engine
            // keeping its notes on packed items beyond that call.
            if (!everyPackedFileIsListed(dlg, packed) || !PackedEntriesMatchWhatWasRead(dlg, archive, files)) {
                dlg.AddFailureToStatusWin(S(" Can not create FILEDATA.DAT"));
                dlg.bBuildError = true;
                return;
            }
            dlg.AddStrToStatusWin(S("Writing file table"));
            dlg.AddStrToStatusWin(S("Closing FILEDATA.DAT"));
            dlg.AddStrToStatusWin(S("Number of files added to FILEDATA.DTA: ") + QString::number(p.nFileListInfoFiles));
            return;
        }
        // For positive answers reportEngineError has already written this line; here it covers an
        // engine that reported success without leaving an archive.
        if (n <= 0) dlg.AddFailureToStatusWin(S(" Failed to compress files!"));
        dlg.AddFailureToStatusWin(S(" Can not create FILEDATA.DAT"));
        dlg.bBuildError = true;
    } catch (const std::exception& e) {
        reportLibraryError(dlg, e);
        dlg.AddFailureToStatusWin(S(" Can not create FILEDATA.DAT"));
        dlg.bBuildError = true;
    }
}

// Compression on gives one archive for each listed file, off gives plain copies. Both go to the
// package folder or its SetupFiles folder, and the first failure ends the step with
// dlg.bBuildError set.
void CreatePerFileArchives(BuildJob& dlg)
{
    try {
        QString target = dlg.sPackageFolder;
        if (editorSettings().bPlaceCompressedFilesInFolderSetupFiles) {
            target += S("\\SetupFiles");
            if (KORB2000::DirExists(target) != 0) {
                dlg.AddStrToStatusWin(S("The folder '") + target + S("' already exists. No need to create."));
            } else {
                dlg.AddStrToStatusWin(S("Creating '") + target + S("'"));
                const std::string native = nativeOf(target);
                std::error_code ec;
                // Creates one level only, so the package folder must already exist.
                if (native.empty() || !fs::create_directory(native, ec)) {
                    dlg.AddFailureToStatusWin(S("Can not create the folder '") + target + S("'!"));
                    dlg.bBuildError = true;
                    return;
                }
            }
        }
        if (dlg.settings.iUseCompression != 0) {
            createSingleFileArchives(dlg, target);
            return;
        }
        for (const FileListRow& row : mainForm().ListViewFiles.rows) {
            if (!isPackedRow(row)) continue;
            const QString& source = row.at(FileColumn::SourcePath);
            const QString name = KORB2000::ExtractFilename(source);
            QString copy = target + S("\\") + name + S("_");
            if (editorSettings().bCreateFolderStructureInFolderSetupFiles) {
                // A copy, so the row's own destination stays as it is. With the destination
                // "%X\docs\" and the source "a.txt", the file goes to X\docs\a.txt below the
                // target; without the folder structure it becomes a.txt_ in the target itself.
                // Only a leading '%' is removed.
                QString folder = row.at(FileColumn::Destination);
                KORB2000::RemoveLastBackslash(folder);
                if (folder.startsWith(QLatin1Char('%'))) folder.remove(0, 1);
                folder = target + S("\\") + folder;
                if (KORB2000::DirExists(folder) == 0) KORB2000::DirCreate(folder);
                copy = folder + S("\\") + name;
            }
            // Replaces a file already there, so of two rows that lead to the same copy the later
            // one stays.
            if (!copyFileReplacing(source, copy)) {
                dlg.AddFailureToStatusWin(S(" Failed to copy the file '") + name + S("'!"));
                dlg.bBuildError = true;
                return;
            }
            dlg.AddStrToStatusWin(S("Copying '") + name + S("'"));
        }
    } catch (const std::exception& e) {
        // Also reached from createSingleFileArchives, whose packing threads pass their exceptions
        // on to this thread.
        reportLibraryError(dlg, e);
        dlg.bBuildError = true;
    }
}

} // namespace ov::DlgCreate
