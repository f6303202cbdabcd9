#pragma once
// The generated input of the benchmarks: text, program-like and already-compressed files of
// log-uniform sizes (1 KB to 4 MB) scaled to the wanted total, in 40 folders of 7 sub-folders.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

struct GeneratedFile {
    std::filesystem::path file;
    std::string folder; // below the root, Windows form: "dir3\sub5"
};

// The same tree for the same arguments, every run.
std::vector<GeneratedFile> makeTree(const std::filesystem::path& root, int files, int megabytes);

double secondsSince(std::chrono::steady_clock::time_point start);
std::uintmax_t sizeOf(const std::filesystem::path& file); // 0 when it cannot be read

} // namespace bench
