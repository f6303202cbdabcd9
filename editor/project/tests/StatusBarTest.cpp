/*
 * Checks that a status text reaches both mainForm().statusBarText and the attached listener, for
 * direct calls as well as for the file list totals. The fixture's listener appends what it hears
 * to m_pane, so a test can compare the number and order of the texts too. The last test covers the
 * event handling inside the call.
 */
#include "editor/project/StatusBar.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

namespace {

using ov::mainForm;
namespace Status = ov::CreateStatusBar;

class StatusBar : public testing::Test {
protected:
    void SetUp() override
    {
        // The listener captures this fixture, so TearDown has to detach it before the fixture is
        // destroyed.
        Status::setStatusTextListener([this](const QString& text) { m_pane.append(text); });
    }
    void TearDown() override { Status::setStatusTextListener({}); }

    QStringList m_pane;
};

TEST_F(StatusBar, EachCallReplacesTheWholeText)
{
    const char* texts[] = {"Opening project...", "2 selected items", "", "Saving project..."};
    QStringList expected;
    // The empty text counts as a call like the others: after the third round m_pane holds three
    // entries, the last one empty.
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Status::SetStatusBarText(QString::fromLatin1(text));
        expected.append(QString::fromLatin1(text));
        EXPECT_EQ(mainForm().statusBarText, QString::fromLatin1(text));
        EXPECT_EQ(m_pane, expected);
    }
}

TEST_F(StatusBar, FileListTotalsGoThroughThePane)
{
    mainForm().ListViewFiles = ov::FileListView{};
    ov::MainForm::UpdateStatusBar();
    ASSERT_EQ(m_pane.size(), 1);
    EXPECT_EQ(m_pane.first(), mainForm().statusBarText);
    EXPECT_TRUE(m_pane.first().startsWith(QStringLiteral("0 items,  ")));
}

TEST_F(StatusBar, DetachedPaneHearsNothing)
{
    Status::setStatusTextListener({});
    Status::SetStatusBarText(QStringLiteral("Copying..."));
    EXPECT_TRUE(m_pane.isEmpty());
    EXPECT_EQ(mainForm().statusBarText, QStringLiteral("Copying..."));
}

TEST_F(StatusBar, PendingEventsRunBeforeItReturns)
{
    int argc = 1;
    char name[] = "status";
    char* argv[] = {name, nullptr};
    // Qt keeps using argc and argv, so both are declared before app and outlive it.
    QCoreApplication app(argc, argv);
    QObject receiver;
    QString seen;
    // Posted before the call; the pump inside it delivers the event after the text is set.
    QMetaObject::invokeMethod(
        &receiver, [&seen] { seen = mainForm().statusBarText; }, Qt::QueuedConnection);
    Status::SetStatusBarText(QStringLiteral("Pasting..."));
    EXPECT_EQ(seen, QStringLiteral("Pasting..."));
}

} // namespace
