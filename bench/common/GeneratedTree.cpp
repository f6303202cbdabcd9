/*
 * Fills a folder with reproducible test files and offers the small clock and file-size helpers the
 * benchmarks measure with. One seeded generator is shared by the size draw and then, file after
 * file, by the byte makers, so an added, removed or reordered draw changes everything generated
 * after it. Sizes are drawn first because scaling them needs their sum.
 */
#include "GeneratedTree.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace bench {

namespace {

const char* const Words[] = {"setup",  "install", "folder", "program", "registry", "version", "window",  "button",
                             "the",    "a",       "of",     "to",      "and",      "file",    "package", "user",
                             "select", "options", "target", "copy",    "license",  "readme",  "data",    "value"};

std::string textBytes(std::size_t n, std::mt19937_64& gen)
{
    std::string s;
    s.reserve(n + 16);
    // Whole words overshoot n by at most 9 bytes, within the 16 reserved, and the resize cuts the
    // last one.
    while (s.size() < n) {
        s += Words[gen() % (sizeof Words / sizeof *Words)];
        s += gen() % 12 == 0 ? "\r\n" : " ";
    }
    s.resize(n);
    return s;
}

// Like a program: runs of code-ish bytes, tables of small numbers, zero padding.
std::string binaryBytes(std::size_t n, std::mt19937_64& gen)
{
    std::string s;
    s.reserve(n + 4096);
    while (s.size() < n) {
        std::size_t run = 256 + gen() % 4096;
        switch (gen() % 3) {
        case 0:
            // 64 of 256 values leave about 6 bits a byte to code; the next case's full bytes
            // hardly shrink.
            for (std::size_t i = 0; i < run; ++i)
                s += static_cast<char>(gen() % 64);
            break;
        case 1:
            for (std::size_t i = 0; i < run; ++i)
                s += static_cast<char>(gen() & 0xFF);
            break;
        default:
            s.append(run, '\0');
        }
    }
    s.resize(n);
    return s;
}

// Like compressed pictures: bytes that do not compress.
std::string randomBytes(std::size_t n, std::mt19937_64& gen)
{
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; i += 8) {
        std::uint64_t v = gen();
        // The last copy is shortened to fit: for n = 13 it takes 8 bytes, then 5.
        std::memcpy(&s[i], &v, std::min<std::size_t>(8, n - i));
    }
    return s;
}

} // namespace

std::vector<GeneratedFile> makeTree(const fs::path& root, int fileCount, int megabytes)
{
    std::mt19937_64 gen(20240601);
    std::vector<double> weights(static_cast<std::size_t>(fileCount));
    // Drawing the logarithm evenly makes 1 to 2 KB as likely as 2 to 4 MB.
    std::uniform_real_distribution<double> exponent(std::log(1024.0), std::log(4.0 * 1024 * 1024));
    for (double& w : weights)
        w = std::exp(exponent(gen));
    double sum = 0;
    for (double w : weights)
        sum += w;
    // Scaled sizes may leave the drawn range, and rounding down loses under a byte a file.
    const double scale = double(megabytes) * 1024 * 1024 / sum;

    std::vector<GeneratedFile> files;
    for (int i = 0; i < fileCount; ++i) {
        // 40 and 7 share no factor, so 280 files pass before a folder repeats; file 43 goes to
        // dir3\sub1.
        const std::string dir = "dir" + std::to_string(i % 40), sub = "sub" + std::to_string(i % 7);
        const fs::path folder = root / dir / sub;
        fs::create_directories(folder);
        const auto size = static_cast<std::size_t>(weights[static_cast<std::size_t>(i)] * scale);
        std::string name, bytes;
        switch (i % 4) {
        case 0:
        case 1:
            name = "t" + std::to_string(i) + ".txt";
            bytes = textBytes(size, gen);
            break;
        case 2:
            name = "p" + std::to_string(i) + (i % 8 == 2 ? ".dll" : ".exe");
            bytes = binaryBytes(size, gen);
            break;
        default:
            name = "g" + std::to_string(i) + (i % 8 == 3 ? ".jpg" : ".png");
            bytes = randomBytes(size, gen);
        }
        std::ofstream(folder / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        files.push_back({folder / name, dir + "\\" + sub});
    }
    return files;
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::uintmax_t sizeOf(const fs::path& file)
{
    std::error_code ec;
    // On failure file_size returns the largest value, which would ruin a sum, hence the 0.
    const std::uintmax_t s = fs::file_size(file, ec);
    return ec ? 0 : s;
}

} // namespace bench
