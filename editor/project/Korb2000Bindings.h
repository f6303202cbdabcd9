#pragma once
// The editor's bindings to our function libraries KORB2000 ("KORB2000.DLL"), KORB2000X
// ("KORB2000X.DLL") and Zipbridge ("Zipbridge.DLL"). A library is loaded at the first call of
// any function bound from it and stays loaded; each function is looked up by its plain name
// at its first call. A missing library or function throws ov::BindingError at that call, so
// the calling operation's own error handling sees it and the editor still starts.
//
// Texts cross as Windows-1252 copies of the QStrings. The wrappers own a fixed buffer per call
// (the sizes below), copy an in-out text into it cut to the buffer, and return the text before
// the first NUL.

#include "platform/ExportTable.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvane::platform {
class Library;
}

namespace ov {

class BindingError : public std::runtime_error {
public:
    BindingError(std::string library, std::string function, const std::string& reason);
    const std::string& library() const noexcept { return m_library; }
    const std::string& function() const noexcept { return m_function; }

private:
    std::string m_library;
    std::string m_function;
};

namespace binding {

// One of our libraries, loaded on first use. A failed load is tried again at the next call.
class BoundLibrary {
public:
    explicit BoundLibrary(std::string fileName);
    ~BoundLibrary();
    BoundLibrary(const BoundLibrary&) = delete;
    BoundLibrary& operator=(const BoundLibrary&) = delete;

