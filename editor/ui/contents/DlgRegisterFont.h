#pragma once
// "Register font": whether a TrueType font of the file list is registered after the
// installation, under which name, and the project's one never-replace setting.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgRegisterFont;
}

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ov::ui {

class DlgRegisterFont final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgRegisterFont)
public:
    explicit DlgRegisterFont(QWidget* parent = nullptr);
    ~DlgRegisterFont() override;

    QLabel* sFontFileName;
    QLineEdit* tFontDesc;
    QCheckBox* cRegisterFont;
    QCheckBox* cNeverReplaceExistingFonts;
    QPushButton* CmdOK;
    QPushButton* CmdCancel;
    bool OKPressed = false;

private:
    void ok();

    std::unique_ptr<::Ui::DlgRegisterFont> m_ui;
};

} // namespace ov::ui
