// Pictures of the start page, the new-project wizard and the project manager for the README:
//     project_windows_shot <folder>
// writes start-page.png, new-project.png and project-manager.png there. Run it under a display
// (xvfb-run) with a throw-away ORVANE_PREFIX: it saves three small projects in its documents.
#include "editor/project/EditorSettings.h"
#include "editor/project/Korb2000Bindings.h"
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

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QRadioButton>

#include <cstdio>
#include <filesystem>

namespace {

QString saveProject(const QString& folder, const char* file, const char* name, qint16 media, int rows)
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
    const QString path = folder + u'\\' + QString::fromUtf8(file);
    ov::stateData().sProjectFilePath = path;
    ov::LoadSaveProjects::WriteProjectFile();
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
    QApplication app(argc, argv);
    ov::EditorFontHandling::registerWindowsFonts();
    const QDir out(QString::fromLocal8Bit(argv[1]));

    ov::MainForm::setEditorIniFilePaths();
    const QString projects = ov::KORB2000::GetMyDocumentsDir() + QStringLiteral("\\Orvane\\My Projects");
    std::filesystem::create_directories(ov::text::nativeOf(projects));
    const QString hello = saveProject(projects, "Hello.ovp", "Hello", 2, 4);
    const QString tools = saveProject(projects, "Toolbox.ovp", "Toolbox", 4, 12);
    const QString viewer = saveProject(projects, "Viewer.ovp", "Picture viewer", 5, 7);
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
