/*
 * Uploads one file, and its ".p7s" signature if there is one, to the FTP server named in the
 * project options. RunUpload() hands the work to an installed Runner, or else creates a Transfer
 * and runs it. The transfer checks the server folder, connects, selects the folder and stores the
 * files; the first failure ends it. Progress goes to the info sink, and the outcome is collected
 * in m_result.
 */
#include "editor/builder/FtpUpload.h"

#include "controls/ferrylink/CFerrylinkCtrl.h"
#include "editor/project/ProjectOptionsData.h"
#include "editor/project/Text.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace ov::FtpUpload {

namespace {

using text::S;

// The server sent an extended error text.
constexpr std::int32_t ExtendedError = 12003;

// Created at first use and empty until setRunner() fills it; while it is empty, RunUpload() does a
// real transfer.
Runner& runner()
{
    static Runner r;
    return r;
}

// A size that cannot be read becomes 0. It only feeds the progress text, so the upload is still
// tried.
qint64 sizeOf(const QString& sPath)
{
    std::error_code ec;
    const auto n = std::filesystem::file_size(text::nativeOf(sPath), ec);
    return ec ? 0 : static_cast<qint64>(n);
}

bool exists(const QString& sPath)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(text::nativeOf(sPath), ec);
}

} // namespace

Transfer::Transfer(QString sNameOfFile, QString sFileLocalPath, InfoSink infoSink)
    : m_name(std::move(sNameOfFile)), m_localPath(std::move(sFileLocalPath)), m_info(std::move(infoSink))
{
    // This text goes out on construction, before Run(), so the sink must already be usable then.
    info(S("Opens connection to server..."));
}

QString Transfer::UploadInfo(const QString& sNameOfFile, qint64 bytes)
{
    // Whole kilobytes, rounded down: 2560 bytes show as 2 KB and anything under 1024 as 0 KB.
    return S("Uploading '") + sNameOfFile + S("'  (size: ") + QString::number(bytes / 1024) +
           S(" KB) to server... It can take a few minutes...");
}

void Transfer::info(const QString& sText)
{
    if (m_info) m_info(sText);
}

// For failures without an open connection; it closes nothing. Once connected, use serverError().
void Transfer::error(const QString& sText)
{
    m_result.bWasError = true;
    m_result.sErrorText1 = sText;
    info(sText);
}

void Transfer::serverError(ferrylink::CFerrylinkCtrl& control, const QString& sText)
{
    m_result.bWasError = true;
    m_result.sErrorText1 = sText;
    // Code and message are read before CloseConnection(), while they still belong to the failed
    // command.
    const std::int32_t code = control.GetLastError();
    // For an extended error the second line stays empty, and the server's own message in the
    // fourth line tells the reason.
    if (code != ExtendedError) m_result.sErrorText2 = S("Error code: ") + QString::number(code) + S(".");
    m_result.sErrorText3 = S("Error message:");
    QString message = text::fromAnsi(control.GetErrorMessage());
    message.remove(S("\r\n"));
    m_result.sErrorText4 = message;
    info(sText);
    control.CloseConnection();
}

void Transfer::Run()
{
    const ProjectOptionsData& p = optionsData();
    ferrylink::CFerrylinkCtrl control;
    // Cleared at load, as the form's control starts.
    control.SetRemoteServer(std::string());
    control.SetUsername(std::string());
    control.SetPassword(std::string());
    control.SetRemotePort(21);
    control.SetRemoteServer(text::ansi(p.sFTPTransferServer));
    control.SetUsername(text::ansi(p.sFTPTransferUsername));
    control.SetPassword(text::ansi(p.sFTPTransferPassword));
    control.SetRemotePort(p.lFTPTransferPortNumber);
    UploadFile(control);
    // UploadFile() reports failure through m_result and returns normally, so the password is
    // cleared after a failed upload as well.
    control.SetPassword(std::string());
}

void Transfer::UploadFile(ferrylink::CFerrylinkCtrl& control)
{
    const QString& folder = optionsData().sFTPTransferServerPath;
    // The folder checks come before the connection, so a malformed path is reported without
    // contacting the server.
    if (folder.isEmpty()) return error(S("No folder path has been specified!"));
    if (!folder.startsWith(QLatin1Char('/')))
        return error(S("The server folder path do not start with a forward slash (/)!"));
    if (folder.contains(QLatin1Char('\\')))
        return error(S("The server folder path can not contain backslases, only forward slashes (/)!"));
    if (!control.OpenConnection()) {
        error(S("Can not establish connection with the server!"));
        m_result.sErrorText2 = S("Check that domain name, username and password are correct.");
        m_result.sErrorText3 = S("Check also that no firewall prevents access to the server.");
        return;
    }
    info(S("Selecting destination folder on server..."));
    if (!control.SetCurDir(text::ansi(folder)))
        return serverError(control, S("Can't select folder / the folder doesn't exists!"));
    // Folder "/pub/" and name "a.exe" first give "/pub//a.exe", then "/pub/a.exe". The loop is
    // needed because one pass turns four slashes into two.
    QString remote = folder + S("/") + m_name;
    while (remote.contains(S("//")))
        remote.replace(S("//"), S("/"));
    info(UploadInfo(m_name, sizeOf(m_localPath)));
    if (!control.StoreFile(text::ansi(m_localPath), text::ansi(remote)))
        return serverError(control, S("Can not upload file!"));
    // The signature of our own program goes with it.
    const QString signature = m_localPath + S(".p7s");
    // A missing signature is no error. If storing it fails, the upload counts as failed although
    // the main file is already on the server.
    if (exists(signature) && !control.StoreFile(text::ansi(signature), text::ansi(remote + S(".p7s"))))
        return serverError(control, S("Can not upload file!"));
    control.CloseConnection();
}

Runner setRunner(Runner r)
{
    // The previous runner is handed back so that the caller can restore it later; passing an empty
    // one brings back the real transfer.
    Runner before = std::move(runner());
    runner() = std::move(r);
    return before;
}

Result RunUpload(const QString& sNameOfFile, const QString& sFileLocalPath)
{
    if (runner()) return runner()(sNameOfFile, sFileLocalPath);
    Transfer transfer(sNameOfFile, sFileLocalPath);
    transfer.Run();
    return transfer.result();
}

} // namespace ov::FtpUpload
