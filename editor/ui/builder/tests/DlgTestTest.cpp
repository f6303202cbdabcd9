/*
 * Checks the dialog that starts a simulated installation: its captions, what its two buttons do,
 * and that the test command shows it modally over its owner. Message boxes are caught by a
 * replaced handler, and a zero timer closes the modal dialog from inside its own event loop.
 */
#include "editor/ui/builder/DlgTest.h"
#include "editor/project/MainFormState.h"

#include "editor/builder/TestInstallation.h"
#include "platform/Ansi.h"
#include "platform/Messages.h"

#include "testsupport/UiTestApp.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ov::ui::DlgTest;

TEST(DlgTest, ControlsByName)
{
    uitest::app();
    DlgTest dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Test"));
    auto* start = dlg.findChild<QPushButton*>(QStringLiteral("cmdStartTest"));
    auto* close = dlg.findChild<QPushButton*>(QStringLiteral("cmdCancel"));
    ASSERT_TRUE(start && close);
    EXPECT_EQ(start->text(), QStringLiteral("&Start simulation"));
    EXPECT_EQ(close->text(), QStringLiteral("Close"));
    EXPECT_TRUE(dlg.lblInfo->text().startsWith(QStringLiteral("Here you can start a simulated installation.")));
}

TEST(DlgTest, CloseStartsNothingStartRunsTheSimulationAndHides)
{
    uitest::app();
    std::vector<std::string> texts;
    auto previous = orvane::platform::setMessageHandler([&](std::string_view text, std::string_view, unsigned) {
        texts.push_back(orvane::ansi::toUtf8(text));
        return int(orvane::platform::IdOk);
    });
    // With no files listed the simulation stops at its message, so LastEnginePid() must be 0 and
    // no engine process is left to wait for. The dialog has to hide even then.
    ov::mainForm().ListViewFiles.rows.clear();

    DlgTest dlg;
    dlg.show();
    dlg.cmdCancel->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(texts.empty());

    dlg.show();
    dlg.cmdStartTest->click();
    EXPECT_FALSE(dlg.isVisible());
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "Can not simulate! There are no files in the file list!");
    EXPECT_EQ(ov::DlgTest::LastEnginePid(), 0);
    orvane::platform::setMessageHandler(previous);
}

TEST(DlgTest, TheTestCommandShowsTheDialogModallyUntilClosed)
{
    uitest::app();
    QWidget owner;
    bool modal = false;
    // Must be queued before OpenTestDialogBox, which blocks until the dialog is closed. Comparing
    // the parent shows that the owner was passed on.
    QTimer::singleShot(0, &owner, [&] {
        auto* dlg = qobject_cast<DlgTest*>(QApplication::activeModalWidget());
        if (!dlg) return;
        modal = dlg->parentWidget() == &owner;
        dlg->cmdCancel->click();
    });
    ov::ui::OpenTestDialogBox(&owner);
    EXPECT_TRUE(modal);
}

} // namespace
