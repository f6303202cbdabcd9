/*
 * Answers questions about the host from Linux kernel interfaces and platform.ini. The memory
 * figures combine sysinfo, /proc/meminfo, the address-space limit and the process's own list of
 * mappings. The USB test goes from cheap to costly: the drive table entry, the presence of its
 * folder, the configured bus marker, and only for the marker "system" a walk from mount table to
 * block device to sysfs path. The helpers keep no state between calls.
 */
#include "Machine.h"

#include "platform/Ansi.h"
#include "platform/IniFile.h"
#include "platform/Prefix.h"
#include "platform/WinPath.h"

#include <sys/resource.h>
#include <sys/sysinfo.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace korbx {

namespace {

// The user part of a 64-bit process's address space (47 bits, less the guard page).
constexpr std::uint64_t UserAddressSpace = 0x00007FFFFFFFF000ull;

// Reads through a stream to the end instead of asking for the size first, because files in /proc
// report a size of zero. A file that can't be opened gives an empty string, which the callers'
// line loops treat as no data.
std::string readAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The key must be followed directly by a colon, so a longer name that starts with the key doesn't
// match. The kernel gives kilobytes: "MemAvailable: 2048 kB" returns 2097152.
std::optional<std::uint64_t> meminfoValue(const std::string& meminfo, std::string_view key)
{
    std::istringstream in(meminfo);
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, key.size(), key) != 0 || line.size() <= key.size() || line[key.size()] != ':') continue;
        std::istringstream value(line.substr(key.size() + 1));
        std::uint64_t kb = 0;
        if (value >> kb) return kb * 1024;
    }
    return std::nullopt;
}

// Each line of the maps file starts with a hexadecimal "from-to" range. A range that crosses the
// limit counts only up to it: 1000-3000 with limit 2000 adds 0x1000. Ranges that start at or above
// the limit, such as the x86-64 vsyscall page, are left out.
std::uint64_t mappedBelow(std::uint64_t limit)
{
    std::istringstream in(readAll("/proc/self/maps"));
    std::string line;
    std::uint64_t total = 0;
    while (std::getline(in, line)) {
        std::uint64_t from = 0, to = 0;
        char dash = 0;
        std::istringstream range(line);
        if (!(range >> std::hex >> from >> dash >> to) || dash != '-' || to <= from || from >= limit) continue;
        total += (to < limit ? to : limit) - from;
    }
    return total;
}

// The return value tells whether the word was recognised, out tells which answer it was; an
// unknown word leaves out untouched.
bool parseYesNo(std::string_view v, bool& out)
{
    std::string l = orvane::ansi::lower(v);
    if (l == "1" || l == "yes" || l == "true" || l == "on") return out = true, true;
    if (l == "0" || l == "no" || l == "false" || l == "off") return out = false, true;
    return false;
}

std::string trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return std::string(s);
}

// The fifth field of the drive's [Drives] line, in lower case.
std::string busMarker(char letter)
{
    // Only the key is folded to upper case, so letter must already be upper case to match.
    orvane::platform::IniFile ini = orvane::platform::IniFile::load(orvane::platform::platformIniPath());
    for (const std::string& key : ini.keys("Drives")) {
        if (key.size() != 1 && !(key.size() == 2 && key[1] == ':')) continue;
        if (orvane::ansi::toUpper(static_cast<unsigned char>(key[0])) != static_cast<unsigned char>(letter)) continue;
        std::string v = ini.value("Drives", key, "");
        std::size_t pos = 0;
        // Skips four commas, leaving pos at the start of the fifth field. A line with fewer fields
        // has no marker and gives an empty string.
        for (int field = 0; field < 4; ++field) {
            pos = v.find(',', pos);
            if (pos == std::string::npos) return {};
            ++pos;
        }
        // Without a further comma find gives npos, and npos - pos is still longer than the rest,
        // so substr runs to the end.
        return orvane::ansi::lower(trimmed(std::string_view(v).substr(pos, v.find(',', pos) - pos)));
    }
    return {};
}

