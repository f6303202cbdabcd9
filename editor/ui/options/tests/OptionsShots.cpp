// Pictures of the options windows for the documentation: options_shots <docs folder>, run under
// a display (xvfb-run) with ORVANE_PREFIX pointing at a scratch folder. Each window is filled from
// a small project and saved as it stands once it is on the screen.
#include "editor/options/InstallOptions.h"
#include "editor/options/SupportAndMemory.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectOptionsData.h"
#include "editor/ui/options/DlgInstallOptions.h"
#include "editor/ui/options/DlgMemoryRequirements.h"
#include "editor/ui/options/DlgRunScript.h"
#include "editor/ui/options/DlgShowDocAfter.h"
#include "editor/ui/options/DlgSupportInformation.h"
#include "editor/ui/options/DlgSupportInformationIcon.h"
#include "editor/ui/options/DlgUninstallRegKey.h"
#include "editor/ui/project/EditorFontHandling.h"
#include "testsupport/ShotSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPixmap>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <cstdio>
#include <filesystem>

namespace {

// Builds the options windows one after another, each in its own block, and writes their pictures
// into the folder given as the one argument. fillProject first puts sample values into the global
// project, and some windows then take their values from it through FromProject; others get literal
// values or have their fields set by object name. The results of the saves are gathered in one
// flag, so a failed picture does not stop the later ones but turns the exit code into 1.
QString q(const char* utf8) { return QString::fromUtf8(utf8); }

void fillProject()
{
    // The reset comes first because it would wipe the sample values; fields not set below keep
    // their defaults.
    ov::MainForm::ResetProjectToDefaults();
    ov::ProjectOptionsData& p = ov::optionsData();
    p.sSelfExtractFilename = q("Hello-setup.exe");
    p.sFTPTransferServer = q("ftp.example.com");
    p.sFTPTransferServerPath = q("/downloads/hello");
    p.bSignSelfExtractFile = true;
    p.sSignerProgram = q("C:\\Program Files (x86)\\Windows Kits\\10\\bin\\x86\\signtool.exe");
    p.sSignPFXFilename = q("C:\\Keys\\Tarnwick.pfx");
    p.sSignURL = q("https://www.example.com");
    p.iSignTimeStampSystem = 4;
    p.bNET_TestIfInstalled = true;
    // The .NET version is held as one flag per release, so 2.0 is switched off by hand when 4.8 is
    // chosen.
    p.bNET_ver20 = false;
    p.bNET_ver48 = true;
    ov::FileListRow app;
    app.text = q("Hello.exe");
    app.at(ov::FileColumn::Destination) = q("%DESTDIR");
    ov::FileListRow readme;
    readme.text = q("Readme.rtf");
    readme.at(ov::FileColumn::Destination) = q("%DESTDIR\\Docs");
    ov::mainForm().ListViewFiles.rows = {app, readme};
}

} // namespace

int main(int argc, char** argv)
{
    const shots::TempPrefix prefix("ov-options-shots");
    QApplication app(argc, argv);
    // Counted after QApplication has taken its own options out of argc: with "docs -platform
    // offscreen" argc drops from 4 to 2 and the check passes.
    if (argc != 2) {
        std::fprintf(stderr, "usage: options_shots <docs folder>\n");
        return 2;
    }
    const std::filesystem::path docs = argv[1];
    ov::EditorFontHandling::registerWindowsFonts();
    fillProject();
    bool ok = true;

    {
        ov::ui::DlgInstallOptions dlg;
        dlg.setControls(ov::DlgInstallOptions::FromProject(ov::optionsData()));
        dlg.show();
        // qWait keeps the event loop running, so that pending show and layout events are handled
        // before the tabs are switched.
        QTest::qWait(100);
        auto* tabs = dlg.findChild<QTabWidget*>(q("XTab"));
        // Pictures are numbered by tab position from 0, so moving a tab changes which page a file
        // name shows.
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            const QByteArray name = "setup-options-" + QByteArray::number(tab) + ".png";
            // save stands left of && so that it still runs once ok is false; the other order would
            // skip the pictures after the first failure.
            ok = shots::save(dlg, docs / name.constData(), 150) && ok;
        }
    }
    {
        ov::ui::DlgSupportInformation dlg;
        dlg.setValues(ov::DlgSupportInformation::FromProject(ov::optionsData()));
        ok = shots::save(dlg, docs / "support-information.png", 150) && ok;
    }
    {
        ov::ui::DlgSupportInformationIcon dlg;
        dlg.show();
        QTest::qWait(120);
        auto* list = dlg.findChild<QTreeWidget*>(q("ListViewFiles"));
        list->setCurrentItem(list->topLevelItem(0));
        ok = shots::save(dlg, docs / "support-information-icon.png", 150) && ok;
    }
    {
        ov::ui::DlgMemoryRequirements dlg;
        dlg.setValues({3, false, true});
        ok = shots::save(dlg, docs / "memory-requirements.png", 150) && ok;
    }
    {
        ov::ui::DlgShowDocAfter dlg;
        dlg.setValues({q("%DESTDIR\\Docs\\Readme.rtf"), true, q("&Open readme document"), true, q("Read me")});
        ok = shots::save(dlg, docs / "show-document.png", 150) && ok;
    }
    {
        ov::ui::DlgUninstallRegKey dlg;
        dlg.findChild<QComboBox*>(q("ComboHKEY"))->setCurrentIndex(2);
        dlg.findChild<QLineEdit*>(q("tSubKey"))->setText(q("\\SOFTWARE\\Tarnwick\\Hello"));
        dlg.findChild<QLineEdit*>(q("tValue"))->setText(q("Path"));
        ok = shots::save(dlg, docs / "uninstall-key.png", 150) && ok;
    }
    {
        // The script goes into the global project before the window is built, as no setter hands
        // it over here.
        ov::optionsData().sRunScriptBefore = q("; before the files are copied\r\nUNINSTALL_RENAME_LOGFILE hello.log");
        ov::ui::DlgRunScript dlg;
        dlg.show();
        QTest::qWait(100);
        ok = shots::save(dlg, docs / "run-script.png", 150) && ok;
    }
    return ok ? 0 : 1;
}
