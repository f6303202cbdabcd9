#include "editor/builder/BatchBuild.h"

#include "editor/project/MainFormState.h"
#include "editor/project/Text.h"

#include "editor/builder/BuildJob.h"
#include "editor/builder/ErrorMessageWithLog.h"
#include "editor/project/EditorSettings.h"
#include "editor/project/HandleINI.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/ProjectData.h"
#include "editor/project/ProjectDefaultSettings.h"
#include "editor/project/ProjectLoad.h"
#include "platform/Ansi.h"
#include "platform/Messages.h"
#include "platform/WinPath.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace ov::BatchBuild {

namespace {

QStringList& arguments()
{
    static QStringList list;
    return list;
}

std::filesystem::path& startFolder()
{
    static std::filesystem::path folder;
    return folder;
}

bool isWindowsForm(const QString& sPath)
{
    return (sPath.size() >= 2 && sPath[1] == QLatin1Char(':')) || sPath.startsWith(QLatin1Char('\\'));
}

std::filesystem::path absoluteNative(const QString& sPath)
{
    std::filesystem::path p(sPath.toStdString());
    return p.is_absolute() || startFolder().empty() ? p : startFolder() / p;
}

using text::S;

bool isArg(const QString& arg, const char* name) { return arg.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; }
bool startsArg(const QString& arg, const char* prefix)
{
    return arg.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

// The media switches; the colon forms carry nothing that is read.
qint16 mediaOfSwitch(const QString& arg)
{
    if (isArg(arg, "/CD") || startsArg(arg, "/CD:")) return DlgCreate::MediaCdCompressed;
    if (isArg(arg, "/INTERNET") || startsArg(arg, "/INTERNET:")) return DlgCreate::MediaInternet;
    if (isArg(arg, "/USB") || startsArg(arg, "/USB:")) return DlgCreate::MediaUsb;
    return 0;
}

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isSwitch(const QString& arg)
{
    return isArg(arg, "/BUILD") || startsArg(arg, "/BUILDFOLDER:") || startsArg(arg, "/LOG:") ||
           mediaOfSwitch(arg) != 0;
}

// What a switch looks like, known or not: "/" and letters, or the other programs' forms "-x" and
// "--word" ("--build-folder=x" too).
bool looksLikeSwitch(const QString& arg)
{
    if (arg.startsWith(QLatin1Char('/'))) {
        if (arg.size() < 2) return false;
        for (qsizetype i = 1; i < arg.size(); ++i)
            if (!isAsciiLetter(arg[i])) return false;
        return true;
    }
    // A name such as "-old.ovp" stays a path.
    const qsizetype name = arg.startsWith(QLatin1String("--")) ? 2 : arg.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (name == 0 || name >= arg.size() || !isAsciiLetter(arg[name])) return false;
    for (qsizetype i = name + 1; i < arg.size() && arg[i] != QLatin1Char('='); ++i)
        if (!isAsciiLetter(arg[i]) && !arg[i].isDigit() && arg[i] != QLatin1Char('-')) return false;
    return true;
}

// The value of a "/NAME:" switch: the rest of its argument and the arguments after it up to
// the next switch, one blank between them.
QString switchValue(const char* prefix)
{
    const QStringList& args = arguments();
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (!startsArg(args[i], prefix)) continue;
        QStringList parts{args[i].mid(qsizetype(std::strlen(prefix)))};
        for (qsizetype j = i + 1; j < args.size() && !isSwitch(args[j]); ++j)
            parts << args[j];
        return parts.join(QLatin1Char(' ')).trimmed();
    }
    return {};
}

// A path from the command line as the model keeps paths: a Windows path stays as it is, a
// native one (absolute, or relative to the current folder) becomes its Windows form.
QString modelPath(const QString& sPath)
{
    if (sPath.isEmpty() || isWindowsForm(sPath)) return sPath;
    return text::windowsPathOf(absoluteNative(sPath));
}

// In a batch build every box goes to the log and fails the run; a question gets the answer
// that stops.
int logSeamMessage(std::string_view text, std::string_view title, unsigned flags)
{
    ErrorMessageWithLog::ShowOrLogMessage(text::fromAnsi(text), qint32(flags), text::fromAnsi(title));
    using namespace orvane::platform;
    switch (flags & 0xFu) {
    case MbOkCancel:
    case MbYesNoCancel:
    case MbRetryCancel:
        return IdCancel;
    case MbYesNo:
        return IdNo;
    case MbAbortRetryIgnore:
        return IdAbort;
    default:
        return IdOk;
    }
}

// The start-up steps a batch build needs of the main window's load handler: the settings file,
// the project defaults, the editor folders. A failing step is reported and the next one runs.
void loadEditorSettings()
{
    const auto step = [](void (*run)()) {
        try {
            run();
        } catch (const std::exception& e) {
            ErrorMessageWithLog::ShowOrLogMessage(S("Error! ") + QString::fromStdString(e.what()), MbIconCritical,
                                                  S("Error"));
        }
    };
    step(&MainForm::setEditorIniFilePaths);
    step(&HandleINI::ResetIniContext);
    step(&ProjectDefaultSettings::ClearDefaultSettings);
    step(&initBuildEnvironment);
    step(&MainForm::ReadDataFromIniFile);
    step(&ProjectDefaultSettings::ReadDefaultSettingsFile);
}

int runBatch();

} // namespace

