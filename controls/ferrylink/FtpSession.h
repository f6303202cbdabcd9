#pragma once
// The FTP layer under Ferrylink's exports: one libcurl handle per open connection, the
// process-wide connection table, the last-error value and the text of the server's last
// response. Internal to the library (hidden in the shared library; the tests link it).
#include "FtpListing.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ferrylink {

constexpr std::int32_t True = -1;
constexpr std::int32_t False = 0;
inline std::int32_t yesNo(bool b) { return b ? True : False; }

// Windows error numbers, as the system and its Internet layer report them.
namespace winerr {
constexpr std::int32_t Success = 0;
constexpr std::int32_t FileNotFound = 2;
constexpr std::int32_t PathNotFound = 3;
constexpr std::int32_t TooManyOpenFiles = 4;
constexpr std::int32_t AccessDenied = 5;
constexpr std::int32_t InvalidHandle = 6;
constexpr std::int32_t NotEnoughMemory = 8;
constexpr std::int32_t NotEnoughRoom = 14;
constexpr std::int32_t NoMoreFiles = 18;
constexpr std::int32_t WriteFault = 29;
constexpr std::int32_t ReadFault = 30;
constexpr std::int32_t InvalidParameter = 87;
constexpr std::int32_t DiskFull = 112;
constexpr std::int32_t InsufficientBuffer = 122;
constexpr std::int32_t InvalidName = 123;
constexpr std::int32_t ModuleNotFound = 126;
constexpr std::int32_t FilenameTooLong = 206;
constexpr std::int32_t InternetTimeout = 12002;
constexpr std::int32_t InternetExtendedError = 12003; // the server refused; its text says why
constexpr std::int32_t InternetInternalError = 12004;
constexpr std::int32_t InternetInvalidUrl = 12005;
constexpr std::int32_t InternetUnrecognizedScheme = 12006;
constexpr std::int32_t InternetNameNotResolved = 12007;
constexpr std::int32_t InternetIncorrectPassword = 12014;
constexpr std::int32_t InternetLoginFailure = 12015;
constexpr std::int32_t InternetOperationCancelled = 12017;
constexpr std::int32_t InternetCannotConnect = 12029;
constexpr std::int32_t InternetConnectionAborted = 12030;
constexpr std::int32_t InternetInvalidCa = 12045;
constexpr std::int32_t InternetInvalidServerResponse = 12152;
constexpr std::int32_t InternetSecurityChannelError = 12157;
constexpr std::int32_t InternetDisconnected = 12163;
} // namespace winerr

// Loads and sets up libcurl once per process; false when it cannot be loaded.
bool initCurl();

// FtpLastError: one value per process.
std::int32_t lastError();
void setLastError(std::int32_t code);

// FtpAgentName: the agent name the plain open functions use.
std::string& FtpAgentName();

// The server's last response on the calling thread (lines ended by CR LF).
std::string& lastResponseText();

// A Windows error number for an errno of a local file operation.
std::int32_t windowsErrorFromErrno(int error, bool creating);
// A Windows Internet error number for a libcurl result of an FTP operation.
std::int32_t internetErrorFromCurl(int curlCode);

// Collects the server's response lines of one operation and keeps the last whole
// response (a multi-line reply "123-..." up to "123 ..." counts as one).
class ResponseCollector {
public:
    void clear();
    void addLine(std::string_view line);
    const std::string& lastResponse() const { return m_text; }
    // Every whole reply of the operation, in order.
    const std::vector<std::string>& replies() const { return m_replies; }

private:
    std::string m_text;
    std::string m_multiCode;
    std::vector<std::string> m_replies;
};

// The Internet layer as opened for one connection: agent, access type and proxy.
struct InternetSession {
    std::string agent;
    std::int32_t accessType = 0; // 0 preconfigured, 1 direct, 3 named proxy, 4 preconfigured
    std::string proxy;           // empty: none

    // Null with the error when the access type or proxy cannot be used.
    static std::unique_ptr<InternetSession> open(const char* agent, std::int32_t accessType, const char* proxy,
                                                 std::int32_t& error);
};

// One logged-in FTP connection. Every operation returns a Windows error number, 0 for
// success. Remote paths are resolved against the connection's current folder, which the
// connection keeps itself, so a reconnect behind the scenes loses nothing.
class FtpConnection {
public:
    struct Target {
        std::string server;
        std::uint16_t port = 21;
        std::string user;
        std::string password;
        bool passive = false;
    };

    static std::unique_ptr<FtpConnection> connect(const InternetSession& internet, const Target& target,
                                                  std::int32_t& error);
    ~FtpConnection();
    FtpConnection(const FtpConnection&) = delete;
    FtpConnection& operator=(const FtpConnection&) = delete;

    std::int32_t download(std::string_view remote, const std::string& localNative);
    std::int32_t upload(const std::string& localNative, std::string_view remote);
    std::int32_t deleteFile(std::string_view remote);
    std::int32_t createDir(std::string_view folder);
    std::int32_t removeDir(std::string_view folder);
    std::int32_t changeDir(std::string_view folder);
    const std::string& currentDir() const { return m_currentDir; }
    bool passive() const { return m_target.passive; }
    // The entries of a folder, in the server's order.
    std::int32_t list(std::string_view folder, std::vector<ListEntry>& entries);

    // The absolute server path of a path given relative to the current folder.
    std::string resolve(std::string_view path) const;

private:
    FtpConnection() = default;
    struct Transfer;
    void prepare(Transfer& t);
    std::int32_t perform(Transfer& t);
    std::int32_t quote(const std::vector<std::string>& commands);
    std::string origin() const;
    std::string url(std::string_view absolutePath) const;

    void* m_curl = nullptr; // CURL*
    InternetSession m_internet;
    Target m_target;
    std::string m_currentDir = "/";
    ResponseCollector m_responses;
};

// FtpConnectionTable: slots 1 to 9; a slot is free when both handles are null.
struct FtpSlot {
    std::unique_ptr<InternetSession> internet;
    std::unique_ptr<FtpConnection> connection;
    bool isFree() const { return !internet && !connection; }
};
constexpr int SlotCount = 9;
std::array<FtpSlot, SlotCount>& FtpConnectionTable();
// The lowest free slot number, 0 when all are taken.
std::int32_t FindFreeFtpSlot();
// The connection of an index, null for 0, a free slot or an index outside 1 to 9.
FtpConnection* connectionAt(std::int32_t index);

// Overwrites a secret before its memory is released.
void wipe(std::string& secret);

} // namespace ferrylink
