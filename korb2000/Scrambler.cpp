// Scrambler and password files: a reversible scrambler for texts, hex texts, byte buffers
// and files, an e-mail address disguise and a small scrambled password file. Everything
// here must stay byte-for-byte stable: project files written today are read with it later.
#include "Scrambler.h"
#include "Korb2000.h"

#include "platform/Ansi.h"
#include "platform/Clock.h"
#include "platform/FileIo.h"
#include "platform/Random.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace korb;
using orvane::platform::readUpTo;
using orvane::platform::UniqueFd;

namespace {

// Fixed constants of the transforms. Never change them: scrambled data depends on them.
// Text scrambler: for ordinary text (printable ASCII and Windows-1252 letters) they never
// produce a NUL, a CR, an LF or the space substitute, so a scrambled value fits on one
// line of an INI file and survives the round trip.
constexpr unsigned char AddAll = 0xA1;   // A
constexpr unsigned char AddOdd = 0x12;   // B
constexpr unsigned char TextMask = 0xBE; // M
constexpr char SpaceSubstitute = '~';    // S
constexpr char HexZero = 'k';            // Z
// Buffer scrambler.
constexpr unsigned char BufAddAll = 0x3B; // C
constexpr unsigned char BufAddOdd = 0x95; // D
constexpr std::uint64_t BufDivisor = 7;   // V
constexpr unsigned char BufMask1 = 0x5A;  // E1
constexpr unsigned char BufMask2 = 0xC3;  // E2
constexpr unsigned char BufMask3 = 0x96;  // E3
constexpr unsigned char BufMask4 = 0x2D;  // E4
// E-mail alphabets: the substitute is a fixed permutation of the plain one.
constexpr char MailPlain[] = "@.abcdefghijklmnopqrstuvwxyz0123456789";
constexpr char MailSubstitute[] = "0a.e89pbk26goicwd57u4@st31lmyjrfnhxqvz";
static_assert(sizeof MailPlain == 39 && sizeof MailSubstitute == 39);

constexpr std::size_t MaxStr = 10000;
constexpr std::size_t MaxHexText = 80000;
constexpr std::size_t MaxMail = 100;
constexpr std::uint32_t MaxEncryptCapacity = 20000;
constexpr std::uint32_t MaxDecryptLength = 160000;
constexpr std::uint32_t KeyMask = 0x0FFFFFFF;
constexpr std::uint32_t MinKey = 500;
constexpr std::size_t EncryptChunk = 2048;
constexpr std::size_t EncryptCapacity = 16384;
constexpr std::size_t DecryptChunk = 16384;

constexpr std::size_t PasswordBlock = 250;
constexpr std::size_t PasswordFileSize = PasswordBlock * 8;
constexpr std::size_t PasswordOffset = 85;
constexpr std::size_t MinPassword = 4;
constexpr std::size_t MaxPassword = 32;

// Windows error numbers the families report.
constexpr std::int32_t ErrorFileNotFound = 2;
constexpr std::int32_t ErrorPathNotFound = 3;
constexpr std::int32_t ErrorTooManyOpenFiles = 4;
constexpr std::int32_t ErrorAccessDenied = 5;
constexpr std::int32_t ErrorInvalidData = 13;
constexpr std::int32_t ErrorWriteFault = 29;
constexpr std::int32_t ErrorReadFault = 30;
constexpr std::int32_t ErrorFileExists = 80;
constexpr std::int32_t ErrorInvalidParameter = 87;
constexpr std::int32_t ErrorDiskFull = 112;
constexpr std::int32_t ErrorFilenameTooLong = 206;

std::atomic<std::int32_t> g_cryError{0};
std::atomic<std::int32_t> g_pswError{0};

void crySetLastError(std::int32_t e) { g_cryError.store(e, std::memory_order_relaxed); }
void pswSetLastError(std::int32_t e) { g_pswError.store(e, std::memory_order_relaxed); }

std::int32_t windowsError(int err, std::int32_t fallback)
{
    switch (err) {
    case ENOENT:
        return ErrorFileNotFound;
    case ENOTDIR:
        return ErrorPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
        return ErrorAccessDenied;
    case EMFILE:
    case ENFILE:
        return ErrorTooManyOpenFiles;
    case EEXIST:
        return ErrorFileExists;
    case ENOSPC:
    case EDQUOT:
        return ErrorDiskFull;
    case ENAMETOOLONG:
        return ErrorFilenameTooLong;
    default:
        return fallback;
    }
}

// A missing file is "file not found" only when its folder exists.
std::int32_t openError(int err, const std::string& path)
{
    if (err == ENOENT) {
        std::error_code ec;
        auto parent = std::filesystem::path(path).parent_path();
        if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) return ErrorPathNotFound;
    }
    return windowsError(err, ErrorAccessDenied);
}

