#pragma once
// The subtitle under the title; it may hold setup variables, expanded by the setup.

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class DlgDesSubTitle;
}

namespace ov::ui {

class CommonDialogs;

class DlgDesSubTitle final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgDesSubTitle)
public:
    explicit DlgDesSubTitle(QWidget* parent = nullptr);
    ~DlgDesSubTitle() override;

    bool OKPressed = false;
    // The text box, filled before the dialog is shown and read after OK.
    void setSubtitle(const QString& text);
    QString subtitle() const;

protected:
    void reject() override;

private:
    void cmdVariables_Click();
    std::unique_ptr<Ui::DlgDesSubTitle> m_ui;
};

} // namespace ov::ui
