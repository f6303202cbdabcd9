#pragma once
// The support box of the Information page's "Contact us": the support address as a mail link
// and OK.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgSupportBox;
}

namespace ov::ui {

class DlgSupportBox final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgSupportBox)
public:
    explicit DlgSupportBox(QWidget* parent = nullptr);
    ~DlgSupportBox() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdOK_Click();
    void linkEMailAddress_Click();

    std::unique_ptr<Ui::DlgSupportBox> m_ui;
};

// Loads the box, shows it modally over the owner and unloads it.
void ShowSupportBox(QWidget* owner);

} // namespace ov::ui