void removeTrailingSpaces(char* text)
{
    std::size_t n = std::strlen(text);
    while (n > 0 && text[n - 1] == ' ')
        --n;
    text[n] = '\0';
}

bool cryCheckText(const char* text, std::size_t maximum)
{
    crySetLastError(ErrorInvalidParameter);
    if (!text) return false;
    std::size_t n = boundedLength(text, maximum + 1);
    if (n < 3 || n > maximum) return false;
    crySetLastError(0);
    return true;
}

void reverse(char* p, std::size_t n)
{
    for (std::size_t i = 0, j = n; i + 1 < j; ++i, --j)
        std::swap(p[i], p[j - 1]);
}

void swapPairs(char* p, std::size_t n)
{
    for (std::size_t i = 0; i + 1 < n; i += 2)
        std::swap(p[i], p[i + 1]);
}

// One pass of the text scrambler reverses the tails from offset 2, 3, ..., L - 1 in turn.
// Over the n bytes from offset 2 that leaves the last byte first, then the first, the
// second-to-last, the second, and so on. The passes are applied as a power of that
// permutation, cycle by cycle, so the cost does not grow with the pass count.
void tailPasses(char* text, std::size_t length, std::uint32_t passes, bool inverse)
{
    char* tail = text + 2;
    const std::size_t n = length - 2;
    bool seen[MaxStr] = {};
    std::uint16_t cycle[MaxStr];
    char values[MaxStr];
    for (std::size_t start = 0; start < n; ++start) {
        if (seen[start]) continue;
        std::size_t len = 0;
        for (std::size_t k = start; !seen[k]; k = (k % 2 == 0) ? n - 1 - k / 2 : (k - 1) / 2) {
            seen[k] = true;
            cycle[len] = static_cast<std::uint16_t>(k);
            values[len] = tail[k];
            ++len;
        }
        std::size_t shift = passes % len;
        for (std::size_t i = 0; i < len; ++i) {
            std::size_t moved = (i + shift) % len;
            if (inverse)
                tail[cycle[moved]] = values[i];
            else
                tail[cycle[i]] = values[moved];
        }
    }
}

// The scrambler itself, on a text already trimmed and checked.
void encryptStr(char* text, std::uint32_t passes)
{
    const std::size_t n = std::strlen(text);
    reverse(text, n);
    if (n > 4) tailPasses(text, n, passes, false);
    swapPairs(text, n);
    for (std::size_t i = 0; i < n; ++i) {
        auto v = static_cast<unsigned char>(text[i] + AddAll);
        if (i % 2 == 1) v = static_cast<unsigned char>(v + AddOdd);
        v ^= TextMask;
        text[i] = (v == ' ') ? SpaceSubstitute : static_cast<char>(v);
    }
}

void decryptStr(char* text, std::uint32_t passes)
{
    const std::size_t n = std::strlen(text);
    for (std::size_t i = 0; i < n; ++i) {
        auto v = static_cast<unsigned char>(text[i] == SpaceSubstitute ? ' ' : text[i]);
        v ^= TextMask;
        if (i % 2 == 1) v = static_cast<unsigned char>(v - AddOdd);
        text[i] = static_cast<char>(v - AddAll);
    }
    swapPairs(text, n);
    if (n > 4 && passes != 0) tailPasses(text, n, passes, true);
    reverse(text, n);
}

struct BufKeys {
    std::uint32_t k1;
    std::uint32_t k2;
    unsigned char mask;
    std::uint64_t p;
    std::uint64_t q;
};

