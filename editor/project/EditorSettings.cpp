/*
 * Carries the editor's user settings between one shared EditorSettings object and an INI text
 * file. setEditorIniFilePaths must run first, since reading and writing both take the path from
 * that object. Reading selects a file and then a section in HandleINI and fills the fields key by
 * key; writing gathers the complete text in memory and then replaces the file with it. The font
 * choice is written with the rest but read by its own function, so both readers have to run before
 * the first write, or start values replace the stored ones.
 */
#include "editor/project/EditorSettings.h"

#include "editor/project/HandleINI.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/MainFormState.h"

#include "editor/project/Text.h"
#include "platform/Ansi.h"
#include "platform/FileIo.h"
#include "platform/SystemProfile.h"
#include "platform/WinPath.h"

#include <exception>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <system_error>
#include <utility>

namespace ov {

namespace {

namespace fs = std::filesystem;

const QString IniFileName = QStringLiteral("ORVANE.INI");
const QString ProjectManagerFileName = QStringLiteral("OVPROJMAN.INI");
const QString CrLf = QStringLiteral("\r\n");

// Empty until setFontSettingsHandler installs one, which is why it is tested before the call.
MainForm::FontSettingsHandler fontSettingsHandler;

// Builds the file text section by section: "[Name]", "Key = value" lines, one empty line.
class SettingsText {
public:
    // The empty line that ends a section is added only when the next one opens or finish() runs,
    // so the text never starts with one.
    void section(const char* name)
    {
        if (m_open) m_text += CrLf;
        m_text += u'[' + QLatin1String(name) + u']' + CrLf;
        m_open = true;
    }
    void text(const char* key, const QString& value)
    {
        m_text += QLatin1String(key) + QStringLiteral(" = ") + value + CrLf;
    }
    void number(const char* key, qint32 value) { text(key, QString::number(value)); }
    void yesNo(const char* key, bool value) { text(key, value ? QStringLiteral("1") : QStringLiteral("0")); }
    QString finish()
    {
        // Clearing m_open keeps a second call from adding another empty line.
        if (m_open) m_text += CrLf;
        m_open = false;
        return m_text;
    }

private:
    QString m_text;
    bool m_open = false;
};

void writeRecentList(SettingsText& out, const std::array<QString, 6>& list)
{
    for (int i = 0; i < 6; ++i)
        out.text(("F" + std::to_string(i + 1)).c_str(), list[i]);
}

// F1 counts only when it is neither empty nor "(tom)", F2 to F6 whenever they are not empty;
// an entry not taken keeps what it held.
void readRecentList(std::array<QString, 6>& list)
{
    // Places are not closed up: with F1 "(tom)" and F2 filled, element 0 stays as it was and
    // element 1 takes F2.
    for (int i = 0; i < 6; ++i) {
        const QString value = HandleINI::ReadIniString(QStringLiteral("F%1").arg(i + 1), 200);
        if (value.isEmpty()) continue;
        if (i == 0 && value == QLatin1String("(tom)")) continue;
        list[i] = value;
    }
}

} // namespace

QString AppVersionText() { return QStringLiteral("%1.%2.%3").arg(AppMajor).arg(AppMinor).arg(AppRevision); }

EditorSettings& editorSettings()
{
    static EditorSettings settings;
    return settings;
}

void resetEditorSettings()
{
    EditorSettings& s = editorSettings();
    // A new object supplies the start values from the member initialisers, so a field added to the
    // struct is reset without a change here. The two paths must be copied across before the
    // assignment overwrites them.
    EditorSettings fresh;
    fresh.sEditorIniFile = s.sEditorIniFile;
    fresh.sProjectManagerIniFile = s.sProjectManagerIniFile;
    s = fresh;
}

bool writeAnsiFileReplacing(const QString& sPath, const QString& sText)
{
    const std::string target = text::nativeOf(sPath);
    if (target.empty()) return false;
    std::error_code ec;
    // The error_code form reports a missing folder as false instead of throwing. A bare file name
    // has an empty parent path and is refused as well.
    if (!fs::is_directory(fs::path(target).parent_path(), ec)) return false;
    // A file with the read-only attribute (no write bit) stays as it is, as on Windows; a
    // replaced file keeps its permissions.
    orvane::platform::ReplaceOptions options;
    options.refuseReadOnly = true;
    orvane::platform::AtomicFile file;
    if (!file.open(target, options)) return false;
    const std::string bytes = text::ansi(sText);
    // commit() runs only if write() succeeded; after a failed write the function returns false and
    // the replacement is never committed.
    return file.write(bytes.data(), bytes.size()) && file.commit();
}

namespace MainForm {

// The paths are assigned last, so when a folder lookup throws, both keep their former values.
void setEditorIniFilePaths()
{
    EditorSettings& s = editorSettings();
    QString folder;
    // Windows XP reports major version 5 and Vista 6, so 6 is the first that uses the
    // application-data folder.
    if (orvane::platform::systemProfile().major < 6) {
        folder = KORB2000::GetWindowsDir();
    } else {
        folder = KORB2000::GetSysAppDataDirectory() + QStringLiteral("\\Tarnwick\\Orvane");
        // The application-data folder itself may be missing on a fresh account; without it the
        // settings could never be saved.
        const std::string native = text::nativeOf(folder);
        std::error_code ec;
        // Creates missing parents too. A failure stays in ec and is not reported here; it shows
        // when writeAnsiFileReplacing finds no folder and returns false.
        if (!native.empty()) fs::create_directories(native, ec);
    }
    s.sEditorIniFile = folder + u'\\' + IniFileName;
    s.sProjectManagerIniFile = folder + u'\\' + ProjectManagerFileName;
}

// Every value is taken from memory and nothing is merged from the old file, so a key that is not
// listed here vanishes at the next save. A new setting therefore needs a line here and a matching
// one in the reader, under the same section and key.
void WriteDataToIniFile()
{
    const EditorSettings& s = editorSettings();
    const FileListView& list = mainForm().ListViewFiles;
    SettingsText out;

    out.section("Directories");
    out.text("LastPictureDir", s.sLastPictureDir);
    out.text("LastDlgPictureDir", s.sLastDlgPictureDir);
    out.text("LastSoundDir", s.sLastSoundDir);
    out.text("LastRtfLicenseFileDir", s.sLastRtfLicenseFileDir);
    out.text("LastVB6ProjDir", s.sLastVB6ProjDir);
    out.text("LastVBNETProjDir", s.sLastVBNETProjDir);
    out.text("LastCSNETProjDir", s.sLastCSNETProjDir);

    out.section("RecentFiles");
    writeRecentList(out, s.aRecentFiles);

    out.section("RecentFolders");
    writeRecentList(out, s.aRecentFolders);

    out.section("HideTabs");
    out.number("HideTabRegistry", s.iHideTabRegistry);
    out.number("HideTabINIFiles", s.iHideTabINIFiles);
    out.number("HideTabComponents", s.iHideTabComponents);
    out.number("HideTabInformation", s.iHideTabInformation);

    out.section("Options");
    out.yesNo("ShowAlsoSourcePathInFileList", s.bShowAlsoSourcePathInFileList);
    out.yesNo("SourcePath_InLowercase", s.bSourcePath_InLowercase);
    out.yesNo("ShowAlsoCommentsInFileList", s.bShowAlsoCommentsInFileList);
    out.yesNo("AllowedToShowSignedColumn", s.bAllowedToShowSignedColumn);
    out.yesNo("ShowGridLinesInFileList", s.bShowGridLinesInFileList);
    out.yesNo("AutoUpdateFileList", s.bAutoUpdateFileList);
    out.yesNo("ShowProjectNotesField", s.bShowProjectNotesField);
    out.yesNo("DontShowStartWindow", s.bDontShowStartWindow);
    out.yesNo("UpdateSetupExeDateTime", s.bUpdateSetupExeDateTime);
    out.yesNo("PlaceCompressedFilesInFolderSetupFiles", s.bPlaceCompressedFilesInFolderSetupFiles);
    out.yesNo("CreateFolderStructureInFolderSetupFiles", s.bCreateFolderStructureInFolderSetupFiles);
    out.yesNo("MyDocFolderAutoCreateDone", s.bMyDocFolderAutoCreateDone);
    out.number("AppVisualTheme", s.iAppVisualTheme);
    out.number("CurrentButtonStyle", s.iCurrentButtonStyle);
    out.yesNo("UseRelativePathsInOVPFile", s.bUseRelativePathsInOVPFile);
    out.yesNo("RecursiveCollectKeepCase", s.bRecursiveCollectKeepCase);
    out.yesNo("ShowExtendedMessages", s.bShowExtendedMessages);
    out.text("DefaultUserProjectDir", s.sDefaultUserProjectDir);
    out.yesNo("UserWantToUseOwnDefaultsForNewProjects", s.bUserWantToUseOwnDefaultsForNewProjects);

    // ReadDataFromIniFile does not read this section. ReadFontSettingsFromIniFile must have filled
    // iSelectedFont before, or the start value 0 replaces the user's font.
    out.section("EditorFont");
    out.number("SelectedFont", s.iSelectedFont);

    out.section("NewProjectSettings");
    out.number("NewProject_TargetMedia", s.iNewProject_TargetMedia);
    out.number("NewProject_UseSetupScreen", s.iNewProject_UseSetupScreen);
    out.number("NewProject_UseSetupScreen_Full", s.iNewProject_UseSetupScreen_Full);
    out.number("NewProject_UseSetupScreen_User", s.iNewProject_UseSetupScreen_User);
    out.number("NewProject_UseWindowsInstallerDialogBoxes", s.iNewProject_UseWindowsInstallerDialogBoxes);

    out.section("FileListColumnWidth");
    // Taken from the live list, not from iSavedColumn1Width and iSavedColumn2Width, so the saved
    // widths have to reach the list before this runs. Index 1 is the first header; element 0
    // belongs to no header.
    out.number("Column1", list.columnWidth[1]);
    out.number("Column2", list.columnWidth[2]);

    writeAnsiFileReplacing(s.sEditorIniFile, out.finish());
}

void ReadDataFromIniFile()
{
    using namespace HandleINI;
    EditorSettings& s = editorSettings();
    // HandleINI remembers the file and the section, so each read below depends on the last
    // SetIniSection; a line moved into another block would look in the wrong section.
    SetIniFile(s.sEditorIniFile);

    SetIniSection(QStringLiteral("Directories"));
    s.sLastPictureDir = ReadIniString(QStringLiteral("LastPictureDir"), 200);
    s.sLastDlgPictureDir = ReadIniString(QStringLiteral("LastDlgPictureDir"), 200);
    s.sLastSoundDir = ReadIniString(QStringLiteral("LastSoundDir"), 200);
    s.sLastRtfLicenseFileDir = ReadIniString(QStringLiteral("LastRtfLicenseFileDir"), 255);
    s.sLastVB6ProjDir = ReadIniString(QStringLiteral("LastVB6ProjDir"), 255);
    s.sLastVBNETProjDir = ReadIniString(QStringLiteral("LastVBNETProjDir"), 255);
    s.sLastCSNETProjDir = ReadIniString(QStringLiteral("LastCSNETProjDir"), 255);
    // Without the library the folders stay empty, but the rest is still read: the file is
    // written back at the end and must not lose the user's other settings.
    std::exception_ptr libraryError;
    // My Documents is looked up even when no folder is empty, so the library error can arise
    // although all seven folders were stored.
    try {
        const QString myDocuments = KORB2000::GetMyDocumentsDir();
        for (QString* dir : {&s.sLastPictureDir, &s.sLastDlgPictureDir, &s.sLastSoundDir, &s.sLastRtfLicenseFileDir,
                             &s.sLastVB6ProjDir, &s.sLastVBNETProjDir, &s.sLastCSNETProjDir})
            if (dir->isEmpty()) *dir = myDocuments;
    } catch (...) {
        libraryError = std::current_exception();
    }

    SetIniSection(QStringLiteral("RecentFiles"));
    readRecentList(s.aRecentFiles);
    SetIniSection(QStringLiteral("RecentFolders"));
    readRecentList(s.aRecentFolders);

    // A stored number outside the 16-bit range reads as the key's default (HandleINI).
    SetIniSection(QStringLiteral("HideTabs"));
    s.iHideTabRegistry = ReadIniInt(QStringLiteral("HideTabRegistry"));
    s.iHideTabINIFiles = ReadIniInt(QStringLiteral("HideTabINIFiles"));
    s.iHideTabComponents = ReadIniInt(QStringLiteral("HideTabComponents"));
    s.iHideTabInformation = ReadIniInt(QStringLiteral("HideTabInformation"));

    SetIniSection(QStringLiteral("Options"));
    s.bShowAlsoSourcePathInFileList = ReadIniBool(QStringLiteral("ShowAlsoSourcePathInFileList"));
    // The default behind this call has to match the member initialiser, here true, so that a file
    // without the key behaves like a fresh start.
    s.bSourcePath_InLowercase = ReadIniBoolDefaultTrue(QStringLiteral("SourcePath_InLowercase"));
    s.bShowAlsoCommentsInFileList = ReadIniBool(QStringLiteral("ShowAlsoCommentsInFileList"));
    s.bAllowedToShowSignedColumn = ReadIniBool(QStringLiteral("AllowedToShowSignedColumn"));
    s.bShowGridLinesInFileList = ReadIniBool(QStringLiteral("ShowGridLinesInFileList"));
    s.bAutoUpdateFileList = ReadIniBool(QStringLiteral("AutoUpdateFileList"));
    s.bShowProjectNotesField = ReadIniBool(QStringLiteral("ShowProjectNotesField"));
    s.bDontShowStartWindow = ReadIniBool(QStringLiteral("DontShowStartWindow"));
    s.bUpdateSetupExeDateTime = ReadIniBool(QStringLiteral("UpdateSetupExeDateTime"));
    s.bPlaceCompressedFilesInFolderSetupFiles =
        ReadIniBoolDefaultTrue(QStringLiteral("PlaceCompressedFilesInFolderSetupFiles"));
    s.bCreateFolderStructureInFolderSetupFiles = ReadIniBool(QStringLiteral("CreateFolderStructureInFolderSetupFiles"));
    s.bMyDocFolderAutoCreateDone = ReadIniBool(QStringLiteral("MyDocFolderAutoCreateDone"));
    s.iAppVisualTheme = ReadIniInt(QStringLiteral("AppVisualTheme"));
    s.iCurrentButtonStyle = ReadIniInt(QStringLiteral("CurrentButtonStyle"));
    s.bUseRelativePathsInOVPFile = ReadIniBool(QStringLiteral("UseRelativePathsInOVPFile"));
    s.bRecursiveCollectKeepCase = ReadIniBoolDefaultTrue(QStringLiteral("RecursiveCollectKeepCase"));
    s.bShowExtendedMessages = ReadIniBool(QStringLiteral("ShowExtendedMessages"));
    s.sDefaultUserProjectDir = ReadIniString(QStringLiteral("DefaultUserProjectDir"), 200);
    s.bUserWantToUseOwnDefaultsForNewProjects = ReadIniBool(QStringLiteral("UserWantToUseOwnDefaultsForNewProjects"));

    SetIniSection(QStringLiteral("NewProjectSettings"));
    s.iNewProject_TargetMedia = ReadIniIntWithDefault(QStringLiteral("NewProject_TargetMedia"), 2);
    // Values up to 1 are not accepted: a stored 0, 1 or -3 becomes 2, while 3 stays 3. The default
    // 2 above covers only a missing or out-of-range number.
    if (s.iNewProject_TargetMedia <= 1) s.iNewProject_TargetMedia = 2;
    s.iNewProject_UseSetupScreen = ReadIniIntDefault1(QStringLiteral("NewProject_UseSetupScreen"));
    s.iNewProject_UseSetupScreen_Full = ReadIniInt(QStringLiteral("NewProject_UseSetupScreen_Full"));
    s.iNewProject_UseSetupScreen_User = ReadIniIntDefault1(QStringLiteral("NewProject_UseSetupScreen_User"));
    s.iNewProject_UseWindowsInstallerDialogBoxes =
        ReadIniInt(QStringLiteral("NewProject_UseWindowsInstallerDialogBoxes"));

    // A column wider than 32767 twips reads as 0: the column keeps its built-in width.
    SetIniSection(QStringLiteral("FileListColumnWidth"));
    s.iSavedColumn1Width = ReadIniInt(QStringLiteral("Column1"));
    s.iSavedColumn2Width = ReadIniInt(QStringLiteral("Column2"));

    // Thrown only after the last section, so a caller that catches it still has the other values
    // from the file.
    if (libraryError) std::rethrow_exception(libraryError);
}

void ReadFontSettingsFromIniFile()
{
    EditorSettings& s = editorSettings();
    // Selects file and section itself, so it does not depend on ReadDataFromIniFile having run.
    // HandleINI is left on [EditorFont] afterwards.
    HandleINI::SetIniFile(s.sEditorIniFile);
    HandleINI::SetIniSection(QStringLiteral("EditorFont"));
    s.iSelectedFont = HandleINI::ReadIniInt(QStringLiteral("SelectedFont"));
    // iSelectedFont is set before the handler runs, so the handler can read the new choice from
    // editorSettings().
    if (fontSettingsHandler) fontSettingsHandler();
}

// An empty handler removes the installed one.
void setFontSettingsHandler(FontSettingsHandler handler) { fontSettingsHandler = std::move(handler); }

bool isMainTabShown(int index)
{
    const EditorSettings& s = editorSettings();
    switch (index) {
    case 3:
        return s.iHideTabRegistry == 0;
    case 4:
        return s.iHideTabINIFiles == 0;
    case 5:
        return s.iHideTabComponents == 0;
    case 6:
        return s.iHideTabInformation == 0;
    default:
        // Tabs without a hide setting: 0, 1 and 2 give true, while -1 or 7 gives false.
        return index >= 0 && index <= 2;
    }
}

} // namespace MainForm

} // namespace ov
