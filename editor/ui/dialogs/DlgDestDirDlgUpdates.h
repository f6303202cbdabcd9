#pragma once
// Update handling: the reference file that shows an earlier installation, and the way to the
// registry key and value of the advanced settings.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgDestDirDlgUpdates;
}

namespace ov::ui {

class DlgDestDirDlgUpdates final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgDestDirDlgUpdates)
public:
    explicit DlgDestDirDlgUpdates(QWidget* parent = nullptr);
    ~DlgDestDirDlgUpdates() override;

    bool OKPressed = false;

    void setFields(bool handleUpdate, const QString& referenceFile);
    bool handleUpdate() const;
    QString referenceFile() const;

    void cmdAdvUpdate_Click();
    void cmdOK_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::DlgDestDirDlgUpdates> m_ui;
};

// "&Updates..." of the destination folder editor: the dialog filled from the project, and
// written back at its OK.
void EditUpdates(QWidget* owner);

} // namespace ov::ui