// /proc/self/mounts writes blanks and the like as \ooo.
std::string unescapeMountField(std::string_view s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        auto octal = [&](std::size_t k, char top) { return s[k] >= '0' && s[k] <= top; };
        // The first digit stops at 3 so the value fits a byte: \377 is 3*64 + 7*8 + 7 = 255, and
        // \040 is 32, a blank. A backslash without three such digits is copied as it is.
        if (s[i] == '\\' && i + 3 < s.size() && octal(i + 1, '3') && octal(i + 2, '7') && octal(i + 3, '7')) {
            out += static_cast<char>((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0'));
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Compares whole path components, not text, so "/media/My Stick2" isn't within "/media/My Stick".
bool isWithin(const fs::path& folder, const fs::path& mountPoint)
{
    auto f = folder.begin();
    for (auto m = mountPoint.begin(); m != mountPoint.end(); ++m, ++f) {
        if (m->empty()) continue; // a trailing separator
        if (f == folder.end() || *f != *m) return false;
    }
    return true;
}

} // namespace

MemoryStatus memoryStatus()
{
    MemoryStatus m;
    struct sysinfo si {};
    if (::sysinfo(&si) != 0) return m;
    // The sysinfo counts are in units of mem_unit bytes; a unit of zero is taken as single bytes.
    const std::uint64_t unit = si.mem_unit ? si.mem_unit : 1;
    m.totalPhys = std::uint64_t{si.totalram} * unit;
    // MemAvailable includes cache the kernel can reclaim. Without that line, free plus buffer
    // memory serves as a lower estimate.
    auto available = meminfoValue(readAll("/proc/meminfo"), "MemAvailable");
    m.availPhys = available ? *available : (std::uint64_t{si.freeram} + si.bufferram) * unit;
    if (m.availPhys > m.totalPhys) m.availPhys = m.totalPhys;

    m.totalVirtual = UserAddressSpace;
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < m.totalVirtual)
        m.totalVirtual = limit.rlim_cur;
    // The limit caps how much may be mapped, not at which addresses, so mappings are counted over
    // the whole user range. The next line gives 0 rather than letting the unsigned difference
    // wrap.
    std::uint64_t used = mappedBelow(UserAddressSpace);
    m.availVirtual = used < m.totalVirtual ? m.totalVirtual - used : 0;
    return m;
}

// An absent setting and an unrecognised word both give nullopt, so the caller can tell "no answer"
// from an explicit no.
std::optional<bool> hypervisorSetting()
{
    auto v = orvane::platform::IniFile::load(orvane::platform::platformIniPath()).value("System", "Hypervisor");
    bool b = false;
    if (v && parseYesNo(*v, b)) return b;
    return std::nullopt;
}

bool processorReportsHypervisor()
{
#if defined(__x86_64__) || defined(__i386__)
    unsigned a = 0, b = 0, c = 0, d = 0;
    // Bit 31 of ECX in CPUID leaf 1 is the hypervisor bit. __get_cpuid returns 0 when the
    // processor lacks the leaf.
    if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
    return (c & (1u << 31)) != 0;
#else
    std::istringstream in(readAll("/proc/cpuinfo"));
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("flags", 0) != 0 && line.rfind("Features", 0) != 0) continue;
        std::istringstream words(line.substr(line.find(':') + 1));
        std::string w;
        while (words >> w)
            if (w == "hypervisor") return true;
    }
    return false;
#endif
}

bool mountIsOnUsb(const fs::path& folder, std::string_view mounts, const fs::path& sysRoot)
{
    std::error_code ec;
    // Links are resolved first, since the mount table lists real paths.
    fs::path target = fs::weakly_canonical(folder, ec);
    if (ec) return false;
    std::string device;
    std::size_t bestLength = 0;
    std::istringstream in{std::string(mounts)};
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string source, mountPoint;
        if (!(fields >> source >> mountPoint)) continue;
        fs::path point = unescapeMountField(mountPoint);
        std::size_t length = point.string().size();
        // The last of equally long mount points is the one on top.
        if (isWithin(target, point) && length >= bestLength) {
            bestLength = length;
            device = unescapeMountField(source);
        }
    }
    // File systems without a block device, such as proc or tmpfs, end here.
    if (device.rfind("/dev/", 0) != 0) return false;
    fs::path resolved = fs::path(device);
    // A link such as those under /dev/disk is followed to the kernel's own device name, which
    // sysfs uses.
    if (fs::exists(resolved, ec)) resolved = fs::canonical(resolved, ec);
    // The entries in class/block are links; the resolved path runs through the controllers above
    // the device.
    fs::path node = fs::canonical(sysRoot / "class" / "block" / resolved.filename(), ec);
    if (ec) return false;
    for (const fs::path& part : node) {
        const std::string p = part.string();
        // Accepts a bus component such as "usb2", but neither a bare "usb" nor "usbhid".
        if (p.size() > 3 && p.compare(0, 3, "usb") == 0 && p.find_first_not_of("0123456789", 3) == std::string::npos)
            return true;
    }
    return false;
}

bool isUsbFlashDriveLetter(char letter)
{
    auto drive = orvane::platform::drive(letter);
    if (!drive || drive->type != orvane::platform::DriveType::Removable) return false;
    std::error_code ec;
    // A configured drive whose folder is missing counts as not plugged in.
    if (!fs::is_directory(drive->root, ec)) return false;
    const std::string bus = busMarker(letter);
    if (bus == "usb") return true;
    if (bus == "system") return mountIsOnUsb(drive->root, readAll("/proc/self/mounts"), "/sys");
    return false;
}

} // namespace korbx
