#pragma once
// The subtitle under the title; it may hold setup variables, expanded by the setup.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgDesSubTitle;
}

namespace ov::ui {

class CommonDialogs;

class DlgDesSubTitle : public QDialog {
    Q_OBJECT
public:
    explicit DlgDesSubTitle(QWidget* parent = nullptr);
    ~DlgDesSubTitle() override;

    std::unique_ptr<Ui::DlgDesSubTitle> ui;
    bool OKPressed = false;

protected:
    void reject() override;

private:
    void cmdVariables_Click();
};

} // namespace ov::ui
