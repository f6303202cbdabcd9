#pragma once
// The engine's side of the setup screen preview: the design files found by the names OVSETUP.INF
// gives them, the table the screen reads OVSETUP.INF through, and the screen itself, which
// travels inside the engine program and is loaded only when a preview has a display.

#include "setup-engine/ScreenHost.h"
#include "setup-engine/SetupFiles.h"

#include <deque>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace ovsetup {

// A design file: a full Windows or native path as it is; a bare name beside OVSETUP.INF, then in
// DESOBJ.DAT there, matched without regard to case. Nothing, with why set, when it is not there
// or cannot be read.
std::optional<std::string> readDesignFile(const std::filesystem::path& setupFolder, std::string_view name,
                                          std::string& why);

// True when a window can be shown: a display, or a Qt platform chosen for us.
bool hasDisplay();

class PreviewHost {
public:
    PreviewHost(const SetupOptions& options, std::filesystem::path setupFolder, std::ostream& out);
    PreviewHost(const PreviewHost&) = delete;
    PreviewHost& operator=(const PreviewHost&) = delete;
    const OvScreenHost* table() const { return &m_table; }

private:
    static const char* value(void* context, const char* section, const char* key);
    static const char* readFile(void* context, const char* name, std::size_t* size, const char** why);
    static void say(void* context, const char* line);

    const SetupOptions& m_options;
    std::filesystem::path m_folder;
    std::ostream& m_out;
    std::deque<std::string> m_kept; // what the screen was handed, alive until it returns
    OvScreenHost m_table{};
};

// Loads the screen carried at the end of this program and runs it; nothing, with error set,
// when there is none or it cannot be loaded.
std::optional<int> showScreen(const PreviewHost& host, std::string& error);

} // namespace ovsetup
