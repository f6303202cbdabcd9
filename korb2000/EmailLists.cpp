// E-mail exclusion lists: up to three list files held in memory, each line of which is a
// whole address or an "@domain" entry, and the syntax tests for e-mail and web addresses.
#include "EmailLists.h"
#include "Korb2000.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

using namespace korb;

namespace {

// Room for the two four-byte frames, the closing zero and a file that grows between the size query
// and the read: 3072 - 8 - 1 leaves 3063 bytes of growth before append refuses.
constexpr std::size_t Slack = 3072;
constexpr std::size_t Piece = 1024;
constexpr std::uintmax_t TooLarge = 2147483648u;
constexpr std::string_view LineEnd = "\r\n";
constexpr std::string_view Frame = "\r\n\r\n";

// CR LF CR LF, the file, CR LF CR LF: every line of the file, the first and the last
// included, stands between two line ends, so a whole line is found as CR LF + text + CR LF.
struct ExclusionListBuffer {
    std::vector<char> bytes; // file size + Slack, zeroed
    std::size_t used = 0;
    bool loaded = false;

    // The view borrows from bytes, so it must not be kept across a load or unload of the same
    // list.
    std::string_view text() const { return std::string_view(bytes.data(), used); }
    bool append(const char* data, std::size_t size)
    {
        // One byte stays zero behind the text.
        if (used + size + 1 > bytes.size()) return false;
        std::memcpy(bytes.data() + used, data, size);
        used += size;
        return true;
    }
};

// Index 0 to 2 stands for list 1 to 3 in the exported names; the lists stay in memory between
// calls until they are reloaded or unloaded.
std::array<ExclusionListBuffer, 3> lists;

// Lets unique_ptr close the file on every return path of loadList; unique_ptr does not call it for
// a null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Checks the path, reads the file in pieces between two frames and answers True only when the
// closing frame is in place too. A refused path or size returns before the list is touched, so the
// former content stays usable.
std::int32_t loadList(ExclusionListBuffer& list, const char* path)
{
    // A list that cannot be read is a failure: the caller must not go on as if it were excluding.
    if (!path || path[0] == '\0') return False;
    std::string native = nativePath(path);
    if (native.empty()) return False;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(native, ec)) return False;
    std::uintmax_t size = std::filesystem::file_size(native, ec);
    if (ec || size >= TooLarge) return False;

    // Built as a local first: if this allocation throws, the list still holds its former content.
    std::vector<char> bytes(static_cast<std::size_t>(size) + Slack, 0);
    // From here on the former list is gone, even when the open below fails.
    list.bytes = std::move(bytes);
    list.used = 0;
    list.loaded = true;

    std::unique_ptr<std::FILE, FileCloser> in(std::fopen(native.c_str(), "rb"));
    if (!in) return False;
    list.append(Frame.data(), Frame.size());
    char piece[Piece];
    for (;;) {
        std::size_t n = std::fread(piece, 1, Piece, in.get());
        if (n == 0) break;
        if (!list.append(piece, n)) {
            // The file grew past the room taken for it.
            list.used = 0;
            list.bytes[0] = '\0';
            return False;
        }
    }
    // A file that grew can just fit in the loop and still leave fewer than the four bytes the
    // closing frame needs, so this append is checked as well.
    if (!list.append(Frame.data(), Frame.size())) {
        list.used = 0;
        list.bytes[0] = '\0';
        return False;
    }
    return True;
}

std::int32_t unloadList(ExclusionListBuffer& list)
{
    // Assigning a fresh object releases the memory, which clearing the vector would not do, and
    // resets loaded so that later lookups find nothing. Unloading an empty list also returns True.
    list = ExclusionListBuffer();
    return True;
}

bool onList(const ExclusionListBuffer& list, std::string_view entry)
{
    if (!list.loaded) return false;
    std::string probe;
    probe.reserve(entry.size() + 2 * LineEnd.size());
    probe.append(LineEnd).append(entry).append(LineEnd);
    return list.text().find(probe) != std::string_view::npos;
}

std::int32_t existIn(const ExclusionListBuffer& list, const char* address)
{
    if (!address || address[0] == '\0') return False;
    return guard(False, [&] { return yesNo(onList(list, address)); });
}

std::int32_t existInCheckAlsoDomain(const ExclusionListBuffer& list, const char* address)
{
    if (!address || address[0] == '\0') return False;
    return guard(False, [&] {
        if (onList(list, address)) return True;
        const char* at = std::strchr(address, '@');
        return yesNo(at && onList(list, at));
    });
}

std::int32_t haveDomains(const ExclusionListBuffer& list)
{
    // The opening frame puts a CR LF before the first line as well, so a domain entry there is
    // found like the others.
    return yesNo(list.loaded && list.text().find("\r\n@") != std::string_view::npos);
}

bool isAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

std::size_t countOverlapping(std::string_view text, std::string_view part)
{
    std::size_t count = 0;
    for (std::size_t pos = text.find(part); pos != std::string_view::npos; pos = text.find(part, pos + 1))
        ++count;
    return count;
}

bool emailCharAllowed(unsigned char c)
{
    // strchr also finds the terminating zero of its set, so a zero byte has to be excluded
    // beforehand.
    return isAsciiLetter(c) || isDigit(c) || (c != 0 && std::strchr("+-./:_~@", c));
}

