/*
 * Runs the modal editors of the dialog boxes tab against the project's data. The edit functions
 * share one path: fill the editor from dialogsData(), block in DialogSeam::showModal, then copy
 * the fields back if OKPressed is set, so a cancelled editor leaves the project as it was. The two
 * picture commands work differently: they install the picture probe first and then hand the chosen
 * path or gallery index to the core functions, a cancelled choice included.
 */
#include "editor/ui/dialogs/DialogBoxesCommands.h"

#include "editor/dialogs/DialogPictures.h"
#include "editor/project/EditorSettings.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectDialogsData.h"
#include "editor/project/Text.h"
#include "editor/ui/dialogs/DlgGeneral.h"
#include "editor/ui/dialogs/DlgLicenseInfo.h"
#include "editor/ui/dialogs/DlgLicenseInfoRtf.h"
#include "editor/ui/dialogs/DlgSelectStdDialogPicture.h"
#include "editor/ui/dialogs/DlgUninstall.h"
#include "editor/ui/project/CommonDialogs.h"
#include "editor/ui/project/DialogSeam.h"
#include "setup-engine/screen/ScreenPicture.h"

#include <QComboBox>
#include <QFileInfo>

namespace ov::ui::DialogBoxesCommands {

namespace D = ::ov::DialogBoxes;

void installPictureProbe()
{
    // The initialiser of a function-local static runs once, so repeated calls from the page and
    // the picture commands set the probe a single time.
    static const bool installed = [] {
        D::setPictureProbe([](const QString& path) {
            const QString native = QString::fromStdString(text::nativeOf(path));
            // An empty path and a folder both count as NotFound; NotBitmap is kept for a file that
            // exists but does not decode as a bmp.
            if (native.isEmpty() || !QFileInfo(native).isFile()) return D::PictureLoad::NotFound;
            // A Windows bitmap, as the setup's dialog boxes show it.
            return ovscreen::readLimited(native, "bmp").isNull() ? D::PictureLoad::NotBitmap : D::PictureLoad::Ok;
        });
        return true;
    }();
    (void)installed;
}

QString ShowPictureOpenDialog(QWidget* owner)
{
    CommonDialogs cd(owner);
    cd.Flags = CommonDialogs::cdlOFNHideReadOnly | CommonDialogs::cdlOFNPathMustExist |
               CommonDialogs::cdlOFNFileMustExist | CommonDialogs::cdlOFNLongNames;
    cd.InitDir = editorSettings().sLastDlgPictureDir;
    cd.FileName.clear();
    cd.Filter = QStringLiteral("Bitmaps (*.bmp)|*.bmp");
    cd.DefaultExt = QStringLiteral(".bmp");
    cd.DialogTitle = QStringLiteral("Select picture");
    // Cancel gives a null string, which callers can test with isEmpty().
    return cd.ShowOpen() ? cd.FileName : QString();
}

bool EditGeneralDialog(QWidget* owner, D::GeneralDialogType type)
{
    const D::GeneralDialogRow* row = D::generalDialogRow(type);
    // A type without a row has no editor, so the call ends as a cancelled one would, before any
    // window opens.
    if (!row) return false;
    ProjectDialogsData& d = dialogsData();
    DlgGeneral dlg(owner);
    dlg.setWindowTitle(QString::fromUtf8(row->editorCaption));
    // The row holds pointers to members of the project data, so one editor class serves all the
    // general dialog boxes. The same row is used again after OK, which sends the texts back to the
    // fields they came from.
    dlg.setFields(d.*row->title, d.*row->text, d.*row->bitmap);
    dlg.DlgType = type;
    DialogSeam::showModal(dlg);
    if (!dlg.OKPressed) return false;
    d.*row->title = dlg.title();
    d.*row->text = dlg.text();
    d.*row->bitmap = dlg.bitmap();
    return true;
}

bool EditLicenseInfo(QWidget* owner)
{
    ProjectDialogsData& d = dialogsData();
    DlgLicenseInfo dlg(owner);
    dlg.setFields(d.sLicenseTitle, d.sLicenseText, d.sLicenseFootText);
    DialogSeam::showModal(dlg);
    if (!dlg.OKPressed) return false;
    d.sLicenseTitle = dlg.title();
    d.sLicenseText = dlg.licenseText();
    d.sLicenseFootText = dlg.footText();
    return true;
}

bool EditLicenseInfoRtf(QWidget* owner)
{
    ProjectDialogsData& d = dialogsData();
    DlgLicenseInfoRtf dlg(owner);
    dlg.OKPressed = false;
    dlg.setFields(d.sLicenseTitleRtf, d.sLicenseFootTextRtf, d.sLicenseFilenameRtf);
    DialogSeam::showModal(dlg);
    if (!dlg.OKPressed) return false;
    d.sLicenseTitleRtf = dlg.title();
    d.sLicenseFootTextRtf = dlg.footText();
    d.sLicenseFilenameRtf = dlg.rtfFilename();
    return true;
}

bool EditUninstall(QWidget* owner)
{
    DlgUninstall dlg(owner);
    dlg.setBitmap(dialogsData().sUninstallDlgBitmap);
    DialogSeam::showModal(dlg);
    if (!dlg.OKPressed) return false;
    dialogsData().sUninstallDlgBitmap = dlg.bitmap();
    return true;
}

void BrowseDlgBitmap(QWidget* owner)
{
    // The probe has to be in place before the core gets a path to check. A cancelled file dialog
    // passes an empty path on.
    installPictureProbe();
    D::BrowseDlgBitmap(ShowPictureOpenDialog(owner));
}

void GalleryDlgBitmap(QWidget* owner)
{
    installPictureProbe();
    DlgSelectStdDialogPicture chooser(owner);
    QComboBox& combo = chooser.ComboPicture();
    combo.clear();
    combo.addItems(D::GalleryEntries());
    combo.setCurrentIndex(0);
    // The entry to start from is looked up by the file name alone, without its folder, of the
    // common picture now set.
    combo.setCurrentIndex(D::GalleryStartIndex(D::fileNamePart(mainForm().sDlgBitmapFilename)));
    DialogSeam::showModal(chooser);
    // The chooser still lives on the stack here, so its combo box can be read after the window has
    // closed. The core receives the OK state along with the index and decides what a cancelled
    // choice means.
    D::GalleryChosen(chooser.OKPressed, combo.currentIndex());
}

} // namespace ov::ui::DialogBoxesCommands
