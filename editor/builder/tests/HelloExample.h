#pragma once
// The bundled example project, copied to C:\Examples\Hello so that the source folders the
// build writes do not depend on where the clone lives, and opened as the editor opens it.

#include "editor/builder/BuildJob.h"
#include "editor/project/LoadSaveProjects.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectStateData.h"
#include "editor/project/Text.h"
#include "platform/Ansi.h"
#include "platform/WinPath.h"
#include "testsupport/TestEnv.h"

#include <filesystem>

namespace hello {

inline void load()
{
    namespace fs = std::filesystem;
    const fs::path to = orvane::platform::toNativePath("C:\\Examples\\Hello");
    fs::remove_all(to);
    fs::create_directories(to.parent_path());
    fs::copy(orvane::test::sourceDir() / "examples" / "hello", to, fs::copy_options::recursive);
    ov::MainForm::ResetProjectToDefaults();
    ov::stateData().sProjectFilePath = QStringLiteral("C:\\Examples\\Hello\\Hello.ovp");
    ov::mainForm().ListViewFiles.rows.clear();
    ov::LoadSaveProjects::ReadProjectFile();
    ov::stateData().bProjectChanged = false;
}

// The build takes the setup engine and the language files from this editor folder (native).
inline void useEditorFolder(const std::filesystem::path& folder)
{
    ov::BuildEnvironment& env = ov::buildEnvironment();
    env.sEditorFolder = ov::text::windowsPathOf(folder);
    env.sLanguageFilesDir = env.sEditorFolder + QStringLiteral("\\Language");
}

} // namespace hello
