#pragma once
// The preview of the licence agreement in an RTF file: the file is loaded 100 ms after the window
// shows; a file that cannot be loaded is reported and the window closes.

#include "setup-engine/dialogs/InstDlgBase.h"

#include <QTimer>

#include <memory>

namespace Ui {
class InstDlgLicenseInfoRtf;
}

namespace ov::ui {

class InstDlgLicenseInfoRtf final : public InstDlgBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InstDlgLicenseInfoRtf)
public:
    explicit InstDlgLicenseInfoRtf(DialogBoxes::DialogLook look, QWidget* parent = nullptr);
    ~InstDlgLicenseInfoRtf() override;

    QString RtfFilename; // the file to show; "" shows an empty box
    void setTexts(const QString& title, const QString& footText);

    QTimer TimerX;
    void TimerX_Timer();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::InstDlgLicenseInfoRtf> m_ui;
};

} // namespace ov::ui
