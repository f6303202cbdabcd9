#pragma once
// Up to three pictures of the setup screen: file, transparency, stretching and size each.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgDesPictures;
}

namespace ov::ui {

class CommonDialogs;

class DlgDesPictures : public QDialog {
    Q_OBJECT
public:
    explicit DlgDesPictures(QWidget* parent = nullptr);
    ~DlgDesPictures() override;

    std::unique_ptr<Ui::DlgDesPictures> ui;
    bool OKPressed = false;
    CommonDialogs* commonDialogs = nullptr;
    void transparentClicked(int i);
    void sizeCheckAll();

protected:
    void reject() override;

private:
    CommonDialogs& pickers();
    void cmdSelectPicture_Click(int i);
    void cmdReset_Click(int i);
    std::unique_ptr<CommonDialogs> m_own;
};

} // namespace ov::ui
