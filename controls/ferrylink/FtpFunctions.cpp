// The FTP exports: the connection table, transfers, folder operations, queries, listings
// and the last error. Also the library's export table.
#include "Ferrylink.h"

#include "FtpSession.h"

#include "platform/WinPath.h"

#include <cstring>
#include <mutex>

ORVANE_DEFINE_EXPORT_TABLE()

using namespace ferrylink;

namespace {

// The functions are meant for one thread at a time; the lock keeps a second one from
// tearing the table or a connection apart all the same.
std::recursive_mutex& tableMutex()
{
    // Built at the first call, so an export does not depend on the order in which static objects
    // are set up. The same thread may lock it again while holding it.
    static std::recursive_mutex m;
    return m;
}

// A null text from the host becomes an empty view, since building a string_view from a null
// pointer is undefined. The view borrows the caller's memory and must not outlive the call.
std::string_view view(const char* s) { return s ? std::string_view(s) : std::string_view(); }

// Opens the session first, then the connection through it, and looks for a slot last, so a full
// table is noticed after the server has been contacted. The result is the slot number counted from
// 1, which leaves 0 free to mean failure. An empty proxy text is treated like a null one.
std::int32_t openConnection(const char* agent, std::int32_t accessType, const char* proxy, const char* server,
                            std::int32_t port, const char* user, const char* password, bool passive)
{
    std::lock_guard lock(tableMutex());
    std::int32_t error = winerr::Success;
    auto internet = InternetSession::open(agent, accessType, proxy && *proxy ? proxy : nullptr, error);
    if (!internet) {
        setLastError(error);
        return 0;
    }
    FtpConnection::Target target;
    target.server = std::string(view(server));
    // The port travels as a 16-bit number; 0 stands for the FTP default.
    target.port = static_cast<std::uint16_t>(port) == 0 ? 21 : static_cast<std::uint16_t>(port);
    target.user = std::string(view(user));
    target.password = std::string(view(password));
    target.passive = passive;
    auto connection = FtpConnection::connect(*internet, target, error);
    // Runs before the result is looked at, so that a refused connection passes the password copy
    // to wipe as well.
    wipe(target.password);
    if (!connection) {
        setLastError(error);
        return 0;
    }
    std::int32_t slot = FindFreeFtpSlot();
    if (slot == 0) {
        // The connection was made from the session, so it goes first, as in FTPCloseConnection.
        connection.reset();
        internet.reset();
        setLastError(winerr::TooManyOpenFiles);
        return 0;
    }
    // Slots are numbered from 1 and the table from 0: slot 9 is element 8. Moving both objects in
    // makes the table their owner until the connection is closed.
    FtpSlot& s = FtpConnectionTable()[slot - 1];
    s.internet = std::move(internet);
    s.connection = std::move(connection);
    return slot;
}

// Transfers and folder operations: index 0 fails at once, with no error.
template <class Op> std::int32_t singleOperation(std::int32_t index, Op&& op)
{
    // Held while op runs, so a long transfer keeps the other locking exports waiting. op returns a
    // winerr code, Success included, which becomes both the last error and the -1/0 result. An
    // index without a connection gives InvalidHandle and op is not called.
    std::lock_guard lock(tableMutex());
    setLastError(winerr::Success);
    if (index == 0) return False;
    FtpConnection* c = connectionAt(index);
    std::int32_t error = c ? op(*c) : winerr::InvalidHandle;
    setLastError(error);
    return yesNo(error == winerr::Success);
}

std::int32_t download(std::int32_t index, const char* remote, const char* local)
{
    return singleOperation(index, [&](FtpConnection& c) {
        if (!remote || !local) return winerr::InvalidParameter;
        std::string native = orvane::platform::toNativePath(local);
        // An empty native path means that the local name could not be turned into one; the server
        // is not asked in that case.
        if (native.empty()) return winerr::PathNotFound;
        return c.download(remote, native);
    });
}

// The first entry that matches a file name or pattern ("dir/*.zip"), as the system's
// find-first call gives it: 18 when nothing matches.
std::int32_t findFirst(std::int32_t index, const char* nameOrPattern, ListEntry& found)
{
    // Takes no lock and sets no last error: both are left to the calling export, which must hold
    // the table lock throughout.
    FtpConnection* c = connectionAt(index);
    if (!c) return winerr::InvalidHandle;
    std::string_view name = view(nameOrPattern);
    std::string_view folder, pattern = name;
    std::size_t slash = name.rfind('/');
    if (slash != std::string_view::npos) {
        // The root keeps its slash, because an empty folder would mean no folder was given.
        // "/a.zip" splits into "/" and "a.zip", "pub/a.zip" into "pub" and "a.zip", and plain
        // "a.zip" leaves the folder empty.
        folder = slash == 0 ? name.substr(0, 1) : name.substr(0, slash);
        pattern = name.substr(slash + 1);
    }
    std::vector<ListEntry> entries;
    std::int32_t error = c->list(folder, entries);
    if (error != winerr::Success) return error;
    for (ListEntry& e : entries) {
        if (matchesPattern(e.name, pattern)) {
            // Moving the entry out is fine because the list is local and dropped on return.
            found = std::move(e);
            return winerr::Success;
        }
    }
    return winerr::NoMoreFiles;
}

std::int32_t listNames(std::int32_t index, const char* folder, const char* pattern, char* buffer,
                       std::int32_t bufferSize, bool foldersOnly)
{
    std::lock_guard lock(tableMutex());
    // Set ahead of the size test so that a buffer under 128 bytes reports this error. A null
    // buffer instead returns 0 with the last error at Success.
    setLastError(winerr::NotEnoughRoom);
    if (bufferSize < 128) return False;
    setLastError(winerr::Success);
    if (!buffer) return False;
    buffer[0] = '\0';

    FtpConnection* c = connectionAt(index);
    // The listing works by changing into the folder and then listing with an empty path. The
    // connection stays in that folder afterwards, even when nothing matches, so later relative
    // names start from there.
    std::int32_t error = c ? c->changeDir(view(folder)) : winerr::InvalidHandle;
    std::vector<ListEntry> entries;
    if (error == winerr::Success) error = c->list("", entries);
    if (error != winerr::Success) {
        setLastError(error);
        return False;
    }
    // Points into entries, which must not be changed or resized while these pointers are used.
    std::vector<const ListEntry*> matched;
    for (const ListEntry& e : entries)
        if (matchesPattern(e.name, view(pattern))) matched.push_back(&e);
    // Tested before files are filtered out, so a folder holding files but no subfolders still
    // succeeds in a foldersOnly listing, with an empty buffer.
    if (matched.empty()) {
        setLastError(winerr::NoMoreFiles);
        return False;
    }

    const auto room = static_cast<std::size_t>(bufferSize);
    std::size_t length = 0;
    for (std::size_t i = 0; i < matched.size(); ++i) {
        const std::string& name = matched[i]->name;
        if (foldersOnly && !matched[i]->isDirectory) continue;
        // Four spare bytes cover the separator and the closing zero with two to spare. With 128
        // bytes and 100 used, a name of 24 fits (128) and one of 25 does not (129). On failure the
        // names already written stay in the buffer.
        if (room < length + name.size() + 4) {
            setLastError(winerr::NotEnoughRoom);
            return False;
        }
        if (name == (i == 0 ? "." : "..")) continue;
        // Depends on what has been written, not on i, so skipped entries leave no stray separator:
        // "a" then "b" gives "a|b".
        if (length > 0) buffer[length++] = '|';
        std::memcpy(buffer + length, name.data(), name.size());
        length += name.size();
        // Closed after each name, so the buffer holds a proper string whenever the loop leaves.
        buffer[length] = '\0';
    }
    return True;
}

} // namespace

