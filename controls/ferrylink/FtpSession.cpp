/*
 * Runs FTP operations through libcurl and reports their outcome as Windows-style error codes. An
 * InternetSession holds agent and proxy settings; FtpConnection::connect takes it with a target,
 * logs in, and keeps one curl handle for later requests. Each operation fills a Transfer and
 * passes it to perform, which sets the handle's options, runs the request, collects the server's
 * replies and translates the result. The current folder is tracked here and joined to relative
 * paths, so requests carry absolute ones. Connections are reached by 1-based index in a fixed
 * table.
 */
#include "FtpSession.h"

#include "platform/Clock.h"
#include "platform/FileIo.h"

#include "CurlCalls.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace ferrylink {

namespace {

// The error code is one value for the whole process, while the response text is kept per thread.
// The text must therefore be read on the thread that ran the request.
std::atomic<std::int32_t> g_lastError{0};
thread_local std::string t_lastResponse;

// Every connect and transfer is bounded: a dead or silent server fails instead of hanging.
constexpr long ConnectTimeoutSeconds = 30;
// Limits the wait for a reply to a command; the low-speed pair below covers a data transfer that
// stalls, ending it after 60 seconds under 1 byte per second.
constexpr long ResponseTimeoutSeconds = 60;
// Applies in active mode, where the server has to connect back to this side.
constexpr long AcceptTimeoutMs = 30000;
constexpr long LowSpeedBytesPerSecond = 1;
constexpr long LowSpeedSeconds = 60;
// A folder listing is read into memory; beyond this it fails as out of memory.
constexpr std::size_t ListingLimit = 64u << 20;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Percent-encodes a server path for an FTP URL; the leading "/" becomes %2F so that the
// path is absolute on the server rather than relative to the login folder.
std::string encodePath(std::string_view path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Unsigned, so that the shift below yields an index from 0 to 15: byte 0xE9 gives 14 and
        // 9, written "%E9". A signed char could give a negative index.
        unsigned char c = static_cast<unsigned char>(path[i]);
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(static_cast<char>(c)) || c == '-' ||
                     c == '.' || c == '_' || c == '~' || (c == '/' && i > 0);
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// The host is pasted into a URL, so characters that would end or split its host part are refused,
// along with blanks and control characters. A colon is let through because IPv6 literals need it.
bool validHost(std::string_view host)
{
    if (host.empty()) return false;
    for (char c : host) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u <= 32 || u == 127 || std::strchr("/\\?#@", c)) return false;
    }
    return true;
}

bool hasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

std::tm nowUtc()
{
    std::time_t t = std::chrono::system_clock::to_time_t(orvane::platform::now());
    std::tm tm{};
    gmtime_r(&t, &tm);
    return tm;
}

// libcurl passes the server's reply lines here one at a time. Returning any other count than the
// one received would make it abort the transfer.
std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user)
{
    static_cast<ResponseCollector*>(user)->addLine(std::string_view(data, size * count));
    return size * count;
}

} // namespace

bool initCurl() { return curlCalls() != nullptr; }

std::int32_t lastError() { return g_lastError.load(std::memory_order_relaxed); }
void setLastError(std::int32_t code) { g_lastError.store(code, std::memory_order_relaxed); }

std::string& FtpAgentName()
{
    static std::string name = "Tarnwick";
    return name;
}

std::string& lastResponseText() { return t_lastResponse; }

void wipe(std::string& secret)
{
    // Writing through a volatile pointer keeps the compiler from dropping the zeroing as dead
    // stores ahead of clear().
    volatile char* p = secret.data();
    for (std::size_t i = 0; i < secret.size(); ++i)
        p[i] = 0;
    secret.clear();
}

// creating tells a write target from a read source. ENOENT on a file about to be created means its
// folder is missing, hence PathNotFound; on a file to be read it means the file itself is missing.
// It also picks the fallback, WriteFault or ReadFault.
std::int32_t windowsErrorFromErrno(int error, bool creating)
{
    switch (error) {
    case 0:
        return winerr::Success;
    case ENOENT:
        return creating ? winerr::PathNotFound : winerr::FileNotFound;
    case ENOTDIR:
        return winerr::PathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
        return winerr::AccessDenied;
    case ENOSPC:
    case EDQUOT:
        return winerr::DiskFull;
    case EMFILE:
    case ENFILE:
        return winerr::TooManyOpenFiles;
    case ENAMETOOLONG:
        return winerr::FilenameTooLong;
    case ENOMEM:
        return winerr::NotEnoughMemory;
    default:
        return creating ? winerr::WriteFault : winerr::ReadFault;
    }
}

