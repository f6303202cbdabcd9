#include "editor/builder/ErrorMessageWithLog.h"

#include "editor/project/Text.h"

#include "editor/builder/BatchBuild.h"
#include "platform/Ansi.h"
#include "platform/Messages.h"
#include "platform/WinPath.h"

#include <QString>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace ov::ErrorMessageWithLog {

namespace {

int g_messageCount = 0;

using text::ansi;

// The log path as the file system sees it: "/LOG:" value without its quotes.
std::string nativeLogPath()
{
    QString name = BatchBuild::GetLogFileFromCommandLine();
    name.remove(QLatin1Char('"'));
    return BatchBuild::nativeCommandLinePath(name);
}

} // namespace

void DeleteLogFile()
{
    const std::string path = nativeLogPath();
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

void ShowOrLogMessage(const QString& sPrompt, qint32 iButtons, const QString& sTitle)
{
    ++g_messageCount;
    if (!bBatchBuildMode) {
        orvane::platform::showMessage(ansi(sPrompt), ansi(sTitle), static_cast<unsigned>(iButtons));
        return;
    }
    if (const std::string path = nativeLogPath(); !path.empty()) {
        // Created or replaced whole: the log holds the last message only.
        if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
            const std::string line = ansi(sPrompt) + "\r\n";
            std::fwrite(line.data(), 1, line.size(), f);
            std::fclose(f);
        }
    }
    bBatchBuildError = true;
}

int messageCount()
{
    return g_messageCount;
}

} // namespace ov::ErrorMessageWithLog
