#pragma once
// What the engine hands its setup screen, which is loaded only when a window can be shown: a
// plain C table, so the screen (built with Qt) and the engine (built without) share no C++
// objects. Text is UTF-8; returned pointers stay valid until the screen returns (a run: until
// it is closed).

#include <cstddef>

extern "C" {

// The answers, UTF-8 and cut to their fields; options 1 to 9 and the run-after tick 0 or 1.
struct OvAnswers {
    char targetFolder[1024];
    char programGroup[256];
    char name[256];
    char company[256];
    char password[256];
    int runAfter;
    int options[10];
};

struct OvScreenHost {
    void* context;
    // The value of `key` in `[section]` of OVSETUP.INF, both without regard to case; null when absent.
    const char* (*value)(void* context, const char* section, const char* key);
    // The bytes of a design file as OVSETUP.INF names it; null, with *why set to a sentence,
    // when it cannot be read.
    const char* (*readFile)(void* context, const char* name, std::size_t* size, const char** why);
    // One line for standard output.
    void (*say)(void* context, const char* line);
    // The end user's answers of a shown run: what a box shows, and what it was left with.
    OvAnswers* answers;
};

// The boxes of a shown run (setup-engine/RunSequence.h, Box) and how the end user left one.
enum OvBox {
    OvBoxWelcome = 1,
    OvBoxInformation,
    OvBoxInformation2,
    OvBoxLicense,
    OvBoxLicenseRtf,
    OvBoxPassword,
    OvBoxNameCompany,
    OvBoxUserOptions,
    OvBoxDestination,
    OvBoxDestinationDrive,
    OvBoxProgramGroup,
    OvBoxUserFolders,
    OvBoxStartInstall,
    OvBoxInstallCompleted,
    OvBoxUninstall
};
enum OvStep { OvStepNext = 0, OvStepBack = 1, OvStepCancel = 2 };

// A shown run: the setup screen stays up from opening to closing, the boxes come over it.
struct OvScreenRun {
    void* context;
    // Shows a box until the end user leaves it; `notice`, when not null, is said first.
    int (*showBox)(void* context, int box, const char* notice);
    // The gauge at `percent` and the line of what is being handled; true when the end user
    // asked to cancel.
    int (*progress)(void* context, int percent, const char* line);
    // A run that failed: its error window, until the end user closes it.
    void (*failed)(void* context, const char* message);
    // Closes the screen; the run's object is gone after it.
    void (*close)(void* context);
};

// The screen's entry: shows the setup screen until it is closed; the exit code.
using OvScreenEntry = int (*)(const OvScreenHost* host, int argc, char** argv);
inline constexpr const char* OvScreenEntryName = "ovsetup_show_screen";
// Opens a shown run over the setup screen; null when no window can be shown.
using OvRunEntry = OvScreenRun* (*)(const OvScreenHost* host, int argc, char** argv);
inline constexpr const char* OvRunEntryName = "ovsetup_open_run";
}
