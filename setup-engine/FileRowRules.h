#pragma once
// The rules a FILELIST.INF row keeps, shared by the editor's builder (which refuses a row that
// breaks them before it packs anything) and the setup engine (which refuses a package that
// holds one). Header-only: the engine carries its own copy of the platform sources, so the two
// cannot share a library. Text is ANSI, as in the file.
//
// A row is "F<k>=" followed by
//     name;destination;size;short folder;shortcut ;flags ;component;description ;parameters ;
//     working folder ;icon ;viewer;
// The fields are written without quoting, so a name may hold ";": the size field is found as
// the first place where the fixed-form fields 3 to 7 fit.

#include "platform/Ansi.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ovsetup::rowrules {

// A file name longer than this cannot be created on Windows or on Linux.
inline constexpr std::size_t MaxNameBytes = 255;
// Well past any folder a setup creates (Windows paths end at 260), far from what only a
// damaged or hostile file holds.
inline constexpr std::size_t MaxDestinationBytes = 1024;

template <typename T> bool parseNumber(std::string_view text, T& out)
{
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

inline bool hasControlCharacter(std::string_view text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20) return true;
    return false;
}

// The row of a folder to create carries "<Dir>" in place of a file name.
inline bool isFolderName(std::string_view name) { return orvane::ansi::equalNoCase(name, "<Dir>"); }

// One name inside one folder: not empty, not "." or "..", no "\" or "/", no control character
// (a NUL or a line break would cut the row), at most MaxNameBytes.
inline bool isPlainName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.size() <= MaxNameBytes &&
           name.find_first_of("\\/") == std::string_view::npos && !hasControlCharacter(name);
}

// A name Windows keeps for a device: CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9, also with an
// extension ("nul.txt") or blanks before it, in any case.
inline bool isDeviceName(std::string_view name)
{
    std::string_view base = name.substr(0, name.find('.'));
    while (!base.empty() && base.back() == ' ')
        base.remove_suffix(1);
    if (base.size() == 3)
        for (std::string_view device : {"CON", "PRN", "AUX", "NUL"})
            if (orvane::ansi::equalNoCase(base, device)) return true;
    if (base.size() == 4 && base[3] >= '1' && base[3] <= '9')
        for (std::string_view device : {"COM", "LPT"})
            if (orvane::ansi::equalNoCase(base.substr(0, 3), device)) return true;
    return false;
}

// A file name the builder joins to one of its folders: a plain name that names no drive (":")
// and no device, so the file is made in that folder and nowhere else.
inline bool isFolderSafeName(std::string_view name)
{
    return isPlainName(name) && name.find(':') == std::string_view::npos && !isDeviceName(name);
}

