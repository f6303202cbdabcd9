/*
 * Judges by text search in a tool's path whether it can make SHA-2 or dual signatures, and
 * supplies the messages for when it cannot. The checks and the boxes are not linked here: a caller
 * tests the path, picks the matching box and decides itself whether to go on, since the boxes
 * return nothing.
 */
#include "editor/builder/CodeSignValidations.h"

#include "editor/builder/ErrorMessageWithLog.h"
#include "editor/project/Text.h"

#include "platform/Messages.h"

namespace ov::CodeSignValidations {

namespace {

void showInformation(const QString& sText)
{
    orvane::platform::showMessage(text::ansi(sText), "Information", orvane::platform::MbOk | MbIconInformation);
}

} // namespace

bool IsSignCodeTool(const QString& sPath) { return text::ansiUpper(sPath).contains(QStringLiteral("SIGNCODE.EXE")); }

bool SignToolSupportsDualSign(const QString& sPath)
{
    // Path and patterns are both upper-cased, so the case in which the project stores the path
    // does not matter.
    const QString upper = text::ansiUpper(sPath);
    // Only these three folders are turned down, so an unlisted path such as
    // "D:\tools\signtool.exe" gives true. A signcode.exe path outside them also gives true, so
    // this answer alone does not clear a tool for dual signing; IsSignCodeTool has to be asked as
    // well.
    for (const char* old :
         {"\\Microsoft SDKs\\Windows\\v7.1A\\bin\\signtool.exe", "\\Microsoft SDKs\\Windows\\v7.0A\\bin\\signtool.exe",
          "\\Microsoft SDKs\\Windows\\v6.0A\\bin\\signtool.exe"})
        if (upper.contains(text::ansiUpper(QString::fromLatin1(old)))) return false;
    return true;
}

QString Sha2NeedsSignToolText()
{
    return QStringLiteral("You have selected the SHA-2 hash algorithm together with the old SignCode.exe tool. The "
                          "SignCode.exe tool does not support SHA-2. If you want to use SHA-2 you must choose the "
                          "SignTool.exe program instead.");
}

QString DualSignNeedsSignToolText()
{
    return QStringLiteral("You have chosen dual sign together with the old SignCode.exe tool. The SignCode.exe tool "
                          "does not support dual sign. If you want to use dual sign (SHA-1 plus SHA-2) you must "
                          "choose the SignTool.exe program instead.");
}

QString DualSignNeedsNewSignToolText()
{
    return QStringLiteral("You have chosen dual sign and an old version of the SignTool.exe tool. If you want to use "
                          "dual sign (SHA-1 plus SHA-2) you must choose a newer version of the SignTool.exe program. "
                          "The version number of SignTool.exe must be 6.3 or higher, Version 6.3 or higher is "
                          "installed with Windows 8.1 SDK or Windows 10 SDK.");
}

void ShowSha2NeedsSignToolMessage() { showInformation(Sha2NeedsSignToolText()); }
void ShowDualSignNeedsSignToolMessage() { showInformation(DualSignNeedsSignToolText()); }
void ShowDualSignNeedsNewSignToolMessage() { showInformation(DualSignNeedsNewSignToolText()); }

} // namespace ov::CodeSignValidations
