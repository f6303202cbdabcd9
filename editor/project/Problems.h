#pragma once
// Why a step was skipped. The reader, the reset and the build skip a failing step and go on;
// the reason goes to a logging category and is kept as the last problem, so a log or a test
// can still tell what went wrong.

#include <QLoggingCategory>
#include <QString>

#include <exception>
#include <utility>

Q_DECLARE_LOGGING_CATEGORY(ovProject) // "ov.project": the project reader, writer and reset
Q_DECLARE_LOGGING_CATEGORY(ovBuild)   // "ov.build": the build job and its steps

namespace ov::Problems {

// Logs "<step>: <reason>" on the category and keeps it as the last problem.
void note(const QLoggingCategory& category, const QString& step, const QString& reason);

// The last reason noted (empty when none since the last clear).
QString lastProblem();
void clearLastProblem();

// Inside a catch block: the text of the exception being handled.
QString currentExceptionText();

// Runs a step; anything it throws is noted under the step's name and the caller goes on.
// Returns false when the step was skipped.
template <typename Step> bool skipOnFailure(const QLoggingCategory& category, const QString& step, Step&& body)
{
    try {
        std::forward<Step>(body)();
        return true;
    } catch (...) {
        note(category, step, currentExceptionText());
        return false;
    }
}

} // namespace ov::Problems