std::int32_t internetErrorFromCurl(int curlCode)
{
    switch (static_cast<CURLcode>(curlCode)) {
    case CURLE_OK:
        return winerr::Success;
    case CURLE_UNSUPPORTED_PROTOCOL:
        return winerr::InternetUnrecognizedScheme;
    case CURLE_URL_MALFORMAT:
        return winerr::InternetInvalidUrl;
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
        return winerr::InternetNameNotResolved;
    case CURLE_COULDNT_CONNECT:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_INTERFACE_FAILED:
        return winerr::InternetCannotConnect;
    case CURLE_WEIRD_SERVER_REPLY:
        return winerr::InternetInvalidServerResponse;
    case CURLE_LOGIN_DENIED:
        return winerr::InternetIncorrectPassword;
    case CURLE_FTP_WEIRD_PASS_REPLY:
        return winerr::InternetLoginFailure;
    // The server answered with an error: its text is the last response.
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_FTP_COULDNT_SET_TYPE:
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_QUOTE_ERROR:
    case CURLE_UPLOAD_FAILED:
    case CURLE_FTP_PORT_FAILED:
    case CURLE_FTP_COULDNT_USE_REST:
    case CURLE_RANGE_ERROR:
    case CURLE_BAD_DOWNLOAD_RESUME:
    case CURLE_REMOTE_FILE_EXISTS:
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_REMOTE_DISK_FULL:
        return winerr::InternetExtendedError;
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_FTP_ACCEPT_TIMEOUT:
        return winerr::InternetTimeout;
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
        return winerr::InternetConnectionAborted;
    case CURLE_WRITE_ERROR:
        return winerr::WriteFault;
    case CURLE_READ_ERROR:
        return winerr::ReadFault;
    case CURLE_OUT_OF_MEMORY:
        return winerr::NotEnoughMemory;
    case CURLE_ABORTED_BY_CALLBACK:
        return winerr::InternetOperationCancelled;
    case CURLE_PEER_FAILED_VERIFICATION:
        return winerr::InternetInvalidCa;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
        return winerr::InternetSecurityChannelError;
    default:
        return winerr::InternetInternalError;
    }
}

// --- server responses ---

void ResponseCollector::clear()
{
    m_text.clear();
    m_multiCode.clear();
    m_replies.clear();
}

void ResponseCollector::addLine(std::string_view line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    // While a multi-line reply is open the text keeps growing. Otherwise the previous reply is
    // dropped here rather than on completion, so the latest one stays readable after it ends.
    if (m_multiCode.empty()) m_text.clear(); // a new reply begins
    m_text.append(line).append("\r\n");
    bool coded = line.size() >= 3 && isDigit(line[0]) && isDigit(line[1]) && isDigit(line[2]);
    bool complete = false;
    if (m_multiCode.empty()) {
        // "230-Welcome" opens a multi-line reply and stores "230". Lines are then gathered until
        // one starts with the same code followed by a blank or nothing, such as "230 Done". A line
        // like "220 x" in between is only text.
        if (coded && line.size() >= 4 && line[3] == '-')
            m_multiCode = std::string(line.substr(0, 3));
        else
            complete = true;
    } else if (coded && line.substr(0, 3) == m_multiCode && (line.size() == 3 || line[3] == ' ')) {
        m_multiCode.clear();
        complete = true;
    }
    if (complete) m_replies.push_back(m_text);
}

// --- the Internet layer ---

std::unique_ptr<InternetSession> InternetSession::open(const char* agent, std::int32_t accessType, const char* proxy,
                                                       std::int32_t& error)
{
    if (!initCurl()) {
        error = winerr::ModuleNotFound;
        return nullptr;
    }
    std::string proxyName = proxy ? proxy : "";
    switch (accessType) {
    case 0: // preconfigured: the environment's proxy settings
    case 4: // preconfigured without automatic proxy detection
    case 1: // direct
        proxyName.clear();
        break;
    case 3: // named proxy
        // A named proxy without a name is an error here, instead of silently becoming a direct
        // connection later.
        if (proxyName.empty()) {
            error = winerr::InvalidParameter;
            return nullptr;
        }
        break;
    default:
        error = winerr::InvalidParameter;
        return nullptr;
    }
    auto session = std::make_unique<InternetSession>();
    session->agent = agent ? agent : "";
    session->accessType = accessType;
    session->proxy = std::move(proxyName);
    error = winerr::Success;
    return session;
}

