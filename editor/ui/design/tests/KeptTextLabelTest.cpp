/*
 * Holds a KeptTextLabel against a plain QLabel, pixel by pixel. Both labels sit side by side in
 * one window, each step of a table is applied to both, and their pictures are then compared, twice
 * grabbed from the widgets and once read from the screen. The changes add up, so the order of the
 * table is part of the test.
 */
#include "editor/ui/design/KeptTextLabel.h"

#include "testsupport/UiTestApp.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

using ov::ui::KeptTextLabel;

namespace {

// palette() hands out a const reference, so the role is changed on a copy and set back; the other
// roles stay as earlier steps left them. setColor without a group sets the colour for all groups,
// so it also counts while the label is disabled.
void colour(QLabel& label, QPalette::ColorRole role, QColor color)
{
    QPalette p = label.palette();
    p.setColor(role, color);
    label.setPalette(p);
}

// Reads back what the window's own painting put on the screen, where grabbed() renders the widget
// anew. The rectangle is in window coordinates. Both convert to RGB32 because images of different
// formats never compare equal.
QImage onScreen(QWidget& window, const QRect& r)
{
    return window.screen()
        ->grabWindow(window.winId(), r.x(), r.y(), r.width(), r.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage grabbed(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

} // namespace

// A kept label shows what a plain label with the same settings shows, on screen and grabbed,
// after each change of what its drawing depends on, and again from the drawing it kept.
TEST(KeptTextLabel, ShowsWhatAPlainLabelShowsAfterEachChange)
{
    uitest::app();
    QWidget window;
    window.resize(700, 300);
    QLabel plain(&window);
    KeptTextLabel kept(&window);
    QLabel* const labels[] = {&plain, &kept};
    for (QLabel* label : labels) {
        // Same size and row for both: the plain label takes x 10 to 309, the kept one 360 to 659,
        // so they fit the 700 pixel window without touching. The later resizes only shrink them.
        label->setGeometry(label == &plain ? 10 : 360, 10, 300, 200);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Without this the Window brush would not be painted, and the background steps would
        // change nothing to compare.
        label->setAutoFillBackground(true);
        colour(*label, QPalette::Window, QColor(0, 255, 255));
        label->setText(QStringLiteral("Words of a text that wraps over a few lines of the label, and then some more "
                                      "words so that there are several lines."));
    }
    window.show();
    struct Step {
        const char* what;
        std::function<void(QLabel&)> change;
    };
    const Step steps[] = {
        {"the first painting", [](QLabel&) {}},
        {"text", [](QLabel& l) { l.setText(QStringLiteral("Another text\nof two lines, with\ta tab")); }},
        {"font", [](QLabel& l) { l.setFont(QFont(QStringLiteral("Courier New"), 13)); }},
        {"bold font",
         [](QLabel& l) {
             QFont f = l.font();
             f.setBold(true);
             l.setFont(f);
         }},
        {"narrower", [](QLabel& l) { l.resize(120, 200); }},
        {"lower", [](QLabel& l) { l.resize(120, 60); }},
        {"text colour", [](QLabel& l) { colour(l, QPalette::WindowText, QColor(200, 0, 0)); }},
        {"background colour", [](QLabel& l) { colour(l, QPalette::Window, QColor(250, 250, 200)); }},
        {"centred, bottom", [](QLabel& l) { l.setAlignment(Qt::AlignHCenter | Qt::AlignBottom); }},
        {"no wrapping", [](QLabel& l) { l.setWordWrap(false); }},
        {"right to left",
         [](QLabel& l) { l.setText(QStringLiteral("\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd")); }},
        {"text role", [](QLabel& l) { l.setForegroundRole(QPalette::Highlight); }},
        {"disabled", [](QLabel& l) { l.setEnabled(false); }},
        {"disabled text colour", [](QLabel& l) { colour(l, QPalette::Highlight, QColor(0, 120, 0)); }},
        {"enabled, rich text",
         [](QLabel& l) {
             l.setEnabled(true);
             // The labels keep the default automatic text format, so these tags make the text rich
             // and the next step makes it plain again.
             l.setText(QStringLiteral("<b>Bold</b> and <i>italic</i>"));
         }},
        {"plain text again", [](QLabel& l) { l.setText(QStringLiteral("Plain & simple")); }},
        {"a frame", [](QLabel& l) { l.setFrameShape(QFrame::Box); }},
        {"no frame, a margin",
         [](QLabel& l) {
             l.setFrameShape(QFrame::NoFrame);
             l.setMargin(5);
         }},
        {"no margin, a gradient background",
         [](QLabel& l) {
             l.setMargin(0);
             QLinearGradient g(0, 0, 100, 0);
             g.setColorAt(0, Qt::white);
             g.setColorAt(1, Qt::blue);
             QPalette p = l.palette();
             p.setBrush(QPalette::Window, g);
             l.setPalette(p);
         }},
        {"solid again", [](QLabel& l) { colour(l, QPalette::Window, QColor(40, 40, 40)); }},
        {"same text again", [](QLabel& l) { l.setText(l.text()); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(plain);
        step.change(kept);
        // Runs the pending repaints, so that the screen shows this step before onScreen reads it.
        QApplication::processEvents();
        const QImage expected = grabbed(plain);
        EXPECT_EQ(grabbed(kept), expected);
        EXPECT_EQ(grabbed(kept), expected);
        // geometry() is relative to the parent, here the window, which is what onScreen takes.
        EXPECT_EQ(onScreen(window, kept.geometry()), onScreen(window, plain.geometry()));
    }
}
