#pragma once
#include "platform/ExportTable.h"

#include <cstdint>

ORVANE_DECLARE(std::int32_t, RunApplicationInvisible, (const char* program, const char* parameters));
ORVANE_DECLARE(std::int32_t, RunApplication, (const char* text, std::int32_t mode));
ORVANE_DECLARE(std::int32_t, RunApplicationEx, (const char* program, const char* parameters, std::int32_t* processId));
ORVANE_DECLARE(std::int32_t, TerminateApplication, (std::int32_t processId, std::int32_t milliseconds));
ORVANE_DECLARE(std::int32_t, IsApplicationActive, (std::int32_t processId));
ORVANE_DECLARE(std::int32_t, IsExeFileRunning, (const char* exeName));
ORVANE_DECLARE(std::int32_t, IsWindowActive, (const char* className));
ORVANE_DECLARE(std::int32_t, ExecuteWin, (const char* className, const char* commandLine));
ORVANE_DECLARE(std::int32_t, HideWinTaskBar, (std::int32_t hide));
ORVANE_DECLARE(std::int32_t, HideWinDesktop, (std::int32_t hide));
ORVANE_DECLARE(std::int32_t, MouseShowCursor, (std::int32_t show));
ORVANE_DECLARE(std::int32_t, MouseSetCursorPos, (std::int32_t x, std::int32_t y));
ORVANE_DECLARE(std::int32_t, MouseClipCursor,
               (std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom));
ORVANE_DECLARE(void, MouseClickLeftButton, ());
ORVANE_DECLARE(void, MouseClickRightButton, ());
