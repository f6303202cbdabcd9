#pragma once
// The question after Enter in a dialog text (older Windows): a line feed or closing the editor.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgGeneral_EnterWasPressed;
}

namespace ov::ui {

class DlgGeneral_EnterWasPressed : public QDialog {
    Q_OBJECT
public:
    explicit DlgGeneral_EnterWasPressed(QWidget* parent = nullptr);
    ~DlgGeneral_EnterWasPressed() override;

    bool OKPressed = false;
    bool insertLineFeedSelected() const;
    void CmdOK_Click();

private:
    std::unique_ptr<Ui::DlgGeneral_EnterWasPressed> ui;
};

} // namespace ov::ui
