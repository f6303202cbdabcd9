// Office detection: which Word, Access and Outlook the registry says are installed, and
// where the programs are.
#include "Office.h"
#include "Korb2000.h"

#include "platform/Registry.h"

#include <optional>

using namespace korb;
namespace reg = orvane::platform::registry;

namespace {

// The library's default-view registry reads take at most this many bytes.
constexpr std::size_t ReadLimit = 850;
// Program paths are handed to MAX_PATH buffers.
constexpr std::size_t PathBuffer = 260;

// A value's stored bytes up to their first zero; none when missing or over the read limit.
std::optional<std::string> readText(reg::Root root, const std::string& path, std::string_view name)
{
    reg::Value v;
    if (reg::getValue(root, path, name, v) != reg::ErrorSuccess || v.data.size() > ReadLimit) return std::nullopt;
    std::size_t zero = v.data.find('\0');
    if (zero != std::string::npos) v.data.resize(zero);
    return v.data;
}

// From CurVer ("Word.Application.16"), else from the newest InstallRoot that has a path.
std::int32_t installedVersion(const char* application)
{
    if (auto curVer = readText(reg::Root::ClassesRoot, std::string(application) + ".Application\\CurVer", "")) {
        std::size_t dot = curVer->rfind('.');
        if (dot != std::string::npos && dot + 1 < curVer->size()) {
            std::int32_t n = 0;
            for (std::size_t i = dot + 1; i < curVer->size() && curVer->at(i) >= '0' && curVer->at(i) <= '9'; ++i) {
                if (n > (INT32_MAX - 9) / 10) break; // digits beyond any version
                n = n * 10 + (curVer->at(i) - '0');
            }
            return n;
        }
    }
    for (int version : {16, 15, 14, 12, 11, 10, 9}) {
        const std::string key =
            "Software\\Microsoft\\Office\\" + std::to_string(version) + ".0\\" + application + "\\InstallRoot";
        if (readText(reg::Root::LocalMachine, key, "Path")) return version;
    }
    return 0;
}

// "Path" of the program's App Paths key followed by the file name of its default value.
void appPath(char* output, const char* program)
{
    if (!output) return;
    output[0] = '\0';
    guard([&] {
        const std::string key = std::string("Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\") + program;
        auto full = readText(reg::Root::LocalMachine, key, "");
        if (!full || full->empty()) return;
        std::size_t slash = full->rfind('\\');
        const std::string name = slash == std::string::npos ? std::string() : full->substr(slash + 1);
        auto folder = readText(reg::Root::LocalMachine, key, "Path");
        if (name.empty() || !folder || folder->empty()) return;
        // A path that would not fit is no path at all, so the buffer stays empty.
        const std::string path = *folder + name;
        if (path.size() < PathBuffer) copyOut(output, path, PathBuffer);
    });
}

} // namespace

ORVANE_EXPORT(std::int32_t, GetOfficeVersion, ())
{
    return guard(0, [] { return installedVersion("Word"); });
}

ORVANE_EXPORT(std::int32_t, GetAccessVersion, ())
{
    return guard(0, [] { return installedVersion("Access"); });
}

ORVANE_EXPORT(std::int32_t, GetOutlookVersion, ())
{
    return guard(0, [] { return installedVersion("Outlook"); });
}

ORVANE_EXPORT(void, GetOfficeVersionAsStr, (char* output))
{
    if (!output) return;
    output[0] = '\0';
    const char* name = nullptr;
    switch (GetOfficeVersion()) {
    case 9:
        name = "Office 2000";
        break;
    case 10:
        name = "Office XP";
        break;
    case 11:
        name = "Office 2003";
        break;
    case 12:
        name = "Office 2007";
        break;
    case 14:
        name = "Office 2010";
        break;
    case 15:
        name = "Office 2013";
        break;
    case 16:
        name = "Office 2016";
        break;
    default:
        return;
    }
    copyOut(output, name, std::strlen(name) + 1);
}

ORVANE_EXPORT(std::int32_t, GetOutlookBitness, ())
{
    return guard(0, [] {
        // Told by the Word version, as the Office suite is installed as one.
        const std::int32_t version = installedVersion("Word");
        if (version >= 9 && version <= 13) return 32;
        if (version < 14 || version > 16) return 0;
        auto bitness = readText(reg::Root::LocalMachine,
                                "Software\\Microsoft\\Office\\" + std::to_string(version) + ".0\\Outlook", "Bitness");
        if (bitness && *bitness == "x64") return 64;
        if (bitness && *bitness == "x86") return 32;
        return 0;
    });
}

ORVANE_EXPORT(void, GetAccessAppPath, (char* output)) { appPath(output, "msaccess.exe"); }
ORVANE_EXPORT(void, GetExcelAppPath, (char* output)) { appPath(output, "excel.exe"); }
ORVANE_EXPORT(void, GetOutlookAppPath, (char* output)) { appPath(output, "outlook.exe"); }
ORVANE_EXPORT(void, GetWordAppPath, (char* output)) { appPath(output, "winword.exe"); }
