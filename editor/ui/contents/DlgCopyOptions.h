#pragma once
// The copy options of one or several rows: twelve check boxes, one per copy letter.

#include "editor/contents/CopyOptions.h"

#include <QDialog>

#include <array>
#include <memory>

namespace Ui {
class DlgCopyOptions;
}

class QCheckBox;
class QPushButton;

namespace ov::ui {

class DlgCopyOptions final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgCopyOptions)
public:
    explicit DlgCopyOptions(QWidget* parent = nullptr);
    ~DlgCopyOptions() override;

    QCheckBox* cDateTimeCheck;
    QCheckBox* cVersionCheck;
    QCheckBox* cNeverReplace;
    QCheckBox* cWarnIfExist;
    QCheckBox* cRegisterFile;
    QCheckBox* cActiveFile;
    QCheckBox* cSharedFile;
    QCheckBox* cWriteProtected;
    QCheckBox* cSetWriteProtection;
    QCheckBox* cMakeBackup;
    QCheckBox* cVersionNoCopyIfEqual;
    QCheckBox* cNoUninstall;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    bool OKPressed = false;

    // The boxes in the order of FileInstallFlags::CopyLetters.
    std::array<QCheckBox*, 12> boxes() const;
    void setTicks(const FileInstallFlags::Ticks& ticks);
    FileInstallFlags::Ticks ticks() const;

private:
    void boxClicked(FileInstallFlags::Box box, bool on);
    std::unique_ptr<::Ui::DlgCopyOptions> m_ui;
};

} // namespace ov::ui
