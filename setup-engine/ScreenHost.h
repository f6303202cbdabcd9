#pragma once
// What the engine hands its setup screen, which is loaded only for /PREVIEW: a plain C table,
// so the screen (built with Qt) and the engine (built without) share no C++ objects. Text is
// UTF-8; returned pointers stay valid until the screen returns.

#include <cstddef>

extern "C" {

struct OvScreenHost {
    void* context;
    // The value of `key` in `[section]` of OVSETUP.INF, both without regard to case; null when absent.
    const char* (*value)(void* context, const char* section, const char* key);
    // The bytes of a design file as OVSETUP.INF names it; null, with *why set to a sentence,
    // when it cannot be read.
    const char* (*readFile)(void* context, const char* name, std::size_t* size, const char** why);
    // One line for standard output.
    void (*say)(void* context, const char* line);
};

// The screen's entry: shows the setup screen until it is closed; the exit code.
using OvScreenEntry = int (*)(const OvScreenHost* host, int argc, char** argv);
inline constexpr const char* OvScreenEntryName = "ovsetup_show_screen";
}
