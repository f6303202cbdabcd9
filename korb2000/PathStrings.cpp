// Path strings: plain text edits of Windows paths. Only CreateSystemPath and
// CreateAbsolutePathFromRelativePath ask the platform anything.
#include "PathStrings.h"
#include "Korb2000.h"

#include "platform/Ansi.h"
#include "platform/WinPath.h"

#include <unistd.h>
#include <vector>

using namespace korb;

namespace {

// The path buffers the editor hands these functions hold 300 bytes.
constexpr std::size_t PathBuffer = 300;
// The closing zero counts, so the longest path handed back has 254 characters.
constexpr std::size_t AbsolutePathBuffer = 255;

// Replacing pairs of backslashes until none are left collapses every run to one;
// characters before `from` are left as they are.
void removeDuplicates(char* path, std::size_t from)
{
    if (!path) return;
    std::size_t len = std::strlen(path);
    if (len <= from) return;
    // w marks the next place to write and never gets ahead of r, so the text can be packed over
    // itself. With `from` 0, `a\\\b` becomes `a\b`.
    std::size_t w = from;
    for (std::size_t r = from; r < len; ++r) {
        // A backslash is compared only with what this loop has already written. With `from` 1 the
        // second character of `\\srv\\x` is therefore kept, and the result is `\\srv\x`. The test
        // of w also keeps path[w - 1] from reaching before the text when w is 0.
        if (path[r] == '\\' && w > from && path[w - 1] == '\\') continue;
        path[w++] = path[r];
    }
    path[w] = '\0';
}

} // namespace

ORVANE_EXPORT(std::int32_t, AppendBackslash, (char* path))
{
    if (!path) return 0;
    std::size_t len = std::strlen(path);
    // An empty path stays empty instead of turning into a root. The text grows by one and needs
    // its zero, so 298 characters is the longest that still gets a backslash.
    if (len > 0 && path[len - 1] != '\\' && len + 2 <= PathBuffer) {
        path[len] = '\\';
        path[len + 1] = '\0';
    }
    return 0;
}

ORVANE_EXPORT(std::int32_t, InsertBackslash, (char* text))
{
    if (!text) return 0;
    std::size_t len = std::strlen(text);
    // A text of 298 characters grows to 299 and fills the 300 bytes with its zero; anything longer
    // is left alone.
    if (len == 0 || len >= 299 || text[0] == '\\') return 0;
    // The ranges overlap, hence memmove; len + 1 carries the closing zero along.
    std::memmove(text + 1, text, len + 1);
    text[0] = '\\';
    // `abc` becomes `\abc`, four characters, and 5 is returned.
    return static_cast<std::int32_t>(len + 2);
}

ORVANE_EXPORT(std::int32_t, RemoveLastBackslash, (char* path))
{
    if (!path) return 0;
    std::size_t len = std::strlen(path);
    // Only one backslash goes, so `C:\` becomes `C:` and `a\\` becomes `a\`.
    if (len > 0 && path[len - 1] == '\\') path[len - 1] = '\0';
    return 0;
}

ORVANE_EXPORT(std::int32_t, RemoveDupBackslashes, (char* path))
{
    removeDuplicates(path, 0);
    return 0;
}

ORVANE_EXPORT(std::int32_t, RemoveDupBackslashesEx, (char* path))
{
    // The search starts at the second character: a network path keeps its leading pair.
    removeDuplicates(path, 1);
    return 0;
}

ORVANE_EXPORT(void, InsertDriveName, (char* path, const char* drive))
{
    if (!path || !drive) return;
    std::size_t len = std::strlen(path);
    std::size_t dlen = std::strlen(drive);
    // A colon in second place counts as a drive, whatever character stands before it.
    if (len >= 2 && path[1] == ':') return;
    if (len + dlen + 1 > PathBuffer) return;
    // The path has to move before the drive is copied in, or its first characters would be
    // overwritten. No separator is added: `C:` before `\dir` gives `C:\dir`, before `dir` it gives
    // `C:dir`.
    std::memmove(path + dlen, path, len + 1);
    std::memcpy(path, drive, dlen);
}

ORVANE_EXPORT(std::int32_t, ChangeFilenameExt, (char* path, const char* extension))
{
    if (!path) return 0;
    char* dot = std::strrchr(path, '.');
    if (!dot) return 0;
    std::string_view ext = view(extension);
    // The length up to and including the dot plus the extension: `C:\a.doc` with `html` gives 4 +
    // 1 + 4 = 9.
    std::size_t newLen = static_cast<std::size_t>(dot - path) + 1 + ext.size();
    // A result past the buffer size is refused only if it is also longer than the present text,
    // since a shorter one fits where the old text stood.
    if (newLen + 1 > PathBuffer && newLen > std::strlen(path)) return 0;
    std::memcpy(dot + 1, ext.data(), ext.size());
    dot[1 + ext.size()] = '\0';
    return 0;
}

ORVANE_EXPORT(std::int32_t, CreatePath, (const char* folder, const char* name, char* output))
{
    return guard(0, [&] {
        std::string s(view(folder));
        // The backslash is added without looking at the folder's end, so the folder should come
        // without one; RemoveLastBackslash takes it off.
        s += '\\';
        s += view(name);
        copyOut(output, s, PathBuffer);
        return 0;
    });
}

