#pragma once
// The programs the setup starts after installation: two program boxes that complete variable
// prefixes and tidy on leaving, their parameters, and the "Installation completed" check box.

#include "editor/project/RunAppAfter.h"

#include <QDialog>

#include <memory>

class QLineEdit;

namespace Ui {
class DlgRunAppAfter;
}

namespace ov::ui {

class DlgRunAppAfter final : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool OKPressed MEMBER OKPressed)
    Q_DISABLE_COPY_MOVE(DlgRunAppAfter)
public:
    explicit DlgRunAppAfter(QWidget* parent = nullptr);
    ~DlgRunAppAfter() override;

    bool OKPressed = false;
    static constexpr int HelpContextID = 130;

    // The boxes from `v`, and back after OK.
    void load(const ::ov::DlgRunAppAfter::Values& v);
    void store(::ov::DlgRunAppAfter::Values& v) const;

    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void programNameLeft(QLineEdit& box);
    std::unique_ptr<Ui::DlgRunAppAfter> m_ui;
};

} // namespace ov::ui
