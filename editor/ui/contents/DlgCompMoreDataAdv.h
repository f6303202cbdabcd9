#pragma once
// Advanced options of a component: installed only as an update, with its reference file and
// the information box shown when there is nothing to update.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgCompMoreDataAdv;
}

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace ov::ui {

class DlgCompMoreDataAdv final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgCompMoreDataAdv)
public:
    explicit DlgCompMoreDataAdv(QWidget* parent = nullptr);
    ~DlgCompMoreDataAdv() override;

    QCheckBox* cOnlyUpdate;
    QLineEdit* tUpdateReferenceFile;
    QLineEdit* tUpdateInfoBoxTitle;
    QLineEdit* tUpdateInfoBoxText;
    QPushButton* OKButton;
    QPushButton* CancelButton;
    bool OKPressed = false;

private:
    std::unique_ptr<::Ui::DlgCompMoreDataAdv> m_ui;
};

} // namespace ov::ui