bool bufKeys(std::int32_t key1, std::int32_t key2, BufKeys& out)
{
    const auto raw1 = static_cast<std::uint32_t>(key1);
    const auto raw2 = static_cast<std::uint32_t>(key2);
    out.k1 = raw1 & KeyMask;
    out.k2 = raw2 & KeyMask;
    if (out.k1 < MinKey || out.k2 < MinKey) return false;
    out.mask = 0;
    if ((raw1 & 0x001) == 0) out.mask ^= BufMask1;
    if ((raw1 & 0x100) == 0) out.mask ^= BufMask2;
    if ((raw2 & 0x001) == 0) out.mask ^= BufMask3;
    if ((raw2 & 0x100) == 0) out.mask ^= BufMask4;
    out.p = std::uint64_t(out.k1) * out.k2;
    out.q = out.p / BufDivisor;
    return true;
}

// --- files ------------------------------------------------------------------------------

// Opens a source file for reading; 0 or the Windows error.
std::int32_t openSource(const char* path, UniqueFd& fd)
{
    const std::string native = nativePath(path);
    if (native.empty()) return ErrorPathNotFound;
    fd.reset(::open(native.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return openError(errno, native);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return windowsError(errno, ErrorReadFault);
    if (S_ISDIR(st.st_mode)) return ErrorAccessDenied;
    return 0;
}

// A destination written under a temporary name beside it and renamed into place only when
// complete, so a failed write never replaces a good file with a half one. A link is kept and
// its file replaced; a file the user may not write is refused.
class Destination {
public:
    // 0 or the Windows error. `newMode` applies when the destination does not exist yet.
    std::int32_t create(const char* path, mode_t newMode)
    {
        std::string native = nativePath(path);
        if (native.empty()) return ErrorPathNotFound;
        orvane::platform::ReplaceOptions options;
        options.newMode = newMode;
        options.followSymlink = true;
        options.refuseReadOnly = true;
        return m_file.open(native, options) ? 0 : openError(errno, native);
    }

    bool write(const void* data, std::size_t size) { return m_file.write(data, size); }

    // 0 or the Windows error.
    std::int32_t commit()
    {
        if (!m_file.close()) return windowsError(errno, ErrorWriteFault);
        if (!m_file.commit()) return windowsError(errno, ErrorAccessDenied);
        return 0;
    }

private:
    orvane::platform::AtomicFile m_file;
};

// Runs a chunk transform over a whole file. `transform` changes the chunk in place and
// returns the number of bytes to write, or 0 with the error to report.
template <class Transform>
std::int32_t transformFile(const char* source, const char* destination, std::size_t chunk, Transform transform)
{
    crySetLastError(ErrorInvalidParameter);
    if (!source || !destination) return False;
    crySetLastError(0);

    UniqueFd in;
    if (std::int32_t e = openSource(source, in)) {
        crySetLastError(e);
        return False;
    }
    Destination out;
    if (std::int32_t e = out.create(destination, 0666)) {
        crySetLastError(e);
        return False;
    }
    // Room for a read chunk and for what the transform makes of it.
    unsigned char buffer[EncryptCapacity > DecryptChunk ? EncryptCapacity : DecryptChunk];
    for (;;) {
        ssize_t got = readUpTo(in.get(), buffer, chunk);
        if (got < 0) {
            crySetLastError(windowsError(errno, ErrorReadFault));
            return False;
        }
        if (got == 0) break;
        std::int32_t error = 0;
        std::size_t produced = transform(buffer, static_cast<std::size_t>(got), error);
        if (produced == 0) {
            crySetLastError(error);
            return False;
        }
        if (!out.write(buffer, produced)) {
            crySetLastError(windowsError(errno, ErrorWriteFault));
            return False;
        }
        if (static_cast<std::size_t>(got) < chunk) break;
    }
    if (std::int32_t e = out.commit()) {
        crySetLastError(e);
        return False;
    }
    return True;
}

void simpleScramble(unsigned char* p, std::size_t n)
{
    swapPairs(reinterpret_cast<char*>(p), n);
    for (std::size_t i = 0; i < n; ++i)
        p[i] = static_cast<unsigned char>(~p[i]);
}

void simpleUnscramble(unsigned char* p, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        p[i] = static_cast<unsigned char>(~p[i]);
    swapPairs(reinterpret_cast<char*>(p), n);
}

// The library's random text: the C run-time generator, seeded with the time in seconds.
void randomText(char* buffer, std::size_t length, int lowest, int highest)
{
    std::memset(buffer, 0, length + 1);
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(orvane::platform::now().time_since_epoch()).count();
    orvane::platform::crtSrand(static_cast<std::uint32_t>(seconds));
    const int step = 32767 / (highest - lowest);
    for (std::size_t i = 0; i < length; ++i)
        buffer[i] = static_cast<char>(lowest + orvane::platform::crtRand() / step);
}

} // namespace

ORVANE_EXPORT(std::int32_t, CryGetLastError, ()) { return g_cryError.load(std::memory_order_relaxed); }

ORVANE_EXPORT(std::int32_t, CryEncryptStr, (char* text, std::int32_t passes))
{
    if (text) removeTrailingSpaces(text);
    if (!cryCheckText(text, MaxStr)) return False;
    encryptStr(text, static_cast<std::uint32_t>(passes));
    return True;
}

ORVANE_EXPORT(std::int32_t, CryDecryptStr, (char* text, std::int32_t passes))
{
    if (text) removeTrailingSpaces(text);
    if (!cryCheckText(text, MaxStr)) return False;
    decryptStr(text, static_cast<std::uint32_t>(passes));
    return True;
}

ORVANE_EXPORT(std::int32_t, CryEncryptText, (char* text, std::int32_t key1, std::int32_t key2))
{
    if (text) removeTrailingSpaces(text);
    if (!cryCheckText(text, MaxStr)) return False;
    const std::size_t n = std::strlen(text);
    CryEncryptStr(text, key1);

    // Every byte becomes 8 hex digits; the caller's buffer holds 8 * L + 1 bytes.
    unsigned char bytes[MaxStr];
    std::memcpy(bytes, text, n);
    const std::uint32_t factor = (static_cast<std::uint32_t>(key2) % 4096) * (static_cast<std::uint32_t>(key1) % 4096);
    static constexpr char digits[] = "0123456789abcdef";
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t value = bytes[i] * factor;
        for (int d = 7; d >= 0; --d) {
            char c = digits[value & 0xF];
            text[i * 8 + static_cast<std::size_t>(d)] = (c == '0') ? HexZero : c;
            value >>= 4;
        }
    }
    text[n * 8] = '\0';
    return True;
}

