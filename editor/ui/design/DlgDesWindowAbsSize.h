#pragma once
// The setup window's absolute size in pixels; either box may stay empty.

#include <QDialog>
#include <QString>

#include <memory>

class QLineEdit;

namespace Ui {
class DlgDesWindowAbsSize;
}

namespace ov::ui {

class DlgDesWindowAbsSize final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgDesWindowAbsSize)
public:
    explicit DlgDesWindowAbsSize(QWidget* parent = nullptr);
    ~DlgDesWindowAbsSize() override;

    // Set by OK, cleared by Cancel; both only hide the dialog.
    bool OKPressed = false;
    // The two boxes as typed, set before the dialog is shown and read after OK.
    void setSize(const QString& width, const QString& height);
    QString widthText() const;
    QString heightText() const;

protected:
    // Escape and the close box are Cancel.
    void reject() override;

private:
    void cmdOK_Click();
    void sizeRule(QLineEdit* box);
    std::unique_ptr<Ui::DlgDesWindowAbsSize> m_ui;
};

} // namespace ov::ui
