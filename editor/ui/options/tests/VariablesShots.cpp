// Pictures of the variables, version, language and .NET windows for the documentation:
// variables_shots <docs folder>, run under a display (xvfb-run).
#include "editor/options/NetFramework.h"
#include "editor/options/SetupVariables.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/project/MyDocFolders.h"
#include "editor/project/ProjectData.h"
#include "editor/project/Text.h"
#include "editor/ui/options/DlgChVariables.h"
#include "editor/ui/options/DlgGetNETFramework.h"
#include "editor/ui/options/DlgLanguage.h"
#include "editor/ui/options/DlgRegisterNETAssembly.h"
#include "editor/ui/options/DlgTestNETFramework.h"
#include "editor/ui/options/DlgVariables.h"
#include "editor/ui/options/DlgVersionInfo.h"
#include "editor/ui/project/EditorFontHandling.h"
#include "testsupport/ShotSupport.h"

#include <QApplication>
#include <QPixmap>
#include <QTest>

#include <cstdio>
#include <filesystem>

namespace {

// Fills the global project and main form with one sample product, then builds the variables,
// version, language and .NET windows in turn and saves a picture of each. Some windows get their
// values through a FromProject call, others are built with no values passed in or get them set
// directly, so fillProject has to run before the first block. A failed save is remembered in one
// flag and reported by the exit code after the remaining pictures have been tried.
QString q(const char* utf8) { return QString::fromUtf8(utf8); }

void fillProject()
{
    // The sample values are spread over two globals: the project name and destination folder live
    // in the main form, the rest in the project data. The reset has to come before both are
    // filled.
    ov::MainForm::ResetProjectToDefaults();
    ov::ProjectData& p = ov::projectData();
    ov::MainFormState& m = ov::mainForm();
    m.tProjectName = q("Hello World");
    m.tDestinationDirectory = q("%PROGRAMFILES\\Hello World");
    p.sCompanyName = q("Tarnwick Software");
    p.sProductName = q("Hello World");
    p.sProductVersion = q("1.2.0");
    p.sDescription = q("A friendly greeting");
    p.sVersionCopyright = q("Copyright (c) 2026 Tarnwick Software");
    p.sComments = q("First public release");
    p.sUserName = q("Ada Lindqvist");
    p.sUserCompany = q("Lindqvist AB");
    p.sReg1 = q("HKEY_CURRENT_USER\\Software\\Tarnwick\\Hello::InstallPath");
    p.bNET_TestIfInstalled = true;
    p.bNET_ver20 = false;
    p.bNET_ver48 = true;
    // The actions for a missing framework are separate flags, so choosing the download means
    // clearing the warning as well.
    p.bNET_DownloadAndInstallIfNoNET = true;
    p.bNET_WarnIfNoNET = false;
    p.sLanguageFile = q("ENGLISH.LNG");
}

} // namespace

int main(int argc, char** argv)
{
    const shots::TempPrefix prefix("ov-variables-shots");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: variables_shots <docs folder>\n");
        return 2;
    }
    const std::filesystem::path docs = argv[1];
    ov::EditorFontHandling::registerWindowsFonts();
    fillProject();
    bool ok = true;

    {
        ov::ui::DlgVariables dlg;
        // The save comes before && ok, so a failure in an earlier block does not skip this one.
        ok = shots::save(dlg, docs / "variables.png", 150) && ok;
    }
    {
        ov::ui::DlgChVariables dlg;
        dlg.setValues(ov::DlgChVariables::FromProject(ov::projectData()));
        ok = shots::save(dlg, docs / "change-variables.png", 150) && ok;
    }
    {
        ov::ui::DlgVersionInfo dlg;
        dlg.setValues(ov::DlgVersionInfo::FromProject(ov::projectData()));
        ok = shots::save(dlg, docs / "version-information.png", 150) && ok;
    }
    {
        // The language files the editor ships, as its Language folder holds them.
        ov::editorPaths().sLanguageFilesDir =
            ov::text::windowsPathOf(std::filesystem::path(ORVANE_BIN_DIR) / "Language");
        // Built after the folder above is set, so that the path is in place whenever the window
        // reads it.
        ov::ui::DlgLanguage dlg;
        ok = shots::save(dlg, docs / "language.png", 150) && ok;
    }
    {
        ov::ui::DlgTestNETFramework dlg;
        dlg.setControls(ov::DlgTestNETFramework::FromProject(ov::projectData()));
        ok = shots::save(dlg, docs / "net-check.png", 150) && ok;
    }
    {
        ov::ui::DlgGetNETFramework dlg;
        // The version is the release number without its dot: 48 for 4.8, in step with bNET_ver48
        // in fillProject.
        dlg.nNETVersion = 48;
        ok = shots::save(dlg, docs / "net-download.png", 150) && ok;
    }
    {
        ov::ui::DlgRegisterNETAssembly dlg;
        dlg.setChoices({true, true, false, true, false, true});
        ok = shots::save(dlg, docs / "register-net-assembly.png", 150) && ok;
    }
    return ok ? 0 : 1;
}
