#pragma once
// The text box of the setup screen: title and text with their fonts, background and size.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgDesTextbox;
}

namespace ov::ui {

class CommonDialogs;

class DlgDesTextbox : public QDialog {
    Q_OBJECT
public:
    explicit DlgDesTextbox(QWidget* parent = nullptr);
    ~DlgDesTextbox() override;

    std::unique_ptr<Ui::DlgDesTextbox> ui;
    bool OKPressed = false;
    CommonDialogs* commonDialogs = nullptr;
    // The design canvas in pixels, the size boxes' upper bounds.
    double canvasWidthPixels = 2000;
    double canvasHeightPixels = 2000;
    void showFontDescriptions();

protected:
    void reject() override;

private:
    CommonDialogs& pickers();
    void chooseFont(bool title);
    std::unique_ptr<CommonDialogs> m_own;
};

} // namespace ov::ui