ORVANE_EXPORT(std::int32_t, CreateSystemPath, (const char* name, char* output))
{
    return guard(0, [&] {
        // The system folder a 32-bit program is told, asked for with room for 128 characters.
        std::string s = orvane::ansi::lower("C:\\Windows\\system32");
        s += '\\';
        s += view(name);
        copyOut(output, s, PathBuffer);
        return 0;
    });
}

ORVANE_EXPORT(void, ExtractFilename, (const char* path, char* output))
{
    if (!output) return;
    const char* slash = path ? std::strrchr(path, '\\') : nullptr;
    copyOut(output, slash ? std::string_view(slash + 1) : std::string_view(), PathBuffer);
}

ORVANE_EXPORT(void, ExtractNamePart, (const char* path, char* output))
{
    if (!output) return;
    if (!path || !*path) {
        output[0] = '\0';
        return;
    }
    const char* slash = std::strrchr(path, '\\');
    // Unlike ExtractFilename, a text without a backslash is taken whole as the name.
    std::string_view name = slash ? std::string_view(slash + 1) : std::string_view(path);
    size_t dot = name.rfind('.');
    // The dot is sought in the name alone, so dots in folders do not matter: `C:\a.b\read.me.txt`
    // gives `read.me`.
    if (dot != std::string_view::npos) name = name.substr(0, dot);
    copyOut(output, name, PathBuffer);
}

ORVANE_EXPORT(void, ExtractFilenameExt, (const char* path, char* output))
{
    if (!output) return;
    const char* dot = path ? std::strrchr(path, '.') : nullptr;
    copyOut(output, dot ? std::string_view(dot + 1) : std::string_view(), PathBuffer);
}

ORVANE_EXPORT(void, ExtractDirectory, (const char* path, char* output))
{
    if (!output) return;
    const char* slash = path ? std::strrchr(path, '\\') : nullptr;
    // The backslash itself is left out, so `C:\f.txt` gives `C:`.
    copyOut(output, slash ? std::string_view(path, static_cast<std::size_t>(slash - path)) : std::string_view(),
            PathBuffer);
}

ORVANE_EXPORT(std::int32_t, CreateCompactPath, (char* path, std::int32_t largest))
{
    return guard(0, [&]() -> std::int32_t {
        if (!path) return 0;
        std::string_view p(path);
        // The sign is tested before the cast, which would turn a negative number into a huge one.
        // Paths that already fit, and limits of 16 or less, come back unchanged.
        if (largest < 0 || static_cast<std::size_t>(largest) >= p.size() || largest <= 16) return largest;
        std::string_view drive;
        if (p.size() >= 2 && p[1] == ':') {
            drive = p.substr(0, 2);
            p.remove_prefix(2);
        }
        size_t lastSlash = p.rfind('\\');
        if (lastSlash == std::string_view::npos) return 0; // no folder part
        std::string_view folder = p.substr(0, lastSlash + 1);
        std::string_view file = p.substr(lastSlash + 1);
        std::string out(drive);
        out += "\\...";
        // The search starts just before the folder's closing backslash and so finds the start of
        // the last folder. `C:\alpha\beta\gamma\file.txt` becomes `C:\...\gamma\file.txt`, 21
        // characters, and 22 is returned.
        size_t before = folder.size() >= 2 ? folder.rfind('\\', folder.size() - 2) : std::string_view::npos;
        if (before != std::string_view::npos) out += folder.substr(before);
        out += file;
        // The compact form is written over the caller's text: it must not grow past it.
        if (out.size() > std::strlen(path)) return 0;
        // The views point into the caller's text, so the result is put together in its own string
        // before anything is overwritten.
        std::memcpy(path, out.c_str(), out.size() + 1);
        return static_cast<std::int32_t>(out.size() + 1);
    });
}

ORVANE_EXPORT(std::int32_t, CreateAbsolutePathFromRelativePath, (const char* base, const char* relative, char* output))
{
    return guard(0, [&]() -> std::int32_t {
        if (!base || !relative || !output) return 0;
        std::string nativeBase = nativePath(base);
        // The current folder belongs to the whole process, and it stays changed even when the
        // result turns out too long below.
        if (nativeBase.empty() || ::chdir(nativeBase.c_str()) != 0) return 0;

        const std::string result = orvane::platform::absoluteWindowsPath(base, relative);
        if (result.size() + 1 > AbsolutePathBuffer) return 0;
        copyOut(output, result, AbsolutePathBuffer);
        return -1;
    });
}

ORVANE_EXPORT(std::int32_t, MakeFilenameSafeStr, (char* text))
{
    if (!text || !*text) return 0;
    // Looking one byte past the limit tells a text of 255 characters from a longer one, which is
    // left untouched.
    std::size_t len = boundedLength(text, 256);
    if (len > 255) return 0;
    std::size_t w = 0;
    for (std::size_t r = 0; r < len; ++r) {
        // Plain char may be signed, and the letter codes above 127 would then never match. They
        // are single-byte codes, so the text must not be UTF-8.
        unsigned char c = static_cast<unsigned char>(text[r]);
        bool keep = c == ' ' || c == '-' || c == '.' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                    (c >= 'a' && c <= 'z') || c == 197 || c == 196 || c == 214 || c == 229 || c == 228 || c == 246 ||
                    c == 201 || c == 233;
        if (keep) text[w++] = text[r];
    }
    text[w] = '\0';
    // `a/b c?` becomes `ab c` and gives 5; a text with nothing to keep becomes empty and gives 1.
    return static_cast<std::int32_t>(w + 1);
}
