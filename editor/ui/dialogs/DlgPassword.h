#pragma once
// The password dialog box's editor: its one-line text and the password, with a preview.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgPassword;
}

namespace ov::ui {

class DlgPassword final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgPassword)
public:
    explicit DlgPassword(QWidget* parent = nullptr);
    ~DlgPassword() override;

    bool OKPressed = false;
    static constexpr int HelpContextID = 139;

    void setFields(const QString& dialogText, const QString& password);
    QString dialogText() const;
    QString password() const;

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdTest_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::DlgPassword> m_ui;
};

} // namespace ov::ui
