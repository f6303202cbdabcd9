// The internet helpers: connection state, URL download, browser version, Internet
// shortcut files, the default HTML editor and the IPv4 check.
#include "Ferrylink.h"

#include "FtpSession.h"
#include "InternetFunctions.h"

#include "platform/FileIo.h"
#include "platform/Registry.h"
#include "platform/SystemProfile.h"
#include "platform/WinPath.h"

#include "CurlCalls.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>

using namespace ferrylink;
namespace reg = orvane::platform::registry;

namespace {

// Bits that connectionFlags joins with |, so one answer can name several: a running LAN interface
// plus a proxy variable gives 2 | 4 = 6.
constexpr std::uint32_t ConnectionModem = 1;
constexpr std::uint32_t ConnectionLan = 2;
constexpr std::uint32_t ConnectionProxy = 4;

// Result codes of the URL download, as the system's URL moniker gives them.
constexpr std::uint32_t InetInvalidUrl = 0x800C0002;
constexpr std::uint32_t InetCannotConnect = 0x800C0004;
constexpr std::uint32_t InetResourceNotFound = 0x800C0005;
constexpr std::uint32_t InetObjectNotFound = 0x800C0006;
constexpr std::uint32_t InetDownloadFailure = 0x800C0008;
constexpr std::uint32_t InetAuthenticationRequired = 0x800C0009;
constexpr std::uint32_t InetConnectionTimeout = 0x800C000B;
constexpr std::uint32_t InetUnknownProtocol = 0x800C000D;
constexpr std::uint32_t InetSecurityProblem = 0x800C000E;
constexpr std::uint32_t InetRedirectFailed = 0x800C0014;
// These last three already have the form hresultFromWin32 builds: 0x80070005 carries Windows error
// 5 in its low 16 bits.
constexpr std::uint32_t AccessDenied = 0x80070005;
constexpr std::uint32_t OutOfMemory = 0x8007000E;
constexpr std::uint32_t InvalidArgument = 0x80070057;

std::int32_t hresult(std::uint32_t code) { return static_cast<std::int32_t>(code); }
// Puts a Windows error number into the low 16 bits of a failure HRESULT, so 3 becomes 0x80070003.
// Zero stays zero, which keeps success as success, and a negative value passes through because it
// already has the failure bit set.
std::int32_t hresultFromWin32(std::int32_t error)
{
    return error <= 0 ? error : hresult(0x80070000u | (static_cast<std::uint32_t>(error) & 0xFFFFu));
}

const char* const IeKey = "SOFTWARE\\Microsoft\\Internet Explorer";
const char* const HtmlEditorKey = "Software\\Microsoft\\Internet Explorer\\Default HTML Editor\\shell\\edit\\command";

// What the system reports as connected: a network interface other than loopback that is up.
std::uint32_t connectionFlags()
{
    // Stays 0 when the interface list cannot be read, which callers take as not connected.
    std::uint32_t flags = 0;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) == 0) {
        for (ifaddrs* a = list; a; a = a->ifa_next) {
            // An interface without an address is skipped first, since the family test below reads
            // through that pointer. It must be both up and running: one that is merely enabled,
            // with no link, does not count.
            if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP) ||
                !(a->ifa_flags & IFF_RUNNING))
                continue;
            if (a->ifa_addr->sa_family != AF_INET && a->ifa_addr->sa_family != AF_INET6) continue;
            flags |= (a->ifa_flags & IFF_POINTOPOINT) ? ConnectionModem : ConnectionLan;
        }
        ::freeifaddrs(list);
    }
    // A proxy setting alone is no connection: the variables are looked at only once an interface
    // has been found. An empty variable counts as unset.
    if (flags) {
        for (const char* v :
             {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "ftp_proxy", "all_proxy", "ALL_PROXY"}) {
            const char* value = std::getenv(v);
            if (value && *value) flags |= ConnectionProxy;
        }
    }
    return flags;
}

// The number at the start of a text, as the C run-time's atoi reads it.
std::int32_t leadingNumber(std::string_view text) { return std::atoi(std::string(text).c_str()); }

