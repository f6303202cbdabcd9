/*
 * Checks that a handler receives the message and decides the answer, and that without one the text
 * goes to standard error and a fixed answer comes back, such as yes to a question.
 */
#include "platform/Messages.h"

#include <gtest/gtest.h>

#include <string>

using namespace orvane::platform;

TEST(Messages, HandlerSeesTheMessageAndAnswers)
{
    std::string seen;
    setMessageHandler([&](std::string_view text, std::string_view title, unsigned flags) {
        seen = std::string(title) + "|" + std::string(text) + "|" + std::to_string(flags);
        return static_cast<int>(IdNo);
    });
    EXPECT_EQ(showMessage("Save?", "Orvane", MbYesNo), IdNo);
    EXPECT_EQ(seen, "Orvane|Save?|4");
    // An empty handler brings back the default and drops the reference to `seen`.
    setMessageHandler({});
    testing::internal::CaptureStderr();
    EXPECT_EQ(showMessage("Saved", "Orvane"), IdOk);
    EXPECT_EQ(showMessage("Go on?", "Orvane", MbYesNoCancel), IdYes);
    EXPECT_EQ(showMessage("Insert disk 2", "Orvane", MbRetryCancel), IdRetry);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Orvane: Saved\nOrvane: Go on?\nOrvane: Insert disk 2\n");
}
