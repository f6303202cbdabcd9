#pragma once
// The batch build's command line:
//     ov <project> /BUILD [/CD|/INTERNET|/USB] [/BUILDFOLDER:<folder>] [/LOG:<file>]
// Switches are whole arguments, matched without regard to case ("/home/u/CDs/a.ovp" is a
// path, not a CD switch); "/BUILDFOLDER:" and "/LOG:" carry their value in the same argument,
// and arguments after them that are not switches continue the value after one blank (a path
// with blanks passed unquoted). "/CD:", "/INTERNET:" and "/USB:" count as the media switches.
// The values keep any double quotes; the callers remove them. Any other "/" and letters after
// "/BUILD", and any "-x" or "--word" anywhere, that does not continue such a value is an unknown
// switch, and the build refuses it.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <string>

namespace ov::BatchBuild {

// The arguments after the program name. main() sets them once; tests set their own. The
// current folder at that moment is the one relative paths of the command line start from,
// whatever folder the process moves to later.
void setCommandLine(const QStringList& arguments);
const QStringList& commandLine();
// A path from the command line for the file system: native, relative ones made absolute
// against the folder the command line was given in.
std::string nativeCommandLinePath(const QString& sPath);

// "/BUILD" is one of the arguments.
bool IsBatchBuild();
// The arguments before the first switch, joined by blanks and trimmed: the project path of a
// batch build or of an ordinary start with a project, still with its quotes.
QString GetProjectFileFromCommandLine();
// The value of "/BUILDFOLDER:", trimmed; "" when this is no batch build or there is none.
QString GetBuildFolderFromCommandLine();
// The value of "/LOG:", trimmed; "" when this is no batch build or there is none.
QString GetLogFileFromCommandLine();
// The first argument that looks like a switch and is none ("/" and letters only after "/BUILD";
// "-" or "--" and a letter anywhere) and does not continue a "/BUILDFOLDER:" or "/LOG:" value
// (as typed); "" when there is none.
QString GetUnknownSwitchFromCommandLine();
// 2 for "/CD", else 4 for "/INTERNET", else 5 for "/USB" (tested in that order); 0 when this
// is no batch build or none is given. A switch in the first argument, where the project path
// belongs, does not count.
qint16 GetMediaTypeFromCommandLine();

// The build command's batch step: the output folder of "/BUILDFOLDER:" (double quotes
// removed) into sCreatationDestDir when not empty, the media switch's code into iTargetMedia
// when there is one.
void TakeBuildSettingsFromCommandLine();

// Ends the process at once with the code, without closing windows or saving anything.
[[noreturn]] void ExitWithCode(qint32 lExitCode);

// The whole batch run, with no window: sets bBatchBuildMode, sends every message box of the
// run to the log (and to stderr), refuses a log that is a folder or the project (says why on
// stderr and returns 1), deletes the old log, refuses an unknown switch (logs "Unknown switch
// '/X'" and returns 1), reads the editor settings, checks that the project file
// exists (else logs "The project file does not exist!" and returns 1), loads the project
// (returns 1 when the reader refused it as damaged or not a project), runs the build with the command line's folder and
// media, and returns the exit code: 1 when any message was logged or the build did not end with "Ready!", else 0. A
// failed build that logged nothing itself logs the step that failed.
int RunBatchBuild();

} // namespace ov::BatchBuild