// --- one connection ---

struct FtpConnection::Transfer {
    std::string url;
    bool noBody = false;
    std::vector<std::string> commands; // sent before the transfer, each must succeed
    // download into a file or into memory
    int outFd = -1;
    // libcurl reports a failed callback only as a general write error, so the callback leaves the
    // real cause here for perform to translate.
    int writeErrno = 0;
    std::string* sink = nullptr;
    bool sinkFull = false;
    // upload from a file
    int inFd = -1;
    curl_off_t inSize = -1;
    int readErrno = 0;

    static std::size_t onWrite(char* data, std::size_t size, std::size_t count, void* user)
    {
        auto* t = static_cast<Transfer*>(user);
        std::size_t bytes = size * count;
        if (t->sink) {
            // The limit is tested before appending, so the buffer never exceeds 64 MiB. Returning
            // 0 makes libcurl stop with a write error, and sinkFull lets perform tell this case
            // from a disk fault.
            if (t->sink->size() + bytes > ListingLimit) {
                t->sinkFull = true;
                return 0;
            }
            t->sink->append(data, bytes);
            return bytes;
        }
        // Requests that have neither file nor buffer discard the data but must still report it as
        // taken, or libcurl would treat it as a failure.
        if (t->outFd < 0) return bytes;
        if (!orvane::platform::writeAll(t->outFd, data, bytes)) {
            t->writeErrno = errno;
            return 0;
        }
        return bytes;
    }

    static std::size_t onRead(char* buffer, std::size_t size, std::size_t count, void* user)
    {
        auto* t = static_cast<Transfer*>(user);
        for (;;) {
            ssize_t n = ::read(t->inFd, buffer, size * count);
            // Zero means end of file, to libcurl as well as to read().
            if (n >= 0) return static_cast<std::size_t>(n);
            // A signal that interrupts the read is no failure; the read is simply repeated.
            if (errno == EINTR) continue;
            t->readErrno = errno;
            return CURL_READFUNC_ABORT;
        }
    }
};

std::string FtpConnection::origin() const
{
    std::string host = m_target.server;
    // Without brackets the colons of an address such as ::1 could not be told from the one before
    // the port.
    if (host.find(':') != std::string::npos && host.front() != '[') host = "[" + host + "]"; // IPv6 literal
    return "ftp://" + host + ":" + std::to_string(m_target.port);
}

std::string FtpConnection::url(std::string_view absolutePath) const
{
    return origin() + "/" + encodePath(absolutePath);
}

std::string FtpConnection::resolve(std::string_view path) const
{
    if (path.empty()) return m_currentDir;
    if (path.front() == '/') return std::string(path);
    // "b" in "/a" gives "/a/b", and in "/" gives "/b". Parts such as ".." are passed on as they
    // are, for the server to interpret.
    std::string out = m_currentDir;
    if (out.empty() || out.back() != '/') out += '/';
    out += path;
    return out;
}

