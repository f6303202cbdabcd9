#include "TestEnv.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace orvane::test {

namespace {
fs::path g_dir;
}

const fs::path& testDir() { return g_dir; }
void setTestDir(const fs::path& dir) { g_dir = dir; }

fs::path writeFile(const fs::path& file, std::string_view bytes)
{
    fs::path p = file.is_absolute() ? file : g_dir / file;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return p;
}

std::string readFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string runCommand(const std::string& command)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    pclose(pipe);
    return out;
}

fs::path binDir()
{
    if (const char* d = std::getenv("ORVANE_BIN_DIR"); d && *d) return d;
    return fs::path(ORVANE_DEFAULT_BIN_DIR);
}

} // namespace orvane::test