ORVANE_EXPORT(std::int32_t, FTPOpenSyncConnectionX,
              (const char* agent, std::int32_t accessType, const char* proxyName, const char* server, std::int32_t port,
               const char* userName, const char* password))
{
    return orvane::guard(
        0, [&] { return openConnection(agent, accessType, proxyName, server, port, userName, password, false); });
}

ORVANE_EXPORT(std::int32_t, FTPOpenSyncConnectionX_Passive,
              (const char* agent, std::int32_t accessType, const char* proxyName, const char* server, std::int32_t port,
               const char* userName, const char* password))
{
    return orvane::guard(
        0, [&] { return openConnection(agent, accessType, proxyName, server, port, userName, password, true); });
}

ORVANE_EXPORT(std::int32_t, FTPOpenConnection,
              (const char* server, std::int32_t port, const char* userName, const char* password,
               const char* proxyName))
{
    return orvane::guard(0, [&] {
        // The agent text stays alive until openConnection returns, as the call is part of the same
        // expression. The proxy comes last in this export but third in openConnection, so keep the
        // order in mind when editing.
        return openConnection(FtpAgentName().c_str(), 0, proxyName, server, port, userName, password, false);
    });
}

ORVANE_EXPORT(std::int32_t, FTPOpenConnection_Passive,
              (const char* server, std::int32_t port, const char* userName, const char* password,
               const char* proxyName))
{
    return orvane::guard(0, [&] {
        return openConnection(FtpAgentName().c_str(), 0, proxyName, server, port, userName, password, true);
    });
}

