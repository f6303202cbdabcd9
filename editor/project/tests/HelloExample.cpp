/*
 * Fills the editor's shared state with a small sample project of two components, a few files, one
 * registry value and one INI value. The state is reset first and then set field by field; a reset
 * any later would put defaults over the sample. A helper builds each file row from one relative
 * path, looking for the file in a "files" folder beside the project file.
 */
#include "tests/HelloExample.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"

#include "editor/project/EditorSettings.h"
#include "editor/project/General.h"
#include "editor/project/ProjectData.h"
#include "editor/project/Text.h"
#include "platform/Ansi.h"
#include "platform/WinPath.h"

#include <cmath>
#include <filesystem>

namespace ovexample {

namespace {

// The size column: KB with one decimal.
QString sizeInKb(const QString& windowsPath)
{
    // With an error code the size query does not throw, and a file whose size cannot be read shows
    // as 0.0.
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(ov::text::nativeOf(windowsPath), ec);
    // Scaling by 10 around the rounding keeps one decimal: 1100 bytes are about 1.074 KB, 10.74
    // rounds to 11, and the result is 1.1.
    const double kb = ec ? 0.0 : std::round(double(bytes) / 1024.0 * 10.0) / 10.0;
    return QString::number(kb, 'f', 1);
}

ov::FileListRow fileRow(const QString& folder, const char* relative, const char* destination, int component)
{
    ov::FileListRow row;
    const QString source = (folder + QStringLiteral("\\files\\") + QLatin1String(relative)).toLower();
    // Takes the part after the last backslash, so "docs\guide.txt" is listed as "guide.txt" while
    // the source path keeps the subfolder.
    row.text = QString::fromLatin1(relative).section(u'\\', -1);
    row.at(ov::FileColumn::Destination) = QLatin1String(destination);
    row.at(ov::FileColumn::Size) = sizeInKb(source);
    // Date and time are fixed, so they do not vary with when the sample files were written. The
    // size does come from the disk.
    row.at(ov::FileColumn::Date) = QStringLiteral("2024-05-01");
    row.at(ov::FileColumn::Time) = QStringLiteral("12:00");
    row.at(ov::FileColumn::InstallFlags) = QStringLiteral("D");
    row.at(ov::FileColumn::Component) = QString::number(component);
    row.at(ov::FileColumn::Extension) = ov::General::GetFileExtension(source);
    row.at(ov::FileColumn::SourcePath) = source;
    return row;
}

} // namespace

void fillHelloProject(const QString& projectFile)
{
    ov::MainForm::ResetProjectToDefaults();
    ov::ProjectData& d = ov::projectData();
    ov::MainFormState& m = ov::mainForm();
    d.sProjectFilePath = projectFile;
    // The project path must use backslashes: GetFolderPart does not split at "/" and would return
    // an empty folder, which leaves the source paths without their root.
    const QString folder = ov::General::GetFolderPart(projectFile);
    // Built like the source path in fileRow, lower case included, so the dialogs and the row for
    // logo.bmp name the file by the same text.
    const QString logo = (folder + QStringLiteral("\\files\\logo.bmp")).toLower();

    m.tProjectName = QStringLiteral("Hello");
    m.tDestinationDirectory = QStringLiteral("%PROGRAMFILES\\Hello");
    m.tNotes = QStringLiteral("The example project of the README.\r\nRegenerate it with ov_make_hello_example.");
    d.sCompanyName = QStringLiteral("Tarnwick Examples");
    d.sProductName = QStringLiteral("Hello");
    d.sDescription = QStringLiteral("A small example setup");
    d.sProductVersion = QStringLiteral("1.0");
    d.sUni_URLSupport = QStringLiteral("https://example.org/hello");
    d.sSelfExtractFilename = QStringLiteral("Hello-setup.exe");

    // Dialogs: welcome text of two lines, the component choice, our own little picture.
    m.cUserOptions = 0;
    m.cSelectProgGroup = 1;
    d.sWelcomeDlgTitle = QStringLiteral("Welcome to Hello");
    d.sWelcomeDlgText = QStringLiteral("Welcome to the Hello example.\r\nThis setup installs a few small files.");
    d.sInstallCompleteDlgText = QStringLiteral("Hello is installed.");
    m.sDlgBitmapFilename = logo;
    d.sWelcomeDlgBitmap = d.sGeneralDlgBitmap = d.sGeneralDlgBitmap2 = logo;
    d.sStartInstallDlgBitmap = d.sInstallCompleteDlgBitmap = d.sNameCompanyDlgBitmap = logo;
    d.sUserOptionsDlgBitmap = logo;
    d.sLogotypeFilename = logo;
    d.sTitleText = QStringLiteral("Hello");
    // Must match the readme row below, which installs readme.txt into %DESTDIR.
    d.sDocFileName = QStringLiteral("%DESTDIR\\readme.txt");
    d.bShowDocAfterShowCheckBox = true;

    // Two components.
    m.cComp[1] = 1;
    // Components count from 1, and the file rows refer to them by this index.
    m.tCompName[1] = QStringLiteral("Program");
    m.tCompDir[1] = QStringLiteral("%DESTDIR");
    d.aCompText[1] = QStringLiteral("Hello and its readme");
    d.aCompMustAlwaysBeInstalled[1] = 1;
    m.cComp[2] = 1;
    m.tCompName[2] = QStringLiteral("Documentation");
    m.tCompDir[2] = QStringLiteral("%DESTDIR\\Docs");
    d.aCompText[2] = QStringLiteral("The guide");
    // Derived from cComp, so it has to run after the components are switched on.
    for (std::size_t n = 1; n <= 9; ++n)
        m.compRowEnabled[n] = m.cComp[n] == 1;
    ov::MainForm::ShowHideComponentColumn();

    // One registry value, one INI value.
    m.editRegistryList =
        QStringLiteral("HKEY_CURRENT_USER\\Software\\Tarnwick Examples\\Hello :: Greeting=\"Hello, world\"");
    m.editINIList = QStringLiteral("-- %DESTDIR\\HELLO.INI --\r\n[Greeting]\r\nText=Hello, world\r\n");

    // The files; hello.cmd gets a shortcut in the program group.
    QList<ov::FileListRow>& rows = m.ListViewFiles.rows;
    // The variable refers to the form's own list, so the rows appended below go straight into it.
    rows.clear();
    ov::FileListRow hello = fileRow(folder, "hello.cmd", "%DESTDIR", 1);
    hello.at(ov::FileColumn::ShortcutPlacement) = QStringLiteral("Icon");
    hello.at(ov::FileColumn::ShortcutDescription) = QStringLiteral("Hello");
    hello.at(ov::FileColumn::DocumentViewer) = QStringLiteral("<No>");
    hello.smallIcon = 2;
    // The list stores a copy, so the shortcut fields must be set before this call.
    rows.append(hello);
    ov::FileListRow readme = fileRow(folder, "readme.txt", "%DESTDIR", 1);
    readme.at(ov::FileColumn::Comment) = QStringLiteral("Shown at the end of the installation");
    rows.append(readme);
    rows.append(fileRow(folder, "license.txt", "%DESTDIR", 1));
    rows.append(fileRow(folder, "logo.bmp", "%DESTDIR", 1));
    // The destination repeats the folder given to component 2 above; keep the two in step.
    rows.append(fileRow(folder, "docs\\guide.txt", "%DESTDIR\\Docs", 2));
    ov::MainForm::UpdateStatusBar();

    // Source paths relative to the project file.
    ov::editorSettings().bUseRelativePathsInOVPFile = true;
    d.bProjectChanged = true;
}

} // namespace ovexample
