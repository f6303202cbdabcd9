// ov, the editor. So far the parts that need no window:
//   ov --dump-defaults      the project a new project starts from, field by field
//   ov <project> /BUILD [/CD|/INTERNET|/USB] [/BUILDFOLDER:<folder>] [/LOG:<file>]
//                           builds the project's setup package; exit code 0 or 1
#include "editor/builder/BatchBuild.h"
#include "editor/project/EditorSettings.h"
#include "editor/project/HandleINI.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/ProjectData.h"
#include "editor/project/ProjectDefaultSettings.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

// The load handler's settings steps, then the start-up reset: what a new editor holds.
int dumpDefaults()
{
    try {
        ov::HandleINI::ResetIniContext();
        ov::MainForm::setEditorIniFilePaths();
        ov::ProjectDefaultSettings::ClearDefaultSettings();
        ov::MainForm::ReadDataFromIniFile();
        ov::ProjectDefaultSettings::ReadDefaultSettingsFile();
    } catch (const ov::BindingError& e) {
        std::fprintf(stderr, "ov: %s\n", e.what());
        return 1;
    }
    ov::MainForm::ResetProjectToDefaults();
    std::fputs(ov::dumpMainFormState().toUtf8().constData(), stdout);
    std::fputs(ov::dumpProjectData().toUtf8().constData(), stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.contains(QStringLiteral("--dump-defaults"))) return dumpDefaults();
    ov::BatchBuild::setCommandLine(args);
    if (ov::BatchBuild::IsBatchBuild()) return ov::BatchBuild::RunBatchBuild();
    std::fprintf(stderr, "usage: ov --dump-defaults\n"
                         "       ov <project> /BUILD [/CD|/INTERNET|/USB] [/BUILDFOLDER:<folder>] [/LOG:<file>]\n"
                         "(the editor window is not built yet)\n");
    return 2;
}
