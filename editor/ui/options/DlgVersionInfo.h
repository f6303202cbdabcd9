#pragma once
// "Version information": company, product, description, copyright, version and comments of the
// package, and whether the self-extracting setup program carries them too.

#include "editor/options/SetupVariables.h"

#include <QDialog>

#include <memory>

namespace Ui {
class DlgVersionInfo;
}

namespace ov::ui {

class DlgVersionInfo final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgVersionInfo)
public:
    explicit DlgVersionInfo(QWidget* parent = nullptr);
    ~DlgVersionInfo() override;

    bool OKPressed = false;

    ::ov::DlgVersionInfo::Values values() const;
    void setValues(const ::ov::DlgVersionInfo::Values& v);

protected:
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void limitComments();

    std::unique_ptr<Ui::DlgVersionInfo> m_ui;
};

// Command 145: the dialog over the project's version information, stored on OK.
void OpenVersionInfoDialogBox(QWidget* owner);

} // namespace ov::ui
