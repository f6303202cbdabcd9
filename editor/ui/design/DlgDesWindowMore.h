#pragma once
// The setup window's minimum width: digits or nothing; OK stores it in the project at once.

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class DlgDesWindowMore;
}

namespace ov::ui {

class DlgDesWindowMore final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgDesWindowMore)
public:
    explicit DlgDesWindowMore(QWidget* parent = nullptr);
    ~DlgDesWindowMore() override;

    // Set by OK, cleared by Cancel; both only hide the dialog.
    bool OKPressed = false;
    // The smallest width box, set before the dialog is shown and read after OK.
    void setMinWidth(const QString& text);
    QString minWidth() const;

protected:
    // Escape and the close box are Cancel.
    void reject() override;

private:
    void cmdOK_Click();
    std::unique_ptr<Ui::DlgDesWindowMore> m_ui;
};

} // namespace ov::ui
