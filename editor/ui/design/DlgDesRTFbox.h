#pragma once
// The RTF box: formatted text saved to its own RTF file, its background, size and file name.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgDesRTFbox;
}

namespace ov::ui {

class CommonDialogs;

class DlgDesRTFbox : public QDialog {
    Q_OBJECT
public:
    explicit DlgDesRTFbox(QWidget* parent = nullptr);
    ~DlgDesRTFbox() override;

    std::unique_ptr<Ui::DlgDesRTFbox> ui;
    bool OKPressed = false;
    bool removed = false;
    CommonDialogs* commonDialogs = nullptr;
    double canvasWidthPixels = 2000;
    double canvasHeightPixels = 2000;
    void setBackColor(qint32 color);
    qint32 backColor() const { return m_backColor; }

protected:
    void reject() override;

private:
    CommonDialogs& pickers();
    void cmdRTFfont_Click();
    void toggle(int which);
    void cmdErase_Click();
    void cmdOK_Click();
    qint32 m_backColor = 0xFFFFFF;
    std::unique_ptr<CommonDialogs> m_own;
};

} // namespace ov::ui
