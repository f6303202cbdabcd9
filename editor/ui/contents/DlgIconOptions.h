#pragma once
// "Options for shortcut (icon)": the submenu, at most one extra shortcut, and whether the user
// is asked before it is made.

#include "editor/contents/Shortcuts.h"

#include <QDialog>

#include <memory>

namespace Ui {
class DlgIconOptions;
}

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace ov::ui {

class DlgIconOptions final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgIconOptions)
public:
    explicit DlgIconOptions(QWidget* parent = nullptr);
    ~DlgIconOptions() override;

    QGroupBox* FrameSubmenu;
    QGroupBox* FrameExtraShortcut;
    QGroupBox* FrameOptions;
    QCheckBox* cAddIconToSubMenu;
    QCheckBox* cIconOnDesktop;
    QCheckBox* cIconOnStartMenu;
    QCheckBox* cIconOnProgramMenu;
    QRadioButton* oDontAsk;
    QRadioButton* oAskBefore;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    bool OKPressed = false;

private:
    std::unique_ptr<::Ui::DlgIconOptions> m_ui;
};

// mIconOptions of both shortcut dialogs: the options window 150 twips right of and below the
// caller's corner, filled from the flags and read back on OK.
void EditIconOptions(QDialog& caller, ShortcutPlacement::Flags& flags);

} // namespace ov::ui
