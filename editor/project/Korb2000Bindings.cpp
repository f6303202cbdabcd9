/*
 * Carries calls from the editor's Qt code to three C-style libraries and brings their answers back
 * as QString. Each import is an object that registers itself in a shared list while the program
 * starts, loads its library and looks its function up at the first call, and keeps the address. A
 * wrapper turns its texts into ANSI copies, lends the library a fixed buffer where a text comes
 * back, and converts what stands before the first NUL. A library that cannot be loaded, or a
 * function that is missing or declared differently, surfaces as BindingError from the wrapper
 * call, not at program start.
 */
#include "editor/project/Korb2000Bindings.h"

#include "editor/project/Text.h"
#include "platform/Ansi.h"
#include "platform/Loader.h"
#include "platform/Process.h"
#include "platform/WinPath.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace ov {

// The base class is initialised before the members, so the message is put together while library
// and function still hold their texts; only then are they moved away.
BindingError::BindingError(std::string library, std::string function, const std::string& reason)
    : std::runtime_error(library + ", " + function + ": " + reason), m_library(std::move(library)),
      m_function(std::move(function))
{
}

namespace binding {

// Stores the name only. An object for a library that is not there does no harm until one of its
// functions is needed.
BoundLibrary::BoundLibrary(std::string fileName) : m_fileName(std::move(fileName)) {}

BoundLibrary::~BoundLibrary() = default;

// The function name serves the error message alone: it tells which call needed the library.
const orvane::platform::Library& BoundLibrary::library(const char* function)
{
    // A failed load is not remembered. The pointer stays empty, so the next call tries to load
    // again and throws again if that fails too.
    if (!m_library) {
        std::string error;
        m_library = orvane::platform::Library::load(m_fileName, &error);
        if (!m_library) throw BindingError(m_fileName, function, "the library cannot be loaded (" + error + ")");
    }
    return *m_library;
}

// Finds the export by name and hands out its address only when the library's signature text equals
// the one the caller was compiled with. The address is untyped, so this comparison is the one
// thing here that stops a call with the wrong arguments.
void* BoundLibrary::resolve(const char* name, const char* signature)
{
    const OrvaneExport* e = library(name).find(name);
    if (!e) throw BindingError(m_fileName, name, "the library has no such function");
    // The string_view makes this a comparison of the characters; two plain char pointers would be
    // compared by address.
    if (std::string_view(e->signature) != signature)
        throw BindingError(m_fileName, name, "the library's function takes other arguments");
    return e->function;
}

// A static inside a function is built at its first use. The import objects below call this from
// their constructors during program start, so the library object has to exist whenever they ask
// for it.
BoundLibrary& korb2000()
{
    static BoundLibrary lib("KORB2000.DLL");
    return lib;
}

BoundLibrary& korb2000x()
{
    static BoundLibrary lib("KORB2000X.DLL");
    return lib;
}

BoundLibrary& zipbridge()
{
    static BoundLibrary lib("Zipbridge.DLL");
    return lib;
}

namespace {

// Kept inside a function for the same reason: the constructors of the imports push into the list
// during program start, when a plain global might not be built yet.
std::vector<Import>& importList()
{
    static std::vector<Import> list;
    return list;
}

// A function of one of our libraries, looked up at its first call and kept.
template <class F> class Imported;
// Matches function types that are noexcept and takes them apart into result and arguments, so the
// call operator has exactly the library function's parameters.
template <class R, class... A> class Imported<R(A...) noexcept> {
public:
    using Function = R(A...) noexcept;
    Imported(BoundLibrary& (*library)(), const char* name) : m_library(library), m_name(name)
    {
        // Registering needs the file name and the signature code only, so the library is not
        // loaded here and an import that is never called still shows up in the list.
        importList().push_back(Import{library().fileName().c_str(), name, orvane::Signature<Function>::code});
    }
    // Callable from several threads at once (the build packs archives on several).
    R operator()(A... args)
    {
        // Null until a lookup has succeeded. When the lookup throws, nothing is stored and the
        // next call looks again. The acquire pairs with the release below, so a thread that sees
        // the address also sees what was written before it was stored.
        Function* function = m_function.load(std::memory_order_acquire);
        if (!function) {
            function = m_library().template function<Function>(m_name);
            m_function.store(function, std::memory_order_release);
        }
        return function(args...);
    }

private:
    BoundLibrary& (*m_library)();
    const char* m_name;
    std::atomic<Function*> m_function{nullptr};
};

} // namespace

// Complete once the global objects of this file have been built; code that runs earlier during
// program start may see a shorter list.
const std::vector<Import>& imports() { return importList(); }

} // namespace binding

