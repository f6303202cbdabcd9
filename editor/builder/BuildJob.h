#pragma once
// The build of a setup package as one job: the settings of the build dialog in, status lines
// and an outcome out, and a cancel request. The build dialog and the batch build drive the
// same job. It works on the open project (projectData(), mainForm()) and writes everything
// into one output folder, the package folder.
//
// The steps of the build are free functions of namespace ov::DlgCreate that take the job, the
// state they share: RuntimeFiles.h (setup engine files, AUTORUN.INF), Archives.h (DESOBJ.DAT,
// FILEDATA.DAT, per-file archives), SelfExtractingProgram.h (Internet and USB programs).

#include "editor/builder/ShortNames.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <atomic>
#include <functional>
#include <optional>
#include <string>

namespace ov {

// Editor values the build reads that belong neither to the project nor to the settings file;
// the editor's start-up sets them.
struct BuildEnvironment {
    QString sEditorFolder;     // App.Path, Windows form: the runtime files lie in its "Release"
    QString sLanguageFilesDir; // folder of the setup language files
    QString sTempZipPath;      // the compression engine's temporary folder
    bool bCreateZipLogFile = false;
    bool bUseTempZipPath = false;
};
BuildEnvironment& buildEnvironment();
// The start values: the running program's folder, its "\Language" folder, and the engine's
// temporary folder (App.Path + "\TEMP" up to Windows XP, the application-data folder +
// "\Tarnwick\Orvane\ZipTemp" from Windows Vista on); both flags off. May throw
// ov::BindingError.
void initBuildEnvironment();

} // namespace ov

namespace ov::DlgCreate {

class PackageFolder;

// TargetMedia codes.
inline constexpr qint16 MediaCdCompressed = 2;
inline constexpr qint16 MediaCdTree = 3;
inline constexpr qint16 MediaInternet = 4;
inline constexpr qint16 MediaUsb = 5;

// What the build dialog holds when a build starts.
struct BuildSettings {
    qint16 iSelectedMedia = 0;                // code of the media option that is selected; 0 for none
    qint16 iOSListIndex = 0;                  // list index of cbOS (TargetOperatingSystem); -1 nothing selected
    QString tDestinationDir;                  // the output folder text
    bool cDoFTPTransfer = false;              // upload after an Internet build
    qint16 iUseCompression = 0;               // check-box value 0 or 1
    qint16 iKeepCompressedFilesOneAndOne = 0; // "do not concatenate files", 0 or 1
};

// The dialog filled from the project, as the build command fills it: the media's last folder
// is replaced by the project's output folder sCreatationDestDir.
BuildSettings settingsFromProject();
// What the build command copies back into the project when the dialog closes.
void copySettingsToProject(const BuildSettings& settings);

enum class BuildOutcome {
    Ready,     // closing line "Ready!"
    Aborting,  // closing line "Aborting!": a packing step failed (bBuildError)
    Stopped,   // a check or the author stopped it before the work began
    Failed,    // a step failed; the build ended without a closing line
    Error,     // an unexpected error ("Can not create!"); no closing line
    Cancelled, // cancel requested; closing line "Aborting!"
};

class BuildJob {
public:
    using StatusSink = std::function<void(const QString& sLine)>;

    explicit BuildJob(const BuildSettings& settings, StatusSink sink = {});

    // The whole build, step by step. Runs on the thread that owns the project model.
    BuildOutcome CreateSetup();

    // Adds one line to the status list (and hands it to the sink). When the list is full the
    // two oldest lines go and this one is lost.
    void AddStrToStatusWin(const QString& sText);
    // A status line that tells why the build fails; it is also kept for failedStep().
    void AddFailureToStatusWin(const QString& sText);
    // After a failure line of a write into sFolder: noSpaceLine() as a further failure line
    // when the write failed for want of room; false, and no line, for any other error.
    bool AddNoSpaceFailure(int systemError, const QString& sFolder);
    // The status list's lines, oldest first, and its frame caption ("Information", "Status").
    const QStringList& statusLines() const { return m_lines; }
    const QString& statusCaption() const { return m_caption; }
    void clearStatus(const QString& sCaption);
    // The list's capacity; at most 32767 lines by default.
    void setStatusCapacity(int lines) { m_capacity = lines; }

    // The lines of the step that failed, CR LF between them; empty when none failed.
    QString failedStep() const { return m_failureLines.join(QStringLiteral("\r\n")); }
    // A message (box or log line) came after the first failure line: the author has been told.
    bool failureToldByMessage() const;

    // Asks a running build to stop at the next step; safe from any thread.
    void requestCancel() { m_cancel.store(true); }
    bool cancelRequested() const { return m_cancel.load(); }

    // The dialog's controls and public fields.
    BuildSettings settings;
    // One build's state. While the steps run, the package folder is the private work folder the
    // package is built in (PackageFolder.h); once the build has ended, the folder the author chose.
    QString sPackageFolder;
    // The short forms of the listed sources, taken once by the checks; FILELIST.INF and the
    // archives read them from here.
    ShortNames::AliasTable aliases;
    bool bBuildError = false;

private:
    // What a step of the build gives: the build's ending, or nothing when the next step follows.
    // A step that ends the build has told the author why.
    using Ending = std::optional<BuildOutcome>;

    // The steps in the order CreateSetup runs them. Between steps a cancel request ends the build.
    void takeDialogSettings();
    void removeOldCompressionLog();
    BuildOutcome runSteps();
    Ending checkProject();
    // sMadeFolder: the native path of the package folder when this build created it.
    Ending makeDestinationFolder(const QString& sFinalFolder, std::string& sMadeFolder);
    void showBuildHeading(const QString& sFinalFolder);
    Ending openWorkFolder(PackageFolder& folder, const QString& sFinalFolder);
    Ending carryOverAuthorFiles(PackageFolder& folder, const QString& sFinalFolder);
    Ending copyRuntimeFiles();
    Ending writeSetupTextFiles();
    Ending copyLanguageFile();
    Ending createArchives();
    Ending replaceOldPackage(PackageFolder& folder, const QString& sFinalFolder);
    void uploadPackage();
    BuildOutcome closingLine();

    bool cancelled();

    StatusSink m_sink;
    QStringList m_lines;
    void noteFailure(const QString& sText);

    QStringList m_failureLines;
    int m_messagesAtFirstFailure = -1;
    QString m_caption = QStringLiteral("Information");
    int m_capacity = 32767;
    std::atomic<bool> m_cancel{false};
};

// "There is not enough space on the disk: <folder>" for a write into sFolder that failed with
// ENOSPC, EDQUOT or EFBIG (a full disk, a full quota, a file-size limit); "" for any other error.
QString noSpaceLine(int systemError, const QString& sFolder);

// Deletes FILELIST.INF or OVSETUP.INF from the package folder when there; errors are ignored.
void DeleteOldFileListInf(BuildJob& dlg);
void DeleteOldSetupInf(BuildJob& dlg);

// The status list before a build: media type and setup program name of the selected media.
// Leaves the list empty with no media selected.
void ShowMediaInformation(BuildJob& dlg);

} // namespace ov::DlgCreate
