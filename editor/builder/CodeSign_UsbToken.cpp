/*
 * Writes the signtool batch for one file, with a SHA-1 signature, a SHA-2 signature or both. Each
 * public function first runs prepare(), which fills the shared run state the line builders read,
 * and then passes the finished lines to write().
 */
#include "editor/builder/CodeSign_UsbToken.h"

#include "editor/builder/CodeSign.h"
#include "editor/builder/CodeSignInternal.h"
#include "editor/project/EditorSettings.h"
#include "editor/project/ProjectOptionsData.h"

namespace ov::CodeSign_UsbToken {

namespace {

using namespace ov::CodeSign;

QString sha1Line(const QString& sFile)
{
    return QuotedArgument(signRunState().sSignToolPath) + QStringLiteral(" sign") + detail::hashItems() +
           QStringLiteral(" /t ") + detail::timeStampSha1() + QStringLiteral(" /v ") + QuotedArgument(sFile);
}

QString sha2Line(const QString& sFile)
{
    // "/as" adds this signature to those already in the file instead of replacing them.
    return QuotedArgument(signRunState().sSignToolPath) + QStringLiteral(" sign") + detail::hashItems() +
           QStringLiteral(" /fd sha256 /tr ") + detail::timeStampSha2() + QStringLiteral(" /td sha256 /as /v ") +
           QuotedArgument(sFile);
}

bool write(DlgCreate::BuildJob& dlg, const QStringList& lines)
{
    if (!detail::writeBatchFile(lines)) return false;
    detail::reportWritten(dlg, false);
    return true;
}

void prepare()
{
    signRunState().sSignToolPath = CutPauseSwitch(optionsData().sSignerProgram);
    // The flag is only switched on here, so a pause requested elsewhere stays in force.
    if (editorSettings().bShowExtendedMessages) signRunState().bSignBatchPause = true;
}

} // namespace

bool WriteUsbTokenSha1Batch(DlgCreate::BuildJob& dlg, const QString& sFileToSign)
{
    prepare();
    return write(dlg, {sha1Line(sFileToSign)});
}

bool WriteUsbTokenSha2Batch(DlgCreate::BuildJob& dlg, const QString& sFileToSign)
{
    prepare();
    return write(dlg, {sha2Line(sFileToSign)});
}

bool WriteUsbTokenDualBatch(DlgCreate::BuildJob& dlg, const QString& sFileToSign)
{
    prepare();
    // SHA-1 goes first: its line has no "/as" and would replace an existing SHA-2 signature.
    return write(dlg, {sha1Line(sFileToSign), sha2Line(sFileToSign)});
}

} // namespace ov::CodeSign_UsbToken
