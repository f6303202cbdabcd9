/*
 * Passes each message to the installed handler or, without one, prints it to standard error and
 * answers with the first button.
 */
#include "Messages.h"

#include "Ansi.h"

#include <cstdio>
#include <mutex>

namespace orvane::platform {

namespace {
std::mutex g_mutex;
MessageHandler g_handler;

int firstButton(unsigned flags)
{
    // The low four bits hold the buttons: MbYesNo with MbIconExclamation is 0x34, which leaves 4
    // and answers IdYes.
    switch (flags & 0xF) {
    case MbYesNoCancel:
    case MbYesNo:
        return IdYes;
    case MbAbortRetryIgnore:
        return IdAbort;
    case MbRetryCancel:
        return IdRetry;
    default:
        return IdOk;
    }
}
} // namespace

MessageHandler setMessageHandler(MessageHandler handler)
{
    std::lock_guard lock(g_mutex);
    MessageHandler before = std::move(g_handler);
    g_handler = std::move(handler);
    return before;
}

int showMessage(std::string_view text, std::string_view title, unsigned flags)
{
    MessageHandler handler;
    {
        std::lock_guard lock(g_mutex);
        // Copied so that the handler runs unlocked and may itself show a message or install
        // another handler.
        handler = g_handler;
    }
    if (handler) return handler(text, title, flags);
    std::fprintf(stderr, "%s: %s\n", ansi::toUtf8(title).c_str(), ansi::toUtf8(text).c_str());
    return firstButton(flags);
}

} // namespace orvane::platform
