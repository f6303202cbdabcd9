// Text-file encodings: what a text file is encoded in, which line ends it uses, and
// LF to CR LF conversion. Meant for small files such as language files.
#include "TextEncodings.h"
#include "Korb2000.h"

#include "platform/FileIo.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <initializer_list>
#include <string>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

using namespace korb;
using orvane::platform::readUpTo;
using orvane::platform::UniqueFd;
using orvane::platform::writeAll;

namespace {

enum Encoding : std::int32_t { Unknown = 0, Ansi = 1, Utf8Bom = 2, Utf16Be = 3, Utf16Le = 4, Container = 5, Utf8 = 6 };

constexpr std::size_t UnixTestBytes = 8192;
constexpr std::size_t ChunkBytes = 64 * 1024;

int openForReading(const char* path)
{
    std::string native = nativePath(path);
    if (native.empty()) return -1;
    return ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
}

// Fed one byte at a time; says yes once a well-formed multi-byte UTF-8 sequence is complete.
// C3 takes any byte of 0x80 or more as its second byte, so an ANSI "Ã" before a high
// character still counts, as it always has. A byte that breaks a sequence is looked at
// again as a possible lead byte, so no sequence is missed.
class Utf8Scanner {
public:
    bool feed(unsigned char b)
    {
        if (m_need > 0) {
            if (b >= m_lo && b <= m_hi) {
                m_lo = 0x80;
                m_hi = 0xBF;
                return --m_need == 0;
            }
            m_need = 0;
        }
        m_lo = 0x80;
        m_hi = 0xBF;
        if (b == 0xC3) {
            m_need = 1;
            m_hi = 0xFF;
        } else if (b >= 0xC2 && b <= 0xDF) {
            m_need = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            m_need = 2;
            if (b == 0xE0) m_lo = 0xA0; // no overlong forms
            if (b == 0xED) m_hi = 0x9F; // no surrogates
        } else if (b >= 0xF0 && b <= 0xF4) {
            m_need = 3;
            if (b == 0xF0) m_lo = 0x90;
            if (b == 0xF4) m_hi = 0x8F; // nothing above U+10FFFF
        }
        return false;
    }

private:
    int m_need = 0;
    unsigned char m_lo = 0x80;
    unsigned char m_hi = 0xBF;
};

// Scans an open file from its current position to the end.
std::optional<bool> scanForUtf8(int fd)
{
    std::vector<unsigned char> buffer(ChunkBytes);
    Utf8Scanner scanner;
    for (;;) {
        ssize_t n = readUpTo(fd, buffer.data(), buffer.size());
        if (n < 0) return std::nullopt;
        if (n == 0) return false;
        for (ssize_t i = 0; i < n; ++i)
            if (scanner.feed(buffer[static_cast<std::size_t>(i)])) return true;
    }
}

std::int32_t encodingOf(const char* path)
{
    UniqueFd file(openForReading(path));
    if (!file.ok()) return Unknown;
    unsigned char head[4] = {};
    ssize_t n = readUpTo(file.get(), head, sizeof head);
    if (n <= 0) return Unknown;
    auto startsWith = [&](std::initializer_list<unsigned char> mark) {
        return static_cast<std::size_t>(n) >= mark.size() && std::equal(mark.begin(), mark.end(), head);
    };
    if (head[0] == 0xEF) return startsWith({0xEF, 0xBB, 0xBF}) ? Utf8Bom : Unknown;
    if (head[0] == 0xFE) return startsWith({0xFE, 0xFF}) ? Utf16Be : Unknown;
    if (head[0] == 0xFF) return startsWith({0xFF, 0xFE}) ? Utf16Le : Unknown;
    if (startsWith({0xD0, 0xCF, 0x11, 0xE0}) || startsWith({0x50, 0x4B, 0x03, 0x04})) return Container;
    if (::lseek(file.get(), 0, SEEK_SET) != 0) return Unknown;
    std::optional<bool> utf8 = scanForUtf8(file.get());
    if (!utf8) return Unknown;
    return *utf8 ? Utf8 : Ansi;
}

// Copies source to the temporary file, writing CR LF for every LF that has no CR before it.
bool copyWithCrLf(int source, int target)
{
    std::vector<unsigned char> in(ChunkBytes);
    std::vector<unsigned char> out;
    out.reserve(2 * ChunkBytes);
    unsigned char previous = 0;
    for (;;) {
        ssize_t n = readUpTo(source, in.data(), in.size());
        if (n < 0) return false;
        if (n == 0) return true;
        out.clear();
        for (ssize_t i = 0; i < n; ++i) {
            unsigned char b = in[static_cast<std::size_t>(i)];
            if (b == '\n' && previous != '\r') out.push_back('\r');
            out.push_back(b);
            previous = b;
        }
        if (!writeAll(target, out.data(), out.size())) return false;
    }
}

} // namespace

