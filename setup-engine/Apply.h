#pragma once
// What an installation does after the files: the registry lines of OVSETUP.INF written into the
// platform's registry, the INI entries into their files, the shortcuts of the file list as
// stand-in files in the program-group folder, and the program to run afterwards. Every change is
// noted in the run's record first, so a failure takes back everything the run made.

#include "setup-engine/Destinations.h"
#include "setup-engine/RunAnswers.h"
#include "setup-engine/RunRecord.h"
#include "setup-engine/SetupFiles.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace ovsetup {

struct Applied {
    std::size_t registry = 0, ini = 0, shortcuts = 0;
};

class Apply {
public:
    Apply(const SetupOptions& setup, const Destinations& destinations, const Answers& answers, RunRecord& record,
          std::ostream& out);

    // Each false with error set, after which the caller takes the record back.
    bool registry(std::string& error);
    bool iniFiles(std::string& error);
    bool shortcuts(const std::vector<FileListRow>& rows, const std::vector<Place>& places, std::string& error);
    // Starts the program to run after installation when the answers say so; only reports otherwise.
    void runAfter();

    const Applied& applied() const { return m_applied; }

private:
    bool registryLine(const std::string& line, std::string& error);
    bool writeShortcut(const std::filesystem::path& folder, const std::string& name, const std::string& text,
                       std::string& error);

    const SetupOptions& m_setup;
    const Destinations& m_destinations;
    const Answers& m_answers;
    RunRecord& m_record;
    std::ostream& m_out;
    Applied m_applied;
};

} // namespace ovsetup
