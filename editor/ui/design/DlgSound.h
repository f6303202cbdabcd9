#pragma once
// The background sound: a WAV, MID or MP3 file, or none.

#include <QDialog>
#include <QString>

#include <memory>

namespace ov::ui {
class CommonDialogs;
}

namespace Ui {
class DlgSound;
}

namespace ov::ui {

class DlgSound final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgSound)
public:
    explicit DlgSound(QWidget* parent = nullptr);
    ~DlgSound() override;

    // Set by OK, cleared by Cancel; both only hide the dialog.
    bool OKPressed = false;
    // The chosen sound file, set before the dialog is shown and read after OK.
    void setBackSoundFilename(const QString& path);
    QString backSoundFilename() const;
    // The picker the select button uses (the main window's); an own one when null.
    CommonDialogs* commonDialogs = nullptr;

protected:
    // Escape and the close box are Cancel.
    void reject() override;

private:
    void cmdOK_Click();
    void cmdSelectBackSound_Click();
    std::unique_ptr<CommonDialogs> m_ownCommonDialogs;
    std::unique_ptr<Ui::DlgSound> m_ui;
};

} // namespace ov::ui
