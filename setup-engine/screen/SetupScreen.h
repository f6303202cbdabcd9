#pragma once
// The setup engine's screen window: the design painted over the whole window, the switchable
// pictures changing every IntervalSeconds. Escape, a click or the close box end it with 0.

#include "setup-engine/screen/ScreenPainter.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class SetupScreen;
}

namespace ovscreen {

class SetupScreen : public QWidget {
    Q_OBJECT
public:
    // `clock` gives milliseconds; the switchable pictures count from its value at the start.
    SetupScreen(ScreenPainter& painter, std::function<qint64()> clock, QWidget* parent = nullptr);
    ~SetupScreen() override;

    // Places and shows the window as [DesScreen] asks, on a screen of that size.
    void showAsDesigned(QSize screen);
    // Looks at the clock: a new switchable picture is painted.
    void tick();
    int switchIndex() const { return m_switchIndex; }
    // A run's screen stays when clicked; Escape and the close box still end it.
    void setEndsOnClick(bool ends) { m_endsOnClick = ends; }

signals:
    void finished(int exitCode);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<Ui::SetupScreen> m_ui;
    ScreenPainter& m_painter;
    std::function<qint64()> m_clock;
    qint64 m_start = 0;
    int m_switchIndex = -1;
    QTimer m_timer;
    bool m_finished = false;
    bool m_endsOnClick = true;
};

} // namespace ovscreen
