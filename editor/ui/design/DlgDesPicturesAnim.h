#pragma once
// The switchable pictures: up to 20 files taking turns, the interval and the rectangle's size.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgDesPicturesAnim;
}

namespace ov::ui {

class CommonDialogs;

class DlgDesPicturesAnim : public QDialog {
    Q_OBJECT
public:
    explicit DlgDesPicturesAnim(QWidget* parent = nullptr);
    ~DlgDesPicturesAnim() override;

    std::unique_ptr<Ui::DlgDesPicturesAnim> ui;
    bool OKPressed = false;
    CommonDialogs* commonDialogs = nullptr;

protected:
    void reject() override;

private:
    CommonDialogs& pickers();
    void cmdAddPicture_Click();
    std::unique_ptr<CommonDialogs> m_own;
};

} // namespace ov::ui
