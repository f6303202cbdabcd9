/*
 * Opens the windows for the project's dialog settings and ties them to buttons of the main form.
 * The Edit functions share one path: fill the window from dialogsData(), show it through
 * DialogSeam, and copy the values back only when OKPressed is set, so a cancel leaves the project
 * as it was and returns false. MainFolderSuggestions puts its result into the form's destination
 * folder instead. installAskDialogs connects the buttons already there and, through pageMade,
 * those of pages made later.
 */
#include "editor/ui/dialogs/AskDialogsCommands.h"

#include "controls/glowkey/VIDoziza.h"
#include "editor/dialogs/AskDialogs.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectDialogsData.h"
#include "editor/ui/dialogs/DlgDestDirDlg.h"
#include "editor/ui/dialogs/DlgDestDriveDlg.h"
#include "editor/ui/dialogs/DlgMainFolderSuggestions.h"
#include "editor/ui/dialogs/DlgNameCompany.h"
#include "editor/ui/dialogs/DlgPassword.h"
#include "editor/ui/dialogs/DlgUserOptions.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/shell/MainForm.h"

#include <QCheckBox>
#include <QPushButton>

namespace ov::ui::AskDialogsCommands {

bool EditPassword(QWidget* owner)
{
    ProjectDialogsData& d = dialogsData();
    DlgPassword dlg(owner);
    dlg.setFields(d.sPasswordDialogText, d.sCorrectPassword);
    // Shown through the seam, so that a handler set with setModalHandler can answer the window in
    // place of a user. The window lives until the function returns, so its fields can still be
    // read after it has closed.
    DialogSeam::showModal(dlg);
    if (!dlg.OKPressed) return false;
    d.sPasswordDialogText = dlg.dialogText();
    d.sCorrectPassword = dlg.password();
    return true;
}

bool EditNameCompany(QWidget* owner)
{
    ProjectDialogsData& d = dialogsData();
    DlgNameCompany dlg(owner);
    dlg.setFields(d.bNameCompanyExtendedInfo, d.bAskRegionAndZip, d.bGetNameCompanyFromRegistry,
                  d.sNameCompanyDlgBitmap);
    DialogSeam::showModal(dlg);
    if (!dlg.OKPressed) return false;
    d.bNameCompanyExtendedInfo = dlg.extendedInfo();
    d.bAskRegionAndZip = dlg.askRegionAndZip();
    d.bGetNameCompanyFromRegistry = dlg.fromRegistry();
    d.sNameCompanyDlgBitmap = dlg.bitmap();
    return true;
}

bool EditUserOptions(QWidget* owner)
{
    ProjectDialogsData& d = dialogsData();
    DlgUserOptions dlg(owner);
    ::ov::DlgUserOptions::Boxes b;
    b.tDialogTitle = d.sUserOptionsDlgTitle;
    b.tDialogText = d.sUserOptionsDlgText;
    // The options are numbered 1 to 9 in the window and in the project alike; index 0 is left
    // alone both ways.
    for (std::size_t n = 1; n <= 9; ++n) {
        b.tText[n] = d.aOptionText[n];
        // The project keeps a number where the window has a tick. Only values above 0 count as
        // visible, and OK writes back 1 or 0: a stored 2 comes back as 1, a stored -1 as 0.
        b.cOption[n] = d.aOptionVisible[n] > 0;
    }
    dlg.setBoxes(b, d.sUserOptionsDlgBitmap);
    DialogSeam::showModal(dlg);
    if (!dlg.OKPressed) return false;
    b = dlg.boxes();
    d.sUserOptionsDlgTitle = b.tDialogTitle;
    d.sUserOptionsDlgText = b.tDialogText;
    for (std::size_t n = 1; n <= 9; ++n) {
        d.aOptionText[n] = b.tText[n];
        d.aOptionVisible[n] = b.cOption[n] ? 1 : 0;
    }
    d.sUserOptionsDlgBitmap = dlg.bitmap();
    return true;
}

namespace {

// A name without a check box counts as not ticked and would be stored as false after OK, so the
// names used here have to match the window's object names exactly.
bool isTicked(const QDialog& dlg, const char* name)
{
    const auto* box = dlg.findChild<QCheckBox*>(QString::fromLatin1(name));
    return box && box->isChecked();
}

// Passes over a name that is not found. Each setting needs the same name here and in isTicked, or
// it would be shown in one box and read from another.
void tick(QDialog& dlg, const char* name, bool on)
{
    if (auto* box = dlg.findChild<QCheckBox*>(QString::fromLatin1(name))) box->setChecked(on);
}

} // namespace

bool EditDestDir(QWidget* owner)
{
    ProjectDialogsData& d = dialogsData();
    DlgDestDirDlg dlg(owner);
    tick(dlg, "cShowDiskSpaceDirectly", d.bDestDirShowSizeInfo);
    tick(dlg, "cShowDiskSpaceButton", d.bDestDirShowSizeInfoButton);
    tick(dlg, "cMustInstallToFolder", d.bDestDirMustInstallToFolder);
    tick(dlg, "cWarnIfDestDirExists", d.bWarnIfDestDirExists);
    DialogSeam::showModal(dlg);
    if (!dlg.OKPressed) return false;
    d.bDestDirShowSizeInfo = isTicked(dlg, "cShowDiskSpaceDirectly");
    d.bDestDirShowSizeInfoButton = isTicked(dlg, "cShowDiskSpaceButton");
    d.bDestDirMustInstallToFolder = isTicked(dlg, "cMustInstallToFolder");
    d.bWarnIfDestDirExists = isTicked(dlg, "cWarnIfDestDirExists");
    return true;
}

bool EditDestDrive(QWidget* owner)
{
    ProjectDialogsData& d = dialogsData();
    DlgDestDriveDlg dlg(owner);
    tick(dlg, "cShowNetworkDrives", d.bDestDriveShowNetworkDrives);
    // The two disk space boxes have the same names as in EditDestDir but stand for the drive's own
    // settings; the search stays inside dlg, so the two windows do not mix.
    tick(dlg, "cShowDiskSpaceDirectly", d.bDestDriveShowSizeInfo);
    tick(dlg, "cShowDiskSpaceButton", d.bDestDriveShowSizeInfoButton);
    DialogSeam::showModal(dlg);
    if (!dlg.OKPressed) return false;
    d.bDestDriveShowNetworkDrives = isTicked(dlg, "cShowNetworkDrives");
    d.bDestDriveShowSizeInfo = isTicked(dlg, "cShowDiskSpaceDirectly");
    d.bDestDriveShowSizeInfoButton = isTicked(dlg, "cShowDiskSpaceButton");
    return true;
}

void MainFolderSuggestions(QWidget* owner, QLineEdit* box)
{
    DlgMainFolderSuggestions dlg(owner);
    DialogSeam::showModal(dlg);
    // ChosenFolder judges OK and the selected entry together; when it yields nothing, the form's
    // folder and the box keep their text.
    if (const auto folder = ::ov::DlgMainFolderSuggestions::ChosenFolder(dlg.OKPressed, dlg.selectedEntry())) {
        // The form's value is set on its own account, so the choice is kept even when there is no
        // box.
        mainForm().tDestinationDirectory = *folder;
        if (box) box->setText(*folder);
    }
    if (!box) return;
    // Reached after a cancel too, so the user is back in the field either way.
    box->setFocus();
    // Puts the cursor at the end of the text, but no further than 100: 30 characters give 30, 250
    // give 100. The cast makes both arguments of std::min the same type, whatever type size()
    // returns.
    box->setCursorPosition(std::min(100, int(box->text().size())));
}

} // namespace ov::ui::AskDialogsCommands

