/*
 * Logs why a step was skipped and keeps the latest reason for later reading. note overwrites the
 * text, lastProblem copies it and clearLastProblem empties it, each under the same mutex.
 */
#include "editor/project/Problems.h"

#include <QMutex>
#include <QMutexLocker>

#include <exception>
#include <stdexcept>

Q_LOGGING_CATEGORY(ovProject, "ov.project")
Q_LOGGING_CATEGORY(ovBuild, "ov.build")

namespace ov::Problems {

namespace {

// The build runs beside the window thread, so the text is guarded.
QMutex& lastMutex()
{
    static QMutex mutex;
    return mutex;
}

QString& lastText()
{
    static QString text;
    return text;
}

} // namespace

void note(const QLoggingCategory& category, const QString& step, const QString& reason)
{
    const QString line = step + QStringLiteral(": ") + reason;
    qCWarning(category).noquote() << line;
    // Taken after logging, so the lock is not held while a message handler runs.
    const QMutexLocker lock(&lastMutex());
    lastText() = line;
}

QString lastProblem()
{
    const QMutexLocker lock(&lastMutex());
    return lastText();
}

void clearLastProblem()
{
    const QMutexLocker lock(&lastMutex());
    lastText().clear();
}

QString currentExceptionText()
{
    // A bare throw with no exception in flight would end the program, so this case returns an
    // empty text first.
    if (!std::current_exception()) return {};
    try {
        throw;
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

} // namespace ov::Problems
