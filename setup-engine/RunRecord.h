#pragma once
// What the runs into one target applied: the files and folders they made (a file with the size
// and hash it was written with), the registry keys they made and the values they wrote (with
// what they held before), the INI entries they wrote (with the lines they replaced) and the
// registry entries the project removes at uninstall. Each change is written into the record
// below the prefix before it is made (Journal.h), one record per target folder; a failed run
// takes its own changes back at once, and /UNINSTALL:<target> takes back those of every run.

#include "setup-engine/ApplyIniText.h"
#include "setup-engine/Journal.h"
#include "setup-engine/NoFollow.h"

#include "platform/Registry.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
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
    std::vector<std::string> problems;          // what could not be taken back
    std::vector<std::filesystem::path> changed; // files kept: changed since the setup wrote them
};

class RunRecord {
public:
    RunRecord() = default;
    RunRecord(RunRecord&&) = default;
    RunRecord(const RunRecord&) = delete;
    RunRecord& operator=(const RunRecord&) = delete;

    std::filesystem::path target;              // the folder the runs installed into
    std::string project;                       // the project's name, for the uninstall's question
    std::size_t noFollowFrom = 0;              // below this part of a path no link is followed
    std::vector<std::filesystem::path> places; // folders outside the target the runs wrote into
    CreatedFiles files;                        // files, folders and shortcuts, in the order made
    std::vector<Change> changes;               // registry and INI changes, in the order made
    std::vector<std::pair<std::filesystem::path, std::string>> temps; // folder, stem of temporary files

    // Takes the target's lock and starts writing this run into the target's record, after the
    // runs before it; what a killed run left is finished first (its temporary files removed,
    // its record rewritten whole). Lines of that record that are refused go to `refused`.
    bool begin(std::vector<std::string>& refused, std::string& error);
    // Notes a registry or INI change: into the record on the disk first, once begun.
    bool note(Change change, std::string& error);
    // Takes back the registry and INI changes newest first, then the files and folders (a
    // folder only when empty, a file only while it holds what the setup wrote). The removals at
    // uninstall are done only for an uninstall; a failed run's own lines leave its record again.
    TakenBack takeBack(bool uninstall, std::ostream* report);

    // The record as a whole, each file and folder once.
    bool save(std::string& error) const;
    // Every run recorded for `target`, a killed one too. Nothing, with error set, when there is
    // no record, it can not be read or it is another folder's; a line that is malformed or names
    // a place no run into the target writes to is left out and said in `refused`.
    static std::optional<RunRecord> load(const std::filesystem::path& target, std::vector<std::string>& refused,
                                         std::string& error);
    static std::filesystem::path fileOf(const std::filesystem::path& target);
    static std::filesystem::path lockOf(const std::filesystem::path& target);
    static bool remove(const std::filesystem::path& target, std::string& error);

private:
    bool write(const std::string& line, std::string& error);
    // Notes `folder` as a place of the run when it lies outside the target and the places so far.
    bool placeOf(const std::filesystem::path& folder, std::string& error);

    TargetLock m_lock;
    Journal m_journal;
    bool m_begun = false;
};

// An INI file read below a folder without following a link below `noFollowFrom` (folders that
// are missing are made and noted in `created`); an absent file reads as empty, existed false.
std::optional<std::string> readIniFile(const std::filesystem::path& file, std::size_t noFollowFrom,
                                       CreatedFiles* created, bool& existed, std::string& error);
// Writes it whole through a temporary name beside it (told to `notes` first).
bool writeIniFile(const std::filesystem::path& file, std::size_t noFollowFrom, const std::string& text,
                  std::string& error, const CreatedFiles* notes = nullptr);

} // namespace ovsetup
