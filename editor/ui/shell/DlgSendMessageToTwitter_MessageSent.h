#pragma once
// The success window: a link to the author's profile page and Close.

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class DlgSendMessageToTwitter_MessageSent;
}

namespace ov::ui {

class DlgSendMessageToTwitter_MessageSent final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgSendMessageToTwitter_MessageSent)
public:
    explicit DlgSendMessageToTwitter_MessageSent(QWidget* parent = nullptr);
    ~DlgSendMessageToTwitter_MessageSent() override;

    QString sTwitterMessage_Username;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::DlgSendMessageToTwitter_MessageSent> m_ui;
};

} // namespace ov::ui
