// Pictures of the Registry tab, the INI files tab and the registry viewer with a small example
// text, for the documentation:  registry_tab_shot | ini_tab_shot | registry_viewer_shot <picture>
// (under Xvfb for the real fonts). One source; OV_SHOT names the picture the program makes.
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/ui/contents/DlgRegistryViewer.h"
#include "editor/ui/contents/IniFilesPage.h"
#include "editor/ui/contents/RegistryPage.h"
#include "editor/ui/contents/SyntaxEditor.h"
#include "editor/ui/project/EditorFontHandling.h"
#include "platform/Messages.h"

#include <QApplication>
#include <QPixmap>
#include <QTreeWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The pieces join into one string, so each line brings its own line end. The keys that main()
// expands and selects for the viewer picture are spelled as here and must change together with
// this text.
const char* const RegistryText = "// Settings of the Hello example\r\n"
                                 "HKEY_CURRENT_USER\\SOFTWARE\\Hello\\Settings\r\n"
                                 "HKEY_CURRENT_USER\\SOFTWARE\\Hello\\Settings :: Greeting=\"Hello, world\"\r\n"
                                 "HKEY_CURRENT_USER\\SOFTWARE\\Hello\\Settings :: Runs=0\r\n"
                                 "HKEY_CURRENT_USER\\SOFTWARE\\Hello\\Settings :: Colours=!FF 80 00\r\n"
                                 "HKEY_LOCAL_MACHINE\\SOFTWARE\\Hello :: InstallDir=\"%DESTDIR\"\r\n"
                                 "HKEY_LOCAL_MACHINE\\SOFTWARE\\Hello :: Installed=%JULIANDAY\r\n"
                                 "HKEY_LOCAL_MACHINE\\SOFTWARE\\Hello :: (Standard)=\"Hello example\"\r\n"
                                 "DELETE=HKEY_CURRENT_USER\\SOFTWARE\\Hello\\Cache\r\n"
                                 "UNINSTALL=HKEY_CURRENT_USER\\SOFTWARE\\Hello\r\n"
                                 "hkey_local_machine\\SOFTWARE\\Typo :: x=1";

const char* const IniText = "-- %DESTDIR\\HELLO.INI --\r\n"
                            "[Greeting]\r\n"
                            "Text=Hello, world\r\n"
                            "Folder=%DESTDIR\r\n"
                            "\r\n"
                            "-- %WINDIR\\WIN.INI --\r\n"
                            "[Hello]\r\n"
                            "; written by the setup\r\n"
                            "Version=1.0\r\n";

// Pending events are handled after show(), so that the window has settled before it is grabbed. A
// picture that can't be written gives false, which main() turns into exit code 1.
bool save(QWidget& window, const std::string& file)
{
    window.show();
    QApplication::processEvents();
    const bool ok = window.grab().save(QString::fromStdString(file));
    std::printf("%s %s\n", ok ? "wrote" : "could not write", file.c_str());
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <picture.png>\n", OV_SHOT);
        return 2;
    }
    // A prefix given from outside is kept. Otherwise a new temporary folder is used, set before
    // the application and the editor's state are started.
    if (!std::getenv("ORVANE_PREFIX")) {
        // A writable array, because mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/ov-registry-shots-XXXXXX";
        const std::filesystem::path work = ::mkdtemp(pattern);
        setenv("ORVANE_PREFIX", (work / "prefix").c_str(), 1);
    }
    QApplication app(argc, argv);
    ov::EditorFontHandling::registerWindowsFonts();
    // Answers any message with 1 and shows nothing, so no message box can hold up the program.
    orvane::platform::setMessageHandler([](std::string_view, std::string_view, unsigned) { return 1; });
    // The reset comes before the example texts, which must be the last thing written to these
    // fields.
    ov::MainForm::ResetProjectToDefaults();
    ov::mainForm().editRegistryList = QString::fromUtf8(RegistryText);
    ov::mainForm().editINIList = QString::fromUtf8(IniText);

    // As a std::string the name is compared by content; two plain literals would be compared by
    // address.
    const std::string shot = OV_SHOT;
    if (shot == "registry_tab_shot") {
        ov::ui::RegistryPage page;
        // The page is handed no text here, so the example texts must already be in mainForm() by
        // now.
        page.initTextEditor();
        page.resize(776, 446);
        return save(page, argv[1]) ? 0 : 1;
    }
    if (shot == "ini_tab_shot") {
        ov::ui::IniFilesPage page;
        page.initTextEditor();
        page.resize(776, 446);
        return save(page, argv[1]) ? 0 : 1;
    }
    // Any name other than the two above ends up here. Unlike the pages, the viewer gets its text
    // as an argument.
    ov::ui::DlgRegistryViewer viewer(ov::mainForm().editRegistryList);
    viewer.show();
    // Parents stand before their children, so the tree opens from the top down to the Settings
    // key.
    for (const char* key : {"HKEY_CURRENT_USER", "HKEY_CURRENT_USER\\SOFTWARE", "HKEY_CURRENT_USER\\SOFTWARE\\Hello",
                            "HKEY_LOCAL_MACHINE", "HKEY_LOCAL_MACHINE\\SOFTWARE"})
        viewer.TreeViewX->expandItem(viewer.nodeItem(QString::fromLatin1(key)));
    QTreeWidgetItem* settings = viewer.nodeItem(QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Hello\\Settings"));
    viewer.TreeViewX->setCurrentItem(settings);
    // Setting the current item sends no click, so the click handler is called directly to have the
    // viewer respond as it would to the mouse.
    viewer.TreeViewX_NodeClick(settings);
    return save(viewer, argv[1]) ? 0 : 1;
}
