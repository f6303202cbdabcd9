// Text-file rewriting, file lists and HTML titles. A rewrite goes to a fresh temporary
// file beside the original, which is then renamed over it: the original is never
// truncated or deleted before its new content is safely written.
#include "TextFileRewriting.h"
#include "Korb2000.h"

#include "FileOperations.h"
#include "StringHelpers.h"
#include "TextEncodings.h"

#include "platform/Ansi.h"
#include "platform/FileIo.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unordered_set>

using namespace korb;
namespace fs = std::filesystem;
namespace ansi = orvane::ansi;
using orvane::platform::AtomicFile;
using orvane::platform::readUpTo;
using orvane::platform::UniqueFd;

namespace {

// The limit counts the end of the string, so 255 characters is the longest path that rewriteBytes
// and removeDuplicateLines accept.
constexpr std::size_t PathLimit = 256; // paths of 256 characters or more are refused
constexpr std::size_t ChunkBytes = 64 * 1024;

constexpr std::int64_t DuplicateFileLimit = 5'000'000;
constexpr std::size_t DuplicateLineLimit = 300;
constexpr std::size_t DuplicateLineCount = 100'000;

// Sizes from this value up are refused, so the largest list file read is 9,999 bytes.
constexpr std::int64_t ListFileLimit = 10'000;
constexpr int ListLineCount = 100;
constexpr int ListLineBuffer = 300; // lines are read 299 characters at a time

constexpr std::size_t HtmlReadBytes = 10'000;
constexpr std::size_t TitleLimit = 256;

// Results of rewriteBytes, which its two exports hand on as they are. The numbers are therefore
// part of the interface and must not be renumbered.
enum Rewrite : std::int32_t {
    Changed = 1,
    Unchanged = 0,
    BadArgument = -1,
    CannotOpen = -2,
    NoTemporary = -3,
    IoError = -4
};

// The file a path names, with symbolic links resolved so that a rewrite replaces the file
// and not the link; empty when there is none.
fs::path resolvedFile(const char* path)
{
    std::string native = nativePath(path);
    if (native.empty()) return fs::path();
    std::error_code ec;
    // The error-code form reports a missing file or a broken link through ec instead of throwing,
    // and the caller sees that as an empty path.
    fs::path real = fs::canonical(native, ec);
    return ec ? fs::path() : real;
}

// True when owner, group and others all lack the write bit: mode 0444 is read-only, while 0644 and
// 0464 are not.
bool readOnly(const struct stat& st) { return (st.st_mode & 0222) == 0; }

// Copies the file byte by byte through `change`, which alters a byte in place and says
// whether it did; the copy replaces the file only when some byte changed.
template <class Change> std::int32_t rewriteBytes(const char* path, Change change)
{
    // A null path is turned away before its length is measured.
    if (!path || boundedLength(path, PathLimit) >= PathLimit) return BadArgument;
    fs::path file = resolvedFile(path);
    if (file.empty()) return CannotOpen;
    UniqueFd in(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    // Type and permissions are asked of the open descriptor, not of the path, so they belong to
    // the very file that is read below.
    if (!in.ok() || ::fstat(in.get(), &st) != 0 || !S_ISREG(st.st_mode)) return CannotOpen;
    // A read-only file is not replaced, as the system refuses to delete it.
    if (readOnly(st)) return IoError;
    AtomicFile temp;
    if (!temp.open(file)) return NoTemporary;
    std::unique_ptr<char[]> buffer(new char[ChunkBytes]);
    // Stays set once any block has had a change. The whole file must be copied before it is known
    // whether the copy is needed at all.
    bool changed = false;
    for (;;) {
        ssize_t n = readUpTo(in.get(), buffer.get(), ChunkBytes);
        if (n < 0) return IoError;
        if (n == 0) break;
        for (ssize_t i = 0; i < n; ++i) {
            auto& byte = reinterpret_cast<unsigned char&>(buffer[i]);
            if (change(byte)) changed = true;
        }
        // Each block is written whether or not it changed, because the temporary file has to be
        // complete if a later block turns out to hold the first change.
        if (!temp.write(buffer.get(), static_cast<std::size_t>(n))) return IoError;
        // A block that is not full is taken as the last one, which saves a further read. A file of
        // exactly 65,536 bytes fills the block and ends through n == 0 on the next round.
        if (static_cast<std::size_t>(n) < ChunkBytes) break;
    }
    // Leaving without commit keeps the original in place, so a file with nothing to change is not
    // replaced.
    if (!changed) return Unchanged;
    // The new file keeps the original's permissions.
    return temp.commit() ? Changed : IoError;
}

// Size as the file's attributes give it: -1 when they cannot be read or for 4 GB or more.
std::int64_t fileSize(const char* path)
{
    std::string native = nativePath(path);
    struct stat st {};
    if (native.empty() || ::stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    if (st.st_size >= (std::int64_t(1) << 32)) return -1;
    return st.st_size;
}

// Keeps the first copy of each line and drops later ones, in the original order. Lines are
// compared byte for byte, so case and trailing blanks count, and all empty lines after the first
// go too. For example "a CR b CR LF a" becomes "a CR LF b CR LF": the last "a" is a repeat. The
// file is rewritten even when no line was repeated.
std::int32_t removeDuplicateLines(const char* path)
{
    if (!path || boundedLength(path, PathLimit) >= PathLimit) return False;
    fs::path file = resolvedFile(path);
    if (file.empty()) return False;
    UniqueFd in(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    if (!in.ok() || ::fstat(in.get(), &st) != 0 || !S_ISREG(st.st_mode) || readOnly(st)) return False;
    if (st.st_size <= 0 || st.st_size >= DuplicateFileLimit) return False;
    std::string data(static_cast<std::size_t>(st.st_size), '\0');
    // The buffer was sized from fstat, so a file that has since become shorter gives fewer bytes
    // and is refused rather than rewritten with zero bytes at its end.
    if (readUpTo(in.get(), data.data(), data.size()) != static_cast<ssize_t>(data.size())) return False;
    in.close();

    std::string out;
    out.reserve(data.size() + 2);
    // The views point into data, which must therefore stay unchanged and alive for as long as the
    // set is used. This avoids a copy of every line.
    std::unordered_set<std::string_view> seen;
    std::size_t lines = 0;
    for (std::size_t start = 0; start < data.size();) {
        // CR is what ends a line here. An LF with no CR before it is an ordinary character, so a
        // file with bare LF line ends counts as one single line and is held to the 300-character
        // limit as such.
        std::size_t cr = data.find('\r', start);
        const bool ended = cr != std::string::npos;
        const std::size_t end = ended ? cr : data.size();
        // Exactly 300 characters and exactly 100,000 lines still pass. Repeated lines count
        // towards the total as well. Nothing has been written yet, so refusing here leaves the
        // file as it was.
        if (end - start > DuplicateLineLimit || ++lines > DuplicateLineCount) return False;
        std::string_view line(data.data() + start, end - start);
        if (seen.insert(line).second) {
            out += line;
            // A last line without a line end stays without one.
            if (ended) out += "\r\n";
        }
        start = ended ? end + 1 : end;
        // Only a real LF belongs to the line end: a CR alone must not swallow the next byte.
        if (ended && start < data.size() && data[start] == '\n') ++start;
    }

    AtomicFile temp;
    if (!temp.open(file) || !temp.write(out.data(), out.size()) || !temp.commit()) return False;
    return True;
}

// Checks the list line by line and stops at the first line that fails, so the result tells of that
// one alone. Results from -101 to -105 concern the arguments or the list itself, -2 and -3 a file
// named in it.
std::int32_t listedFilesExist(const char* listPath, const char* skipText)
{
    if (!listPath || !skipText || !*listPath) return -101;
    if (FileExists(listPath) == False) return -102;
    const std::int64_t size = fileSize(listPath);
    if (size <= 0) return -103;
    if (size >= ListFileLimit) return -104;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> list(std::fopen(nativePath(listPath).c_str(), "rb"), &std::fclose);
    if (!list) return -102;

    char line[ListLineBuffer];
    int count = 0;
    while (std::fgets(line, sizeof line, list.get())) {
        // Blank and skipped lines count too, and so does each further piece of a line longer than
        // 299 characters. The 101st piece gives the same result as a list file that is too large.
        if (++count > ListLineCount) return -104;
        if (count == 1) {
            auto* b = reinterpret_cast<unsigned char*>(line);
            std::size_t mark = 0;
            // fgets has stored at least one character and a zero, and each test runs only if the
            // one before it matched, so no byte beyond the stored text is looked at.
            if (b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
                mark = 3;
            else if ((b[0] == 0xFE && b[1] == 0xFF) || (b[0] == 0xFF && b[1] == 0xFE))
                mark = 2;
            // The extra 1 moves the terminating zero along with the text.
            if (mark) std::memmove(line, line + mark, std::strlen(line + mark) + 1);
        }
        CutAtLineEnd(line);
        TrimLeadingSpaces(line);
        TrimTrailingSpaces(line);
        // The buffer holds at most 299 characters, so the 512-character limit of Utf8LineToLatin1
        // is not reached here. Its result is never longer than the line.
        Utf8LineToLatin1(line);
        if (!*line) continue;
        // An empty skipText turns skipping off. Otherwise a line that contains the text is passed
        // over without looking for its file.
        if (*skipText && StrPosOf(line, skipText) >= 0) continue;
        if (FileExists(line) == False) return -2;
        // Besides an empty file, -3 covers those for which fileSize gives -1, such as a directory
        // or a file of 4 GB or more.
        const std::int64_t listedSize = fileSize(line);
        if (listedSize == 0 || listedSize == -1) return -3;
    }
    return std::ferror(list.get()) ? -105 : 1;
}

std::int32_t titleFromHtml(const char* path, char* output)
{
    std::string native = nativePath(path);
    if (native.empty()) return False;
    // Without O_NONBLOCK, opening a named pipe that has no writer would hang. With it the open
    // returns, and the S_ISREG test then refuses the pipe.
    UniqueFd in(::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat st {};
    if (!in.ok() || ::fstat(in.get(), &st) != 0 || !S_ISREG(st.st_mode)) return False;
    std::string page(HtmlReadBytes, '\0');
    ssize_t n = readUpTo(in.get(), page.data(), page.size());
    if (n < 6) return False;
    page.resize(static_cast<std::size_t>(n));
    const bool byteOrderMark = page.starts_with("\xEF\xBB\xBF");
    // The page is text: it ends at its first zero byte.
    page.resize(std::min(page.size(), page.find('\0')));
    // Used for searching without regard to case. Positions found in it are applied to page, so
    // both must keep the same length.
    const std::string upper = ansi::upper(page);
    const bool utf8 =
        byteOrderMark || (upper.find("<HTML") != std::string::npos && upper.find("CHARSET=UTF-8") != std::string::npos);
    const std::size_t open = upper.find("<TITLE>"), close = upper.find("</TITLE>");
    if (open == std::string::npos || close == std::string::npos || open > close) return False;
    std::string title;
    // Skips the 7 characters of "<TITLE>" and stops at the first "<", which need not be the
    // closing tag: "<title>A<b>B</b></title>" gives "A". Line breaks and tabs are dropped without
    // a blank in their place.
    for (std::size_t i = open + 7; i < page.size() && page[i] != '<'; ++i) {
        if (page[i] == '\t' || page[i] == '\n' || page[i] == '\r') continue;
        title += page[i];
    }
    // Measured before the conversion, which puts out one byte for each sequence or byte it reads
    // and so cannot lengthen the title. At most 255 bytes remain, which leaves room for the zero.
    if (title.size() >= TitleLimit) return False;
    if (utf8) title = HtmlTitleToLatin1(title);
    copyOut(output, title, TitleLimit);
    return True;
}

} // namespace

namespace korb {

// Walks the text one sequence at a time. Each branch first checks through follows that the
// sequence is complete, then writes one byte and steps over what it used.
std::string HtmlTitleToLatin1(std::string_view utf8)
{
    // U+0100 to U+017F: the base letter; the ligatures OE/oe and the long s have none.
    static constexpr std::string_view latinExtended = "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIi"
                                                      "IiJjJjKkkLlLlLlLlLlNnNnNnnNnOoOoOo**RrRrRrSsSsSs"
                                                      "SsTtTtTtUuUuUuUuUuUuWwYyYZzZzZz*";
    // Two lead bytes with 64 continuation values each make 128 entries; a letter lost or added
    // while editing the table stops the build.
    static_assert(latinExtended.size() == 128);
    std::string out;
    out.reserve(utf8.size());
    const std::size_t n = utf8.size();
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
    // True when the `count` bytes after i are continuation bytes.
    auto follows = [&](std::size_t i, std::size_t count) {
        for (std::size_t k = 1; k <= count; ++k)
            if (i + k >= n || (byte(i + k) & 0xC0) != 0x80) return false;
        return true;
    };
    for (std::size_t i = 0; i < n;) {
        const unsigned char b = byte(i);
        if (b == 0xC3 && follows(i, 1)) {
            // C3 80 to C3 BF stand for U+00C0 to U+00FF, so adding 64 gives the Latin-1 code: for
            // C3 A9, A9 + 40 = E9, "é".
            out += static_cast<char>(byte(i + 1) + 64);
            i += 2;
        } else if ((b == 0xC4 || b == 0xC5) && follows(i, 1)) {
            // C5 A0, "Š", gives 1 * 64 + 32 = 96, where the table holds "S".
            out += latinExtended[(b - 0xC4) * 64 + (byte(i + 1) & 0x3F)];
            i += 2;
        } else if (b == 0xE2 && follows(i, 2)) {
            const unsigned char second = byte(i + 1), third = byte(i + 2);
            char c = '*';
            if (second == 0x80) {
                if (third >= 0x90 && third <= 0x95)
                    c = '-';
                else if (third >= 0x98 && third <= 0x9B)
                    c = '\'';
                else if (third >= 0x9C && third <= 0x9F)
                    c = '"';
                else if (third == 0xA2)
                    c = '\x95';
                else if (third == 0xA6)
                    c = '.';
            } else if (second == 0x82 && third == 0xAC) {
                // 80 is the euro sign in Windows-1252, as 95 above is the bullet; neither is a
                // printable character in strict Latin-1.
                c = '\x80';
            }
            out += c;
            i += 3;
        } else if (b >= 0xE3 && b <= 0xEF && follows(i, 2)) {
            out += ' ';
            i += 3;
        } else if (b >= 0xF0 && follows(i, 3)) {
            out += ' ';
            i += 4;
        } else {
            // ASCII comes here, and so does a lead byte whose continuation bytes are missing.
            // Stepping on by one byte keeps the loop moving on a title cut in mid-sequence.
            out += static_cast<char>(b);
            ++i;
        }
    }
    return out;
}

} // namespace korb

ORVANE_EXPORT(std::int32_t, ReplaceCharInTextFile, (const char* path, std::int32_t find, std::int32_t replacement))
{
    // Checked before the casts below, which would otherwise wrap: 321 would become 65, the letter
    // "A".
    if (find < 0 || find > 255 || replacement < 0 || replacement > 255) return BadArgument;
    return guard(static_cast<std::int32_t>(IoError), [&] {
        const auto from = static_cast<unsigned char>(find), to = static_cast<unsigned char>(replacement);
        return rewriteBytes(path, [&](unsigned char& b) {
            // When find and replacement are equal, a match still counts as a change and the file
            // is rewritten with the same content.
            if (b != from) return false;
            b = to;
            return true;
        });
    });
}

ORVANE_EXPORT(std::int32_t, RemoveCtrlCharsFromTextFile, (const char* path))
{
    return guard(static_cast<std::int32_t>(IoError), [&] {
        return rewriteBytes(path, [](unsigned char& b) {
            // Bytes of 32 and up stay, 127 and the high half included. The others become blanks
            // rather than being removed, so the file keeps its length.
            if (b >= 32 || b == '\t' || b == '\n' || b == '\r') return false;
            b = ' ';
            return true;
        });
    });
}

ORVANE_EXPORT(std::int32_t, RemoveDuplicateLinesInTextFile, (const char* path))
{
    return guard(False, [&] { return removeDuplicateLines(path); });
}

ORVANE_EXPORT(std::int32_t, ListedFilesExist, (const char* listPath, const char* skipText))
{
    return guard(-105, [&] { return listedFilesExist(listPath, skipText); });
}

ORVANE_EXPORT(std::int32_t, GetTitleFromHtmlFile, (const char* path, char* output))
{
    if (!output) return False;
    // Emptied before any work, and titleFromHtml writes to it only on success, so a failure leaves
    // an empty string.
    output[0] = '\0';
    if (!path) return False;
    return guard(False, [&] { return titleFromHtml(path, output); });
}
