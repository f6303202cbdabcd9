#pragma once
// Windows and processes: starting, waiting for and ending programs, running-program tests, the host's windows,
// the taskbar, the desktop and the mouse. Yes/no results are -1/0.
#include "platform/ExportTable.h"

#include <cstdint>

// -1 when the shell opened the program with the parameters in a hidden window (no wait), else 0.
ORVANE_DECLARE(std::int32_t, RunApplicationInvisible, (const char* program, const char* parameters));
// -1 when the text ran: mode 1 as a command line, no wait; 2-4 as a program path, 2 no wait, 3 until it ends,
// 4 until it ends with the host's messages let through. 0 on failure or for another mode.
ORVANE_DECLARE(std::int32_t, RunApplication, (const char* text, std::int32_t mode));
// -1 and the process id when "program parameters" (at most 519 characters) started; else 0 and id 0.
ORVANE_DECLARE(std::int32_t, RunApplicationEx, (const char* program, const char* parameters, std::int32_t* processId));
// -1 when the process ended after a polite request within the time (negative: no limit) or by force, else 0.
ORVANE_DECLARE(std::int32_t, TerminateApplication, (std::int32_t processId, std::int32_t milliseconds));
// -1 while the process runs, else 0.
ORVANE_DECLARE(std::int32_t, IsApplicationActive, (std::int32_t processId));
// -1 when a running process has the executable name (first 299 characters, case-blind), else 0.
ORVANE_DECLARE(std::int32_t, IsExeFileRunning, (const char* exeName));
// -1 when a top-level window of the class exists, else 0.
ORVANE_DECLARE(std::int32_t, IsWindowActive, (const char* className));
// Focuses a window of the class when there is one (-1 when a window had the focus before); else runs the
// command line (-1 when it started). 0 otherwise.
ORVANE_DECLARE(std::int32_t, ExecuteWin, (const char* className, const char* commandLine));
// 1 when the taskbar was hidden (non-zero) or shown (0); 0 when there is none.
ORVANE_DECLARE(std::int32_t, HideWinTaskBar, (std::int32_t hide));
// -1 when the per-user "NoDesktop" policy value was written (1 for a non-zero flag), else 0.
ORVANE_DECLARE(std::int32_t, HideWinDesktop, (std::int32_t hide));
// Raises (non-zero) or lowers the cursor's display count; the new count.
ORVANE_DECLARE(std::int32_t, MouseShowCursor, (std::int32_t show));
// 1 when the pointer moved to the screen position, else 0.
ORVANE_DECLARE(std::int32_t, MouseSetCursorPos, (std::int32_t x, std::int32_t y));
// 1 when the pointer was confined to the rectangle, else 0.
ORVANE_DECLARE(std::int32_t, MouseClipCursor,
               (std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom));
// Presses and releases the left button at the pointer.
ORVANE_DECLARE(void, MouseClickLeftButton, ());
// Presses and releases the right button at the pointer.
ORVANE_DECLARE(void, MouseClickRightButton, ());
