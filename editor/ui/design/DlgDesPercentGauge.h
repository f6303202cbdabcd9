#pragma once
// The percent gauge's place: left, centre or right and top, centre or bottom.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgDesPercentGauge;
}

namespace ov {
struct ProjectDesignData;
}

namespace ov::ui {

class DlgDesPercentGauge final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgDesPercentGauge)
public:
    explicit DlgDesPercentGauge(QWidget* parent = nullptr);
    ~DlgDesPercentGauge() override;

    // Set by OK, cleared by Cancel; both only hide the dialog.
    bool OKPressed = false;
    // The project's values into the controls, and back after OK.
    void load(const ProjectDesignData& d);
    void store(ProjectDesignData& d) const;

protected:
    // Escape and the close box are Cancel.
    void reject() override;

private:
    void cmdOK_Click();
    std::unique_ptr<Ui::DlgDesPercentGauge> m_ui;
};

} // namespace ov::ui