namespace ov::ui {

void installAskDialogs(MainForm& form)
{
    namespace C = AskDialogsCommands;
    const struct {
        const char* button;
        bool (*edit)(QWidget*);
    } buttons[] = {{"cmdPasswordDlg", C::EditPassword},
                   {"cmdNameCompanyDlg", C::EditNameCompany},
                   {"cmdUserOptions", C::EditUserOptions},
                   {"cmdDestDirDlg", C::EditDestDir},
                   {"cmdDestDriveDlg", C::EditDestDrive}};
    // The table is captured by value because a copy of this lambda stays in the pageMade
    // connection after the function has returned. The form is captured by reference, which holds
    // because it is also the context of the connections and they end with it.
    auto connectButtons = [&form, buttons](const QWidget& under) {
        for (const auto& b : buttons)
            if (auto* button = under.findChild<VIDoziza*>(QString::fromLatin1(b.button)))
                QObject::connect(button, &VIDoziza::Click, &form, [&form, edit = b.edit] { edit(&form); });
    };
    // Serves the pages that exist by now; a button not found is passed over and gets its turn when
    // its page is made.
    connectButtons(form);
    // The buttons of a page made later, when it is made.
    QObject::connect(&form, &MainForm::pageMade, &form, [&form, connectButtons](int index) {
        // The index may have no page, or a page without its widget, so both are checked before the
        // search.
        if (MainTabPage* page = form.page(index); page && page->widget()) connectButtons(*page->widget());
    });
    // May be null; MainFolderSuggestions then still stores the folder and leaves out the text,
    // focus and cursor.
    auto* box = form.findChild<QLineEdit*>(QStringLiteral("tDestinationDirectory"));
    if (auto* button = form.findChild<QPushButton*>(QStringLiteral("CmdMainFolderSuggestions"))) {
        // The window shows the button disabled until the suggestions are there.
        button->setEnabled(true);
        QObject::connect(button, &QPushButton::clicked, &form, [&form, box] { C::MainFolderSuggestions(&form, box); });
    }
}

} // namespace ov::ui
