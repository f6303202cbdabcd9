#pragma once
// Message boxes of the file-list commands, through the platform's message seam.

#include "editor/project/Text.h"
#include "platform/Messages.h"

#include <QString>

namespace ov::contents {

using orvane::platform::MbIconCritical;
using orvane::platform::MbIconExclamation;
using orvane::platform::MbIconInformation;
using orvane::platform::MbIconQuestion;

// Shows the box and returns the answer (orvane::platform::IdOk ...).
inline int say(const QString& text, const QString& title, unsigned flags)
{
    return orvane::platform::showMessage(text::ansi(text), text::ansi(title), flags);
}

} // namespace ov::contents
