#pragma once
// Where the files of a package go. A destination of FILELIST.INF begins, as a rule, with a
// folder variable (%DESTDIR, %COMPDIR1..9, %SYSDIR, %PROGRAMFILES ...) and may hold the text
// variables of the project (%COMPANY, %PRODUCTNAME ...): DestinationVariables.h has the rule,
// which the builder checks too. Folder variables are expanded to the folders of the reported
// Windows on the platform's drive C:; with a target folder every folder variable is instead a
// folder of its name below the target (<target>/DESTDIR/...).

#include "setup-engine/DestinationVariables.h"
#include "setup-engine/SetupFiles.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ovsetup {

struct Place {
    std::string shown;            // the expanded destination (ANSI), Windows form
    std::filesystem::path native; // the folder on this system
};

class Destinations {
public:
    Destinations(const SetupOptions& options, std::optional<std::filesystem::path> target);

    // The folder of a FILELIST.INF destination; nothing, with error set, when it cannot be
    // expanded (an unknown variable, a folder variable that does not begin it, no main folder).
    std::optional<Place> folder(std::string_view destination, std::string& error) const;
    // The main destination folder (%DESTDIR).
    std::optional<Place> mainFolder(std::string& error) const;
    // The main folder the end user chose (Windows form, ANSI) instead of the package's.
    void chooseMainFolder(std::string windowsFolder) { m_chosenMain = std::move(windowsFolder); }
    // A file of the given name (ANSI) in a folder found by folder().
    std::filesystem::path file(const Place& folder, std::string_view name) const;
    // The Windows path a folder found by folder() has on this system (below a target folder,
    // where its shown form names the variable, the path of that folder).
    std::string windowsPath(const Place& folder) const;
    // A registry or INI text with its variables expanded wherever they stand: folder variables
    // to their folders (windowsPath), text variables to their texts, %JULIANDAY to today's Julian
    // day number; a name no variable has stays as written.
    std::optional<std::string> expandText(std::string_view text, std::string& error) const;

private:
    std::optional<std::string> windowsFolder(std::string_view name, std::string& error, int depth) const;
    // The variables of a text by the shared rule; false, with error set, when it breaks it.
    bool readVariables(std::string_view text, std::vector<destvars::Use>& uses, std::string& error) const;
    std::optional<std::string> substitute(std::string_view text, const std::vector<destvars::Use>& uses,
                                          std::size_t from, std::string& error, int depth) const;
    std::optional<std::string> expandWindows(std::string_view text, std::string& error, int depth) const;
    std::optional<std::string> textVariable(std::string_view name) const;

    const SetupOptions& m_options;
    std::optional<std::filesystem::path> m_target;
    std::optional<std::string> m_chosenMain;
    destvars::UserDefined m_userDefined{}; // [RegPrivateVar] Reg1 to Reg5 set
};

// The path components of a Windows or native path, "." dropped and ".." taken back, never
// above the first `keep` components; "\" and "/" both separate.
std::vector<std::string> pathParts(std::string_view path, std::size_t keep);

// base joined with the parts (ANSI), each matched without regard to case to an existing entry
// where the exact name does not exist.
std::filesystem::path resolveBelow(const std::filesystem::path& base, const std::vector<std::string>& parts);

} // namespace ovsetup