bool urlHostValid(std::string_view host)
{
    if (host.empty()) return false;
    if (contains(host, "..")) return false;
    if (countOverlapping(host, "//") > 1) return false;
    if (countOverlapping(host, ":") > 1) return false;
    if (contains(host, "@")) return false;
    // back() needs a non-empty text, which the first test of this function ensures.
    return host.back() != '.' && host.back() != ':';
}

// The first "?" switches to a wider set for the rest of the text: "a.com/?x=1" passes, while
// "a.com/x=1" fails at the "=".
bool urlCharsValid(std::string_view url)
{
    bool query = false;
    for (char ch : url) {
        auto c = static_cast<unsigned char>(ch);
        if (c == '?') query = true;
        if (isAsciiLetter(c) || isDigit(c) || (c != 0 && std::strchr("%,-./:?_~@", c))) continue;
        // Bytes from 128 up, that is anything outside ASCII, are accepted only after the "?".
        if (query && (c >= 128 || (c != 0 && std::strchr("!\"$&()=[]", c)))) continue;
        return false;
    }
    return true;
}

} // namespace

ORVANE_EXPORT(std::int32_t, XLF_Load_ExclusionList1_To_Buffer, (const char* path))
{
    return guard(False, [&] { return loadList(lists[0], path); });
}
ORVANE_EXPORT(std::int32_t, XLF_Load_ExclusionList2_To_Buffer, (const char* path))
{
    return guard(False, [&] { return loadList(lists[1], path); });
}
ORVANE_EXPORT(std::int32_t, XLF_Load_ExclusionList3_To_Buffer, (const char* path))
{
    return guard(False, [&] { return loadList(lists[2], path); });
}

ORVANE_EXPORT(std::int32_t, XLF_ExclusionList1_HaveDomains, ()) { return haveDomains(lists[0]); }
ORVANE_EXPORT(std::int32_t, XLF_ExclusionList2_HaveDomains, ()) { return haveDomains(lists[1]); }
ORVANE_EXPORT(std::int32_t, XLF_ExclusionList3_HaveDomains, ()) { return haveDomains(lists[2]); }

ORVANE_EXPORT(std::int32_t, XLF_ExistInExclusionList1, (const char* address)) { return existIn(lists[0], address); }
ORVANE_EXPORT(std::int32_t, XLF_ExistInExclusionList2, (const char* address)) { return existIn(lists[1], address); }
ORVANE_EXPORT(std::int32_t, XLF_ExistInExclusionList3, (const char* address)) { return existIn(lists[2], address); }

ORVANE_EXPORT(std::int32_t, XLF_ExistInExclusionList1_CheckAlsoDomain, (const char* address))
{
    return existInCheckAlsoDomain(lists[0], address);
}
ORVANE_EXPORT(std::int32_t, XLF_ExistInExclusionList2_CheckAlsoDomain, (const char* address))
{
    return existInCheckAlsoDomain(lists[1], address);
}
ORVANE_EXPORT(std::int32_t, XLF_ExistInExclusionList3_CheckAlsoDomain, (const char* address))
{
    return existInCheckAlsoDomain(lists[2], address);
}

ORVANE_EXPORT(std::int32_t, XLF_UnloadExclusionList1, ()) { return unloadList(lists[0]); }
ORVANE_EXPORT(std::int32_t, XLF_UnloadExclusionList2, ()) { return unloadList(lists[1]); }
ORVANE_EXPORT(std::int32_t, XLF_UnloadExclusionList3, ()) { return unloadList(lists[2]); }

ORVANE_EXPORT(std::int32_t, EmailAddressValid, (const char* address))
{
    if (!address) return False;
    std::string_view a(address);
    if (a.size() < 6) return False;
    if (!contains(a, ".") || contains(a, "..")) return False;
    std::size_t at = a.find('@');
    // Exactly one "@" may occur; its position is used again below for the dot test.
    if (at == std::string_view::npos || a.find('@', at + 1) != std::string_view::npos) return False;
    if (a.front() == '@' || a.front() == '.' || a.front() == '-') return False;
    if (contains(a, ".@")) return False;
    for (char ch : a)
        if (!emailCharAllowed(static_cast<unsigned char>(ch))) return False;
    // emailCharAllowed lets both of these characters through, so this line is what refuses them.
    if (contains(a, "/") || contains(a, ":")) return False;
    if (a.back() == '@' || a.back() == '.') return False;
    // The search starts behind the "@", because a dot before it does not count: "a.b@host" passes
    // the earlier dot test and fails here.
    if (a.find('.', at + 1) == std::string_view::npos) return False;
    return True;
}

ORVANE_EXPORT(std::int32_t, URLAddressValid, (const char* address))
{
    if (!address) return False;
    std::string_view a(address);
    if (a.size() < 4 || !contains(a, ".")) return False;
    std::size_t query = a.find('?');
    std::string_view host = query == std::string_view::npos ? a : a.substr(0, std::min<std::size_t>(query, 257));
    if (!urlHostValid(host)) return False;
    if (a.starts_with("//")) return False;
    if (std::strchr("@.-_?", a.front())) return False;
    // Runs over the whole address, query included, so characters that the host test did not cover
    // are checked here.
    if (!urlCharsValid(a)) return False;
    return True;
}