// The number between the second-to-last and the last "." of a text.
bool buildNumber(std::string_view text, std::int32_t& build)
{
    // The tests on last and before keep the arithmetic in range: with the only dot at position 0,
    // last - 1 would wrap around. "9.0.8112.16421" gives 8112, while "9.0" has one dot, so the
    // result is false and build is left untouched.
    std::size_t last = text.rfind('.');
    if (last == std::string_view::npos || last == 0) return false;
    std::size_t before = text.rfind('.', last - 1);
    if (before == std::string_view::npos) return false;
    build = leadingNumber(text.substr(before + 1, last - before - 1));
    return true;
}

// The registry's version texts, read afresh for each question. Both stay empty when the key is
// absent, and either may be empty when its value is missing or too long to read.
struct IeTexts {
    bool keyExists = false;
    std::string version;    // "Version"
    std::string svcVersion; // "svcVersion"
};

IeTexts ieTexts()
{
    IeTexts t;
    t.keyExists = FerrylinkRegKeyExists(3, IeKey) == 1;
    if (t.keyExists) {
        FerrylinkReadRegText(3, IeKey, "Version", t.version);
        FerrylinkReadRegText(3, IeKey, "svcVersion", t.svcVersion);
    }
    return t;
}

// Needs a True result from GetIEVersionNumber, so a version text without a readable build part
// counts as not installed even when its major number is high enough.
bool ieVersionAbove(std::int32_t major)
{
    std::int32_t ma = 0, mi = 0, bu = 0;
    return GetIEVersionNumber(&ma, &mi, &bu) == True && ma > major;
}

// Looks at the first character alone: "8.0.6001" gives 8, which is above 7 but not above 8. No
// minor or build part is needed here, unlike in ieVersionAbove.
bool ieVersionTextAbove(std::int32_t number)
{
    IeTexts t = ieTexts();
    return t.keyExists && !t.version.empty() && leadingNumber(t.version.substr(0, 1)) > number;
}

// Two characters are enough for both widths, as the conversion stops at the dot: "11.0.9600" gives
// 11 and "9.0.8112" gives "9.", read as 9. The key needs no test of its own, because without it
// svcVersion is empty.
bool ieServiceVersionAbove(std::int32_t number)
{
    IeTexts t = ieTexts();
    return !t.svcVersion.empty() && leadingNumber(std::string_view(t.svcVersion).substr(0, 2)) > number;
}

// Writes bytes to a file through a temporary sibling; false when it cannot be done.
bool writeWholeFile(const std::string& native, std::string_view bytes)
{
    orvane::platform::AtomicFile file;
    // The chain stops at the first failure, so commit is reached only after every byte was
    // written.
    return file.open(native) && file.write(bytes.data(), bytes.size()) && file.commit();
}

// What the transfer and its write callback share. The descriptor is borrowed from the AtomicFile
// in downloadUrl, which must stay open until easy_perform has returned.
struct UrlDownload {
    int fd = -1;
    int writeErrno = 0;

    static std::size_t onWrite(char* data, std::size_t size, std::size_t count, void* user)
    {
        auto* d = static_cast<UrlDownload*>(user);
        std::size_t bytes = size * count;
        if (!orvane::platform::writeAll(d->fd, data, bytes)) {
            // Saved at once, because later calls may change errno before downloadUrl gets to look
            // at it. Returning fewer bytes than were handed over makes libcurl stop with
            // CURLE_WRITE_ERROR.
            d->writeErrno = errno;
            return 0;
        }
        return bytes;
    }
};

