// Pictures of the start page, the new-project wizard and the project manager for the README:
//     project_windows_shot <folder>
// writes start-page.png, new-project.png and project-manager.png there. Run it under a display
// (xvfb-run): it saves three small projects under C:\Examples of a prefix of its own, dated
// alike on every run.
#include "editor/project/EditorSettings.h"
#include "editor/project/LoadSaveProjects.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectManagerList.h"
#include "editor/project/ProjectStateData.h"
#include "editor/project/Text.h"
#include "editor/ui/project/DlgNewProject.h"
#include "editor/ui/project/EditorFontHandling.h"
#include "editor/ui/project/ProjectManager.h"
#include "editor/ui/project/StartWindow.h"

#include "testsupport/ShotSupport.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QRadioButton>

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace {

QString saveProject(const char* folder, const char* file, const char* name, qint16 media, int rows)
{
    ov::MainForm::ResetProjectToDefaults();
    ov::mainForm().tProjectName = QString::fromUtf8(name);
    ov::stateData().iTargetMedia = media;
    for (int i = 0; i < rows; ++i) {
        ov::FileListRow row;
        row.text = QStringLiteral("file%1.dll").arg(i);
        row.at(ov::FileColumn::Destination) = QStringLiteral("%DESTDIR");
        row.at(ov::FileColumn::Size) = QStringLiteral("%1.0").arg(100 + i * 37);
        ov::mainForm().ListViewFiles.rows.append(row);
    }
    const QString path = shots::exampleFolder(folder) + u'\\' + QString::fromUtf8(file);
    ov::stateData().sProjectFilePath = path;
    ov::LoadSaveProjects::WriteProjectFile();
    // The list shows the file's date: noon of a fixed day reads the same in every time zone.
    using namespace std::chrono;
    std::error_code ignored;
    std::filesystem::last_write_time(
        ov::text::nativeOf(path),
        file_clock::from_sys(time_point_cast<system_clock::duration>(sys_days{2025y / March / 14} + 12h)), ignored);
    return path;
}

bool save(QWidget& window, const QString& file)
{
    window.show();
    QApplication::processEvents();
    if (window.grab().save(file)) return true;
    std::fprintf(stderr, "project_windows_shot: can not write %s\n", qPrintable(file));
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: project_windows_shot <folder>\n");
        return 2;
    }
    const shots::TempPrefix prefix("ov-project-windows-shot");
    QApplication app(argc, argv);
    ov::EditorFontHandling::registerWindowsFonts();
    const QDir out(QString::fromLocal8Bit(argv[1]));

    ov::MainForm::setEditorIniFilePaths();
    const QString hello = saveProject("Hello", "Hello.ovp", "Hello", 2, 4);
    const QString tools = saveProject("Toolbox", "Toolbox.ovp", "Toolbox", 4, 12);
    const QString viewer = saveProject("Viewer", "Viewer.ovp", "Picture viewer", 5, 7);
    ov::editorSettings().aRecentFiles = {tools, hello, viewer};
    ov::ProjectManager::WriteProjectList({hello, tools, viewer});
    ov::MainForm::ResetProjectToDefaults();

    ov::ui::StartWindow start;
    if (!save(start, out.filePath(QStringLiteral("start-page.png")))) return 1;

    ov::ui::DlgNewProject wizard;
    wizard.preset(4, true, false);
    if (!save(wizard, out.filePath(QStringLiteral("new-project.png")))) return 1;

    ov::ui::ProjectManager manager;
    if (!save(manager, out.filePath(QStringLiteral("project-manager.png")))) return 1;
    return 0;
}