namespace {

using binding::Imported;
using std::int16_t;
using std::int32_t;
using std::uint32_t;
using std::uint64_t;

// The name is used twice, as the C++ object and, through #name, as the export looked up in the
// library, so the two cannot drift apart. The result and parameter types form the signature that
// is checked at the first call: a changed library function needs its line here changed too.
#define OV_IMPORT(library, ret, name, params) Imported<ret params noexcept> name{binding::library, #name};

namespace k2 {
// Through the wrappers.
OV_IMPORT(korb2000, int32_t, ChangeFilenameExt, (char*, const char*))
OV_IMPORT(korb2000, int32_t, CreateAbsolutePathFromRelativePath, (const char*, const char*, char*))
OV_IMPORT(korb2000, void, ExtractDirectory, (const char*, char*))
OV_IMPORT(korb2000, void, ExtractFilename, (const char*, char*))
OV_IMPORT(korb2000, void, ExtractFilenameExt, (const char*, char*))
OV_IMPORT(korb2000, int32_t, GetCommonFilesDir, (char*))
OV_IMPORT(korb2000, int32_t, GetDesktopDir, (char*))
OV_IMPORT(korb2000, int32_t, GetFileVersionData, (const char*, char*, char*, char*, char*, char*, char*, char*, char*))
OV_IMPORT(korb2000, int32_t, GetMyDocumentsDir, (char*))
OV_IMPORT(korb2000, int32_t, GetMyPicturesDir, (char*))
OV_IMPORT(korb2000, int32_t, GetProgramFilesDir, (char*))
OV_IMPORT(korb2000, int32_t, GetPublicDir, (char*))
OV_IMPORT(korb2000, int32_t, GetRegKeyStr, (int32_t, const char*, const char*, char*))
OV_IMPORT(korb2000, int32_t, GetSharedDocumentsDir, (char*))
OV_IMPORT(korb2000, int32_t, GetSysAppDataAllUsersDirectory, (char*))
OV_IMPORT(korb2000, int32_t, GetSysAppDataDirectory, (char*))
OV_IMPORT(korb2000, int32_t, GetSysLocalAppDataDirectory, (char*))
OV_IMPORT(korb2000, int32_t, GetSysTemplatesDirectory, (char*))
OV_IMPORT(korb2000, int32_t, GetSystemDir, (char*))
OV_IMPORT(korb2000, int32_t, GetTemporaryDir, (char*))
OV_IMPORT(korb2000, int32_t, GetVolumeName, (const char*, char*))
OV_IMPORT(korb2000, int32_t, GetWindowsDir, (char*))
OV_IMPORT(korb2000, int32_t, GetWindowsRegisteredOwner, (char*, char*))
OV_IMPORT(korb2000, int32_t, RPGetRegKeyStr, (const char*, int32_t, char*))
OV_IMPORT(korb2000, int32_t, RemoveDupBackslashesEx, (char*))
OV_IMPORT(korb2000, int32_t, RemoveLastBackslash, (char*))
OV_IMPORT(korb2000, void, StrBetween, (const char*, char*, const char*, const char*))
OV_IMPORT(korb2000, void, StrDelStr, (const char*, char*))
// Called directly.
OV_IMPORT(korb2000, int32_t, CreateRegKey, (int32_t, const char*))
OV_IMPORT(korb2000, int32_t, CryDecryptStr, (char*, int32_t))
OV_IMPORT(korb2000, int32_t, CryEncryptStr, (char*, int32_t))
OV_IMPORT(korb2000, int32_t, DirCreate, (const char*))
OV_IMPORT(korb2000, int32_t, DirExists, (const char*))
OV_IMPORT(korb2000, int32_t, DriveType, (const char*))
OV_IMPORT(korb2000, int32_t, FileExists, (const char*))
OV_IMPORT(korb2000, int32_t, FileSupportsRegSvr32Registration, (const char*))
OV_IMPORT(korb2000, int32_t, GetApplicationBitness, (const char*))
OV_IMPORT(korb2000, int32_t, GetBinaryFileBitness, (const char*))
OV_IMPORT(korb2000, int32_t, GetDisplayCharSize, ())
OV_IMPORT(korb2000, int32_t, GetPictureFileDimensions, (const char*, int32_t*, int32_t*))
OV_IMPORT(korb2000, int32_t, GetRegKeyVal, (int32_t, const char*, const char*, int32_t*))
OV_IMPORT(korb2000, int32_t, GetScreenResolution, (int16_t*, int16_t*))
OV_IMPORT(korb2000, int32_t, Is64BitWindows, ())
OV_IMPORT(korb2000, int32_t, IsAnsiTextFile, (const char*))
OV_IMPORT(korb2000, int32_t, IsEven, (int32_t))
OV_IMPORT(korb2000, int32_t, IsExeFileRunning, (const char*))
OV_IMPORT(korb2000, int32_t, IsWindows10, ())
OV_IMPORT(korb2000, int32_t, IsWindows11, ())
OV_IMPORT(korb2000, int32_t, IsWindows7, ())
OV_IMPORT(korb2000, int32_t, IsWindows8, ())
OV_IMPORT(korb2000, int32_t, IsWindowsServer2003, ())
OV_IMPORT(korb2000, int32_t, IsWindowsVista, ())
OV_IMPORT(korb2000, int32_t, IsWindowsXP, ())
OV_IMPORT(korb2000, int32_t, JulianDayNow, ())
OV_IMPORT(korb2000, int32_t, RunApplicationInvisible, (const char*, const char*))
OV_IMPORT(korb2000, int32_t, SetFileDateTime_Now, (const char*))
OV_IMPORT(korb2000, int32_t, SetRegKeyStr, (int32_t, const char*, const char*, const char*))
OV_IMPORT(korb2000, int32_t, SetRegKeyVal, (int32_t, const char*, const char*, int32_t))
OV_IMPORT(korb2000, int32_t, SetWindowNotTopMost, (int32_t))
OV_IMPORT(korb2000, int32_t, SetWindowTopMost, (int32_t))
OV_IMPORT(korb2000, int32_t, SetVIDozizaStyle, (int32_t))
OV_IMPORT(korb2000, int32_t, StrCount, (const char*, const char*))
OV_IMPORT(korb2000, void, StrUprF, (char*))
} // namespace k2

namespace kx {
// Bound to a library of their own, so when that one is missing only these two calls throw and the
// rest keeps working.
OV_IMPORT(korb2000x, int32_t, CSGetPublisherName, (const char*, char*))
OV_IMPORT(korb2000x, void, GetFirstUsbFlashDrive, (char*))
} // namespace kx

namespace dz {
// The parameter types must follow the library exactly, down to the noexcept of the callback, as
// they all go into the function type.
OV_IMPORT(zipbridge, void, IfcInitDynaZipStruct, (const char*, int32_t, int32_t))
OV_IMPORT(zipbridge, void, IfcResetFileList, ())
OV_IMPORT(zipbridge, int32_t, IfcAddFileListItem, (const char*))
OV_IMPORT(zipbridge, int32_t, IfcAddFileListSource, (const char*, const char*))
OV_IMPORT(zipbridge, void, IfcFreeFileList, ())
OV_IMPORT(zipbridge, int32_t, IfcCreateZipFile, (const char*, int32_t, const char*))
OV_IMPORT(zipbridge, int32_t, IfcCreateDesignZipFile, (const char*))
OV_IMPORT(zipbridge, int32_t, IfcGetNrFloppiesUsed, ())
OV_IMPORT(zipbridge, int32_t, IfcGetPackedItem, (int32_t, uint64_t*, uint32_t*))
OV_IMPORT(zipbridge, int32_t, IfcGetLastSystemError, ())
OV_IMPORT(zipbridge, void, IfcSetCancelCallback, (int32_t(*)() noexcept))
OV_IMPORT(zipbridge, void, IfcDeflateAhead, (int32_t))
OV_IMPORT(zipbridge, void, IfcDeflateSourcesAhead, (const char*, int32_t))
OV_IMPORT(zipbridge, int32_t, IfcAppendDesignZip, (int32_t, uint64_t*))
} // namespace dz

#undef OV_IMPORT

// ANSI copy of a text for a call; the text before a NUL is what the library sees.
class Ansi {
public:
    // Used as a temporary in the argument list: the copy lives until the whole call expression has
    // ended. The pointer is good for the length of the call and must not be kept in a variable
    // beyond it.
    explicit Ansi(const QString& s) : m_text(text::ansi(s)) {}
    operator const char*() const { return m_text.c_str(); }

private:
    std::string m_text;
};

using text::fromAnsi;

// The fixed text buffer of one wrapper call: `size` characters as the wrapper hands them, with
// `room` bytes where the library's own limit is larger than that, and always a NUL after the
// last byte, so neither the library nor the cut below can run past it.
class TextBuffer {
public:
    // All bytes start as NUL, so a call that writes nothing reads back as an empty text. With size
    // 260 and room 850 the string gets 851 bytes; with size 300 and no room it gets 301.
    explicit TextBuffer(std::size_t size, std::size_t room = 0) : m_size(size), m_bytes(std::max(size, room) + 1, '\0')
    {
    }
    // The text and one NUL, cut to the buffer's size, the rest of the buffer blanks.
    void store(const QString& text)
    {
        std::string a = text::ansi(text);
        a.push_back('\0');
        // A text of 300 bytes becomes 301 with its NUL and is cut back to 300 in a buffer of size
        // 300. It loses that NUL, but the extra byte at index 300 still ends it.
        if (a.size() > m_size) a.resize(m_size);
        // Blanks first, text over them: a text of 5 bytes takes 6 with its NUL and leaves 294
        // blanks behind it. They follow the NUL, so text() does not return them.
        std::fill(m_bytes.begin(), m_bytes.begin() + static_cast<std::ptrdiff_t>(m_size), ' ');
        std::copy(a.begin(), a.end(), m_bytes.begin());
    }
    char* data() { return m_bytes.data(); }
    // The text before the first NUL.
    QString text() const { return fromAnsi(std::string_view(m_bytes.data())); }

private:
    // Limits what store() puts in. Reading back does not look at it: text() runs to the first NUL,
    // also when that lies in the extra room.
    std::size_t m_size;
    std::string m_bytes;
};

constexpr std::size_t PathBuffer = 300;
constexpr std::size_t FolderBuffer = 260;
// A folder read from the registry may be this long.
constexpr std::size_t RegistryFolderRoom = 850;

// Common path of the folder wrappers. The library's result number is not looked at: the caller
// gets whatever text arrived, empty when none was written. That text may be longer than 260
// characters, up to the room of 850.
QString folder(Imported<int32_t(char*) noexcept>& function)
{
    TextBuffer buffer(FolderBuffer, RegistryFolderRoom);
    function(buffer.data());
    return buffer.text();
}

// The path goes in as its own ANSI copy and the part comes back in a separate buffer, so the
// caller's text is not changed.
QString extracted(Imported<void(const char*, char*) noexcept>& function, const QString& sPath)
{
    TextBuffer buffer(PathBuffer);
    function(Ansi(sPath), buffer.data());
    return buffer.text();
}

// The text of a QString changed in place by the library, copied back.
template <class Call> void changedInPlace(QString& sText, Call&& call)
{
    // The copy has the length of the text plus its NUL and no spare room, so the function called
    // may change or shorten the text but must not lengthen it.
    std::string a = text::ansi(sText);
    call(a.data());
    // Going through c_str() measures the text anew: a function that shortened it by writing an
    // earlier NUL gets the shorter text back.
    sText = fromAnsi(std::string_view(a.c_str()));
}

} // namespace

