#pragma once
// The About box: product picture and name (both open help topic 99), the version line, the
// maker's line and web address as a link, OK. Loaded once; OK hides it and the next command
// shows the same box again.

#include <QDialog>
#include <QTimer>

#include <memory>

namespace Ui {
class AboutForm;
}

namespace ov::ui {

class AboutForm final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AboutForm)
public:
    explicit AboutForm(QWidget* parent = nullptr);
    ~AboutForm() override;

    // The link's colours: resting and under the mouse.
    static QColor linkColour();
    static QColor linkHoverColour();
    QTimer TimerX;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void Form_Load();
    void setLinkColour(const QColor& colour);
    void LabelDomainName_Click();
    void TimerX_Timer();

    std::unique_ptr<Ui::AboutForm> m_ui;
};

// Command 158: the owner's one About box, loaded on first use, shown modally.
void ShowAboutBox(QWidget* owner);

} // namespace ov::ui