    const std::string& fileName() const { return m_fileName; }
    // The loaded library; throws BindingError naming `function` when it cannot be loaded.
    const orvane::platform::Library& library(const char* function);
    // The export `name` as a typed function (signature checked); throws BindingError.
    void* resolve(const char* name, const char* signature);
    template <class F> F* function(const char* name)
    {
        return reinterpret_cast<F*>(resolve(name, orvane::Signature<F>::code));
    }

private:
    std::string m_fileName;
    std::unique_ptr<orvane::platform::Library> m_library;
};

BoundLibrary& korb2000();
BoundLibrary& korb2000x();
BoundLibrary& zipbridge();

// Every function the editor binds: library file, plain name and signature code.
struct Import {
    const char* library;
    const char* name;
    const char* signature;
};
const std::vector<Import>& imports();

} // namespace binding

namespace KORB2000 {

// --- Wrappers that return text ----------------------------------------------------------

// True when the running program's upper-cased path holds "VB6.EXE".
bool IsRunningInVB6IDE();
// Cuts the text before its first NUL.
void CutAtNul(QString& sText);
QString TextBeforeNul(const QString& sText);
// A null string as an empty one.
QString NullToEmpty(const QString& sText);
// Buffer 2000; "" without calling the library for a text of 2000 characters or more.
QString StrBetween(const QString& sText, const QString& sStart, const QString& sEnd);
// Buffer 64000; a text of 63000 characters or more is left alone.
void StrDelStr(const QString& sRemove, QString& sText);
// Both non-empty and sText begins with sSearched (exact case).
bool StrStartsWith(const QString& sSearched, const QString& sText);
// In place, buffer 300 (longer paths are cut to it).
void RemoveDupBackslashesEx(QString& sPath);
void RemoveLastBackslash(QString& sPath);
void ChangeFilenameExt(QString& sPath, const QString& sExtension);
// Buffer 512; "" when the library cannot resolve the path.
QString CreateAbsolutePathFromRelativePath(const QString& sBaseFolder, const QString& sRelative);
// The same resolution done in the editor, for paths of any length: "" only when sBaseFolder
// is not an existing folder. Unlike the library it leaves the current folder alone.
QString AbsolutePathFromRelativePath(const QString& sBaseFolder, const QString& sRelative);
// The path of the file sToFile relative to the folder sFromFolder ("..\x\y.txt", ".\y.txt");
// "" when the two have no common root (another drive).
QString CreateRelativePathFromAbsolutePath(const QString& sFromFolder, const QString& sToFile);
// Buffer 300 each.
QString ExtractDirectory(const QString& sPath);
QString ExtractFilename(const QString& sPath);
QString ExtractFilenameExt(const QString& sPath);

struct FileVersionData {
    QString companyName;
    QString productName;
    QString productVersion;
    QString fileDescription;
    QString fileVersion;
    QString internalName;
    QString legalCopyright;
    QString comments;
};
// Buffers of 400; the library's result, low 16 bits (non-zero: the record was filled).
qint16 GetFileVersionData(const QString& sPath, FileVersionData& data);
// Buffers of 256.
void GetWindowsRegisteredOwner(QString& sOwner, QString& sOrganisation);

// Windows and special folders, buffer 260.
QString GetWindowsDir();
QString GetSystemDir();
QString GetProgramFilesDir();
QString GetCommonFilesDir();
QString GetMyDocumentsDir();
QString GetMyPicturesDir();
QString GetDesktopDir();
QString GetSysAppDataDirectory();
QString GetSysAppDataAllUsersDirectory();
QString GetSysLocalAppDataDirectory();
QString GetSharedDocumentsDir();
QString GetPublicDir();
QString GetSysTemplatesDirectory();
QString GetTemporaryDir();

// Buffer 260; the library's result, low 16 bits.
qint16 GetVolumeName(const QString& sDriveRoot, QString& sName);
// Buffer 1024; sText is emptied first and filled only when the low 16 bits of the result are
// not 0. The result, low 16 bits.
qint16 GetRegKeyStr(qint32 iRoot, const QString& sKey, const QString& sValueName, QString& sText);
qint16 RPGetRegKeyStr(const QString& sReference, qint32 iView, QString& sText);

// Opens the file (or URL) with the desktop's handler, not waiting; false for an empty name,
// a file that does not exist or a handler that cannot be started.
bool ShellExecuteOpen(const QString& sFile);

// --- Functions called directly: numbers and texts in, the library's number out ---------
// Texts changed in place (CryEncryptStr, CryDecryptStr, StrUprF) are copied back.

qint32 CreateRegKey(qint32 iRoot, const QString& sKey);
qint32 CryDecryptStr(QString& sText, qint32 iPasses);
qint32 CryEncryptStr(QString& sText, qint32 iPasses);
qint32 DirCreate(const QString& sPath);
qint32 DirExists(const QString& sPath);
qint32 DriveType(const QString& sRoot);
qint32 FileExists(const QString& sPath);
qint32 FileSupportsRegSvr32Registration(const QString& sPath);
qint32 GetApplicationBitness(const QString& sPath);
qint32 GetBinaryFileBitness(const QString& sPath);
qint32 GetDisplayCharSize();
qint32 GetPictureFileDimensions(const QString& sPath, qint32& iWidth, qint32& iHeight);
qint32 GetRegKeyVal(qint32 iRoot, const QString& sKey, const QString& sValueName, qint32& iResult);
qint32 GetScreenResolution(qint16& iWidth, qint16& iHeight);
qint32 Is64BitWindows();
qint32 IsAnsiTextFile(const QString& sPath);
qint32 IsEven(qint32 iValue);
qint32 IsExeFileRunning(const QString& sExeName);
qint32 IsWindows10();
qint32 IsWindows11();
qint32 IsWindows7();
qint32 IsWindows8();
qint32 IsWindowsServer2003();
qint32 IsWindowsVista();
qint32 IsWindowsXP();
qint32 JulianDayNow();
qint32 RunApplicationInvisible(const QString& sProgram, const QString& sParameters);
qint32 SetFileDateTime_Now(const QString& sPath);
qint32 SetRegKeyStr(qint32 iRoot, const QString& sKey, const QString& sValueName, const QString& sText);
qint32 SetRegKeyVal(qint32 iRoot, const QString& sKey, const QString& sValueName, qint32 iValue);
qint32 SetWindowNotTopMost(qint32 hWnd);
qint32 SetWindowTopMost(qint32 hWnd);
qint32 SetVIDozizaStyle(qint32 iStyle);
qint32 StrCount(const QString& sText, const QString& sPattern);
void StrUprF(QString& sText);

} // namespace KORB2000

namespace KORB2000X {

QString TextBeforeNul(const QString& sText);
// Buffer 512: the signer's name, "" for an unsigned file.
QString CSGetPublisherName(const QString& sPath);
bool IsFileCodeSigned(const QString& sPath);
// Buffer 260: the root of the first USB flash drive, or "".
QString GetFirstUsbFlashDrive();

} // namespace KORB2000X

// Zipbridge, called directly by the archive steps of the build.
namespace OVDZAPI {

void IfcInitDynaZipStruct(const QString& sTempFolder, qint32 iLog, qint32 iCompressionLevel);
void IfcResetFileList();
qint32 IfcAddFileListItem(const QString& sPath);
// An item named by sPath (the short path) whose file is read from sSourcePath (its real path).
qint32 IfcAddFileListSource(const QString& sPath, const QString& sSourcePath);
void IfcFreeFileList();
qint32 IfcCreateZipFile(const QString& sArchivePath, qint32 iSpan, const QString& sPassword);
qint32 IfcCreateDesignZipFile(const QString& sArchivePath);
qint32 IfcGetNrFloppiesUsed();
// The size and CRC-32 of list item iIndex as the thread's last archive read it; false when unknown.
bool IfcGetPackedItem(qint32 iIndex, quint64& iSize, quint32& iCrc);
// errno of the write that failed in the thread's last archive call, 0 for none.
qint32 IfcGetLastSystemError();
// The function asked, from any thread, while an archive is written: nonzero stops it (result 9,
// no archive). Null asks nothing; it holds until set again.
void IfcSetCancelCallback(qint32 (*callback)() noexcept);
// The thread's next archive is also deflated, while it is written, as an archive at iLevel
// that packs it deflates it, for the thread's archive after it; 0 asks nothing and frees
// what was kept.
void IfcDeflateAhead(qint32 iLevel);
// The source files are deflated from now on, as the thread's next archive of them at iLevel
// deflates them, for that archive; 0 or no files frees what was kept.
void IfcDeflateSourcesAhead(const QStringList& sources, qint32 iLevel);
// IfcCreateDesignZipFile written into the open file fd from its offset on; its length through
// iLength. On a failure the file ends where it did.
qint32 IfcAppendDesignZip(int fd, quint64& iLength);

} // namespace OVDZAPI

} // namespace ov