ORVANE_EXPORT(std::int32_t, FTPCloseConnection, (std::int32_t index))
{
    return orvane::guard(False, [&] {
        std::lock_guard lock(tableMutex());
        setLastError(winerr::Success);
        if (index == 0) return False;
        // The range is tested first because the table is indexed with index - 1; the order of the
        // || terms keeps a bad index from reaching it. Closing a slot twice gives InvalidHandle
        // the second time.
        if (index < 1 || index > SlotCount || FtpConnectionTable()[index - 1].isFree()) {
            setLastError(winerr::InvalidHandle);
            return False;
        }
        FtpSlot& s = FtpConnectionTable()[index - 1];
        s.connection.reset();
        s.internet.reset();
        return True;
    });
}

ORVANE_EXPORT(std::int32_t, FTPDownLoadFile, (std::int32_t index, const char* remoteFile, const char* localFile))
{
    return orvane::guard(False, [&] { return download(index, remoteFile, localFile); });
}

// There is no cache here: every download comes from the server.
ORVANE_EXPORT(std::int32_t, FTPDownLoadFileNC, (std::int32_t index, const char* remoteFile, const char* localFile))
{
    return orvane::guard(False, [&] { return download(index, remoteFile, localFile); });
}

ORVANE_EXPORT(std::int32_t, FTPStoreFile, (std::int32_t index, const char* localFile, const char* remoteFile))
{
    return orvane::guard(False, [&] {
        return singleOperation(index, [&](FtpConnection& c) {
            if (!remoteFile || !localFile) return winerr::InvalidParameter;
            std::string native = orvane::platform::toNativePath(localFile);
            if (native.empty()) return winerr::PathNotFound;
            // The local file comes first here, the reverse of download.
            return c.upload(native, remoteFile);
        });
    });
}

ORVANE_EXPORT(std::int32_t, FTPDelFile, (std::int32_t index, const char* remoteFile))
{
    return orvane::guard(False, [&] {
        // A null name is passed on as an empty one, whereas the transfers refuse it with
        // InvalidParameter.
        return singleOperation(index, [&](FtpConnection& c) { return c.deleteFile(view(remoteFile)); });
    });
}

ORVANE_EXPORT(std::int32_t, FTPGetFileSize, (std::int32_t index, const char* remoteFile))
{
    return orvane::guard(0, [&] {
        std::lock_guard lock(tableMutex());
        setLastError(winerr::Success);
        ListEntry found;
        std::int32_t error = findFirst(index, remoteFile, found);
        if (error != winerr::Success) {
            // A search that ends without a match is reported as a missing file; other errors pass
            // through unchanged.
            setLastError(error == winerr::NoMoreFiles ? winerr::FileNotFound : error);
            return 0;
        }
        // Sizes from 2 GB up wrap: 3000000000 comes back as -1294967296, and 5 GB (5368709120) as
        // 1073741824.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(found.size & 0xFFFFFFFFu));
    });
}

