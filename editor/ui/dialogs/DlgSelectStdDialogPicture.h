#pragma once
// The chooser of the fourteen standard dialog pictures of the current style, with a preview.

#include <QDialog>

#include <memory>

class QComboBox;

namespace Ui {
class DlgSelectStdDialogPicture;
}

namespace ov::ui {

class DlgSelectStdDialogPicture final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgSelectStdDialogPicture)
public:
    explicit DlgSelectStdDialogPicture(QWidget* parent = nullptr);
    ~DlgSelectStdDialogPicture() override;

    bool OKPressed = false;
    QComboBox& ComboPicture();
    void ComboPicture_Click(int index);
    void cmdOK_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<Ui::DlgSelectStdDialogPicture> m_ui;
};

} // namespace ov::ui
