#pragma once
// The help viewer's stand-in: the help file opened for a topic. No viewer here takes a topic,
// so by default the file goes to the shell's open; tests install a handler that records. A help
// file that is missing, or that nothing can open, is named in a message box (Messages.h).

#include <cstdint>
#include <functional>
#include <string_view>

namespace orvane::platform {

// The viewer's command that shows the topic with the given context number.
inline constexpr unsigned HelpContext = 15;

// owner: the calling window's id (0 for none); file: the help file's Windows or native path (ANSI).
using HtmlHelpHandler =
    std::function<void(std::uintptr_t owner, std::string_view file, unsigned command, unsigned topic)>;

// Installs the handler (an empty one restores the shell's open) and returns the one before.
HtmlHelpHandler setHtmlHelpHandler(HtmlHelpHandler handler);
// Whether the viewer then shows the file is not examined: it is neither waited for nor asked.
void htmlHelp(std::uintptr_t owner, std::string_view file, unsigned command, unsigned topic);

} // namespace orvane::platform
