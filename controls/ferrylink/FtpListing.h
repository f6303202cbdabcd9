#pragma once
// Reading what FTP servers send back: LIST lines (Unix "ls -l" style and MS-DOS style),
// the folder of a PWD reply, and the wildcard names the find functions take.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ferrylink {

struct ListEntry {
    std::string name;
    bool isDirectory = false;
    std::uint64_t size = 0;
    // Last write time as the server gives it (no zone conversion, no seconds).
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
};

// One LIST line; nothing for lines that hold no entry ("total 12", blank, unknown forms).
// nowUtc supplies the year that Unix listings leave out for recent files.
std::optional<ListEntry> parseListLine(std::string_view line, const std::tm& nowUtc);
// Every entry of a LIST reply, in the server's order.
std::vector<ListEntry> parseListing(std::string_view text, const std::tm& nowUtc);

// Windows wildcards: "*" any run, "?" one character; "*.*" and "*" match every name.
// Names are compared as the server compares them, with case.
bool matchesPattern(std::string_view name, std::string_view pattern);

// The folder of a "257" reply ("257 "/a ""quoted"" b" is the current directory").
std::optional<std::string> parsePwdReply(std::string_view reply);

} // namespace ferrylink
