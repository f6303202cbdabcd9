#pragma once
// "Show document after installation": the document the setup opens when it is done, the check
// box of the 'Installation completed' dialog box and the setup's own RTF viewer.

#include "editor/options/AfterInstallation.h"

#include <QDialog>

#include <memory>

namespace Ui {
class DlgShowDocAfter;
}

namespace ov::ui {

class DlgShowDocAfter final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgShowDocAfter)
public:
    explicit DlgShowDocAfter(QWidget* parent = nullptr);
    ~DlgShowDocAfter() override;

    bool OKPressed = false;

    ::ov::DlgShowDocAfter::Values values() const;
    void setValues(const ::ov::DlgShowDocAfter::Values& v);

    void tDocumentFileName_LostFocus();
    void cmdOK_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    std::unique_ptr<Ui::DlgShowDocAfter> m_ui;
    bool m_tidying = false;
};

} // namespace ov::ui
