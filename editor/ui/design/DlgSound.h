#pragma once
// The background sound: a WAV, MID or MP3 file, or none.

#include <QDialog>

#include <memory>

namespace ov::ui {
class CommonDialogs;
}

namespace Ui {
class DlgSound;
}

namespace ov::ui {

class DlgSound : public QDialog {
    Q_OBJECT
public:
    explicit DlgSound(QWidget* parent = nullptr);
    ~DlgSound() override;

    std::unique_ptr<Ui::DlgSound> ui;
    // Set by OK, cleared by Cancel; both only hide the dialog.
    bool OKPressed = false;
    // The picker the select button uses (the main window's); an own one when null.
    CommonDialogs* commonDialogs = nullptr;

protected:
    // Escape and the close box are Cancel.
    void reject() override;

private:
    void cmdOK_Click();
    void cmdSelectBackSound_Click();
    std::unique_ptr<CommonDialogs> m_ownCommonDialogs;
};

} // namespace ov::ui
