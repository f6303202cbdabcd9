/*
 * Links each of the five text dialog boxes to its project fields and works out which buttons and
 * picture its preview shows. An editor finds its row by type or by button name and reaches title,
 * text and picture through the row's member pointers. The preview's captions come from the
 * project's language file, its fallback picture from the main form state.
 */
#include "editor/dialogs/GeneralDialogs.h"

#include "editor/dialogs/DialogSelection.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectData.h"

namespace ov::DialogBoxes {

const std::array<GeneralDialogRow, 5>& generalDialogRows()
{
    using D = ProjectDialogsData;
    // Ordered by type, not as on the tab: General information 2 comes last here but third there,
    // so indexes of the two tables must not be mixed.
    static const std::array<GeneralDialogRow, 5> rows{{
        {DlgWelcome, "cWelcomeDlg", "cmdWelcomeDlg", "Welcome", &D::sWelcomeDlgTitle, &D::sWelcomeDlgText,
         &D::sWelcomeDlgBitmap},
        {DlgGeneralInfo, "cGeneralInfoDlg", "cmdGeneralInfoDlg", "General information", &D::sGeneralDlgTitle,
         &D::sGeneralDlgText, &D::sGeneralDlgBitmap},
        {DlgStartInstall, "cStartInstallDlg", "cmdStartInstallDlg", "Start installation", &D::sStartInstallDlgTitle,
         &D::sStartInstallDlgText, &D::sStartInstallDlgBitmap},
        {DlgInstallCompleted, "cInstallCompletedDlg", "cmdInstallCompletedDlg", "Installation completed",
         &D::sInstallCompleteDlgTitle, &D::sInstallCompleteDlgText, &D::sInstallCompleteDlgBitmap},
        {DlgGeneralInfo2, "cGeneralInfoDlg2", "cmdGeneralInfoDlg2", "General information 2", &D::sGeneralDlgTitle2,
         &D::sGeneralDlgText2, &D::sGeneralDlgBitmap2},
    }};
    return rows;
}

// The type is a plain qint16, so any number can arrive; callers must expect nullptr.
const GeneralDialogRow* generalDialogRow(GeneralDialogType type)
{
    for (const GeneralDialogRow& row : generalDialogRows())
        if (row.type == type) return &row;
    return nullptr;
}

// Buttons of other editors, such as "cmdLicenseInfoDlg", give nullptr.
const GeneralDialogRow* generalDialogRowOfButton(const QString& editButton)
{
    for (const GeneralDialogRow& row : generalDialogRows())
        if (editButton == QLatin1String(row.editButton)) return &row;
    return nullptr;
}

PreviewButtons previewButtons(GeneralDialogType type, const ProjectData& d)
{
    const RunTexts texts = projectRunTexts();
    PreviewButtons b;
    // Captions for the ordinary case; the switch below changes only what differs for a type.
    b.nextCaption = texts.next;
    b.closeCaption = texts.cancel;
    switch (type) {
    case DlgWelcome:
        b.prevVisible = false;
        break;
    case DlgStartInstall:
        b.nextCaption = texts.install;
        break;
    case DlgInstallCompleted:
        b.prevVisible = false;
        b.nextVisible = false;
        b.closeCaption = texts.finish;
        // Without a document to show, the check box fields keep their defaults, whatever the
        // project's own settings for it say.
        if (!d.sDocFileName.isEmpty()) {
            b.showDocCaption = d.sShowDocAfterCheckBoxText;
            b.showDocVisible = d.bShowDocAfterShowCheckBox;
        }
        break;
    default: // the two general information boxes
        break;
    }
    return b;
}

QString previewPicture(const QString& ownPicture)
{
    // The common picture is read at the time of the call, so a box with an empty path follows
    // later changes to it. The result is empty when both are.
    return ownPicture.isEmpty() ? mainForm().sDlgBitmapFilename : ownPicture;
}

} // namespace ov::DialogBoxes
