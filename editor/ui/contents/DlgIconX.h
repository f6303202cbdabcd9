#pragma once
// "Shortcut (icon)" of an icon file: a shortcut that runs a command line, shown with the icon.

#include "editor/contents/Shortcuts.h"

#include <QDialog>

#include <memory>

namespace Ui {
class DlgIconX;
}

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ov::ui {

class DlgIconX final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgIconX)
public:
    explicit DlgIconX(QWidget* parent = nullptr);
    ~DlgIconX() override;

    QLabel* sFilename;
    QLabel* IconPicture;
    QLineEdit* tDescription;
    QLineEdit* tCommandLine;
    QLineEdit* tWorkDir;
    QCheckBox* cAddIcon;
    QPushButton* mIconOptions;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    ShortcutPlacement::Flags placement;
    bool OKPressed = false;

    // The picture of the icon file, sized to it; an empty box when it cannot be read.
    void showPicture(const QString& windowsPath);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ok();

    std::unique_ptr<::Ui::DlgIconX> m_ui;
    bool bDialogActivated = false;
};

} // namespace ov::ui
