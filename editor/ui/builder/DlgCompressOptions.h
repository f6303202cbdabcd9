#pragma once
// The compression options dialog: whether the package contents are compressed and, for the
// compressed CD/DVD media, whether every file gets an archive of its own. "Do not concatenate"
// rules out compression, so ticking it unticks and locks "Use compression".

#include <QDialog>

class QCheckBox;
class QPushButton;

namespace ov::ui {

class DlgCompressOptions final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgCompressOptions)
public:
    explicit DlgCompressOptions(QWidget* parent = nullptr);

    QCheckBox* cUseCompression;
    QCheckBox* cKeepCompressedFilesOneAndOne;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // Set by OK, cleared by Cancel; both only hide the dialog.
    bool OKPressed = false;

protected:
    void reject() override;

private:
    void cKeepCompressedFilesOneAndOne_Click(bool checked);
    void cmdOK_Click();
    void cmdCancel_Click();
};

} // namespace ov::ui