ORVANE_EXPORT(std::int32_t, CryDecryptText, (char* text, std::int32_t key1, std::int32_t key2))
{
    if (text) removeTrailingSpaces(text);
    if (!cryCheckText(text, MaxHexText)) return False;
    const std::uint32_t d1 = static_cast<std::uint32_t>(key1) % 4096;
    const std::uint32_t d2 = static_cast<std::uint32_t>(key2) % 4096;
    if (d1 == 0 || d2 == 0) {
        // Such keys encode every byte as 0: nothing can be turned back.
        crySetLastError(ErrorInvalidParameter);
        return False;
    }
    const std::size_t groups = std::strlen(text) / 8;
    char bytes[MaxHexText / 8 + 1];
    for (std::size_t g = 0; g < groups; ++g) {
        std::uint32_t value = 0;
        for (std::size_t d = 0; d < 8; ++d) {
            char c = text[g * 8 + d];
            int digit;
            if (c == HexZero || (c >= '0' && c <= '9'))
                digit = (c == HexZero) ? 0 : c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                break; // the group's number ends at the first character that is no digit
            value = value * 16 + static_cast<std::uint32_t>(digit);
        }
        bytes[g] = static_cast<char>(value / d2 / d1);
    }
    bytes[groups] = '\0';
    if (!CryDecryptStr(bytes, key1)) return False;
    std::memcpy(text, bytes, std::strlen(bytes) + 1);
    return True;
}

ORVANE_EXPORT(std::int32_t, CryEncryptBuf,
              (char* buffer, std::int32_t length, std::int32_t capacity, std::int32_t key1, std::int32_t key2))
{
    BufKeys k;
    if (!bufKeys(key1, key2, k)) return 0;
    crySetLastError(ErrorInvalidParameter);
    const auto len = static_cast<std::uint32_t>(length);
    const auto cap = static_cast<std::uint32_t>(capacity);
    if (!buffer || cap > MaxEncryptCapacity || std::uint64_t(len) * 8 > cap) return 0;
    crySetLastError(0);

    auto* p = reinterpret_cast<unsigned char*>(buffer);
    swapPairs(buffer, len);
    for (std::uint32_t i = 0; i < len; ++i) {
        auto v = static_cast<unsigned char>(p[i] + BufAddAll);
        if (i % 2 == 1) v = static_cast<unsigned char>(v + BufAddOdd);
        p[i] = static_cast<unsigned char>(~v);
    }
    // Widen from the end, so no byte is overwritten before it is read.
    for (std::uint32_t i = len; i-- > 0;) {
        std::uint64_t value = (std::uint64_t(p[i]) * k.p) ^ k.q;
        for (int b = 0; b < 8; ++b)
            p[std::size_t(i) * 8 + std::size_t(b)] = static_cast<unsigned char>(value >> (8 * b));
    }
    const std::size_t total = std::size_t(len) * 8;
    for (std::size_t i = 0; i < total; ++i)
        p[i] = static_cast<unsigned char>(p[i] ^ k.mask ^ (i & 0xFF));
    return static_cast<std::int32_t>(total);
}

