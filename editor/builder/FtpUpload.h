#pragma once
// The upload of an Internet package to the author's FTP server through the FERRYLINK control:
// what the transfer window does in its timer tick, without the window. The editor shows its
// window around it; a build without one runs it as it is.

#include <QString>

#include <functional>

namespace ferrylink {
class CFerrylinkCtrl;
}

namespace ov::FtpUpload {

// The outcome the build reads.
struct Result {
    bool bWasError = false;
    QString sErrorText1, sErrorText2, sErrorText3, sErrorText4;
};

// One upload: loaded fresh for each.
class Transfer {
public:
    // Shows a progress or error text and lets window messages through (labInfo).
    using InfoSink = std::function<void(const QString& sText)>;

    Transfer(QString sNameOfFile, QString sFileLocalPath, InfoSink info = {});

    // The timer tick: the project's server, user, password and port into the control, then
    // UploadFile. The program's signature "<file>.p7s", when there, follows it.
    void Run();
    void UploadFile(ferrylink::CFerrylinkCtrl& control);

    const Result& result() const { return m_result; }
    // "Uploading '<name>'  (size: <n> KB) to server... It can take a few minutes..."
    static QString UploadInfo(const QString& sNameOfFile, qint64 bytes);

private:
    void error(const QString& sText);
    void serverError(ferrylink::CFerrylinkCtrl& control, const QString& sText);
    void info(const QString& sText);

    QString m_name;
    QString m_localPath;
    InfoSink m_info;
    Result m_result;
};

// How the build runs an upload: the editor installs one that shows the transfer window;
// without one (batch builds, tests) it runs windowless.
using Runner = std::function<Result(const QString& sNameOfFile, const QString& sFileLocalPath)>;
Runner setRunner(Runner runner); // returns the one before
Result RunUpload(const QString& sNameOfFile, const QString& sFileLocalPath);

} // namespace ov::FtpUpload
