// Pictures of the file list and its dialogs for the documentation, each as it stands with a
// small example list:  contents_shots <docs folder>   (under Xvfb for the real fonts).
#include "editor/contents/AddDataToFileListView.h"
#include "editor/contents/FileListRefresh.h"
#include "editor/contents/FileListRows.h"
#include "editor/project/EditorSettings.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/project/Text.h"
#include "editor/ui/contents/DlgChangeSrcPath.h"
#include "editor/ui/contents/DlgCompShortList.h"
#include "editor/ui/contents/DlgCopyOptions.h"
#include "editor/ui/contents/DlgDestDirVars_AndPrevDirs.h"
#include "editor/ui/contents/DlgDestinationDirectory.h"
#include "editor/ui/contents/DlgFindReplaceData.h"
#include "editor/ui/contents/DlgOSVer.h"
#include "editor/ui/contents/DlgRunAsAdmin.h"
#include "editor/ui/contents/DlgShowDestDirectories.h"
#include "editor/ui/contents/ListViewFiles.h"
#include "editor/ui/contents/RecursiveCollect.h"
#include "editor/ui/contents/RecursiveCollectAdvanced.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/EditorFontHandling.h"
#include "platform/WinPath.h"
#include "testsupport/ShotSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

using shots::save;

namespace {

// The content is one repeated letter, so a file is told apart by its name and size alone. The
// folders are made first because an ofstream does not create them: without that step
// "Docs/Manual.pdf" could not be opened for writing.
void write(const fs::path& file, std::size_t bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file) << std::string(bytes, 'x');
}

// Fills the main form's file list, which the windows built later in main read. It therefore has to
// run after the project reset and before the first of those windows is constructed. The files are
// really written to disk, because the list is given their paths and is refreshed from them at the
// end.
void exampleList(const fs::path& src)
{
    namespace A = ov::AddDataToFileListView;
    const std::pair<const char*, std::size_t> files[] = {{"Hello.exe", 48000},
                                                         {"Hello.chm", 120000},
                                                         {"Readme.txt", 2100},
                                                         {"Graphics.dll", 310000},
                                                         {"Docs/Manual.pdf", 820000},
                                                         {"Docs/License.rtf", 9000},
                                                         {"Fonts/Hello Sans.ttf", 64000},
                                                         {"Data/Sample.dat", 15000}};
    for (const auto& [name, bytes] : files) {
        const fs::path file = src / name;
        write(file, bytes);
        const QString path = ov::text::windowsPathOf(file);
        // The subfolder of the example name becomes the destination. "Docs/Manual.pdf" gives the
        // row name "Manual.pdf" and the destination %DESTDIR\Docs, while "Hello.exe" has no parent
        // path and goes to plain %DESTDIR.
        const QString dest =
            fs::path(name).has_parent_path()
                ? QStringLiteral("%DESTDIR\\") + QString::fromStdString(fs::path(name).parent_path().string())
                : QStringLiteral("%DESTDIR");
        A::AddFileToFileListView(QString::fromStdString(file.filename().string()), path, dest, false, true, false,
                                 QString(), false, false);
    }
    // This file exists while its row is added and is deleted straight after, so the sign check and
    // the refresh below meet a row whose source is gone. Removing it before the add would change
    // what the add sees.
    write(src / "Old.dll", 1000);
    A::AddFileToFileListView(QStringLiteral("Old.dll"), ov::text::windowsPathOf(src / "Old.dll"),
                             QStringLiteral("%SYSDIR"), false, true, false, QString(), false, false);
    fs::remove(src / "Old.dll");
    // A folder row has no source file to add, so it is put together by hand and inserted directly.
    // Its source path column is left as a new row has it.
    ov::FileListRow folder;
    folder.text = QStringLiteral("<Dir>");
    folder.at(ov::FileColumn::Destination) = QStringLiteral("%DESTDIR\\Logs");
    folder.smallIcon = 1;
    ov::FileListRows::insertRow(ov::mainForm().ListViewFiles, folder);
    // Both passes come after the last insertion, so that the missing file and the folder row are
    // included. The selection is made last, on the finished list.
    ov::MainForm::RunSignCheck();
    ov::MainForm::UpdateFileList(false);
    ov::FileListRows::selectOnly(ov::mainForm().ListViewFiles, 3);
}

} // namespace

