/*
 * Edits where a shortcut is placed and whether the user is asked first. EditIconOptions() copies
 * the flags into the boxes, shows the dialog and copies them back after OK. The constructor lays
 * the dialog out according to whether the project has a program group submenu, and it links the
 * three extra places so that ticking one clears the others.
 */
#include "editor/ui/contents/DlgIconOptions.h"

#include "ui_DlgIconOptions.h"

#include "editor/project/ProjectOptionsData.h"
#include "editor/ui/contents/DialogBase.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/FormParts.h"

namespace ov::ui {

DlgIconOptions::DlgIconOptions(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<::Ui::DlgIconOptions>())
{
    m_ui->setupUi(this);
    FrameSubmenu = m_ui->FrameSubmenu;
    FrameExtraShortcut = m_ui->FrameExtraShortcut;
    FrameOptions = m_ui->FrameOptions;
    cAddIconToSubMenu = m_ui->cAddIconToSubMenu;
    cIconOnDesktop = m_ui->cIconOnDesktop;
    cIconOnStartMenu = m_ui->cIconOnStartMenu;
    cIconOnProgramMenu = m_ui->cIconOnProgramMenu;
    oDontAsk = m_ui->oDontAsk;
    oAskBefore = m_ui->oAskBefore;
    cmdOK = m_ui->cmdOK;
    cmdCancel = m_ui->cmdCancel;
    if (optionsData().sProgramGroupSubMenu.isEmpty()) {
        // Without a submenu its frame goes and the rest moves up.
        const int up = FrameExtraShortcut->y() - twips(210);
        FrameSubmenu->hide();
        FrameExtraShortcut->move(FrameExtraShortcut->x(), twips(210));
        FrameOptions->move(FrameOptions->x(), twips(2295));
        cmdOK->move(cmdOK->x(), cmdOK->y() - up);
        cmdCancel->move(cmdCancel->x(), cmdCancel->y() - up);
        resize(width(), twips(4425));
    } else {
        resize(width(), twips(5025));
    }
    loadFixedDialog(*this);
    connectOkCancel(*this, cmdOK, cmdCancel, OKPressed);
    // At most one extra shortcut: ticking one clears the other two.
    QCheckBox* extras[] = {cIconOnDesktop, cIconOnStartMenu, cIconOnProgramMenu};
    // The lambda holds its own copy of the pointer array, because the local one is gone when the
    // constructor returns. Clearing a box calls its handler with false, which returns at once.
    for (QCheckBox* box : extras)
        connect(box, &QCheckBox::toggled, this, [box, extras](bool on) {
            if (!on) return;
            for (QCheckBox* other : extras)
                if (other != box) other->setChecked(false);
        });
}

DlgIconOptions::~DlgIconOptions() = default;

// The flags are changed in place, and only after OK; Cancel leaves them as they were.
void EditIconOptions(QDialog& caller, ShortcutPlacement::Flags& flags)
{
    DlgIconOptions options(&caller);
    options.move(caller.pos() + QPoint(twips(150), twips(150)));
    options.cAddIconToSubMenu->setChecked(flags.Icon_PlaceInSubMenu);
    // The exclusive boxes already react here: if the flags name both the desktop and the start
    // menu, the later call wins and the start menu stays ticked.
    options.cIconOnDesktop->setChecked(flags.Icon_PlaceOnDesktop);
    options.cIconOnStartMenu->setChecked(flags.Icon_PlaceOnStartMenu);
    options.cIconOnProgramMenu->setChecked(flags.Icon_PlaceOnProgramMenu);
    (flags.Icon_AskBefore ? options.oAskBefore : options.oDontAsk)->setChecked(true);
    DialogSeam::showModal(options);
    if (!options.OKPressed) return;
    flags.Icon_PlaceInSubMenu = options.cAddIconToSubMenu->isChecked();
    flags.Icon_PlaceOnDesktop = options.cIconOnDesktop->isChecked();
    flags.Icon_PlaceOnStartMenu = options.cIconOnStartMenu->isChecked();
    flags.Icon_PlaceOnProgramMenu = options.cIconOnProgramMenu->isChecked();
    // One flag covers both radio buttons: oDontAsk is simply the case where oAskBefore is not
    // checked.
    flags.Icon_AskBefore = options.oAskBefore->isChecked();
}

} // namespace ov::ui