void setCommandLine(const QStringList& args)
{
    arguments() = args;
    std::error_code ec;
    startFolder() = std::filesystem::current_path(ec);
}

std::string nativeCommandLinePath(const QString& sPath)
{
    if (sPath.isEmpty()) return {};
    if (isWindowsForm(sPath)) return text::nativeOf(sPath);
    return absoluteNative(sPath).string();
}

const QStringList& commandLine() { return arguments(); }

bool IsBatchBuild()
{
    for (const QString& arg : arguments())
        if (isArg(arg, "/BUILD")) return true;
    return false;
}

QString GetProjectFileFromCommandLine()
{
    QStringList parts;
    for (const QString& arg : arguments()) {
        if (isSwitch(arg)) break;
        parts << arg;
    }
    return parts.join(QLatin1Char(' ')).trimmed();
}

QString GetBuildFolderFromCommandLine() { return IsBatchBuild() ? switchValue("/BUILDFOLDER:") : QString(); }

QString GetLogFileFromCommandLine() { return IsBatchBuild() ? switchValue("/LOG:") : QString(); }

QString GetUnknownSwitchFromCommandLine()
{
    bool afterBuild = false;
    bool inValue = false;
    for (const QString& arg : arguments()) {
        if (isSwitch(arg)) {
            afterBuild = afterBuild || isArg(arg, "/BUILD");
            inValue = startsArg(arg, "/BUILDFOLDER:") || startsArg(arg, "/LOG:");
        } else if (!inValue && looksLikeSwitch(arg) && (afterBuild || !arg.startsWith(QLatin1Char('/')))) {
            // A "/WORD" before "/BUILD" is part of the project path ("/home/u/CDs/a.ovp").
            return arg;
        }
    }
    return {};
}

qint16 GetMediaTypeFromCommandLine()
{
    if (!IsBatchBuild()) return 0;
    const QStringList& args = arguments();
    // The first argument is where the project path stands.
    for (qint16 media : {DlgCreate::MediaCdCompressed, DlgCreate::MediaInternet, DlgCreate::MediaUsb})
        for (qsizetype i = 1; i < args.size(); ++i)
            if (mediaOfSwitch(args[i]) == media) return media;
    return 0;
}

void ExitWithCode(qint32 lExitCode)
{
    std::fflush(nullptr);
    std::_Exit(int(lExitCode));
}

void TakeBuildSettingsFromCommandLine()
{
    ProjectData& p = projectData();
    QString folder = GetBuildFolderFromCommandLine();
    folder.remove(QLatin1Char('"'));
    if (!folder.isEmpty()) p.sCreatationDestDir = modelPath(folder);
    if (const qint16 media = GetMediaTypeFromCommandLine(); media > 0) p.iTargetMedia = media;
}

