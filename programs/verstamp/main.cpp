// Verstamp: writes the version information the builder left in the registry into the program
// file named there. Other arguments than a sole help or version option are not read; exit 0
// when the file holds the stamp, 2 with the reason on standard error when nothing was stamped.

#include "platform/Ansi.h"
#include "platform/CommandLine.h"
#include "platform/FileIo.h"
#include "platform/Registry.h"
#include "platform/VersionWriter.h"
#include "platform/WinPath.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>

namespace {

using namespace orvane::platform;
namespace ansi = orvane::ansi;

constexpr std::string_view HandoffKey = "Software\\Tarnwick\\Verstamp";
// Every value is read into a buffer of this size.
constexpr std::size_t ValueRoom = 256;
constexpr int ExitNotStamped = 2;

constexpr char Usage[] =
    "usage: verstamp\n"
    "Stamps the version information the build hands off (HKCU\\Software\\Tarnwick\\Verstamp) into the\n"
    "program file named there. The build starts it; other arguments are not read.\n"
    "       verstamp --help | -h | /? | --version\n";

// A value that is missing or does not fit the four bytes counts as 0.
std::uint32_t readDword(std::string_view name)
{
    registry::Value v;
    if (registry::getValue(registry::Root::CurrentUser, HandoffKey, name, v) != registry::ErrorSuccess) return 0;
    if (v.data.size() > 4) return 0;
    std::uint32_t n = 0;
    for (std::size_t i = v.data.size(); i-- > 0;)
        n = (n << 8) | static_cast<unsigned char>(v.data[i]);
    return n;
}

// ANSI text up to its zero; a value larger than the buffer counts as empty.
std::string readString(std::string_view name)
{
    registry::Value v;
    if (registry::getValue(registry::Root::CurrentUser, HandoffKey, name, v) != registry::ErrorSuccess) return {};
    if (v.data.size() > ValueRoom) return {};
    return v.data.substr(0, v.data.find('\0'));
}

std::u16string toUtf16(std::string_view ansiText)
{
    std::u16string out;
    for (char c : ansiText)
        out += static_cast<char16_t>(ansi::toUnicode(static_cast<unsigned char>(c)));
    return out;
}

int fail(const std::string& path, const char* reason)
{
    std::fprintf(stderr, "verstamp: %s%s%s\n", path.empty() ? "" : path.c_str(), path.empty() ? "" : ": ", reason);
    return ExitNotStamped;
}

bool readWhole(int fd, std::string& out)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    out.resize(static_cast<std::size_t>(st.st_size));
    ssize_t got = readUpTo(fd, out.data(), out.size());
    if (got < 0) return false;
    out.resize(static_cast<std::size_t>(got));
    return true;
}

int stampVersionInfo()
{
    std::array<std::uint32_t, 4> file{}, product{};
    for (std::size_t i = 0; i < 4; ++i) {
        file[i] = readDword("FileVersion" + std::to_string(i + 1));
        product[i] = readDword("ProductVersion" + std::to_string(i + 1));
    }
    const std::string windowsPath = readString("FilePath");

    VersionStamp stamp;
    auto parts = [](const std::array<std::uint32_t, 4>& n) {
        return std::array<std::uint16_t, 4>{static_cast<std::uint16_t>(n[0]), static_cast<std::uint16_t>(n[1]),
                                            static_cast<std::uint16_t>(n[2]), static_cast<std::uint16_t>(n[3])};
    };
    auto anySet = [](const std::array<std::uint32_t, 4>& n) { return n[0] || n[1] || n[2] || n[3]; };
    if (anySet(file)) stamp.fileVersion = parts(file);
    if (anySet(product)) stamp.productVersion = parts(product);
    for (const char* name : {"FileDescription", "ProductName", "CompanyName", "LegalCopyright", "Comments"}) {
        std::string text = readString(name);
        if (!text.empty()) stamp.strings.emplace_back(toUtf16(name), toUtf16(text));
    }

    if (windowsPath.empty())
        return fail({}, "nothing to stamp: verstamp takes its job from the build's hand-off, not from its command "
                        "line, and no build has handed it a program file (FilePath is empty)");
    const std::string path = toNativePath(windowsPath);
    const std::string shown = ansi::toUtf8(windowsPath);
    std::string image;
    {
        UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
        if (!fd) return fail(shown, std::strerror(errno));
        if (!readWhole(fd.get(), image)) return fail(shown, "cannot be read");
    }

    StampResult result = stampProgram(image, stamp);
    switch (result.status) {
    case StampStatus::Unchanged:
        return 0;
    case StampStatus::NoVersion:
        return fail(shown, "no version resource");
    case StampStatus::NoRoom:
        return fail(shown, ("no safe place for the grown version resource: " + result.reason).c_str());
    case StampStatus::Damaged:
        return fail(shown, ("damaged program, left unchanged: " + result.reason).c_str());
    case StampStatus::Changed:
        break;
    }

    // Replaced in one step: a failed write leaves the program as it was, with its permissions.
    ReplaceOptions options;
    options.followSymlink = true;
    options.refuseReadOnly = true;
    AtomicFile out;
    if (!out.open(path, options) || !out.write(result.bytes.data(), result.bytes.size()) || !out.commit())
        return fail(shown, std::strerror(errno));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (orvane::platform::answerStandardOption(argc, argv, "verstamp", Usage, orvane::platform::OptionPlace::Sole))
        return 0;
    return stampVersionInfo();
}