// Exits with 2 when there is no usable docs folder, 1 when at least one picture could not be saved
// and 0 otherwise. The windows share the global main form, so a value set for one picture is still
// there for those after it.
int main(int argc, char** argv)
{
    const auto docs = shots::docsFolder(argc, argv);
    if (!docs) return 2;
    // Declared before the application and the windows, so it is destroyed after all of them.
    const shots::TempPrefix prefix("ov-contents-shots");
    QApplication app(argc, argv);
    shots::startEditor();
    // The signed column shows in a new project when the settings allow it.
    ov::editorSettings().bAllowedToShowSignedColumn = true;
    ov::MainForm::ResetProjectToDefaults();
    // The widths the main window's layout gives on a 1920 x 1080 screen.
    ov::mainForm().ListViewFiles.columnWidth[1] = 2850;
    // Widths are in twips, 15 to a pixel at 96 dpi: 2850 in column 1 is 190 pixels and 990 in
    // column 9 is 66. They are set after the reset and before the list widget is constructed.
    ov::mainForm().ListViewFiles.columnWidth[2] = 2800;
    ov::mainForm().ListViewFiles.columnWidth[7] = 1100;
    ov::mainForm().ListViewFiles.columnWidth[9] = 990;
    const fs::path src = orvane::platform::driveCRoot() / "Projects" / "Hello";
    exampleList(src);

    // In the lines below save stands to the left of &&, so it runs even after an earlier failure.
    // One bad picture does not stop the others, yet ok stays false once it has become false.
    bool ok = true;
    ov::ui::ListViewFiles list;
    ov::EditorFontHandling::ApplyEditorFont(list);
    list.resize(1040, 250);
    ok = save(list, *docs / "file-list.png") && ok;

    ov::ui::RecursiveCollect collector;
    // The start folder and the variable name have to be in place before Load, which builds the
    // option captions from the variable.
    collector.sStartDir = ov::text::windowsPathOf(src);
    collector.sDirVariableName = QStringLiteral("%DESTDIR");
    collector.Load();
    // An empty handler makes a modal window opened through the seam return at once, so the
    // collecting started by the next line cannot wait for a user. It stays installed for the
    // remaining pictures.
    ov::ui::DialogSeam::setModalHandler([](QDialog&) {});
    collector.cmdStart_Click();
    ok = save(collector, *docs / "recursive-collect.png") && ok;

    ov::ui::RecursiveCollectAdvanced more;
    more.cKeepCase->setChecked(true);
    ok = save(more, *docs / "collect-more-options.png") && ok;

    // Components 1 and 2 are marked as in use and named before the dialog is constructed, since
    // nothing fills its list afterwards.
    ov::mainForm().cComp[1] = 1;
    ov::mainForm().tCompName[1] = QStringLiteral("Program files");
    ov::mainForm().cComp[2] = 1;
    ov::mainForm().tCompName[2] = QStringLiteral("Documentation");
    ov::ui::DlgCompShortList components;
    ok = save(components, *docs / "select-component.png") && ok;

    ov::ui::DlgDestinationDirectory destination;
    destination.setFolderText(QStringLiteral("%DESTDIR\\Docs"));
    ok = save(destination, *docs / "destination-folder.png") && ok;

    // This window and the next get no values here: they take the used folders from the example
    // rows. Those hold six different destinations, namely %DESTDIR, its Docs, Fonts, Data and Logs
    // folders, and %SYSDIR.
    ov::ui::DlgDestDirVars_AndPrevDirs picker;
    ok = save(picker, *docs / "select-variable-or-folder.png") && ok;

    ov::ui::DlgShowDestDirectories folders;
    ok = save(folders, *docs / "destination-folders.png") && ok;

    ov::ui::DlgCopyOptions copy;
    // The ticks are worked out from a string of option letters, the form in which copy options are
    // written, rather than set box by box.
    copy.setTicks(ov::FileInstallFlags::TicksOf(QStringLiteral("VRA")));
    ok = save(copy, *docs / "copy-options.png") && ok;

    ov::ui::DlgOSVer os(1);
    ok = save(os, *docs / "operating-system.png") && ok;

    ov::ui::DlgRunAsAdmin admin;
    admin.cRunAsAdmin->setChecked(true);
    ok = save(admin, *docs / "run-as-administrator.png") && ok;

    ov::ui::DlgFindReplaceData replace(ov::SearchReplace::Column::Destination);
    replace.setWindowTitle(QStringLiteral("Search and replace destination folder"));
    replace.tFindThis->setText(QStringLiteral("%DESTDIR"));
    replace.tReplaceWith->setText(QStringLiteral("%PROGRAMFILES\\Hello"));
    replace.cPartOfText->setChecked(true);
    ok = save(replace, *docs / "search-and-replace.png") && ok;

    ov::ui::DlgChangeSrcPath source;
    source.tFileSrcPath->setText(QStringLiteral("c:\\projects\\hello\\hello.exe"));
    source.cConvertToLCase->setChecked(true);
    ok = save(source, *docs / "change-source-path.png") && ok;

    return ok ? 0 : 1;
}
