#pragma once
// How the setup installs the data-access components: silently, and whether it asks first.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgMDADetails;
}

class QCheckBox;
class QPushButton;

namespace ov::ui {

class DlgMDADetails final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgMDADetails)
public:
    explicit DlgMDADetails(QWidget* parent = nullptr);
    ~DlgMDADetails() override;

    QCheckBox* cHiddenInstall;
    QCheckBox* cAskUser;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    bool OKPressed = false;

private:
    std::unique_ptr<::Ui::DlgMDADetails> m_ui;
};

// The Details buttons of the import dialog and of the file information: the dialog filled
// from bMDAHiddenInstall and bMDAAskUser, which take its boxes back on OK.
void OpenMDADetailsDialogBox(QWidget* owner);

} // namespace ov::ui
