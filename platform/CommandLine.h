#pragma once
// The options every program of ours answers before it does anything else (no application
// object, no display, no file touched): "--help", "-h" and "/?" print the usage on standard
// output, "--version" the program's name and the system's version; the program then ends
// with 0. The programs' own switches are read by the programs as before.

#include <string_view>

namespace orvane::platform {

enum class StandardOption { None, Help, Version };

// Where a program takes the options: as its first argument whatever follows, or only as its
// sole argument (the programs that otherwise take no arguments).
enum class OptionPlace { First, Sole };

// The option the command line asks for; None when it asks for none in that place.
StandardOption standardOption(int argc, const char* const* argv, OptionPlace place);

// Answers the option on standard output and returns true (the caller exits with 0); false when
// the command line asks for none. The usage ends with a line break.
bool answerStandardOption(int argc, const char* const* argv, std::string_view program, std::string_view usage,
                          OptionPlace place = OptionPlace::First);

// Whether a window can be opened: DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM is set.
bool hasDisplay();

// For the window programs, before any application object: false, with one line on standard
// error ("<program>: no display ... <withoutWindow>"), when no window can be opened.
bool checkDisplay(std::string_view program, std::string_view withoutWindow = {});

} // namespace orvane::platform
