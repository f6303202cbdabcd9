// Packs a generated tree (text, program-like binaries and already-compressed data) through
// Zipbridge, the way the builder does, and with `zip -r -6`, and prints both side by side.
//   pack [--files N] [--megabytes M] [--level L] [--keep]
#include "platform/Loader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Options {
    int files = 2000;
    int megabytes = 200;
    int level = 6;
    bool keep = false;
};

const char* const Words[] = {"setup",  "install", "folder", "program", "registry", "version", "window", "button",
                             "the",    "a",       "of",     "to",      "and",      "file",    "package", "user",
                             "select", "options", "target", "copy",    "license",  "readme",  "data",    "value"};

std::string textBytes(std::size_t n, std::mt19937_64& gen)
{
    std::string s;
    s.reserve(n + 16);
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
            for (std::size_t i = 0; i < run; ++i) s += static_cast<char>(gen() % 64);
            break;
        case 1:
            for (std::size_t i = 0; i < run; ++i) s += static_cast<char>(gen() & 0xFF);
            break;
        default: s.append(run, '\0');
        }
    }
    s.resize(n);
    return s;
}

std::string randomBytes(std::size_t n, std::mt19937_64& gen)
{
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; i += 8) {
        std::uint64_t v = gen();
        std::memcpy(&s[i], &v, std::min<std::size_t>(8, n - i));
    }
    return s;
}

std::vector<fs::path> makeTree(const fs::path& root, const Options& o)
{
    std::mt19937_64 gen(20240601);
    // Log-uniform sizes from 1 KB to 4 MB, scaled to the wanted total.
    std::vector<double> weights(o.files);
    std::uniform_real_distribution<double> exponent(std::log(1024.0), std::log(4.0 * 1024 * 1024));
    for (double& w : weights) w = std::exp(exponent(gen));
    double sum = 0;
    for (double w : weights) sum += w;
    const double scale = double(o.megabytes) * 1024 * 1024 / sum;

    std::vector<fs::path> files;
    for (int i = 0; i < o.files; ++i) {
        const fs::path folder = root / ("dir" + std::to_string(i % 40)) / ("sub" + std::to_string(i % 7));
        fs::create_directories(folder);
        const auto size = static_cast<std::size_t>(weights[i] * scale);
        std::string name, bytes;
        switch (i % 4) {
        case 0:
        case 1:
            name = "text" + std::to_string(i) + ".txt";
            bytes = textBytes(size, gen);
            break;
        case 2:
            name = "prog" + std::to_string(i) + (i % 8 == 2 ? ".dll" : ".exe");
            bytes = binaryBytes(size, gen);
            break;
        default:
            name = "pic" + std::to_string(i) + (i % 8 == 3 ? ".jpg" : ".png");
            bytes = randomBytes(size, gen);
        }
        std::ofstream(folder / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        files.push_back(folder / name);
    }
    return files;
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::uintmax_t sizeOf(const fs::path& p)
{
    std::error_code ec;
    std::uintmax_t s = fs::file_size(p, ec);
    return ec ? 0 : s;
}

int usage()
{
    std::fprintf(stderr, "usage: pack [--files N] [--megabytes M] [--level 0-9] [--keep]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        int* value = a == "--files" ? &o.files : a == "--megabytes" ? &o.megabytes : a == "--level" ? &o.level : nullptr;
        if (a == "--keep") o.keep = true;
        else if (value && i + 1 < argc) *value = std::atoi(argv[++i]);
        else return usage();
    }
    if (o.files < 1 || o.megabytes < 1 || o.level < 0 || o.level > 9) return usage();

    std::string error;
    auto lib = orvane::platform::Library::load("Zipbridge.DLL", &error);
    if (!lib) {
        std::fprintf(stderr, "pack: %s\n", error.c_str());
        return 1;
    }
    auto init = lib->bind<void(const char*, std::int32_t, std::int32_t)>("IfcInitDynaZipStruct");
    auto reset = lib->bind<void()>("IfcResetFileList");
    auto add = lib->bind<std::int32_t(const char*)>("IfcAddFileListItem");
    auto create = lib->bind<std::int32_t(const char*, std::int32_t, const char*)>("IfcCreateZipFile");
    auto release = lib->bind<void()>("IfcFreeFileList");
    if (!init || !reset || !add || !create || !release) {
        std::fprintf(stderr, "pack: %s lacks an export\n", lib->path().c_str());
        return 1;
    }

    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/orvane-pack-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        std::perror("pack: mkdtemp");
        return 1;
    }
    const fs::path work = pattern;
    const fs::path tree = work / "tree";
    std::printf("Generating %d files, %d MB in %s ...\n", o.files, o.megabytes, tree.c_str());
    std::fflush(stdout);
    const std::vector<fs::path> files = makeTree(tree, o);
    std::uintmax_t input = 0;
    for (const fs::path& f : files) input += sizeOf(f);
    ::sync();

    const fs::path ours = work / "zipbridge.zip";
    auto start = std::chrono::steady_clock::now();
    init("", 0, o.level);
    reset();
    int refused = 0;
    for (const fs::path& f : files) refused += add(f.c_str()) ? 0 : 1;
    const std::int32_t result = create(ours.c_str(), 0, "");
    release();
    const double ourTime = secondsSince(start);
    if (refused || result != 0) {
        std::fprintf(stderr, "pack: Zipbridge refused %d files and answered %d\n", refused, result);
        return 1;
    }

    const fs::path theirs = work / "zip.zip";
    const std::string command = "cd '" + work.string() + "' && zip -r -" + std::to_string(o.level) + " -q zip.zip tree";
    start = std::chrono::steady_clock::now();
    const int zipStatus = std::system(command.c_str());
    const double zipTime = secondsSince(start);
    if (zipStatus != 0) {
        std::fprintf(stderr, "pack: `%s` failed\n", command.c_str());
        return 1;
    }

    const double ourSize = double(sizeOf(ours)), zipSize = double(sizeOf(theirs));
    std::printf("input        %zu files, %.1f MB\n", files.size(), double(input) / 1e6);
    std::printf("%-12s %8s %12s %8s\n", "", "seconds", "MB", "of input");
    std::printf("%-12s %8.2f %12.2f %7.1f%%\n", "Zipbridge", ourTime, ourSize / 1e6, 100 * ourSize / double(input));
    std::printf("%-12s %8.2f %12.2f %7.1f%%\n", ("zip -r -" + std::to_string(o.level)).c_str(), zipTime, zipSize / 1e6,
                100 * zipSize / double(input));
    std::printf("ratio Zipbridge / zip: time %.2f, size %.3f\n", ourTime / zipTime, ourSize / zipSize);

    std::error_code ec;
    if (o.keep) std::printf("kept %s\n", work.c_str());
    else fs::remove_all(work, ec);
    return 0;
}
