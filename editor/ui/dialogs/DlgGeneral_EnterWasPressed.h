#pragma once
// The question after Enter in a dialog text (older Windows): a line feed or closing the editor.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgGeneral_EnterWasPressed;
}

namespace ov::ui {

class DlgGeneral_EnterWasPressed final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgGeneral_EnterWasPressed)
public:
    explicit DlgGeneral_EnterWasPressed(QWidget* parent = nullptr);
    ~DlgGeneral_EnterWasPressed() override;

    bool OKPressed = false;
    bool insertLineFeedSelected() const;
    void CmdOK_Click();

private:
    std::unique_ptr<Ui::DlgGeneral_EnterWasPressed> m_ui;
};

} // namespace ov::ui
