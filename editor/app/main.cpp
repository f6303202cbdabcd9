// ov, the editor. So far: the headless project model.
//   ov --dump-defaults      the project a new project starts from, field by field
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
    std::fprintf(stderr, "usage: ov --dump-defaults\n(the editor window and the batch build are not built yet)\n");
    return 2;
}
