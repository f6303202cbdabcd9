#pragma once
// The message box of the builder. In the editor a message is shown; in a batch build it goes
// to stderr and to the build log named by "/LOG:" (every message of the run, in order) and
// marks the batch run as failed, so that the editor exits with 1.

#include "platform/Messages.h"

#include <QString>
#include <QtGlobal>

#include <string>

namespace ov {

// Set once at start-up when the command line asks for a batch build.
inline bool bBatchBuildMode = false;
// Set by every message that arrives in batch mode; the batch run then ends with exit code 1.
inline bool bBatchBuildError = false;

// The icons of a message's style, by the platform's names.
using orvane::platform::MbIconCritical;
using orvane::platform::MbIconExclamation;
using orvane::platform::MbIconInformation;
using orvane::platform::MbIconQuestion;

} // namespace ov

namespace ov::ErrorMessageWithLog {

// Whether the log named by "/LOG:" may be used with the project at nativeProjectPath: "" when
// it may (or none is named), else why not. Refused: a log path that exists as anything but a
// regular file (a folder, a link, a device), and the project file itself however it is named
// (another spelling, case or link: compared by file identity). The project is remembered, so
// that deleting and writing the log never touch it.
QString CheckLogFile(const std::string& nativeProjectPath);

// Deletes the log named by "/LOG:" (quotes removed) when it is a regular file and not the
// project; anything else stays. Errors are ignored.
void DeleteLogFile();

// Interactive: a message box with the prompt, style (buttons and icon) and title; its answer
// is discarded. Batch mode: no box; "ov: <project>: <prompt>" goes to stderr as one line (line
// breaks as blanks), and the prompt and CR LF are appended to the log (when one is
// named; created when missing) as Windows-1252 text, never through a link and never into the
// project; then bBatchBuildError is set, whether or not the log could be written.
void ShowOrLogMessage(const QString& sPrompt, qint32 iButtons, const QString& sTitle);

// How many messages ShowOrLogMessage has taken since start (the batch build uses it to tell
// whether a failed build has already said why).
int messageCount();

} // namespace ov::ErrorMessageWithLog