namespace KORB2000 {

// Looks at the path of the running program itself, in capitals, so that the case of the file name
// does not matter. A link that cannot be read counts as no.
bool IsRunningInVB6IDE()
{
    std::error_code ec;
    // The form with an error code reports a failure in ec, where the plain form would throw.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return false;
    std::string name = orvane::platform::toWindowsPath(exe);
    // A buffer of 260 with 255 offered: at most 254 characters arrive.
    if (name.size() > 254) name.resize(254);
    return orvane::ansi::upper(name).find("VB6.EXE") != std::string::npos;
}

// Changes the argument itself; a text without a NUL stays as it is. "abc", a NUL and ten blanks
// become "abc".
void CutAtNul(QString& sText)
{
    const qsizetype nul = sText.indexOf(QChar(0));
    if (nul >= 0) sText.truncate(nul);
}

QString TextBeforeNul(const QString& sText)
{
    QString s = sText;
    CutAtNul(s);
    return s;
}

// Qt tells a null string from an empty one. The result is never null, and it is empty for a null
// argument; other texts pass unchanged.
QString NullToEmpty(const QString& sText) { return sText.isNull() ? QString(QLatin1String("")) : sText; }

QString StrBetween(const QString& sText, const QString& sStart, const QString& sEnd)
{
    constexpr qsizetype Size = 2000;
    // The longest text worked on has 1999 characters. From 2000 on the answer is empty and the
    // library is not called.
    if (sText.size() >= Size) return QString();
    TextBuffer buffer(Size);
    k2::StrBetween(Ansi(sText), buffer.data(), Ansi(sStart), Ansi(sEnd));
    return buffer.text();
}

void StrDelStr(const QString& sRemove, QString& sText)
{
    constexpr qsizetype Size = 64000;
    // The longest text worked on has 62999 characters; a longer one is left as it is. The limit
    // lies 1000 below the buffer size, so store() has room for the text and its NUL.
    if (sText.size() >= 63000) return;
    TextBuffer buffer(Size);
    buffer.store(sText);
    k2::StrDelStr(Ansi(sRemove), buffer.data());
    sText = buffer.text();
}

// sSearched is the beginning looked for and sText the text it is looked for in. Qt says yes to an
// empty beginning, so the empty cases are ruled out first. "C:" fits "C:\Dir", "c:" does not.
bool StrStartsWith(const QString& sSearched, const QString& sText)
{
    return !sSearched.isEmpty() && !sText.isEmpty() && sText.startsWith(sSearched, Qt::CaseSensitive);
}

// The path goes through a buffer of 300 in both directions, so what lies beyond byte 300 does not
// reach the library and does not come back. The two functions below work the same way.
void RemoveDupBackslashesEx(QString& sPath)
{
    TextBuffer buffer(PathBuffer);
    buffer.store(sPath);
    k2::RemoveDupBackslashesEx(buffer.data());
    sPath = buffer.text();
}

void RemoveLastBackslash(QString& sPath)
{
    TextBuffer buffer(PathBuffer);
    buffer.store(sPath);
    k2::RemoveLastBackslash(buffer.data());
    sPath = buffer.text();
}

// The library writes the new name over the old one in the same buffer. Its result number is not
// looked at, and sPath takes the buffer's text either way.
void ChangeFilenameExt(QString& sPath, const QString& sExtension)
{
    TextBuffer buffer(PathBuffer);
    buffer.store(sPath);
    k2::ChangeFilenameExt(buffer.data(), Ansi(sExtension));
    sPath = buffer.text();
}

QString CreateAbsolutePathFromRelativePath(const QString& sBaseFolder, const QString& sRelative)
{
    TextBuffer buffer(512);
    const int32_t result = k2::CreateAbsolutePathFromRelativePath(Ansi(sBaseFolder), Ansi(sRelative), buffer.data());
    // Success is judged by the low 16 bits of the result: 1 gives the text, 0 an empty one, and
    // 65536 would count as 0 too.
    return static_cast<int16_t>(result) != 0 ? buffer.text() : QString();
}

// Works without the library. The base folder must exist on this machine, which is tested on its
// native path, while the joining is done on the Windows text. The result is empty when the folder
// is not there.
QString AbsolutePathFromRelativePath(const QString& sBaseFolder, const QString& sRelative)
{
    const std::string base = text::ansi(sBaseFolder);
    const std::string native = orvane::platform::toNativePath(base);
    std::error_code ec;
    if (native.empty() || !fs::is_directory(native, ec)) return {};
    return fromAnsi(orvane::platform::absoluteWindowsPath(base, text::ansi(sRelative)));
}

QString CreateRelativePathFromAbsolutePath(const QString& sFromFolder, const QString& sToFile)
{
    const std::optional<std::string> path =
        orvane::platform::relativeWindowsPath(text::ansi(sFromFolder), text::ansi(sToFile));
    // No relative path between the two places gives an empty text.
    return path ? fromAnsi(*path) : QString();
}

QString ExtractDirectory(const QString& sPath) { return extracted(k2::ExtractDirectory, sPath); }

QString ExtractFilename(const QString& sPath) { return extracted(k2::ExtractFilename, sPath); }

QString ExtractFilenameExt(const QString& sPath) { return extracted(k2::ExtractFilenameExt, sPath); }

// All eight buffers have the same type, so neither the compiler nor the signature check notices
// two of them swapped: the order in the call must stay as it is. The fields are overwritten even
// when the result is 0, so callers test the result first, as GetProductVersionOfFile does.
qint16 GetFileVersionData(const QString& sPath, FileVersionData& data)
{
    constexpr std::size_t Size = 400;
    TextBuffer company(Size), product(Size), productVersion(Size), description(Size), fileVersion(Size),
        internalName(Size), copyright(Size), comments(Size);
    const int32_t result =
        k2::GetFileVersionData(Ansi(sPath), company.data(), product.data(), productVersion.data(), description.data(),
                               fileVersion.data(), internalName.data(), copyright.data(), comments.data());
    data.companyName = company.text();
    data.productName = product.text();
    data.productVersion = productVersion.text();
    data.fileDescription = description.text();
    data.fileVersion = fileVersion.text();
    data.internalName = internalName.text();
    data.legalCopyright = copyright.text();
    data.comments = comments.text();
    return static_cast<qint16>(result);
}

void GetWindowsRegisteredOwner(QString& sOwner, QString& sOrganisation)
{
    // Each buffer has 851 bytes, as the registry text may be longer than the nominal 256.
    TextBuffer owner(256, RegistryFolderRoom), organisation(256, RegistryFolderRoom);
    k2::GetWindowsRegisteredOwner(owner.data(), organisation.data());
    sOwner = owner.text();
    sOrganisation = organisation.text();
}

QString GetWindowsDir() { return folder(k2::GetWindowsDir); }
QString GetSystemDir() { return folder(k2::GetSystemDir); }
QString GetProgramFilesDir() { return folder(k2::GetProgramFilesDir); }
QString GetCommonFilesDir() { return folder(k2::GetCommonFilesDir); }
QString GetMyDocumentsDir() { return folder(k2::GetMyDocumentsDir); }
QString GetMyPicturesDir() { return folder(k2::GetMyPicturesDir); }
QString GetDesktopDir() { return folder(k2::GetDesktopDir); }
QString GetSysAppDataDirectory() { return folder(k2::GetSysAppDataDirectory); }
QString GetSysAppDataAllUsersDirectory() { return folder(k2::GetSysAppDataAllUsersDirectory); }
QString GetSysLocalAppDataDirectory() { return folder(k2::GetSysLocalAppDataDirectory); }
QString GetSharedDocumentsDir() { return folder(k2::GetSharedDocumentsDir); }
QString GetPublicDir() { return folder(k2::GetPublicDir); }
QString GetSysTemplatesDirectory() { return folder(k2::GetSysTemplatesDirectory); }
QString GetTemporaryDir() { return folder(k2::GetTemporaryDir); }

// sName is replaced whatever the result says, so an earlier name does not survive a failed call.
qint16 GetVolumeName(const QString& sDriveRoot, QString& sName)
{
    TextBuffer buffer(FolderBuffer);
    const int32_t result = k2::GetVolumeName(Ansi(sDriveRoot), buffer.data());
    sName = buffer.text();
    return static_cast<qint16>(result);
}

qint16 GetRegKeyStr(qint32 iRoot, const QString& sKey, const QString& sValueName, QString& sText)
{
    // Emptied before the call, so a failure or a BindingError cannot leave an old text behind. It
    // also means that sText must not be the same object as sKey or sValueName, which are read
    // afterwards.
    sText.clear();
    TextBuffer buffer(1024);
    const auto result = static_cast<qint16>(k2::GetRegKeyStr(iRoot, Ansi(sKey), Ansi(sValueName), buffer.data()));
    if (result != 0) sText = buffer.text();
    return result;
}

qint16 RPGetRegKeyStr(const QString& sReference, qint32 iView, QString& sText)
{
    sText.clear();
    TextBuffer buffer(1024);
    const auto result = static_cast<qint16>(k2::RPGetRegKeyStr(Ansi(sReference), iView, buffer.data()));
    // As in GetRegKeyStr, the text is taken over only when the result, cut to 16 bits, is not 0.
    if (result != 0) sText = buffer.text();
    return result;
}

bool ShellExecuteOpen(const QString& sFile)
{
    if (sFile.isEmpty()) return false;
    // The shell's "open": above 32 on Windows is any started process here.
    return orvane::platform::shellOpen(text::ansi(sFile), "", orvane::platform::WindowMode::Shown) != 0;
}

// From here on the library's 32-bit result is mostly handed on as it is. It is a number, not a
// bool, so callers have to compare it themselves.
qint32 CreateRegKey(qint32 iRoot, const QString& sKey) { return k2::CreateRegKey(iRoot, Ansi(sKey)); }

qint32 CryDecryptStr(QString& sText, qint32 iPasses)
{
    int32_t result = 0;
    // changedInPlace returns nothing, so the lambda leaves the result in the local variable. sText
    // takes the changed text whatever the result is.
    changedInPlace(sText, [&](char* text) { result = k2::CryDecryptStr(text, iPasses); });
    return result;
}

qint32 CryEncryptStr(QString& sText, qint32 iPasses)
{
    int32_t result = 0;
    changedInPlace(sText, [&](char* text) { result = k2::CryEncryptStr(text, iPasses); });
    return result;
}

qint32 DirCreate(const QString& sPath) { return k2::DirCreate(Ansi(sPath)); }
qint32 DirExists(const QString& sPath) { return k2::DirExists(Ansi(sPath)); }
qint32 DriveType(const QString& sRoot) { return k2::DriveType(Ansi(sRoot)); }
qint32 FileExists(const QString& sPath) { return k2::FileExists(Ansi(sPath)); }
qint32 FileSupportsRegSvr32Registration(const QString& sPath)
{
    return k2::FileSupportsRegSvr32Registration(Ansi(sPath));
}
qint32 GetApplicationBitness(const QString& sPath) { return k2::GetApplicationBitness(Ansi(sPath)); }
qint32 GetBinaryFileBitness(const QString& sPath) { return k2::GetBinaryFileBitness(Ansi(sPath)); }
qint32 GetDisplayCharSize() { return k2::GetDisplayCharSize(); }

qint32 GetPictureFileDimensions(const QString& sPath, qint32& iWidth, qint32& iHeight)
{
    // The locals start with the caller's values: where the library writes nothing, the caller gets
    // its own numbers back, not zeros.
    int32_t width = iWidth, height = iHeight;
    const int32_t result = k2::GetPictureFileDimensions(Ansi(sPath), &width, &height);
    iWidth = width;
    iHeight = height;
    return result;
}

qint32 GetRegKeyVal(qint32 iRoot, const QString& sKey, const QString& sValueName, qint32& iResult)
{
    // Starting from the caller's number lets it pass a default that stays in place when the
    // library does not write a value.
    int32_t value = iResult;
    const int32_t result = k2::GetRegKeyVal(iRoot, Ansi(sKey), Ansi(sValueName), &value);
    iResult = value;
    return result;
}

qint32 GetScreenResolution(qint16& iWidth, qint16& iHeight)
{
    int16_t width = iWidth, height = iHeight;
    const int32_t result = k2::GetScreenResolution(&width, &height);
    iWidth = width;
    iHeight = height;
    return result;
}

qint32 Is64BitWindows() { return k2::Is64BitWindows(); }
qint32 IsAnsiTextFile(const QString& sPath) { return k2::IsAnsiTextFile(Ansi(sPath)); }
qint32 IsEven(qint32 iValue) { return k2::IsEven(iValue); }
qint32 IsExeFileRunning(const QString& sExeName) { return k2::IsExeFileRunning(Ansi(sExeName)); }
qint32 IsWindows10() { return k2::IsWindows10(); }
qint32 IsWindows11() { return k2::IsWindows11(); }
qint32 IsWindows7() { return k2::IsWindows7(); }
qint32 IsWindows8() { return k2::IsWindows8(); }
qint32 IsWindowsServer2003() { return k2::IsWindowsServer2003(); }
qint32 IsWindowsVista() { return k2::IsWindowsVista(); }
qint32 IsWindowsXP() { return k2::IsWindowsXP(); }
qint32 JulianDayNow() { return k2::JulianDayNow(); }

qint32 RunApplicationInvisible(const QString& sProgram, const QString& sParameters)
{
    return k2::RunApplicationInvisible(Ansi(sProgram), Ansi(sParameters));
}

qint32 SetFileDateTime_Now(const QString& sPath) { return k2::SetFileDateTime_Now(Ansi(sPath)); }

qint32 SetRegKeyStr(qint32 iRoot, const QString& sKey, const QString& sValueName, const QString& sText)
{
    return k2::SetRegKeyStr(iRoot, Ansi(sKey), Ansi(sValueName), Ansi(sText));
}

qint32 SetRegKeyVal(qint32 iRoot, const QString& sKey, const QString& sValueName, qint32 iValue)
{
    return k2::SetRegKeyVal(iRoot, Ansi(sKey), Ansi(sValueName), iValue);
}

qint32 SetWindowNotTopMost(qint32 hWnd) { return k2::SetWindowNotTopMost(hWnd); }
qint32 SetWindowTopMost(qint32 hWnd) { return k2::SetWindowTopMost(hWnd); }
qint32 SetVIDozizaStyle(qint32 iStyle) { return k2::SetVIDozizaStyle(iStyle); }
// The text comes first and the pattern second, the other way round than in StrDelStr and
// StrStartsWith.
qint32 StrCount(const QString& sText, const QString& sPattern) { return k2::StrCount(Ansi(sText), Ansi(sPattern)); }

void StrUprF(QString& sText)
{
    changedInPlace(sText, [&](char* text) { k2::StrUprF(text); });
}

} // namespace KORB2000