// An existing empty file counts as missing, as the size is all it asks.
ORVANE_EXPORT(std::int32_t, FTPFileExists, (std::int32_t index, const char* remoteFile))
{
    // Compared with 0 rather than tested as positive, since a large file can have a negative size
    // here. The last error is the one FTPGetFileSize left.
    return yesNo(FTPGetFileSize(index, remoteFile) != 0);
}

ORVANE_EXPORT(std::int32_t, FTPGetFileDateTime,
              (std::int32_t index, const char* remoteFile, std::int32_t* year, std::int32_t* month, std::int32_t* day,
               std::int32_t* hour, std::int32_t* minute))
{
    return orvane::guard(False, [&] {
        std::lock_guard lock(tableMutex());
        setLastError(winerr::Success);
        // Cleared before the search so that a failure leaves zeros rather than old values. Null
        // pointers are skipped, so a caller may ask for some of the parts.
        for (std::int32_t* p : {year, month, day, hour, minute})
            if (p) *p = 0;
        ListEntry found;
        std::int32_t error = findFirst(index, remoteFile, found);
        if (error != winerr::Success) {
            setLastError(error == winerr::NoMoreFiles ? winerr::FileNotFound : error);
            return False;
        }
        if (year) *year = found.year;
        if (month) *month = found.month;
        if (day) *day = found.day;
        if (hour) *hour = found.hour;
        if (minute) *minute = found.minute;
        return True;
    });
}

ORVANE_EXPORT(std::int32_t, FTPGetCurDir, (std::int32_t index, char* buffer))
{
    return orvane::guard(False, [&] {
        return singleOperation(index, [&](FtpConnection& c) {
            if (!buffer) return winerr::InvalidParameter;
            const std::string& folder = c.currentDir();
            // The export has no size parameter, so the caller must supply 255 bytes. A path of 254
            // characters plus the zero just fits; a longer one fails and leaves the buffer
            // untouched.
            if (folder.size() + 1 > 255) return winerr::InsufficientBuffer;
            std::memcpy(buffer, folder.c_str(), folder.size() + 1);
            return winerr::Success;
        });
    });
}

ORVANE_EXPORT(std::int32_t, FTPSetCurDir, (std::int32_t index, const char* folder))
{
    return orvane::guard(
        False, [&] { return singleOperation(index, [&](FtpConnection& c) { return c.changeDir(view(folder)); }); });
}

ORVANE_EXPORT(std::int32_t, FTPCreateDir, (std::int32_t index, const char* folder))
{
    return orvane::guard(
        False, [&] { return singleOperation(index, [&](FtpConnection& c) { return c.createDir(view(folder)); }); });
}

ORVANE_EXPORT(std::int32_t, FTPRemoveDir, (std::int32_t index, const char* folder))
{
    return orvane::guard(
        False, [&] { return singleOperation(index, [&](FtpConnection& c) { return c.removeDir(view(folder)); }); });
}

ORVANE_EXPORT(std::int32_t, FTPListDir,
              (std::int32_t index, const char* folder, const char* pattern, char* buffer, std::int32_t bufferSize))
{
    return orvane::guard(False, [&] { return listNames(index, folder, pattern, buffer, bufferSize, false); });
}

ORVANE_EXPORT(std::int32_t, FTPListDirectoriesInDir,
              (std::int32_t index, const char* folder, char* buffer, std::int32_t bufferSize))
{
    return orvane::guard(False, [&] { return listNames(index, folder, "*.*", buffer, bufferSize, true); });
}

ORVANE_EXPORT(std::int32_t, FTPGetExtendedErrorMsg, (char* buffer))
{
    return orvane::guard(False, [&] {
        if (!buffer) return False;
        buffer[0] = '\0';
        const std::string& text = lastResponseText();
        // A text of 511 characters is the longest that fits. A longer one is not cut: the result
        // is 0 with an empty buffer. The last error is not changed, so asking for the text does
        // not disturb the number.
        if (text.size() + 1 > 512) return False;
        std::memcpy(buffer, text.c_str(), text.size() + 1);
        return True;
    });
}

// A 0 here does not prove success: a call with index 0 also fails with 0, so test the function's
// own result first.
ORVANE_EXPORT(std::int32_t, KORBNETGetLastError, ()) { return lastError(); }