// Checks the arguments, opens the target, runs the transfer and commits the file, in that order,
// so an unusable path is reported before the server is contacted. Returns 0 or a negative HRESULT.
std::int32_t downloadUrl(const char* url, const char* localFile)
{
    if (!url || !*url || !localFile) return hresult(InvalidArgument);
    std::string native = orvane::platform::toNativePath(localFile);
    if (native.empty()) return hresultFromWin32(winerr::PathNotFound);

    orvane::platform::AtomicFile file;
    if (!file.open(native)) return hresultFromWin32(windowsErrorFromErrno(errno, true));
    UrlDownload d;
    d.fd = file.fd();

    if (!initCurl()) return hresultFromWin32(winerr::ModuleNotFound);
    CURL* h = curlCalls()->easy_init();
    // The answer that stands if easy_init gives no handle; otherwise the transfer's result
    // replaces it.
    std::int32_t result = hresult(OutOfMemory);
    if (h) {
        curlCalls()->easy_setopt(h, CURLOPT_URL, url);
        // The schemes of the system's URL download; redirects may not lead to local files.
        curlCalls()->easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https,ftp,ftps,file");
        curlCalls()->easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https,ftp,ftps");
        // Options that take a number need a long, hence the L suffixes: the call is variadic and
        // would not convert a plain int.
        curlCalls()->easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
        curlCalls()->easy_setopt(h, CURLOPT_MAXREDIRS, 10L);
        // Turns an HTTP status of 400 or more into CURLE_HTTP_RETURNED_ERROR. Without it the
        // server's error page would be stored as the downloaded file and reported as success.
        curlCalls()->easy_setopt(h, CURLOPT_FAILONERROR, 1L);
        // Keeps libcurl from using signals for its timeouts, which matters in a library loaded
        // into a process with threads of its own.
        curlCalls()->easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        curlCalls()->easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 30L);
        curlCalls()->easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, 60L);
        // Together with the next line this ends a transfer that stays below 1 byte a second for 60
        // seconds. There is no limit on the total time, so a large file may take as long as it
        // needs.
        curlCalls()->easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curlCalls()->easy_setopt(h, CURLOPT_LOW_SPEED_TIME, 60L);
        curlCalls()->easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
        curlCalls()->easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
        curlCalls()->easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
        curlCalls()->easy_setopt(h, CURLOPT_USERAGENT, FtpAgentName().c_str());
        curlCalls()->easy_setopt(h, CURLOPT_WRITEFUNCTION, &UrlDownload::onWrite);
        curlCalls()->easy_setopt(h, CURLOPT_WRITEDATA, &d);
        CURLcode rc = curlCalls()->easy_perform(h);
        long status = 0;
        // Has to be read before easy_cleanup, which frees the handle along with its transfer
        // information.
        curlCalls()->easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
        curlCalls()->easy_cleanup(h);
        // A failed local write is reported by its own cause, such as a full disk, through the
        // saved errno. Without an errno the general mapping of the libcurl code applies.
        result = rc == CURLE_WRITE_ERROR && d.writeErrno ? hresultFromWin32(windowsErrorFromErrno(d.writeErrno, true))
                                                         : downloadResultFromCurl(rc, status);
    }
    // Only a complete download is committed; after a failed transfer the commit is skipped and the
    // transfer's error is kept.
    if (result == 0 && !file.commit()) result = hresultFromWin32(windowsErrorFromErrno(errno, true));
    return result;
}

} // namespace

namespace ferrylink {

std::int32_t QueryConnectedState(std::uint32_t* flags)
{
    // Cleared before the early returns, so a caller who gets 2 or 3 also finds defined flags. A
    // null pointer is allowed.
    if (flags) *flags = 0;
    orvane::platform::SystemProfile profile = orvane::platform::systemProfile();
    if (!profile.hasFunction("wininet.dll")) return 2;
    if (!profile.hasFunction("InternetGetConnectedState")) return 3;
    std::uint32_t state = connectionFlags();
    if (flags) *flags = state;
    return state ? 1 : 0;
}

std::int32_t FerrylinkRegKeyExists(std::int32_t root, std::string_view key)
{
    auto r = reg::MapRegistryRoot(root);
    // An unknown root code gives no root, and the && then skips the registry call and yields 0.
    return r && reg::keyExists(*r, key) == reg::ErrorSuccess ? 1 : 0;
}

std::int32_t FerrylinkReadRegText(std::int32_t root, std::string_view key, std::string_view value, std::string& text)
{
    // Emptied first, so no earlier text survives a failed read.
    text.clear();
    auto r = reg::MapRegistryRoot(root);
    reg::Value v;
    // Two limits apply: at most 256 bytes of data, and at most 255 characters before the first
    // zero byte. 256 bytes ending in a zero pass, but 256 bytes with no zero fail below. An
    // existing value with no data succeeds with an empty text.
    if (!r || reg::getValue(*r, key, value, v) != reg::ErrorSuccess || v.data.size() > 256) return 0;
    std::size_t end = v.data.find('\0');
    if (end == std::string::npos) end = v.data.size();
    if (end > 255) return 0; // no room for the terminating zero
    text = v.data.substr(0, end);
    return 1;
}

std::int32_t CountOccurrences(std::string_view text, char c)
{
    std::int32_t n = 0;
    for (char x : text)
        if (x == c) ++n;
    return n;
}

// The HTTP status matters only for CURLE_HTTP_RETURNED_ERROR; for other codes it is ignored. Thus
// an HTTP 404, a missing FTP file and an unreadable file URL all end as InetObjectNotFound, while
// an HTTP 500 becomes InetDownloadFailure.
std::int32_t downloadResultFromCurl(int curlCode, long httpStatus)
{
    switch (static_cast<CURLcode>(curlCode)) {
    case CURLE_OK:
        return 0;
    case CURLE_UNSUPPORTED_PROTOCOL:
        return hresult(InetUnknownProtocol);
    case CURLE_URL_MALFORMAT:
        return hresult(InetInvalidUrl);
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return hresult(InetResourceNotFound);
    case CURLE_COULDNT_CONNECT:
        return hresult(InetCannotConnect);
    case CURLE_OPERATION_TIMEDOUT:
        return hresult(InetConnectionTimeout);
    case CURLE_HTTP_RETURNED_ERROR:
        // 401 comes from the server and 407 from a proxy; both ask for credentials.
        if (httpStatus == 401 || httpStatus == 407) return hresult(InetAuthenticationRequired);
        if (httpStatus == 403) return hresult(AccessDenied);
        if (httpStatus == 404 || httpStatus == 410) return hresult(InetObjectNotFound);
        return hresult(InetDownloadFailure);
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FILE_COULDNT_READ_FILE:
        return hresult(InetObjectNotFound);
    case CURLE_LOGIN_DENIED:
        return hresult(InetAuthenticationRequired);
    case CURLE_REMOTE_ACCESS_DENIED:
        return hresult(AccessDenied);
    case CURLE_TOO_MANY_REDIRECTS:
        return hresult(InetRedirectFailed);
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_USE_SSL_FAILED:
        return hresult(InetSecurityProblem);
    case CURLE_OUT_OF_MEMORY:
        return hresult(OutOfMemory);
    default:
        return hresult(InetDownloadFailure);
    }
}

} // namespace ferrylink

