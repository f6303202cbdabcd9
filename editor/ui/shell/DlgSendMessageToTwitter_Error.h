#pragma once
// The error window after a failed post: title and text by the result code.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgSendMessageToTwitter_Error;
}

namespace ov::ui {

class DlgSendMessageToTwitter_Error final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgSendMessageToTwitter_Error)
public:
    explicit DlgSendMessageToTwitter_Error(QWidget* parent = nullptr);
    ~DlgSendMessageToTwitter_Error() override;

    qint16 nErrorCode = 0;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::DlgSendMessageToTwitter_Error> m_ui;
};

} // namespace ov::ui
