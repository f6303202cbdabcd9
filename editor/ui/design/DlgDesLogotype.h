#pragma once
// The logotype in a lower corner of the setup screen: the file, its side, transparency, and the
// size a metafile is drawn at.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgDesLogotype;
}

namespace ov::ui {

class CommonDialogs;

class DlgDesLogotype : public QDialog {
    Q_OBJECT
public:
    explicit DlgDesLogotype(QWidget* parent = nullptr);
    ~DlgDesLogotype() override;

    std::unique_ptr<Ui::DlgDesLogotype> ui;
    bool OKPressed = false;
    // The picker of the select button (the main window's); an own one when null.
    CommonDialogs* commonDialogs = nullptr;

protected:
    void reject() override;

private:
    void widthRule();
    void heightRule();
    void cmdSelectPicture_Click();
    void cmdReset_Click();
    void cmdOK_Click();

    std::unique_ptr<CommonDialogs> m_ownCommonDialogs;
};

} // namespace ov::ui