ORVANE_EXPORT(std::int32_t, ValidIPv4Number, (const char* text))
{
    if (!text || !*text) return False;
    if (::inet_addr(text) == INADDR_NONE) return False; // 255.255.255.255 included
    return yesNo(CountOccurrences(text, '.') == 3);
}

ORVANE_EXPORT(std::int32_t, IsInternetConnection, ())
{
    // Hands on the query's code unchanged: 1 rather than True when connected, and 2 or 3 when the
    // system profile lacks the library or the function.
    return orvane::guard(0, [] { return QueryConnectedState(); });
}

ORVANE_EXPORT(std::int32_t, GetInternetConnectionType, ())
{
    return orvane::guard(0, [] {
        std::uint32_t flags = 0;
        // Codes 2 and 3 of the query mean that it could not be asked, not a kind of connection, so
        // they give 0 here.
        return QueryConnectedState(&flags) == 1 ? static_cast<std::int32_t>(flags & 0xF) : 0;
    });
}

// No dialling here: the attempt succeeds when the machine is on a network.
ORVANE_EXPORT(std::int32_t, OpenInternetConnection, ())
{
    // Asks the interfaces directly, without the system profile that QueryConnectedState consults,
    // and sets the last error on success as well as on failure.
    return orvane::guard(False, [] {
        std::int32_t code = connectionFlags() ? winerr::Success : winerr::InternetDisconnected;
        setLastError(code);
        return yesNo(code == winerr::Success);
    });
}

ORVANE_EXPORT(std::int32_t, DownloadFileFromURL, (const char* url, const char* localFile))
{
    return orvane::guard(False, [&] {
        std::int32_t code = downloadUrl(url, localFile);
        // The last error receives the HRESULT itself, so failures show as negative numbers:
        // 0x800C0006 is read back as -2146697210.
        setLastError(code);
        return yesNo(code == 0);
    });
}