namespace KORB2000X {

QString TextBeforeNul(const QString& sText)
{
    const qsizetype nul = sText.indexOf(QChar(0));
    return nul >= 0 ? sText.left(nul) : sText;
}

QString CSGetPublisherName(const QString& sPath)
{
    TextBuffer buffer(512);
    kx::CSGetPublisherName(Ansi(sPath), buffer.data());
    return buffer.text();
}

// The answer rests on the publisher name alone: an empty name, for whatever reason it is empty,
// means no.
bool IsFileCodeSigned(const QString& sPath) { return !CSGetPublisherName(sPath).isEmpty(); }

QString GetFirstUsbFlashDrive()
{
    TextBuffer buffer(FolderBuffer);
    kx::GetFirstUsbFlashDrive(buffer.data());
    return buffer.text();
}

} // namespace KORB2000X

namespace OVDZAPI {

// None of the calls in this group passes a handle for the list or settings; what one call sets up
// for a later one is held by the library, not here.
void IfcInitDynaZipStruct(const QString& sTempFolder, qint32 iLog, qint32 iCompressionLevel)
{
    dz::IfcInitDynaZipStruct(Ansi(sTempFolder), iLog, iCompressionLevel);
}
void IfcResetFileList() { dz::IfcResetFileList(); }
qint32 IfcAddFileListItem(const QString& sPath) { return dz::IfcAddFileListItem(Ansi(sPath)); }
qint32 IfcAddFileListSource(const QString& sPath, const QString& sSourcePath)
{
    return dz::IfcAddFileListSource(Ansi(sPath), Ansi(sSourcePath));
}
void IfcFreeFileList() { dz::IfcFreeFileList(); }
qint32 IfcCreateZipFile(const QString& sArchivePath, qint32 iSpan, const QString& sPassword)
{
    // The password arrives as a pointer to a text even when it is empty, never as a null pointer.
    return dz::IfcCreateZipFile(Ansi(sArchivePath), iSpan, Ansi(sPassword));
}
qint32 IfcCreateDesignZipFile(const QString& sArchivePath) { return dz::IfcCreateDesignZipFile(Ansi(sArchivePath)); }
qint32 IfcGetNrFloppiesUsed() { return dz::IfcGetNrFloppiesUsed(); }
bool IfcGetPackedItem(qint32 iIndex, quint64& iSize, quint32& iCrc)
{
    // Locals of the library's own types are needed because quint64 and std::uint64_t can be
    // different types of the same size, whose pointers do not convert. They also keep iSize and
    // iCrc untouched when the result is 0.
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
    if (dz::IfcGetPackedItem(iIndex, &size, &crc) == 0) return false;
    iSize = size;
    iCrc = crc;
    return true;
}
qint32 IfcGetLastSystemError() { return dz::IfcGetLastSystemError(); }
// The noexcept is part of the callback's type, so a function that may throw is refused by the
// compiler and no exception can travel through the library.
void IfcSetCancelCallback(qint32 (*callback)() noexcept) { dz::IfcSetCancelCallback(callback); }
void IfcDeflateAhead(qint32 iLevel) { dz::IfcDeflateAhead(iLevel); }
void IfcDeflateSourcesAhead(const QStringList& sources, qint32 iLevel)
{
    std::string lines;
    // Every path is closed by a line feed, the last one too: two sources a and b give "a", line
    // feed, "b", line feed. An empty list gives an empty text.
    for (const QString& source : sources)
        lines += text::ansi(source) + '\n';
    dz::IfcDeflateSourcesAhead(lines.c_str(), iLevel);
}
qint32 IfcAppendDesignZip(int fd, quint64& iLength)
{
    std::uint64_t length = 0;
    const qint32 n = dz::IfcAppendDesignZip(fd, &length);
    // Unlike in IfcGetPackedItem, the length is handed over whatever the result; it is 0 when the
    // library wrote none.
    iLength = length;
    return n;
}

} // namespace OVDZAPI

} // namespace ov
