#pragma once
// The message-box part of the dialog seam. Every message a library or the editor would show
// in a box goes through here: the editor installs a handler that shows it, tests install one
// that records it and answers, a batch build one that writes the log. Without a handler the
// message goes to standard error and is answered with the box's first button.

#include <functional>
#include <string>
#include <string_view>

namespace orvane::platform {

// Buttons and answers numbered as the Windows message box numbers them.
enum MessageButtons : unsigned {
    MbOk = 0,
    MbOkCancel = 1,
    MbAbortRetryIgnore = 2,
    MbYesNoCancel = 3,
    MbYesNo = 4,
    MbRetryCancel = 5,
};
// Icons, added to the buttons, numbered as the Windows message box numbers them.
enum MessageIcon : unsigned {
    MbIconCritical = 0x10,
    MbIconQuestion = 0x20,
    MbIconExclamation = 0x30,
    MbIconInformation = 0x40,
};
// The bits of the flags that choose the icon.
inline constexpr unsigned MbIconMask = 0xF0;
// A box's buttons with its icon.
constexpr unsigned operator|(MessageButtons buttons, MessageIcon icon)
{
    return static_cast<unsigned>(buttons) | static_cast<unsigned>(icon);
}
enum MessageAnswer : int { IdOk = 1, IdCancel = 2, IdAbort = 3, IdRetry = 4, IdIgnore = 5, IdYes = 6, IdNo = 7 };

// Text and title are ANSI.
using MessageHandler = std::function<int(std::string_view text, std::string_view title, unsigned flags)>;

// Installs the handler (an empty one restores the default) and returns the one before.
MessageHandler setMessageHandler(MessageHandler handler);
int showMessage(std::string_view text, std::string_view title, unsigned flags = MbOk);

} // namespace orvane::platform