// True requires major, minor and build together. On False the outputs are not necessarily zero: a
// Version of just "9" sets major to 9 and then fails for want of a build.
ORVANE_EXPORT(std::int32_t, GetIEVersionNumber, (std::int32_t * major, std::int32_t* minor, std::int32_t* build))
{
    return orvane::guard(False, [&] {
        if (!major || !minor || !build) return False;
        *major = *minor = *build = 0;
        IeTexts t = ieTexts();
        if (t.keyExists && !t.version.empty()) {
            const std::string& v = t.version;
            const std::string& s = t.svcVersion;
            // A Version starting with 7, 8 or 9 decides alone, and svcVersion is consulted only
            // otherwise. "9.0.8112.16421" gives 9, 0 and 8112; the minor number is read from
            // position 2, just after the one-digit major and its dot.
            if (v[0] >= '7' && v[0] <= '9') {
                *major = v[0] - '0';
                if (v.size() >= 3) {
                    *minor = leadingNumber(std::string_view(v).substr(2));
                    if (buildNumber(v, *build)) return True;
                }
            } else if (!s.empty() && s[0] == '1') {
                *major = leadingNumber(std::string_view(s).substr(0, 2));
                // The major number has two digits here, so the minor starts at position 3:
                // "11.0.9600.17843" gives 11, 0 and 9600.
                if (s.size() >= 4) {
                    *minor = leadingNumber(std::string_view(s).substr(3));
                    if (buildNumber(s, *build)) return True;
                }
            }
        }
        // The shell library's own version is the last resort; there is none here.
        return False;
    });
}

ORVANE_EXPORT(std::int32_t, IsInternetExplorer4Installed, ())
{
    return orvane::guard(False, [] { return yesNo(ieVersionAbove(3)); });
}
ORVANE_EXPORT(std::int32_t, IsInternetExplorer5Installed, ())
{
    return orvane::guard(False, [] { return yesNo(ieVersionAbove(4)); });
}
ORVANE_EXPORT(std::int32_t, IsInternetExplorer6Installed, ())
{
    return orvane::guard(False, [] { return yesNo(ieVersionAbove(5)); });
}
ORVANE_EXPORT(std::int32_t, IsInternetExplorer7Installed, ())
{
    return orvane::guard(False, [] { return yesNo(ieVersionTextAbove(6)); });
}
ORVANE_EXPORT(std::int32_t, IsInternetExplorer8Installed, ())
{
    return orvane::guard(False, [] { return yesNo(ieVersionTextAbove(7)); });
}
ORVANE_EXPORT(std::int32_t, IsInternetExplorer9Installed, ())
{
    return orvane::guard(False, [] { return yesNo(ieVersionTextAbove(8)); });
}
ORVANE_EXPORT(std::int32_t, IsInternetExplorer10Installed, ())
{
    return orvane::guard(False, [] { return yesNo(ieServiceVersionAbove(9)); });
}
ORVANE_EXPORT(std::int32_t, IsInternetExplorer11Installed, ())
{
    return orvane::guard(False, [] { return yesNo(ieServiceVersionAbove(10)); });
}

// A null URL is written as an empty one, while a null or unusable file name fails. The last-error
// value is not set here, so the return value is the only report.
ORVANE_EXPORT(std::int32_t, CreateInternetShortcut, (const char* shortcutFile, const char* url, const char* iconFile))
{
    return orvane::guard(False, [&] {
        if (!shortcutFile) return False;
        std::string native = orvane::platform::toNativePath(shortcutFile);
        if (native.empty()) return False;
        // Written whole, however long the URL.
        std::string text = "[InternetShortcut]\r\nURL=";
        text += url ? url : "";
        // The line break after the URL belongs to this part, so without an icon the file ends
        // directly after the URL.
        if (iconFile && *iconFile) {
            text += "\r\nIconFile=";
            text += iconFile;
            text += "\r\n";
        }
        return yesNo(writeWholeFile(native, text));
    });
}

ORVANE_EXPORT(std::int32_t, GetStandardHtmlEditor, (char* buffer))
{
    return orvane::guard(False, [&] {
        if (!buffer) return False;
        // Leaves the caller an empty text when the registry has no editor command.
        buffer[0] = '\0';
        std::string command;
        if (FerrylinkReadRegText(3, HtmlEditorKey, "", command) != 1) return False;
        // "C:\Program Files\Editor\edit.exe" "%1" -> the program path alone.
        std::size_t quote = command.size() > 1 ? command.find('"', 1) : std::string::npos;
        // The search began at position 1 to step over an opening quote, so the cut falls at the
        // closing one. A command without quotes is copied whole, arguments included.
        if (quote != std::string::npos) command.resize(quote);
        if (!command.empty() && command[0] == '"') command.erase(0, 1);
        // The caller's buffer must hold 256 bytes: the registry read allows at most 255
        // characters, and the zero is copied too.
        std::memcpy(buffer, command.c_str(), command.size() + 1);
        return True;
    });
}
