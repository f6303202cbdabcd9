// Pictures of the Visual Basic 6.0 import dialog and of the data-access details for the
// documentation:  import_vb6_shot <docs folder>   (under Xvfb for the real fonts).
#include "editor/project/ProjectOptionsData.h"
#include "editor/ui/import/DlgImportVB6Project.h"
#include "editor/ui/import/DlgMDADetails.h"
#include "testsupport/ShotSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

using shots::save;

// Returns 2 without a docs folder, 1 if a picture could not be saved and 0 otherwise.
int main(int argc, char** argv)
{
    const auto docs = shots::docsFolder(argc, argv);
    if (!docs) return 2;
    const shots::TempPrefix prefix("ov-import-shot");
    bool ok = true;
    {
        // The inner block destroys the dialogs and then the application before prefix goes out of
        // scope.
        QApplication app(argc, argv);
        shots::startEditor();

        ov::ui::DlgImportVB6Project dialog;
        dialog.sVBPfile->setText(QStringLiteral("C:\\Projects\\Hello\\Hello.vbp"));
        dialog.sEXEfile->setText(QStringLiteral("C:\\Projects\\Hello\\Hello.exe"));
        dialog.tVBDirectory->setText(QStringLiteral("C:\\Program Files (x86)\\Microsoft Visual Studio\\VB98"));
        dialog.cImportADO->setChecked(true);
        dialog.cInstallMDA->setChecked(true);
        // save stands left of && so that it runs even after an earlier failure; one bad picture
        // does not stop the next, but ok stays false.
        ok = save(dialog, *docs / "import-vb6.png") && ok;

        ov::ui::DlgMDADetails details;
        // The boxes are filled by hand because the constructor leaves them alone; normally
        // OpenMDADetailsDialogBox does this.
        details.cHiddenInstall->setChecked(ov::optionsData().bMDAHiddenInstall);
        details.cAskUser->setChecked(ov::optionsData().bMDAAskUser);
        ok = save(details, *docs / "import-mda-details.png") && ok;
    }
    return ok ? 0 : 1;
}
