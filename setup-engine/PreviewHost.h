#pragma once
// The engine's side of the setup screen preview: the design files found by the names OVSETUP.INF
// gives them, the table the screen reads OVSETUP.INF through, and the screen itself, which
// travels inside the engine program and is loaded only when a preview has a display.

#include "setup-engine/RunSequence.h"
#include "setup-engine/ScreenHost.h"
#include "setup-engine/SetupFiles.h"

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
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
    const std::filesystem::path& folder() const { return m_folder; }

    // The answers a box shows and what it was left with (ANSI here, UTF-8 in the table).
    void setAnswers(const Answers& answers, const std::string& password);
    // What the boxes were left with, into the answers they hold.
    void takeAnswers(Answers& answers, std::string& password) const;

private:
    static const char* value(void* context, const char* section, const char* key);
    static const char* readFile(void* context, const char* name, std::size_t* size, const char** why);
    static void say(void* context, const char* line);

    const SetupOptions& m_options;
    std::filesystem::path m_folder;
    std::ostream& m_out;
    std::deque<std::string> m_kept; // what the screen was handed, alive until it returns
    OvAnswers m_answers{};
    OvScreenHost m_table{};
};

// Loads the screen carried at the end of this program (or, for a setup program that carries
// none, of the engine beside it in the package: OVS32X.BIN, or OVS32X.EXE) and runs it; nothing, with error set,
// when there is none or it cannot be loaded.
std::optional<int> showScreen(const PreviewHost& host, std::string& error);

// A message window when no setup screen can show one (UTF-8), until it is closed; nothing
// when the desktop has no program to show it.
void showMessageWindow(const std::string& title, const std::string& text);

// A run shown over the setup screen: the boxes, the gauge, the error window. Closed with it.
class ShownRun {
public:
    // Loads the screen carried at the end of this program and opens the run; nothing, with
    // error set, when it cannot.
    static std::unique_ptr<ShownRun> open(PreviewHost& host, std::string& error);
    // Whether a run is shown without /QUIET: a window a person can see (a display, and no Qt
    // platform that draws off the screen), or a screen put in by a test.
    static bool available();
    // A test runs the screen's code in its own process: the run opens through `entry`.
    static void setEntryForTests(OvRunEntry entry);
    ShownRun(PreviewHost& host, OvScreenRun* run) : m_host(host), m_run(run) {}
    ~ShownRun();
    ShownRun(const ShownRun&) = delete;
    ShownRun& operator=(const ShownRun&) = delete;

    Step show(Box box, const std::string& notice, Answers& answers, std::string& password);
    // The gauge; true when the end user asked to cancel.
    bool progress(int percent, const std::string& line);
    void failed(const std::string& message);

private:
    PreviewHost& m_host;
    OvScreenRun* m_run;
};

} // namespace ovsetup
