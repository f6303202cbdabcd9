#pragma once
// The message box of the builder. In the editor a message is shown; in a batch build it goes
// to the build log named by "/LOG:" (the log holds only the last message) and marks the batch
// run as failed, so that the editor exits with 1.

#include <QString>
#include <QtGlobal>

namespace ov {

// Set once at start-up when the command line asks for a batch build.
inline bool bBatchBuildMode = false;
// Set by every message that arrives in batch mode; the batch run then ends with exit code 1.
inline bool bBatchBuildError = false;

// Icons of the message-box style, as the Windows message box numbers them.
enum MessageIcon : qint32 {
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
};

} // namespace ov

namespace ov::ErrorMessageWithLog {

// Deletes the log named by "/LOG:" (quotes removed) when it exists; errors are ignored.
void DeleteLogFile();

// Interactive: a message box with the prompt, style (buttons and icon) and title; its answer
// is discarded. Batch mode: no box; the log (when one is named) is created or replaced and
// holds the prompt and CR LF as Windows-1252 text; then bBatchBuildError is set, whether or
// not the log could be written.
void ShowOrLogMessage(const QString& sPrompt, qint32 iButtons, const QString& sTitle);

// How many messages ShowOrLogMessage has taken since start (the batch build uses it to tell
// whether a failed build has already said why).
int messageCount();

} // namespace ov::ErrorMessageWithLog
