#pragma once
// Message boxes of the file-list commands, through the platform's message seam.

#include "editor/project/Text.h"
#include "platform/Messages.h"

#include <QString>

namespace ov::contents {

inline constexpr unsigned IconError = 0x10u;
inline constexpr unsigned IconQuestion = 0x20u;
inline constexpr unsigned IconExclamation = 0x30u;
inline constexpr unsigned IconInformation = 0x40u;

// Shows the box and returns the answer (orvane::platform::IdOk ...).
inline int say(const QString& text, const QString& title, unsigned flags)
{
    return orvane::platform::showMessage(text::ansi(text), text::ansi(title), flags);
}

} // namespace ov::contents