int RunBatchBuild()
{
    bBatchBuildMode = true;
    const orvane::platform::MessageHandler previous = orvane::platform::setMessageHandler(&logSeamMessage);
    struct RestoreHandler {
        orvane::platform::MessageHandler handler;
        ~RestoreHandler() { orvane::platform::setMessageHandler(handler); }
    } restore{previous};

    // A log that is a folder or the project itself is refused before anything is deleted.
    QString project = GetProjectFileFromCommandLine();
    project.remove(QLatin1Char('"'));
    if (const QString why = ErrorMessageWithLog::CheckLogFile(text::nativeOf(modelPath(project))); !why.isEmpty()) {
        std::fprintf(stderr, "ov: %s Nothing was built.\n", why.toLocal8Bit().constData());
        return 1;
    }
    ErrorMessageWithLog::DeleteLogFile();
    // A mistyped switch would otherwise build the project's own medium and report success.
    if (const QString unknown = GetUnknownSwitchFromCommandLine(); !unknown.isEmpty()) {
        ErrorMessageWithLog::ShowOrLogMessage(S("Unknown switch '%1'").arg(unknown), MbIconCritical, S("Error"));
        return 1;
    }
    loadEditorSettings();
    try {
        return runBatch();
    } catch (const std::exception& e) {
        ErrorMessageWithLog::ShowOrLogMessage(S("Error! ") + QString::fromStdString(e.what()), MbIconCritical,
                                              S("Error"));
        return 1;
    }
}

namespace {

int runBatch()
{
    using ErrorMessageWithLog::ShowOrLogMessage;
    ProjectData& p = projectData();
    MainFormState& m = mainForm();

    QString projectPath = GetProjectFileFromCommandLine();
    projectPath.remove(QLatin1Char('"'));
    projectPath = modelPath(projectPath);
    bool exists = false;
    try {
        exists = !projectPath.isEmpty() && KORB2000::FileExists(projectPath) != 0;
    } catch (const BindingError& e) {
        ShowOrLogMessage(S("Error! ") + QString::fromStdString(e.what()), MbIconCritical, S("Error"));
        return 1;
    }
    if (!exists) {
        ShowOrLogMessage(S("The project file does not exist!"), 0, S("Information"));
        return 1;
    }

    // Load the project as the editor does: empty file list, read, unchanged.
    p.sProjectFilePath = projectPath;
    m.caption = S("Tarnwick Orvane - [") + KORB2000::ExtractFilename(projectPath) + S("]");
    if (!MainForm::LoadCurrentProject()) return 1; // the reader has logged why

    // The build command in batch mode: folder and media from the command line.
    m.cUninstallation = p.bUninstallSupport ? 1 : 0;
    TakeBuildSettingsFromCommandLine();

    DlgCreate::BuildJob job(DlgCreate::settingsFromProject());
    const int messagesBefore = ErrorMessageWithLog::messageCount();
    const DlgCreate::BuildOutcome outcome = job.CreateSetup();
    DlgCreate::copySettingsToProject(job.settings);

    if (outcome != DlgCreate::BuildOutcome::Ready) {
        // A failed step that only wrote status lines, or one whose message does not name it
        // (the error ending's): the log then names the step.
        const bool told = outcome == DlgCreate::BuildOutcome::Stopped
                              ? ErrorMessageWithLog::messageCount() > messagesBefore
                              : outcome != DlgCreate::BuildOutcome::Error && job.failureToldByMessage();
        if (!told) {
            QString text = S("Can not create the setup package!");
            if (const QString step = job.failedStep(); !step.isEmpty()) text += S(" The build failed at:\r\n") + step;
            ShowOrLogMessage(text, MbIconCritical, S("Error"));
        }
        return 1;
    }
    return bBatchBuildError ? 1 : 0;
}

} // namespace

} // namespace ov::BatchBuild
