#pragma once
// The help viewer's stand-in: the help file opened for a topic. No viewer here takes a topic,
// so by default the file goes to the shell's open; tests install a handler that records.

#include <cstdint>
#include <functional>
#include <string_view>

namespace orvane::platform {

// The viewer's command that shows the topic with the given context number.
inline constexpr unsigned HelpContext = 15;

// owner: the calling window's id (0 for none); file: the help file's native path (UTF-8).
using HtmlHelpHandler =
    std::function<void(std::uintptr_t owner, std::string_view file, unsigned command, unsigned topic)>;

// Installs the handler (an empty one restores the shell's open) and returns the one before.
HtmlHelpHandler setHtmlHelpHandler(HtmlHelpHandler handler);
// The result is not examined: a help file that cannot be opened shows nothing.
void htmlHelp(std::uintptr_t owner, std::string_view file, unsigned command, unsigned topic);

} // namespace orvane::platform