ORVANE_EXPORT(std::int32_t, CryDecryptBuf, (char* buffer, std::int32_t length, std::int32_t key1, std::int32_t key2))
{
    BufKeys k;
    if (!bufKeys(key1, key2, k)) return 0;
    crySetLastError(ErrorInvalidParameter);
    const auto len = static_cast<std::uint32_t>(length);
    if (!buffer || len > MaxDecryptLength) return 0;
    crySetLastError(0);

    auto* p = reinterpret_cast<unsigned char*>(buffer);
    for (std::size_t i = 0; i < len; ++i)
        p[i] = static_cast<unsigned char>(p[i] ^ (i & 0xFF) ^ k.mask);
    const std::uint32_t count = len / 8;
    for (std::uint32_t g = 0; g < count; ++g) {
        unsigned char* group = p + std::size_t(g) * 8;
        std::uint64_t value = 0;
        for (int b = 7; b >= 0; --b)
            value = (value << 8) | group[b];
        value ^= k.q;
        for (int b = 0; b < 8; ++b)
            group[b] = static_cast<unsigned char>(value >> (8 * b));
        // The plain byte lands at or before its own group, never in a group still unread.
        p[g] = static_cast<unsigned char>(value / k.p);
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        auto v = static_cast<unsigned char>(~p[i]);
        if (i % 2 == 1) v = static_cast<unsigned char>(v - BufAddOdd);
        p[i] = static_cast<unsigned char>(v - BufAddAll);
    }
    swapPairs(buffer, count);
    return static_cast<std::int32_t>(count);
}

ORVANE_EXPORT(std::int32_t, CryEncryptFile,
              (const char* source, const char* destination, std::int32_t key1, std::int32_t key2))
{
    return guard(False, [&] {
        return transformFile(source, destination, EncryptChunk,
                             [&](unsigned char* chunk, std::size_t n, std::int32_t& error) -> std::size_t {
                                 std::int32_t r =
                                     CryEncryptBuf(reinterpret_cast<char*>(chunk), static_cast<std::int32_t>(n),
                                                   static_cast<std::int32_t>(EncryptCapacity), key1, key2);
                                 if (r == 0) error = ErrorInvalidParameter; // keys below the minimum
                                 return static_cast<std::size_t>(r);
                             });
    });
}

ORVANE_EXPORT(std::int32_t, CryDecryptFile,
              (const char* source, const char* destination, std::int32_t key1, std::int32_t key2))
{
    return guard(False, [&] {
        BufKeys k;
        const bool keysOk = bufKeys(key1, key2, k);
        return transformFile(source, destination, DecryptChunk,
                             [&](unsigned char* chunk, std::size_t n, std::int32_t& error) -> std::size_t {
                                 std::int32_t r = CryDecryptBuf(reinterpret_cast<char*>(chunk),
                                                                static_cast<std::int32_t>(n), key1, key2);
                                 // Without bad keys, a 0 means a trailing piece shorter than one byte's group.
                                 if (r == 0) error = keysOk ? ErrorInvalidData : ErrorInvalidParameter;
                                 return static_cast<std::size_t>(r);
                             });
    });
}

ORVANE_EXPORT(std::int32_t, CrySimpleEncryptFile, (const char* source, const char* destination))
{
    return guard(False, [&] {
        return transformFile(source, destination, EncryptChunk, [](unsigned char* chunk, std::size_t n, std::int32_t&) {
            simpleScramble(chunk, n);
            return n;
        });
    });
}

ORVANE_EXPORT(std::int32_t, CrySimpleDecryptFile, (const char* source, const char* destination))
{
    return guard(False, [&] {
        return transformFile(source, destination, DecryptChunk, [](unsigned char* chunk, std::size_t n, std::int32_t&) {
            simpleUnscramble(chunk, n);
            return n;
        });
    });
}

