// Builds the bundled example from the build dialog and saves a picture of the dialog:
//     build_dialog_shot <file.png>
// Run it under a display (xvfb-run) with a throw-away ORVANE_PREFIX.
#include "editor/builder/tests/HelloExample.h"
#include "editor/ui/builder/DlgCreate.h"
#include "editor/ui/builder/MessageBoxes.h"
#include "editor/ui/project/EditorFontHandling.h"

#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: build_dialog_shot <file.png>\n");
        return 2;
    }
    QApplication app(argc, argv);
    // The editor's faces, as ov brings them.
    ov::EditorFontHandling::registerWindowsFonts();
    // Opening a project moves into its folder.
    const QString output = QString::fromStdString(std::filesystem::absolute(argv[1]).string());
    hello::load();
    hello::useEditorFolder(ORVANE_BIN_DIR);
    std::filesystem::create_directories(orvane::platform::toNativePath("C:\\Setups\\Hello"));

    ov::ui::DlgCreate dlg;
    ov::ui::fillCreateDialog(dlg);
    dlg.show();
    dlg.oCD_Compress->click();
    dlg.tDestinationDir->setText(QStringLiteral("C:\\Setups\\Hello"));
    dlg.cmdCreate->click();
    app.processEvents();
    if (dlg.statusLines().value(dlg.statusLines().size() - 1) != QStringLiteral("Ready!")) {
        std::fprintf(stderr, "build_dialog_shot: the build did not end with \"Ready!\"\n");
        return 1;
    }
    app.processEvents();
    if (!dlg.grab().save(output)) {
        std::fprintf(stderr, "build_dialog_shot: can not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
