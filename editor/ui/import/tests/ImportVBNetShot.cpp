// Pictures of the three .NET import dialogs for the documentation:
//   import_vbnet_shot <docs folder>   (under Xvfb for the real fonts).
#include "editor/ui/import/DlgImportCSharpNetProject.h"
#include "editor/ui/import/DlgImportVBNetProject.h"
#include "editor/ui/import/DlgImportVBNetProject2.h"
#include "testsupport/ShotSupport.h"

#include <QLabel>

using shots::save;

// Returns 2 without a docs folder, 1 if any of the pictures failed and 0 when all were saved.
int main(int argc, char** argv)
{
    const auto docs = shots::docsFolder(argc, argv);
    if (!docs) return 2;
    const shots::TempPrefix prefix("ov-import-net-shot");
    bool ok = true;
    {
        // The dialogs are declared after the application and so are destroyed before it, as
        // widgets require.
        QApplication app(argc, argv);
        shots::startEditor();

        // Built without a parent or a CommonDialogs, so the dialog creates its own picker control.
        ov::ui::DlgImportVBNetProject2 vbnet;
        // The paths are put straight into the labels after loading, because load clears them. No
        // picker runs and ProjectChosen is not called, so the files need not exist.
        vbnet.sVBPfile->setText(QStringLiteral("C:\\Projects\\Hello\\Hello.sln"));
        vbnet.sEXEfile->setText(QStringLiteral("C:\\Projects\\Hello\\bin\\Release\\Hello.exe"));
        // Calling save before testing ok lets the remaining pictures be tried after a failure,
        // which the exit code still reports.
        ok = save(vbnet, *docs / "import-vbnet.png") && ok;

        ov::ui::DlgImportVBNetProject vbnet2002;
        vbnet2002.sVBPfile->setText(QStringLiteral("C:\\Projects\\Legacy\\Legacy.vbproj"));
        vbnet2002.sEXEfile->setText(QStringLiteral("C:\\Projects\\Legacy\\bin\\Legacy.exe"));
        ok = save(vbnet2002, *docs / "import-vbnet2002.png") && ok;

        ov::ui::DlgImportCSharpNetProject csharp;
        // The C# dialog names its project label sCSPfile, unlike the two Visual Basic ones.
        csharp.sCSPfile->setText(QStringLiteral("C:\\Projects\\Tools\\Tools.csproj"));
        csharp.sEXEfile->setText(QStringLiteral("C:\\Projects\\Tools\\bin\\Tools.exe"));
        ok = save(csharp, *docs / "import-csharp.png") && ok;
    }
    return ok ? 0 : 1;
}
