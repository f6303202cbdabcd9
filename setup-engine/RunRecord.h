#pragma once
// What one run applied: the files and folders it made, the registry keys it made and the values
// it wrote (with what they held before), the INI entries it wrote (with the lines they
// replaced) and the registry entries the project removes at uninstall. A failed run takes it
// back at once; a finished run keeps it below the prefix, one record per target folder, and
// /UNINSTALL:<target> takes back exactly that.

#include "setup-engine/ApplyIniText.h"
#include "setup-engine/NoFollow.h"

#include "platform/Registry.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace ovsetup {

namespace reg = orvane::platform::registry;

struct RegistryKey {
    reg::Root root = reg::Root::LocalMachine;
    reg::View view = reg::View::Default;
    std::string path; // below the root, without a leading "\"
};

// "HKEY_LOCAL_MACHINE\Software\..." for the report.
std::string shownKey(const RegistryKey& key);

// A key the run made (it did not exist before).
struct KeyMade {
    RegistryKey key;
};
// A key the run deleted (its values are noted one by one).
struct KeyDeleted {
    RegistryKey key;
};
// A value the run wrote or deleted, and what it held before (none: it did not exist).
struct ValueChanged {
    RegistryKey key;
    std::string name;
    std::optional<reg::Value> before;
};
// A key (no name) or value the project removes when the program is uninstalled.
struct RemoveAtUninstall {
    RegistryKey key;
    std::optional<std::string> name;
};
// An INI file the run made.
struct IniFileMade {
    std::filesystem::path file;
};
// An entry the run wrote into an INI file.
struct IniEntryWritten {
    std::filesystem::path file;
    std::string section, key;
    IniText::Before before;
};
using Change = std::variant<KeyMade, KeyDeleted, ValueChanged, RemoveAtUninstall, IniFileMade, IniEntryWritten>;

// What taking a run back did.
struct TakenBack {
    std::size_t files = 0, folders = 0, registry = 0, ini = 0;
    std::vector<std::string> problems; // what could not be taken back
};

class RunRecord {
public:
    std::filesystem::path target; // the folder the run installed into
    std::string project;          // the project's name, for the uninstall's question
    std::size_t noFollowFrom = 0; // below this part of a path no link is followed
    CreatedFiles files;           // files, folders and shortcuts, in the order made
    std::vector<Change> changes;  // registry and INI changes, in the order made

    // Takes back the registry and INI changes newest first, then the files and folders (a
    // folder only when empty). The removals at uninstall are done only for an uninstall.
    TakenBack takeBack(bool uninstall, std::ostream* report);
    // Puts an older record of the same target first, so an uninstall takes back both runs.
    void follow(RunRecord older);

    bool save(std::string& error) const;
    // Nothing, with error set, when there is no record of the target or it can not be read.
    static std::optional<RunRecord> load(const std::filesystem::path& target, std::string& error);
    static std::filesystem::path fileOf(const std::filesystem::path& target);
    static bool remove(const std::filesystem::path& target, std::string& error);
};

// An INI file read below a folder without following a link below `noFollowFrom` (folders that
// are missing are made and noted in `created`); an absent file reads as empty, existed false.
std::optional<std::string> readIniFile(const std::filesystem::path& file, std::size_t noFollowFrom,
                                       CreatedFiles* created, bool& existed, std::string& error);
// Writes it whole through a temporary name beside it.
bool writeIniFile(const std::filesystem::path& file, std::size_t noFollowFrom, const std::string& text,
                  std::string& error);

} // namespace ovsetup
