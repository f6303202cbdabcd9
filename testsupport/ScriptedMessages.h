#pragma once
// Test side of the message seam: every message is recorded and answered from a queue of
// pre-set answers (the box's first button once the queue is empty).

#include "platform/Ansi.h"
#include "platform/Messages.h"

#include <deque>
#include <string>
#include <vector>

namespace uitest {

struct RecordedMessage {
    std::string text; // UTF-8
    std::string title;
    unsigned flags = 0;
};

class ScriptedMessages {
public:
    ScriptedMessages()
    {
        m_previous =
            orvane::platform::setMessageHandler([this](std::string_view text, std::string_view title, unsigned flags) {
                messages.push_back({orvane::ansi::toUtf8(text), orvane::ansi::toUtf8(title), flags});
                if (answers.empty()) return firstButton(flags);
                const int answer = answers.front();
                answers.pop_front();
                return answer;
            });
    }
    ~ScriptedMessages() { orvane::platform::setMessageHandler(m_previous); }
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    static int firstButton(unsigned flags)
    {
        namespace P = orvane::platform;
        switch (flags & 0x0Fu) {
        case P::MbAbortRetryIgnore:
            return P::IdAbort;
        case P::MbYesNoCancel:
        case P::MbYesNo:
            return P::IdYes;
        case P::MbRetryCancel:
            return P::IdRetry;
        default:
            return P::IdOk;
        }
    }

    std::deque<int> answers;
    std::vector<RecordedMessage> messages;

private:
    orvane::platform::MessageHandler m_previous;
};

} // namespace uitest