// The file name part of a source path (after the last "\" or "/").
inline std::string_view fileNamePart(std::string_view path)
{
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Why a row's name breaks the rules; "" when it keeps them.
inline std::string nameProblem(std::string_view name)
{
    if (isFolderName(name)) return {};
    if (name.empty()) return "the file name is empty";
    if (name.size() > MaxNameBytes)
        return "the file name is " + std::to_string(name.size()) + " bytes long, more than " +
               std::to_string(MaxNameBytes);
    if (!isPlainName(name)) return "the file name \"" + orvane::ansi::toUtf8(name) + "\" is not a plain file name";
    return {};
}

// Why a row's destination folder breaks the rules; "" when it keeps them. A ";" would move
// the end of the destination into the name.
inline std::string destinationProblem(std::string_view destination)
{
    if (destination.empty()) return "the destination folder is empty";
    if (destination.size() > MaxDestinationBytes)
        return "the destination folder is " + std::to_string(destination.size()) + " bytes long, more than " +
               std::to_string(MaxDestinationBytes);
    if (hasControlCharacter(destination)) return "the destination folder holds a control character";
    if (destination.find(';') != std::string_view::npos) return "the destination folder holds a \";\"";
    return {};
}

// A component number 0 (none) to 9.
inline bool parseComponent(std::string_view text, int& component)
{
    return parseNumber(text, component) && component >= 0 && component <= 9;
}

struct RowFields {
    std::string name;
    std::string destination;
    std::int64_t size = 0; // signed 32-bit in the file; negative for 2 GB and more
    std::string shortFolder;
    std::string shortcut;
    std::string flags;
    int component = 0;
    std::string shortcutDescription; // fields 8 to 11, without their blank
    std::string shortcutParameters;
    std::string shortcutFolder;
    std::string shortcutIcon;
    int viewer = 0;
};

namespace detail {

inline std::vector<std::string_view> splitFields(std::string_view text)
{
    std::vector<std::string_view> fields;
    while (true) {
        const std::size_t semi = text.find(';');
        fields.push_back(text.substr(0, semi));
        if (semi == std::string_view::npos) break;
        text.remove_prefix(semi + 1);
    }
    return fields;
}

inline bool endsWithBlank(std::string_view s) { return !s.empty() && s.back() == ' '; }

// Fields 3 to 7 from index i on: size; short folder; shortcut + " "; flags + " "; component.
inline bool headFitsAt(const std::vector<std::string_view>& f, std::size_t i)
{
    std::int64_t size = 0;
    int component = 0;
    return i + 4 < f.size() && parseNumber(f[i], size) && endsWithBlank(f[i + 2]) && endsWithBlank(f[i + 3]) &&
           parseComponent(f[i + 4], component);
}

} // namespace detail

// The fields of one row (the text after "F<k>="), checked against the rules. False with why
// set to a sentence part ("the file name is empty") when the row is not in its form or
// breaks a rule.
inline bool parseRow(std::string_view body, RowFields& row, std::string& why)
{
    if (body.empty() || body.back() != ';') {
        why = "the line does not end in \";\"";
        return false;
    }
    const std::vector<std::string_view> f = detail::splitFields(body.substr(0, body.size() - 1));
    if (f.size() < 12) {
        why = "it has " + std::to_string(f.size()) + " fields instead of 12";
        return false;
    }
    // Fields 8 to 12 need five more after field 7.
    std::size_t sizeAt = 2;
    while (sizeAt + 10 <= f.size() && !detail::headFitsAt(f, sizeAt))
        ++sizeAt;
    if (sizeAt + 10 > f.size()) {
        why = "its fields 3 to 7 (size; short folder; shortcut; copy options; component) are not in their form";
        return false;
    }
    std::string name;
    for (std::size_t j = 0; j + 1 < sizeAt; ++j) {
        if (j) name += ';';
        name += f[j];
    }
    int viewer = 0;
    if (!parseNumber(f.back(), viewer) || viewer < 0 || viewer > 4) {
        why = "its last field (viewer code) is \"" + orvane::ansi::toUtf8(f.back()) + "\", not 0 to 4";
        return false;
    }
    row.name = std::move(name);
    row.destination = std::string(f[sizeAt - 1]);
    parseNumber(f[sizeAt], row.size);
    row.shortFolder = std::string(f[sizeAt + 1]);
    row.shortcut = std::string(f[sizeAt + 2].substr(0, f[sizeAt + 2].size() - 1));
    row.flags = std::string(f[sizeAt + 3].substr(0, f[sizeAt + 3].size() - 1));
    parseComponent(f[sizeAt + 4], row.component);
    auto shortcutField = [&](std::size_t i) {
        std::string_view v = f[i];
        if (detail::endsWithBlank(v)) v.remove_suffix(1);
        return std::string(v);
    };
    row.shortcutDescription = shortcutField(sizeAt + 5);
    row.shortcutParameters = shortcutField(sizeAt + 6);
    row.shortcutFolder = shortcutField(sizeAt + 7);
    row.shortcutIcon = shortcutField(sizeAt + 8);
    row.viewer = viewer;
    why = nameProblem(row.name);
    if (why.empty()) why = destinationProblem(row.destination);
    return why.empty();
}

} // namespace ovsetup::rowrules