// Hands the handle pointers to t and to this connection's response collector. t must stay alive
// and in place until easy_perform returns. A setting meant to last across requests has to be
// applied here, since the reset clears it.
void FtpConnection::prepare(Transfer& t)
{
    CURL* h = static_cast<CURL*>(m_curl);
    // A reset keeps the live connection; every option is set afresh for each operation.
    curlCalls()->easy_reset(h);
    curlCalls()->easy_setopt(h, CURLOPT_URL, t.url.c_str());
    curlCalls()->easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
    // Keeps libcurl from using signals for timeouts, which would disturb a process with several
    // threads.
    curlCalls()->easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curlCalls()->easy_setopt(h, CURLOPT_CONNECTTIMEOUT, ConnectTimeoutSeconds);
    curlCalls()->easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, ResponseTimeoutSeconds);
    curlCalls()->easy_setopt(h, CURLOPT_ACCEPTTIMEOUT_MS, AcceptTimeoutMs);
    curlCalls()->easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, LowSpeedBytesPerSecond);
    curlCalls()->easy_setopt(h, CURLOPT_LOW_SPEED_TIME, LowSpeedSeconds);
    curlCalls()->easy_setopt(h, CURLOPT_TCP_KEEPALIVE, 1L);
    // Plain FTP stays possible, but a server that offers TLS gets it, with its certificate checked.
    curlCalls()->easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    curlCalls()->easy_setopt(h, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
    curlCalls()->easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curlCalls()->easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    // Paths are absolute and sent whole: the server's own current folder never matters.
    curlCalls()->easy_setopt(h, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
    curlCalls()->easy_setopt(h, CURLOPT_PATH_AS_IS, 1L);
    curlCalls()->easy_setopt(h, CURLOPT_TRANSFERTEXT, 0L);
    // Selects active mode, with "-" letting libcurl choose the local address. Without this option
    // it uses passive mode.
    if (!m_target.passive) curlCalls()->easy_setopt(h, CURLOPT_FTPPORT, "-");
    if (!m_internet.agent.empty()) curlCalls()->easy_setopt(h, CURLOPT_USERAGENT, m_internet.agent.c_str());
    // An empty string turns proxies off, even those named in the environment. For access types 0
    // and 4 the option stays unset, so libcurl looks at the environment itself; type 3 supplies
    // the stored name.
    if (m_internet.accessType == 1) curlCalls()->easy_setopt(h, CURLOPT_PROXY, "");
    if (m_internet.accessType == 3) curlCalls()->easy_setopt(h, CURLOPT_PROXY, m_internet.proxy.c_str());
    // Makes an HTTP proxy pass the FTP connection through. Otherwise libcurl would turn the
    // request into an HTTP one, and raw commands such as DELE could not be sent.
    curlCalls()->easy_setopt(h, CURLOPT_HTTPPROXYTUNNEL, 1L);
    // Credentials go in their own options, never into a URL that could show up in a message.
    if (!m_target.user.empty()) {
        // With no user given, both options stay unset and libcurl logs in anonymously.
        curlCalls()->easy_setopt(h, CURLOPT_USERNAME, m_target.user.c_str());
        curlCalls()->easy_setopt(h, CURLOPT_PASSWORD, m_target.password.c_str());
    }
    curlCalls()->easy_setopt(h, CURLOPT_HEADERFUNCTION, &onHeader);
    curlCalls()->easy_setopt(h, CURLOPT_HEADERDATA, &m_responses);
    curlCalls()->easy_setopt(h, CURLOPT_WRITEFUNCTION, &Transfer::onWrite);
    curlCalls()->easy_setopt(h, CURLOPT_WRITEDATA, &t);
    if (t.noBody) curlCalls()->easy_setopt(h, CURLOPT_NOBODY, 1L);
    if (t.inFd >= 0) {
        curlCalls()->easy_setopt(h, CURLOPT_UPLOAD, 1L);
        curlCalls()->easy_setopt(h, CURLOPT_READFUNCTION, &Transfer::onRead);
        curlCalls()->easy_setopt(h, CURLOPT_READDATA, &t);
        curlCalls()->easy_setopt(h, CURLOPT_INFILESIZE_LARGE, t.inSize);
    }
}

std::int32_t FtpConnection::perform(Transfer& t)
{
    // The check covers all commands before anything is sent, so a bad one in the list can't leave
    // the earlier ones carried out.
    for (const std::string& c : t.commands)
        if (hasLineBreak(c)) return winerr::InvalidName; // would smuggle a second command in
    prepare(t);
    curl_slist* commands = nullptr;
    for (const std::string& c : t.commands) {
        // On failure slist_append returns null and leaves the old list alone, so the result goes
        // into a second pointer to keep the list reachable for freeing.
        curl_slist* grown = curlCalls()->slist_append(commands, c.c_str());
        if (!grown) {
            curlCalls()->slist_free_all(commands);
            return winerr::NotEnoughMemory;
        }
        commands = grown;
    }
    CURL* h = static_cast<CURL*>(m_curl);
    if (commands) curlCalls()->easy_setopt(h, CURLOPT_QUOTE, commands);
    // Replies of the previous request must go first, because changeDir searches the collected ones
    // after perform returns.
    m_responses.clear();
    CURLcode rc = curlCalls()->easy_perform(h);
    // libcurl keeps the pointer instead of copying the list, so the handle has to let go of it
    // before the list is freed.
    curlCalls()->easy_setopt(h, CURLOPT_QUOTE, nullptr);
    curlCalls()->slist_free_all(commands);
    // Set on success and on failure alike, because a refused request is explained by its reply
    // text. Returns further up leave the earlier text in place.
    t_lastResponse = m_responses.lastResponse();

    if (rc == CURLE_OK) return winerr::Success;
    // Has to come before the curl code is looked at: a full buffer also shows up as a write error
    // and would otherwise be reported as WriteFault.
    if (t.sinkFull) return winerr::NotEnoughMemory;
    // The local cause is more exact than the curl code: a full disk gives DiskFull, not
    // WriteFault. The test for a nonzero errno matters because 0 would translate to Success.
    if (rc == CURLE_WRITE_ERROR && t.writeErrno) return windowsErrorFromErrno(t.writeErrno, true);
    if ((rc == CURLE_ABORTED_BY_CALLBACK || rc == CURLE_READ_ERROR) && t.readErrno)
        return windowsErrorFromErrno(t.readErrno, false);
    return internetErrorFromCurl(rc);
}

// Runs raw commands without moving any data. libcurl stops at the first command the server
// refuses, and that comes back as InternetExtendedError with the reply as last response.
std::int32_t FtpConnection::quote(const std::vector<std::string>& commands)
{
    Transfer t;
    t.url = origin() + "/"; // the login folder; the commands carry absolute paths
    t.noBody = true;
    t.commands = commands;
    return perform(t);
}

std::unique_ptr<FtpConnection> FtpConnection::connect(const InternetSession& internet, const Target& target,
                                                      std::int32_t& error)
{
    if (!initCurl()) {
        error = winerr::ModuleNotFound;
        return nullptr;
    }
    if (!validHost(target.server)) {
        error = target.server.empty() ? winerr::InvalidParameter : winerr::InternetNameNotResolved;
        return nullptr;
    }
    if (hasLineBreak(target.user) || hasLineBreak(target.password)) {
        error = winerr::InvalidParameter;
        return nullptr;
    }
    std::unique_ptr<FtpConnection> c(new FtpConnection);
    c->m_internet = internet;
    c->m_target = target;
    c->m_curl = curlCalls()->easy_init();
    if (!c->m_curl) {
        error = winerr::NotEnoughMemory;
        return nullptr;
    }
    // Logging in is a request that transfers nothing.
    Transfer t;
    t.url = c->origin() + "/";
    t.noBody = true;
    // Logs in now, so that a wrong password or unreachable server is reported by connect and not
    // by the first real request. On failure the unique_ptr destroys the connection, which also
    // releases the curl handle.
    error = c->perform(t);
    if (error != winerr::Success) return nullptr;
    char* entry = nullptr;
    // The folder the server placed the login in becomes the base for relative paths. It is taken
    // only if absolute, since resolve's results are used as absolute paths.
    if (curlCalls()->easy_getinfo(static_cast<CURL*>(c->m_curl), CURLINFO_FTP_ENTRY_PATH, &entry) == CURLE_OK &&
        entry && entry[0] == '/')
        c->m_currentDir = entry;
    return c;
}

FtpConnection::~FtpConnection()
{
    // The cleanup may still talk to the server, and the handle still points at m_responses. In the
    // destructor body the members are all alive, so the order holds.
    if (m_curl) curlCalls()->easy_cleanup(static_cast<CURL*>(m_curl)); // says QUIT
    wipe(m_target.password);
}

std::int32_t FtpConnection::download(std::string_view remote, const std::string& localNative)
{
    // A remote path ending in "/" names a folder, and libcurl would fetch a listing of it instead
    // of a file.
    if (remote.empty() || remote.back() == '/' || localNative.empty()) return winerr::InvalidParameter;
    // Written beside the local file and renamed onto it once complete (a folder is refused).
    orvane::platform::AtomicFile file;
    if (!file.open(localNative)) return windowsErrorFromErrno(errno, true);

    Transfer t;
    t.url = url(resolve(remote));
    t.outFd = file.fd();
    std::int32_t error = perform(t);
    // The local file is replaced only after the whole transfer succeeded. If commit fails, its
    // error takes the place of the transfer's Success.
    if (error == winerr::Success && !file.commit()) error = windowsErrorFromErrno(errno, true);
    return error;
}

std::int32_t FtpConnection::upload(const std::string& localNative, std::string_view remote)
{
    if (remote.empty() || remote.back() == '/' || localNative.empty()) return winerr::InvalidParameter;
    int fd = ::open(localNative.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return windowsErrorFromErrno(errno, false);
    struct stat st {};
    // Only a regular file has a size that can be announced to libcurl before the upload starts.
    // Folders and devices are turned away as AccessDenied.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return winerr::AccessDenied;
    }
    Transfer t;
    t.url = url(resolve(remote));
    t.inFd = fd;
    t.inSize = static_cast<curl_off_t>(st.st_size);
    // Reads from fd through onRead while it runs, so fd can be closed only afterwards, whatever
    // the outcome.
    std::int32_t error = perform(t);
    ::close(fd);
    return error;
}

std::int32_t FtpConnection::deleteFile(std::string_view remote)
{
    if (remote.empty()) return winerr::InvalidParameter;
    // The path goes into the command as plain text, not percent-encoded as in a URL. perform
    // refuses it if it contains a line break.
    return quote({"DELE " + resolve(remote)});
}

std::int32_t FtpConnection::createDir(std::string_view folder)
{
    if (folder.empty()) return winerr::InvalidParameter;
    return quote({"MKD " + resolve(folder)});
}

std::int32_t FtpConnection::removeDir(std::string_view folder)
{
    if (folder.empty()) return winerr::InvalidParameter;
    return quote({"RMD " + resolve(folder)});
}

std::int32_t FtpConnection::changeDir(std::string_view folder)
{
    if (folder.empty()) return winerr::InvalidParameter;
    std::string wanted = resolve(folder);
    // CWD makes the server confirm that the folder exists and may be entered; PWD then asks for
    // its name. If either is refused, m_currentDir keeps its old value.
    std::int32_t error = quote({"CWD " + wanted, "PWD"});
    if (error != winerr::Success) return error;
    // The server's own spelling of the folder ("/a/b/.." comes back as "/a").
    std::optional<std::string> actual;
    // Searched from the newest reply back, since the PWD answer comes after those to earlier
    // commands, and replies other than 257 yield nothing.
    for (auto it = m_responses.replies().rbegin(); it != m_responses.replies().rend() && !actual; ++it)
        actual = parsePwdReply(*it);
    // An answer that is missing, empty or not absolute falls back to the path that was asked for,
    // which CWD has already accepted.
    m_currentDir = actual && !actual->empty() && actual->front() == '/' ? *actual : wanted;
    return winerr::Success;
}

std::int32_t FtpConnection::list(std::string_view folder, std::vector<ListEntry>& entries)
{
    std::string path = resolve(folder);
    // The trailing slash makes libcurl list the folder; without it, it would try to fetch a file
    // of that name.
    if (path.back() != '/') path += '/';
    std::string raw;
    Transfer t;
    t.url = url(path);
    t.sink = &raw;
    std::int32_t error = perform(t);
    if (error != winerr::Success) return error;
    // The caller's vector is replaced only on success, so after an error it still holds what it
    // held before.
    entries = parseListing(raw, nowUtc());
    return winerr::Success;
}

// --- the table ---

std::array<FtpSlot, SlotCount>& FtpConnectionTable()
{
    // Built on first use and shared by all callers. The slots stay in place for the life of the
    // program.
    static std::array<FtpSlot, SlotCount> table;
    return table;
}

// Returns a 1-based index, or 0 if the table is full. The slot is not reserved: until something is
// stored in it, a second call returns the same index.
std::int32_t FindFreeFtpSlot()
{
    auto& table = FtpConnectionTable();
    for (int i = 0; i < SlotCount; ++i)
        if (table[i].isFree()) return i + 1;
    return 0;
}

// Gives null for an index out of range, including the 0 that FindFreeFtpSlot returns when full,
// and for a slot without a connection. The slot keeps ownership, so the pointer is valid only
// while the connection stays there.
FtpConnection* connectionAt(std::int32_t index)
{
    if (index < 1 || index > SlotCount) return nullptr;
    return FtpConnectionTable()[index - 1].connection.get();
}

} // namespace ferrylink
