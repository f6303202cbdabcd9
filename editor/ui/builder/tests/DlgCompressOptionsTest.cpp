/*
 * Checks the compression options dialog on its own: its captions, the way one check box switches
 * the other off, and what its two closing buttons leave behind. Results are read from the dialog's
 * public controls and OKPressed, and from the shared project state, whose changed flag is reset
 * before each press.
 */
#include "editor/ui/builder/DlgCompressOptions.h"

#include "editor/project/ProjectStateData.h"

#include "testsupport/UiTestApp.h"

#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using ov::ui::DlgCompressOptions;

TEST(DlgCompressOptions, ControlsByName)
{
    uitest::app();
    DlgCompressOptions dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Compression options"));
    auto* use = dlg.findChild<QCheckBox*>(QStringLiteral("cUseCompression"));
    auto* keep = dlg.findChild<QCheckBox*>(QStringLiteral("cKeepCompressedFilesOneAndOne"));
    ASSERT_TRUE(use && keep);
    EXPECT_EQ(use->text(), QStringLiteral("&Use compression"));
    EXPECT_EQ(keep->text(), QStringLiteral("&Do not concatenate files"));
    EXPECT_TRUE(dlg.findChild<QPushButton*>(QStringLiteral("cmdOK")));
    EXPECT_TRUE(dlg.findChild<QPushButton*>(QStringLiteral("cmdCancel")));
    EXPECT_FALSE(dlg.OKPressed);
}

TEST(DlgCompressOptions, DoNotConcatenateLocksCompressionOff)
{
    uitest::app();
    DlgCompressOptions dlg;
    dlg.show();
    // Ticked first so that the click below has something to undo; an unticked box would pass
    // without the lock doing anything.
    dlg.cUseCompression->setChecked(true);

    dlg.cKeepCompressedFilesOneAndOne->click();
    EXPECT_FALSE(dlg.cUseCompression->isChecked());
    EXPECT_FALSE(dlg.cUseCompression->isEnabled());

    dlg.cKeepCompressedFilesOneAndOne->click();
    EXPECT_TRUE(dlg.cUseCompression->isEnabled());
    EXPECT_FALSE(dlg.cUseCompression->isChecked()); // enabled again, not ticked again
}

TEST(DlgCompressOptions, OkMarksTheProjectCancelDoesNot)
{
    uitest::app();
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        ov::stateData().bProjectChanged = false;
        DlgCompressOptions dlg;
        // Starts at the opposite of the expected value, so each button has to write OKPressed
        // itself: Cancel must turn true into false.
        dlg.OKPressed = !ok;
        dlg.show();
        (ok ? dlg.cmdOK : dlg.cmdCancel)->click();
        EXPECT_EQ(dlg.OKPressed, ok);
        EXPECT_EQ(ov::stateData().bProjectChanged, ok);
        EXPECT_TRUE(dlg.isHidden());
    }
}

} // namespace
