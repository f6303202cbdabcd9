/*
 * Checks the dialog's fixed layout, then drives the program's run through four ways of closing it.
 * The run blocks in a modal loop, so the closing step is queued beforehand and acts on the active
 * modal widget. Both tests call uitest::app() first, because widgets need a QApplication.
 */
#include "programs/probeapp/Probeapp.h"
#include "programs/probeapp/ProbeDialog.h"
#include "testsupport/UiTestApp.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using probeapp::ProbeDialog;

TEST(ProbeDialog, ShowsItsNameAndOkInDialogUnits)
{
    uitest::app();
    ProbeDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Probeapp"));
    // With a base unit of 6 x 13 pixels, 261 * 6 / 4 = 391.5 and 137 * 13 / 8 = 222.6, both cut to
    // whole pixels.
    EXPECT_EQ(dialog.size(), QSize(391, 222)); // 261 x 137 dialog units
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("IDC_STATIC"));
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("IDOK"));
    ASSERT_NE(label, nullptr);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Probeapp"));
    EXPECT_EQ(label->geometry(), QRect(13, 22, 300, 13));
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_EQ(ok->geometry(), QRect(157, 178, 75, 22));
    EXPECT_TRUE(ok->isDefault());
    EXPECT_FALSE(dialog.windowIcon().isNull());
    EXPECT_EQ(dialog.windowIcon().availableSizes().size(), 2);
}

// Each way of closing the dialog ends the program's run with 0.
TEST(Probeapp, EveryWayOfClosingEndsWithZero)
{
    uitest::app();
    struct Case {
        const char* name;
        std::function<void(QDialog&)> close;
    };
    const Case cases[] = {
        {"OK", [](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("IDOK"))->click(); }},
        {"Escape",
         [](QDialog& d) {
             QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QCoreApplication::sendEvent(&d, &press);
         }},
        {"Enter",
         [](QDialog& d) {
             // Sent to the dialog and not to the button: QDialog answers Return by clicking its
             // default button.
             QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
             QCoreApplication::sendEvent(&d, &press);
         }},
        {"close box", [](QDialog& d) { d.close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool closed = false;
        // Fires once the dialog's event loop runs. The captured references stay valid because
        // runProbeapp() returns before the loop body ends.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            c.close(*dialog);
            // Read before done() below, which would hide the dialog in any case.
            closed = !dialog->isVisible();
            // Make sure the run ends even when the step above did not close it.
            if (!closed) dialog->done(QDialog::Rejected);
        });
        EXPECT_EQ(probeapp::runProbeapp(), 0);
        EXPECT_TRUE(closed);
    }
}

} // namespace
