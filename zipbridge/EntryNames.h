#pragma once
// The name a listed file gets inside an archive. The builder hands the compression engine
// the (short, lower-case) path of each file; whoever extracts an archive later finds each
// file again by this same rule, so both sides include this header (it needs nothing else).
//
// With folders (the packed-files archive FILEDATA.DAT and the per-file archives): the path
// without its drive ("c:") or network part ("\\server\share"), separators as "/", no leading
// separator, "." parts dropped and ".." parts taken back (never above the top):
//     c:\progra~1\tools\readme.txt   ->  progra~1/tools/readme.txt
//     Z:\home\ann\x.txt, /home/ann/x.txt   ->  home/ann/x.txt
// That is the short source folder a FILELIST.INF line carries, "/", and the file's name.
//
// Bare (the design-objects archive DESOBJ.DAT): the file name alone,
//     c:\pics\logo.bmp  ->  logo.bmp
// the bare name OVSETUP.INF gives for each design object in a build.
//
// Case is kept as given. Names are ANSI text here and stored in the archive as UTF-8 (with
// the UTF-8 flag). When two listed files come to the same name, compared without regard to
// case, the archive holds the first one listed.

#include <string>
#include <string_view>
#include <vector>

namespace zipbridge {

inline std::string archiveEntryName(std::string_view path, bool keepFolders)
{
    auto isSeparator = [](char c) { return c == '\\' || c == '/'; };
    auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    auto skipPart = [&](std::string_view& s) {
        while (!s.empty() && isSeparator(s.front()))
            s.remove_prefix(1);
        while (!s.empty() && !isSeparator(s.front()))
            s.remove_prefix(1);
    };
    if (path.size() >= 2 && isLetter(path[0]) && path[1] == ':') {
        path.remove_prefix(2);
    } else if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) {
        skipPart(path); // server (or "?" of \\?\)
        skipPart(path); // share (or the drive of \\?\c:)
    }
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        std::size_t end = 0;
        while (end < path.size() && !isSeparator(path[end]))
            ++end;
        std::string_view part = path.substr(0, end);
        path.remove_prefix(end);
        while (!path.empty() && isSeparator(path.front()))
            path.remove_prefix(1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    if (parts.empty()) return {};
    if (!keepFolders) return std::string(parts.back());
    std::string name;
    for (std::string_view part : parts) {
        if (!name.empty()) name += '/';
        name += part;
    }
    return name;
}

} // namespace zipbridge