namespace korb {

std::optional<bool> FileHasUtf8LeadBytes(const char* path)
{
    return guard(std::optional<bool>(), [&]() -> std::optional<bool> {
        UniqueFd file(openForReading(path));
        if (!file.ok()) return std::nullopt;
        return scanForUtf8(file.get());
    });
}

void Utf8LineToLatin1(char* line)
{
    static constexpr struct {
        unsigned char second, latin1;
    } letters[] = {
        {0xA5, 0xE5}, {0xA4, 0xE4}, {0xB6, 0xF6}, {0x85, 0xC5}, {0x84, 0xC4}, {0x96, 0xD6}, {0xA9, 0xE9},
        {0x89, 0xC9}, {0xBC, 0xFC}, {0x9C, 0xDC}, {0xB1, 0xF1}, {0x91, 0xD1}, {0x9F, 0xDF},
    };
    std::size_t len = boundedLength(line, 512);
    if (len == 0 || len >= 512) return;
    char work[1024];
    std::size_t w = 0;
    for (std::size_t i = 0; i < len; ++i) {
        auto b = static_cast<unsigned char>(line[i]);
        if (b != 0xC3) {
            work[w++] = line[i];
            continue;
        }
        char out = '?';
        if (i + 1 < len) {
            auto second = static_cast<unsigned char>(line[++i]);
            for (const auto& l : letters)
                if (l.second == second) out = static_cast<char>(l.latin1);
        }
        work[w++] = out;
    }
    // The rebuilt line is never longer than the original, so it fits where that stood.
    std::memcpy(line, work, w);
    line[w] = '\0';
}

} // namespace korb

ORVANE_EXPORT(std::int32_t, TextFileEncoding, (const char* path))
{
    return guard(std::int32_t(Unknown), [&] { return encodingOf(path); });
}

ORVANE_EXPORT(std::int32_t, IsAnsiTextFile, (const char* path)) { return yesNo(TextFileEncoding(path) == Ansi); }

ORVANE_EXPORT(std::int32_t, IsUTF8TextFile, (const char* path))
{
    std::int32_t code = TextFileEncoding(path);
    return yesNo(code == Utf8Bom || code == Utf8);
}

ORVANE_EXPORT(std::int32_t, IsUnixTextFile, (const char* path))
{
    return guard(False, [&] {
        UniqueFd file(openForReading(path));
        if (!file.ok()) return False;
        std::vector<unsigned char> head(UnixTestBytes);
        ssize_t n = readUpTo(file.get(), head.data(), head.size());
        if (n <= 0) return False;
        for (ssize_t i = 1; i < n; ++i)
            if (head[static_cast<std::size_t>(i)] == '\n' && head[static_cast<std::size_t>(i - 1)] == '\r')
                return False;
        return True;
    });
}

ORVANE_EXPORT(std::int32_t, ConvertTextFileFromUnixToWin, (const char* source, const char* destination))
{
    return guard(False, [&] {
        UniqueFd in(openForReading(source));
        if (!in.ok()) return False;
        std::string target = nativePath(destination);
        if (target.empty()) return False;
        // Written beside the destination and renamed into place: a failed copy leaves no
        // half file, and converting a file onto itself does not empty it before it is read.
        orvane::platform::AtomicFile out;
        if (!out.open(target)) return False;
        return yesNo(copyWithCrLf(in.get(), out.fd()) && out.commit());
    });
}
