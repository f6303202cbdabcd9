// F1 in a window that carries a help topic, through the recorded help viewer.
#include "editor/ui/project/HelpTopic.h"
#include "platform/HtmlHelp.h"
#include "platform/Prefix.h"
#include "testsupport/UiTestApp.h"

#include <QDialog>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(HelpTopic, F1OpensTheWindowsCurrentTopic)
{
    uitest::app();
    std::vector<std::pair<std::uintptr_t, unsigned>> calls;
    const auto before = orvane::platform::setHtmlHelpHandler(
        [&](std::uintptr_t owner, std::string_view file, unsigned command, unsigned topic) {
            EXPECT_EQ(file, (orvane::platform::editorDir() / "OV.CHM").string());
            EXPECT_EQ(command, orvane::platform::HelpContext);
            calls.emplace_back(owner, topic);
        });
    QDialog withTopic, without;
    withTopic.show();
    without.show();
    // Each change of topic (a tab that changes it) rebinds nothing: one key, the latest topic.
    for (const int topic : {156, 157, 162}) {
        SCOPED_TRACE(topic);
        ov::ui::setHelpTopic(withTopic, topic);
        calls.clear();
        QApplication::setActiveWindow(&withTopic);
        QTest::keyClick(&withTopic, Qt::Key_F1);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].second, unsigned(topic));
        EXPECT_EQ(calls[0].first, std::uintptr_t(withTopic.winId()));
        EXPECT_EQ(ov::ui::helpTopic(withTopic), topic);
    }
    calls.clear();
    QApplication::setActiveWindow(&without);
    QTest::keyClick(&without, Qt::Key_F1);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(ov::ui::helpTopic(without), 0);
    orvane::platform::setHtmlHelpHandler(before);
}

} // namespace
