// Import of .reg text into the registry stand-in.
#include "Ansi.h"
#include "Registry.h"

#include <cstdlib>

namespace orvane::platform::registry {

namespace {

// UTF-16LE (with its byte-order mark) to UTF-8.
std::string utf16ToUtf8(std::string_view bytes)
{
    std::string out;
    // Units are read low byte first; an odd byte at the end is dropped.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char32_t u = static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
        if (u >= 0xD800 && u < 0xDC00 && i + 3 < bytes.size()) {
            char32_t lo = static_cast<unsigned char>(bytes[i + 2]) | (static_cast<unsigned char>(bytes[i + 3]) << 8);
            // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600, and the extra step of i
            // skips the second unit.
            u = 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00);
            i += 2;
        }
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (u < 0x800) {
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else if (u < 0x10000) {
            // Three bytes carry 4 + 6 + 6 bits: 0x20AC becomes E2 82 AC.
            out += static_cast<char>(0xE0 | (u >> 12));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (u >> 18));
            out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

// Looks at the shape only: the lead byte gives the length, and each byte after it must be of the
// form 10xxxxxx. ANSI text with accents rarely passes: E9 followed by 't' claims three bytes, but
// 0x74 is no continuation byte. Plain ASCII and empty text pass.
bool validUtf8(std::string_view s)
{
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        if (len == 0 || i + len > s.size()) return false;
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += len;
    }
    return true;
}

// Reads a quoted text with \" and \\ escapes from pos (at the opening quote).
bool quoted(std::string_view line, size_t& pos, std::string& out)
{
    if (pos >= line.size() || line[pos] != '"') return false;
    out.clear();
    for (++pos; pos < line.size(); ++pos) {
        char c = line[pos];
        // A backslash takes the next character as it stands, whatever it is, so an escaped quote
        // does not end the text and two backslashes give one.
        if (c == '\\' && pos + 1 < line.size()) {
            out += line[++pos];
        } else if (c == '"') {
            // pos is left just behind the closing quote, where the caller goes on to look for the
            // equals sign.
            ++pos;
            return true;
        } else {
            out += c;
        }
    }
    return false;
}

// Turns "1,ff" into the bytes 01 FF. A byte has one or two digits, so "abc" fails; blanks separate
// like commas, and empty places between separators add nothing. Empty text is valid and gives no
// bytes. The last byte has no separator after it and is added behind the loop.
bool hexBytes(std::string_view text, std::string& out)
{
    out.clear();
    std::string digits;
    for (char c : text) {
        if (c == ',' || c == ' ' || c == '\t') {
            if (!digits.empty()) {
                out += static_cast<char>(std::strtoul(digits.c_str(), nullptr, 16));
                digits.clear();
            }
            continue;
        }
        if (!std::isxdigit(static_cast<unsigned char>(c)) || digits.size() >= 2) return false;
        digits += c;
    }
    if (!digits.empty()) out += static_cast<char>(std::strtoul(digits.c_str(), nullptr, 16));
    return true;
}

// Texts of hex(2) and hex(7) in a version 5 file are UTF-16: the store keeps ANSI.
std::string wideToAnsi(std::string_view bytes) { return ansi::fromUtf8(utf16ToUtf8(bytes)); }

} // namespace

// Brings the whole input to ANSI, then handles one logical line at a time: a key line sets root
// and keyPath, and the value lines after it write there. Each line is applied as soon as it is
// read, in a write of its own, so the lines before a failing one stay in the registry.
bool importRegText(std::string_view input, std::string* error, View view)
{
    auto fail = [error](size_t lineNo, const std::string& why) {
        if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    std::string text;
    // Byte-order marks are tested first because they settle the encoding. Without one, text that
    // is not well-formed UTF-8 is taken as ANSI already and copied unchanged.
    if (input.size() >= 2 && static_cast<unsigned char>(input[0]) == 0xFF &&
        static_cast<unsigned char>(input[1]) == 0xFE)
        text = ansi::fromUtf8(utf16ToUtf8(input.substr(2)));
    else if (input.size() >= 3 && input.substr(0, 3) == "\xEF\xBB\xBF")
        text = ansi::fromUtf8(input.substr(3));
    else if (validUtf8(input))
        text = ansi::fromUtf8(input);
    else
        text = std::string(input);

    // Set by the header line, not by the encoding of the file: it tells how the hex bytes of texts
    // are to be read.
    bool wide = false;
    bool haveKey = false;
    Root root = Root::CurrentUser;
    std::string keyPath;
    size_t pos = 0, lineNo = 0;
    while (pos < text.size()) {
        // A logical line: physical lines joined where one ends in a backslash (hex data).
        std::string line;
        // Errors name the first physical line of a joined one, where the value begins.
        size_t firstLine = lineNo + 1;
        while (pos < text.size()) {
            size_t end = text.find('\n', pos);
            if (end == std::string::npos) end = text.size();
            std::string part = text.substr(pos, end - pos);
            pos = end + 1;
            ++lineNo;
            // Trailing blanks and the CR must go before the test for a backslash, which looks at
            // the last character only.
            while (!part.empty() && (part.back() == '\r' || part.back() == ' ' || part.back() == '\t'))
                part.pop_back();
            size_t lead = part.find_first_not_of(" \t");
            part = lead == std::string::npos ? std::string() : part.substr(lead);
            // Only hex data runs on over several lines.
            bool more = !part.empty() && part.back() == '\\' && (line + part).find("=hex") != std::string::npos;
            // The test above covers the joined text, so a third line still counts as hex data
            // through the "=hex" of the first. With the backslash and the indentation gone, "01,\"
            // and "  02" join to "01,02".
            if (more) part.pop_back();
            line += part;
            if (!more) break;
        }
        if (line.empty() || line[0] == ';') continue;
        // This header leaves wide false, so hex texts keep their bytes as written.
        if (line == "REGEDIT4") continue;
        if (line.rfind("Windows Registry Editor Version", 0) == 0) {
            wide = true;
            continue;
        }
        if (line[0] == '[') {
            if (line.back() != ']') return fail(firstLine, "key line without closing bracket");
            std::string path = line.substr(1, line.size() - 2);
            // [-HKCU\Foo] deletes the key with all below it.
            bool remove = !path.empty() && path[0] == '-';
            if (remove) path.erase(0, 1);
            size_t slash = path.find('\\');
            // Without a backslash slash is npos, and substr then yields the whole path as the root
            // name.
            auto r = rootByName(path.substr(0, slash));
            if (!r) return fail(firstLine, "unknown root key: " + path.substr(0, slash));
            std::string sub = slash == std::string::npos ? std::string() : path.substr(slash + 1);
            if (remove) {
                // A key that is already gone counts as deleted. Naming a bare root fails here,
                // since deleteTree refuses it.
                long e = deleteTree(*r, sub, view);
                if (e != ErrorSuccess && e != ErrorFileNotFound) return fail(firstLine, "cannot delete key");
                // Value lines need a new key line after a deletion; otherwise they would go to the
                // key named before it.
                haveKey = false;
                continue;
            }
            // The key is made even if no values follow, and setValue relies on it being there.
            if (createKey(*r, sub, view) != ErrorSuccess) return fail(firstLine, "cannot create key");
            root = *r;
            keyPath = sub;
            haveKey = true;
            continue;
        }
        if (!haveKey) return fail(firstLine, "value outside a key");
        std::string name;
        size_t p = 0;
        // @ stands for the value with the empty name.
        if (line[0] == '@') {
            p = 1;
        } else if (!quoted(line, p, name)) {
            return fail(firstLine, "bad value name");
        }
        while (p < line.size() && (line[p] == ' ' || line[p] == '\t'))
            ++p;
        if (p >= line.size() || line[p] != '=') return fail(firstLine, "missing =");
        ++p;
        while (p < line.size() && (line[p] == ' ' || line[p] == '\t'))
            ++p;
        std::string_view rest = std::string_view(line).substr(p);
        long e = ErrorSuccess;
        if (rest == "-") {
            e = deleteValue(root, keyPath, name, view);
            // Deleting a value that is not there is no error, so a file can be imported twice.
            if (e == ErrorFileNotFound) e = ErrorSuccess;
        } else if (!rest.empty() && rest[0] == '"') {
            std::string value;
            size_t q = 0;
            if (!quoted(rest, q, value)) return fail(firstLine, "bad text value");
            e = setValue(root, keyPath, name, RegSz, stringData(value), view);
        } else if (rest.rfind("dword:", 0) == 0) {
            std::string digits(rest.substr(6));
            char* end = nullptr;
            unsigned long v = std::strtoul(digits.c_str(), &end, 16);
            // Eight hex digits fill 32 bits, so longer text is refused; *end is nonzero where
            // strtoul stopped early. "dword:0000000a" stores 0A 00 00 00.
            if (digits.empty() || digits.size() > 8 || (end && *end)) return fail(firstLine, "bad dword");
            e = setValue(root, keyPath, name, RegDword, dwordData(static_cast<std::uint32_t>(v)), view);
        } else if (rest.rfind("hex", 0) == 0) {
            std::uint32_t type = RegBinary;
            size_t colon = rest.find(':');
            // With a colon found, rest has at least four characters, so rest[3] below is in range.
            if (colon == std::string_view::npos) return fail(firstLine, "bad hex value");
            if (rest[3] == '(') {
                size_t close = rest.find(')');
                // For "hex(2):25,00" close is 5 and colon is 6, which leaves "2" as the type; a
                // bracket that closes behind the colon belongs to the data.
                if (close == std::string_view::npos || close > colon) return fail(firstLine, "bad hex type");
                type = static_cast<std::uint32_t>(
                    std::strtoul(std::string(rest.substr(4, close - 4)).c_str(), nullptr, 16));
            } else if (colon != 3) {
                return fail(firstLine, "bad hex value");
            }
            std::string bytes;
            if (!hexBytes(rest.substr(colon + 1), bytes)) return fail(firstLine, "bad hex bytes");
            // Under a version 5 header 25,00,41,00 becomes the two bytes of "%A".
            if (wide && (type == RegExpandSz || type == RegMultiSz)) bytes = wideToAnsi(bytes);
            e = setValue(root, keyPath, name, type, bytes, view);
        } else {
            return fail(firstLine, "unknown value form");
        }
        if (e != ErrorSuccess) return fail(firstLine, "cannot write value (error " + std::to_string(e) + ")");
    }
    return true;
}

} // namespace orvane::platform::registry
