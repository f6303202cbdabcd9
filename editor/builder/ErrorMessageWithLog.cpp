#include "editor/builder/ErrorMessageWithLog.h"

#include "editor/project/Text.h"

#include "editor/builder/BatchBuild.h"
#include "platform/Ansi.h"
#include "platform/Messages.h"
#include "platform/WinPath.h"

#include <QString>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

namespace ov::ErrorMessageWithLog {

namespace {

int g_messageCount = 0;

using text::ansi;
using text::S;

struct FileId {
    dev_t dev = 0;
    ino_t ino = 0;
    bool operator==(const FileId&) const = default;
};

// The project of the batch run, by identity: the log must never be it.
std::optional<FileId> g_project;

FileId idOf(const struct stat& st) { return FileId{st.st_dev, st.st_ino}; }

bool isProject(const struct stat& st) { return g_project && *g_project == idOf(st); }

// The log path as the file system sees it: "/LOG:" value without its quotes.
std::string nativeLogPath()
{
    QString name = BatchBuild::GetLogFileFromCommandLine();
    name.remove(QLatin1Char('"'));
    return BatchBuild::nativeCommandLinePath(name);
}

// The message on stderr for a script or CI job, one line: "ov: <project>: <message>".
void tellStderr(const QString& sPrompt)
{
    QString project = BatchBuild::GetProjectFileFromCommandLine();
    project.remove(QLatin1Char('"'));
    QString line = sPrompt;
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::fprintf(stderr, "ov: %s: %s\n", project.toLocal8Bit().constData(), line.trimmed().toLocal8Bit().constData());
    std::fflush(stderr);
}

} // namespace

QString CheckLogFile(const std::string& nativeProjectPath)
{
    g_project.reset();
    struct stat st {};
    if (!nativeProjectPath.empty() && ::stat(nativeProjectPath.c_str(), &st) == 0) g_project = idOf(st);

    const std::string path = nativeLogPath();
    if (path.empty()) return {};
    const QString shown = QString::fromStdString(path);
    if (::lstat(path.c_str(), &st) != 0) return {}; // a new file
    if (S_ISDIR(st.st_mode)) return S("The log file '%1' is a folder.").arg(shown);
    if (S_ISCHR(st.st_mode)) return {}; // /dev/null and terminals take a log but are never deleted
    if (!S_ISREG(st.st_mode)) {
        struct stat target {};
        if (::stat(path.c_str(), &target) == 0 && isProject(target))
            return S("The log file '%1' is the project file.").arg(shown);
        return S("The log file '%1' is not a regular file.").arg(shown);
    }
    if (isProject(st)) return S("The log file '%1' is the project file.").arg(shown);
    return {};
}

void DeleteLogFile()
{
    const std::string path = nativeLogPath();
    if (path.empty()) return;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || isProject(st)) return;
    ::unlink(path.c_str());
}

void ShowOrLogMessage(const QString& sPrompt, qint32 iButtons, const QString& sTitle)
{
    ++g_messageCount;
    if (!bBatchBuildMode) {
        orvane::platform::showMessage(ansi(sPrompt), ansi(sTitle), static_cast<unsigned>(iButtons));
        return;
    }
    tellStderr(sPrompt);
    if (const std::string path = nativeLogPath(); !path.empty()) {
        // Appended: the log keeps every message of the run in order. No link is followed, and
        // a pipe without a reader does not hold the build.
        const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
        if (fd >= 0) {
            struct stat st {};
            if (::fstat(fd, &st) == 0 && (S_ISREG(st.st_mode) || S_ISCHR(st.st_mode)) && !isProject(st)) {
                const std::string line = ansi(sPrompt) + "\r\n";
                std::size_t done = 0;
                while (done < line.size()) {
                    const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
                    if (n <= 0) break;
                    done += std::size_t(n);
                }
            }
            ::close(fd);
        }
    }
    bBatchBuildError = true;
}

int messageCount() { return g_messageCount; }

} // namespace ov::ErrorMessageWithLog
