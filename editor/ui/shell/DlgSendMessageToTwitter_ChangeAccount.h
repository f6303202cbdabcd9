/*
 * Declares a modal form whose caller fills both line edits before showing it and reads them back
 * only when OKPressed is set.
 */
#pragma once
// The Twitter account: user name and password; OK sets OKPressed.

#include <QDialog>

#include <memory>

class QLineEdit;

namespace Ui {
class DlgSendMessageToTwitter_ChangeAccount;
}

namespace ov::ui {

class DlgSendMessageToTwitter_ChangeAccount final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgSendMessageToTwitter_ChangeAccount)
public:
    explicit DlgSendMessageToTwitter_ChangeAccount(QWidget* parent = nullptr);
    ~DlgSendMessageToTwitter_ChangeAccount() override;

    bool OKPressed = false;
    // The edits belong to the form, so the pointers are valid only while the dialog lives.
    QLineEdit* tTwitterUsername() const;
    QLineEdit* tTwitterPassword() const;

private:
    std::unique_ptr<Ui::DlgSendMessageToTwitter_ChangeAccount> m_ui;
};

} // namespace ov::ui
