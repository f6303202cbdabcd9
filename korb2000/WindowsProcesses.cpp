// Windows and processes: starting, waiting for and ending programs, running-program tests,
// the host's windows, the taskbar, the desktop and the mouse.
#include "WindowsProcesses.h"
#include "Korb2000.h"
#include "RegistryFamily.h"

#include "platform/HostWindows.h"
#include "platform/PointerHooks.h"
#include "platform/Process.h"

#include <chrono>
#include <string>

using namespace korb;
namespace platform = orvane::platform;
using platform::WindowMode;

namespace {

// The command line of RunApplicationEx lives in a buffer of 520 bytes.
constexpr std::size_t CommandLineLimit = 519;
// IsExeFileRunning copies the name into a buffer of 300 bytes.
constexpr std::size_t ExeNameLimit = 299;

constexpr std::int32_t WaitNone = 2, WaitForEnd = 3, WaitDispatching = 4;

// Waits for a started program to end, letting the host's messages through in between
// when asked to and when the host has a message pump.
std::int32_t waitUntilEnded(int pid, bool dispatch)
{
    if (!dispatch || !platform::hasMessagePump()) return yesNo(platform::waitForChild(pid).has_value());
    for (;;) {
        platform::pumpMessages();
        // A short wait in place of a busy loop: the pump is called again at once when the
        // program is still running.
        if (platform::waitForChild(pid, std::chrono::milliseconds(10))) return True;
        if (!platform::isRunningChild(pid)) return True;
    }
}

} // namespace

ORVANE_EXPORT(std::int32_t, RunApplicationInvisible, (const char* program, const char* parameters))
{
    return guard(False, [&] {
        if (!program) return False;
        return yesNo(platform::shellOpen(view(program), view(parameters), WindowMode::Hidden) > 0);
    });
}

ORVANE_EXPORT(std::int32_t, RunApplication, (const char* text, std::int32_t mode))
{
    return guard(False, [&] {
        if (!text) return False;
        if (mode == 1) return yesNo(platform::startCommandLine(view(text), WindowMode::Shown) > 0);
        if (mode < WaitNone || mode > WaitDispatching) return False;
        // The text is the program's path alone; it gets no parameters.
        int pid = platform::startProcess(platform::resolveProgram(view(text)), {}, WindowMode::Shown);
        if (pid <= 0) return False;
        // Ready for input: the program is running once it has started.
        if (mode == WaitNone) return True;
        return waitUntilEnded(pid, mode == WaitDispatching);
    });
}

ORVANE_EXPORT(std::int32_t, RunApplicationEx, (const char* program, const char* parameters, std::int32_t* processId))
{
    return guard(False, [&] {
        if (processId) *processId = 0;
        if (!program) return False;
        std::string commandLine(program);
        if (parameters && *parameters) commandLine.append(" ").append(parameters);
        // A longer command line does not fit the buffer; cutting it would run something else.
        if (commandLine.size() > CommandLineLimit) return False;
        int pid = platform::startCommandLine(commandLine, WindowMode::Shown);
        if (pid <= 0) return False;
        if (processId) *processId = pid;
        return True;
    });
}

ORVANE_EXPORT(std::int32_t, TerminateApplication, (std::int32_t processId, std::int32_t milliseconds))
{
    return guard(False, [&] {
        // 0 and negative ids would reach process groups; no process has them.
        if (processId <= 0 || !platform::processAccessible(processId)) return False;
        // The polite request: a program with windows closes them, others end.
        platform::requestProcessEnd(processId);
        // A negative time is the infinite wait.
        if (platform::waitForProcessEnd(processId, milliseconds < 0 ? -1 : milliseconds)) return True;
        if (!platform::killProcess(processId)) return yesNo(!platform::processRunning(processId));
        // The force cannot be refused; let the process finish going so callers see it gone.
        platform::waitForProcessEnd(processId, 5000);
        return True;
    });
}

ORVANE_EXPORT(std::int32_t, IsApplicationActive, (std::int32_t processId))
{
    return guard(False, [&] { return yesNo(platform::processRunning(processId)); });
}

ORVANE_EXPORT(std::int32_t, IsExeFileRunning, (const char* exeName))
{
    return guard(False, [&] {
        if (!exeName) return False;
        return yesNo(platform::programRunning(std::string_view(exeName, boundedLength(exeName, ExeNameLimit))));
    });
}

ORVANE_EXPORT(std::int32_t, IsWindowActive, (const char* className))
{
    return guard(False, [&] {
        if (!className) return False;
        return yesNo(platform::findWindow(view(className), std::nullopt).has_value());
    });
}

ORVANE_EXPORT(std::int32_t, ExecuteWin, (const char* className, const char* commandLine))
{
    return guard(False, [&] {
        if (className && *className) {
            if (auto w = platform::findWindow(view(className), std::nullopt))
                return yesNo(platform::focusWindow(w->handle) != 0);
        }
        if (!commandLine) return False;
        return yesNo(platform::startCommandLine(view(commandLine), WindowMode::Shown) > 0);
    });
}

ORVANE_EXPORT(std::int32_t, HideWinTaskBar, (std::int32_t hide))
{
    return guard(False, [&] {
        auto bar = platform::findWindow(std::string_view("Shell_traywnd"), std::string_view());
        if (!bar) return False;
        return platform::showWindow(bar->handle, hide == 0) ? 1 : 0;
    });
}

ORVANE_EXPORT(std::int32_t, HideWinDesktop, (std::int32_t hide))
{
    return SetRegKeyVal(2, "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer", "NoDesktop",
                        hide ? 1 : 0);
}

ORVANE_EXPORT(std::int32_t, MouseShowCursor, (std::int32_t show)) { return platform::showCursor(show != 0); }

ORVANE_EXPORT(std::int32_t, MouseSetCursorPos, (std::int32_t x, std::int32_t y))
{
    return guard(0, [&] { return platform::movePointer(x, y) ? 1 : 0; });
}

ORVANE_EXPORT(std::int32_t, MouseClipCursor,
              (std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom))
{
    return guard(0, [&] { return platform::clipPointer(left, top, right, bottom) ? 1 : 0; });
}

ORVANE_EXPORT(void, MouseClickLeftButton, ())
{
    guard([&] { platform::clickPointer(false); });
}

ORVANE_EXPORT(void, MouseClickRightButton, ())
{
    guard([&] { platform::clickPointer(true); });
}
