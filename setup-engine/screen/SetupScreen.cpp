/*
 * Shows the design in one window and moves its switchable pictures on by the clock it was given.
 * The timer only makes tick() look at that clock; the index kept in m_switchIndex is what
 * paintEvent() hands to the painter. Escape, a click and the close box all end in closeEvent(),
 * the one place that emits finished.
 */
#include "setup-engine/screen/SetupScreen.h"

#include "ui_SetupScreen.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace ovscreen {

namespace {
// How often the clock is looked at; the pictures change on whole intervals of the clock.
constexpr int TickMs = 100;
} // namespace

SetupScreen::SetupScreen(ScreenPainter& painter, std::function<qint64()> clock, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::SetupScreen>()), m_painter(painter), m_clock(std::move(clock))
{
    m_ui->setupUi(this);
    // Qt no longer erases the background, so paintEvent() has to cover the whole area it is asked
    // for.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_start = m_clock();
    m_switchIndex = switchPictureIndex(0, m_painter.design().intervalSeconds, m_painter.switchPictureCount());
    connect(&m_timer, &QTimer::timeout, this, &SetupScreen::tick);
    // With one picture or none the index can not change, so no timer runs.
    if (m_painter.switchPictureCount() > 1) m_timer.start(TickMs);
}

SetupScreen::~SetupScreen() = default;

void SetupScreen::showAsDesigned(QSize screen)
{
    const ScreenDesign& d = m_painter.design();
    const WindowPlace place = windowPlace(d, screen);
    setWindowTitle(d.showCaption ? d.caption : QString());
    if (place.fullScreen) {
        setGeometry(place.rect);
        showFullScreen();
    } else {
        setFixedSize(place.rect.size());
        move(place.rect.topLeft());
        show();
    }
    raise();
    activateWindow();
}

void SetupScreen::tick()
{
    // Worked out from the time elapsed and not counted up by ticks, so late or dropped ticks do
    // not add up.
    const int index =
        switchPictureIndex(m_clock() - m_start, m_painter.design().intervalSeconds, m_painter.switchPictureCount());
    if (index == m_switchIndex) return;
    m_switchIndex = index;
    update(m_painter.design().switchBox);
}

void SetupScreen::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    m_painter.paint(painter, size(), m_switchIndex, event->rect());
}

void SetupScreen::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SetupScreen::mousePressEvent(QMouseEvent*)
{
    if (m_endsOnClick) close();
}

void SetupScreen::closeEvent(QCloseEvent* event)
{
    event->accept();
    // A window can be closed more than once; the flag keeps finished to a single emission.
    if (!m_finished) {
        m_finished = true;
        m_timer.stop();
        emit finished(0);
    }
}

} // namespace ovscreen