ORVANE_EXPORT(std::int32_t, CryEncryptEMailAddress, (char* address))
{
    if (!cryCheckText(address, MaxMail)) return False;
    const std::size_t n = std::strlen(address);
    for (std::size_t i = 0; i < n; ++i) {
        char c = static_cast<char>(orvane::ansi::toLower(static_cast<unsigned char>(address[i])));
        if (const char* at = c ? std::strchr(MailPlain, c) : nullptr) c = MailSubstitute[at - MailPlain];
        address[i] = c;
    }
    reverse(address, n);
    return True;
}

ORVANE_EXPORT(std::int32_t, CryDecryptEMailAddress, (char* address))
{
    if (!cryCheckText(address, MaxMail)) return False;
    const std::size_t n = std::strlen(address);
    reverse(address, n);
    for (std::size_t i = 0; i < n; ++i) {
        if (const char* at = std::strchr(MailSubstitute, address[i])) address[i] = MailPlain[at - MailSubstitute];
    }
    return True;
}

ORVANE_EXPORT(std::int32_t, PswGetLastError, ()) { return g_pswError.load(std::memory_order_relaxed); }

ORVANE_EXPORT(std::int32_t, PswSavePassword,
              (const char* path, const char* password, std::int32_t key1, std::int32_t key2))
{
    pswSetLastError(ErrorInvalidParameter);
    if (!path || !password) return False;
    const std::size_t length = boundedLength(password, MaxPassword + 1);
    if (length < MinPassword || length > MaxPassword) return False;
    pswSetLastError(0);

    return guard(False, [&] {
        char block[EncryptChunk];
        std::memset(block, 0, sizeof block);
        randomText(block, PasswordBlock, 48, 122);

        char scrambled[MaxPassword + 1];
        std::memcpy(scrambled, password, length + 1);
        CryEncryptStr(scrambled, key1);
        std::memcpy(block + PasswordOffset, scrambled, std::strlen(scrambled) + 1);

        if (CryEncryptBuf(block, PasswordBlock, sizeof block, key1, key2) == 0) {
            pswSetLastError(CryGetLastError());
            return False;
        }
        Destination out;
        // A password file is for its owner's eyes only.
        if (std::int32_t e = out.create(path, 0600)) {
            pswSetLastError(e);
            return False;
        }
        if (!out.write(block, PasswordFileSize)) {
            pswSetLastError(windowsError(errno, ErrorWriteFault));
            return False;
        }
        if (std::int32_t e = out.commit()) {
            pswSetLastError(e);
            return False;
        }
        return True;
    });
}

ORVANE_EXPORT(std::int32_t, PswLoadPassword, (const char* path, char* buffer, std::int32_t key1, std::int32_t key2))
{
    pswSetLastError(ErrorInvalidParameter);
    if (!path || !buffer) return False;
    pswSetLastError(0);

    return guard(False, [&] {
        unsigned char data[PasswordFileSize];
        UniqueFd in;
        if (std::int32_t e = openSource(path, in)) {
            pswSetLastError(e);
            return False;
        }
        ssize_t got = readUpTo(in.get(), data, sizeof data);
        if (got < 0) {
            pswSetLastError(windowsError(errno, ErrorReadFault));
            return False;
        }
        if (static_cast<std::size_t>(got) < PasswordFileSize) {
            pswSetLastError(ErrorInvalidData); // a cut file has no whole block
            return False;
        }
        if (CryDecryptBuf(reinterpret_cast<char*>(data), PasswordFileSize, key1, key2) == 0) {
            pswSetLastError(ErrorInvalidParameter); // keys below the minimum
            return False;
        }
        // The password ends at its NUL, or at the end of the block when a damaged or
        // foreign file has none.
        char text[PasswordBlock - PasswordOffset + 1];
        const std::size_t n =
            boundedLength(reinterpret_cast<const char*>(data) + PasswordOffset, PasswordBlock - PasswordOffset);
        std::memcpy(text, data + PasswordOffset, n);
        text[n] = '\0';
        CryDecryptStr(text, key1);
        const std::size_t plain = std::strlen(text);
        if (plain > MaxPassword) {
            pswSetLastError(ErrorInvalidData);
            return False;
        }
        std::memcpy(buffer, text, plain + 1);
        return True;
    });
}
