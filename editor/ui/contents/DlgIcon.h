#pragma once
// "Shortcut (icon)" of an ordinary file: the shortcut's name, parameters, working folder,
// external icon file and document viewer, and where the setup places it.

#include "editor/contents/Shortcuts.h"

#include <QDialog>

#include <memory>

namespace Ui {
class DlgIcon;
}

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ov::ui {

class DlgIcon final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgIcon)
public:
    explicit DlgIcon(QWidget* parent = nullptr);
    ~DlgIcon() override;

    QLabel* sFilename;
    QLineEdit* tDescription;
    QLineEdit* tParameters;
    QLineEdit* tWorkDir;
    QLineEdit* tIconFile;
    QComboBox* ComboDocumentReader;
    QCheckBox* cAddIcon;
    QPushButton* mIconOptions;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // Icon_PlaceInSubMenu ... Icon_AskBefore.
    ShortcutPlacement::Flags placement;
    bool OKPressed = false;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ok();
    void iconFileLeft();

    std::unique_ptr<::Ui::DlgIcon> m_ui;
    bool bDialogActivated = false;
    bool m_warning = false; // a warning of the icon file box is up
};

} // namespace ov::ui
