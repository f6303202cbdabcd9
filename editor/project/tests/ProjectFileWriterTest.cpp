/*
 * Checks the bytes of saved project files. Each test fills the shared project data through
 * projectData(), mainForm() or both, saves with the fixture's save() or with WriteProjectFile()
 * directly, and looks into the result with text helpers that cut a file into lines, sections and
 * blocks. The data is global, so the tests rely on the fixture's reset in SetUp() for a known
 * start, and they must change fields before the save that is to show them. One test also reads its
 * file back, and the last one makes saves fail on purpose. Together they fix section order, value
 * encoding, derived values and the file list.
 */
#include "editor/project/FilelistComments.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectData.h"
#include "editor/project/ProjectFileFormat.h"
#include "platform/Prefix.h"
#include "tests/ProjectFileTestSupport.h"

#include <algorithm>
#include <filesystem>

namespace {

using namespace ovtest;
using ov::mainForm;
using ov::projectData;

using ProjectFileWriter = ProjectFileTest;

// The two bytes that stand in a key line for one line break of the text. CR LF, a lone LF and a
// lone CR all become this pair, so a text of several lines still fills a single line of the file.
const std::string EncodedBreak = "\x9d\x9e";

// Compares whole lines: a text that only occurs inside a longer line does not count.
bool contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The key names of a section's lines, in order.
std::vector<std::string> keyNames(const std::string& bytes, const std::string& section)
{
    std::vector<std::string> names;
    // The cut is at the first " = ", so a value may hold the same characters. A line without them
    // is kept whole, because find() then gives npos and substr() takes everything.
    for (const std::string& line : sectionLines(bytes, section))
        names.push_back(line.substr(0, line.find(" = ")));
    return names;
}

// The lines of a block section, header excluded, up to "....".
std::vector<std::string> blockLines(const std::string& bytes, const std::string& section)
{
    // Works on all lines of the file and not on sectionLines(), which stops at the first empty
    // line. A block may hold empty lines of its own.
    const std::vector<std::string> lines = linesOf(bytes);
    std::vector<std::string> out;
    auto it = std::find(lines.begin(), lines.end(), "[" + section + "]");
    // A section that is not there gives the same empty result as an empty block, so an empty
    // result alone does not prove that the header was written.
    if (it == lines.end()) return out;
    // The first step skips the header. Without a "...." line the loop runs on to the end of the
    // file, as it would for the file list of a new project, where "-(EOF)-" follows the header
    // directly.
    for (++it; it != lines.end() && *it != "...."; ++it)
        out.push_back(*it);
    return out;
}

// A filled file row for the list tests. Only the name, the source path made from it and the
// comment vary; the size is 1.5 in each row, which the total size check counts on.
ov::FileListRow row(const char* name, const char* comment = "")
{
    ov::FileListRow r;
    r.text = q(name);
    r.at(ov::FileColumn::Destination) = q("%DESTDIR");
    r.at(ov::FileColumn::Size) = q("1.5");
    r.at(ov::FileColumn::Date) = q("2024-01-02");
    r.at(ov::FileColumn::Time) = q("08:30");
    r.at(ov::FileColumn::InstallFlags) = q("D");
    r.at(ov::FileColumn::Extension) = q("TXT");
    r.at(ov::FileColumn::SourcePath) = q("C:\\Src\\") + q(name);
    r.at(ov::FileColumn::Comment) = q(comment);
    return r;
}

} // namespace

// Fixes the layout of a project without edits: start, end, the full order of sections, and the
// defaults that show how empty values are written.
TEST_F(ProjectFileWriter, NewProjectFile)
{
    const std::string bytes = save(useProjectPath());

    // rfind() with position 0 tries only the start of the text, so the result 0 means "begins
    // with".
    EXPECT_EQ(bytes.rfind("[Origin]\r\nCreator = Tarnwick Orvane\r\n\r\n[ID]\r\nApp = Orvane\r\nVer = 12.1.1\r\n"
                          "AppID = TARNWICK_ORVANE_PROJECT\r\n\r\n[LastDirectories]\r\n",
                          0),
              0u);
    // The file list is empty: its header is followed by the end line, and nothing after that.
    const std::string tail = "TotalSize = 0\r\n\r\n[FileList]\r\n-(EOF)-\r\n\r\n";
    // Stops the test before the subtraction below, which is unsigned: with a file shorter than the
    // tail it would wrap to a huge position and substr() would throw.
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);

    std::vector<std::string> headers;
    for (const std::string& line : linesOf(bytes))
        if (!line.empty() && line.front() == '[' && line.back() == ']') headers.push_back(line);
    // Comparing the whole vector checks order as well as presence, and an extra section fails too.
    // [FileListComments] is not in it, since a new project has no rows with comments.
    const std::vector<std::string> expected = {"[Origin]",
                                               "[ID]",
                                               "[LastDirectories]",
                                               "[ProjectName]",
                                               "[Version]",
                                               "[Notes]",
                                               "[Media]",
                                               "[OperatingSystem]",
                                               "[Compression]",
                                               "[InstallDirectories]",
                                               "[ProgramGroup]",
                                               "[InstallOptions]",
                                               "[UninstallSupportInformation]",
                                               "[TargetOS]",
                                               "[Bitness32Or64]",
                                               "[Memory]",
                                               "[InstallOptionsInternet]",
                                               "[Sign]",
                                               "[NET]",
                                               "[FTPTransfer]",
                                               "[Language]",
                                               "[Databases]",
                                               "[RunAppAfter]",
                                               "[ShowDocAfter]",
                                               "[FontOptions]",
                                               "[DialogBoxes]",
                                               "[DialogBoxData]",
                                               "[DialogBoxData_UserOptionsDlg]",
                                               "[LicenseData]",
                                               "[RegPrivateVar]",
                                               "[Updates]",
                                               "[WinUserDirs]",
                                               "[DesScreen]",
                                               "[DesBackground]",
                                               "[DesTitle]",
                                               "[DesTitleUnderline]",
                                               "[DesSubTitle]",
                                               "[DesTextBox]",
                                               "[DesRTFbox]",
                                               "[DesPictures]",
                                               "[DesPicturesAnim]",
                                               "[DesLogotype]",
                                               "[DesPercentGauge]",
                                               "[DesSound]",
                                               "[RunScriptBefore]",
                                               "[RunScriptAfter]",
                                               "[Configuration]",
                                               "[Registry]",
                                               "[INIFiles]",
                                               "[RegisterFiles]",
                                               "[RegisterFileList]",
                                               "[FileComponents]",
                                               "[FileListInfo]",
                                               "[FileList]"};
    EXPECT_EQ(headers, expected);

    EXPECT_EQ(valueIn(bytes, "InstallOptions", "SetupName"), "SETUP.EXE");
    EXPECT_EQ(valueIn(bytes, "InstallOptions", "DontInstallSysFilesOnNewWin"), "1");
    // An empty result means that the key line is there without a value, while "<missing>" means
    // that there is no such line. The group is written even when empty, the submenu is left out.
    EXPECT_EQ(valueIn(bytes, "ProgramGroup", "ProgramGroup"), "");
    EXPECT_EQ(valueIn(bytes, "ProgramGroup", "ProgramGroupSubMenu"), "<missing>");
    EXPECT_EQ(valueIn(bytes, "FTPTransfer", "PortNumber"), "21");
    EXPECT_EQ(valueIn(bytes, "DesBackground", "BackColor1"), "16711680");
    EXPECT_EQ(valueIn(bytes, "NET", "NET_Language"), "-1");
    // Only the four fixed keys: options without text, mark or check add no lines.
    EXPECT_EQ(keyNames(bytes, "DialogBoxData_UserOptionsDlg"),
              (std::vector<std::string>{"UserOptionsDlgTitle", "UserOptionsDlgText", "UserOptionsDlgBitmap",
                                        "UseRadioButtons"}));
    EXPECT_EQ(sectionLines(bytes, "FileComponents"), std::vector<std::string>{"UseComponents = 0"});
    EXPECT_EQ(sectionLines(bytes, "Configuration"), (std::vector<std::string>{"RegistryUse = 0", "INIFilesUse = 0"}));
    // An empty registry text still gives one empty line in its block, an empty INI text gives
    // none. The two blocks are written by different rules.
    EXPECT_EQ(blockLines(bytes, "Registry"), std::vector<std::string>{""});
    EXPECT_EQ(blockLines(bytes, "INIFiles"), std::vector<std::string>{});
    EXPECT_EQ(sectionLines(bytes, "FileListInfo"), (std::vector<std::string>{"Files = 0", "TotalSize = 0"}));
    EXPECT_EQ(sectionLines(bytes, "DesPicturesAnim").size(), 9u); // no "P" line
    EXPECT_EQ(sectionLines(bytes, "DesPictures").size(), 29u);    // 27 picture lines and two more

    // Key order of a few sections as the format gives it.
    EXPECT_EQ(keyNames(bytes, "NET").front(), "NET_TestIfInstalled");
    EXPECT_EQ(keyNames(bytes, "NET")[1], "NET_ver10");
    EXPECT_EQ(sectionLines(bytes, "NET")[1], "NET_ver10 = 0");
    EXPECT_EQ(keyNames(bytes, "NET").back(), "NET_Language");
    EXPECT_EQ(keyNames(bytes, "DialogBoxes"),
              (std::vector<std::string>{"WelcomeDlg", "GeneralInfoDlg", "GeneralInfoDlg2", "LicenseInfoDlg",
                                        "LicenseInfoRtfDlg", "PasswordDlg", "NameCompanyDlg", "DestinationDlg",
                                        "DestinationDriveDlg", "ProgramGroupDlg", "UserOptionsDlg", "StartInstallDlg",
                                        "InstallCompletedDlg", "DlgStyle", "DlgColorWhiteBkg", "DlgBitmap"}));
    // The lines go picture by picture and not key by key: position 9 already belongs to picture 2.
    EXPECT_EQ(keyNames(bytes, "DesPictures")[5], "PictureXPos1");
    EXPECT_EQ(keyNames(bytes, "DesPictures")[7], "PictureXPosTwips1");
    EXPECT_EQ(keyNames(bytes, "DesPictures")[9], "PictureFilename2");
    // The fixture records message boxes instead of showing them, so this says that a plain save
    // raises none.
    EXPECT_EQ(messages.size(), 0u);
}

// One save covers the ways a value can be written: trimmed, with encoded breaks, cut to one line,
// as a number, scrambled or protected.
TEST_F(ProjectFileWriter, ValueKinds)
{
    ov::ProjectData& d = projectData();
    ov::MainFormState& m = mainForm();
    // Shows two rules at once: the blanks at both ends go, and the CR LF in the middle becomes one
    // encoded break.
    m.tNotes = q("  Two lines\r\nof notes  ");
    d.sWelcomeDlgText = q("From a text box\nwith LF only"); // never a raw break in a key line
    d.sGeneralDlgText = q("lone\rCR");
    // A one-line value: the writer keeps the text up to the first break and drops the rest. The
    // password dialog text below is treated alike, unlike the welcome and general texts.
    d.sCompanyName = q("Acme\r\nsecond line");
    d.sPasswordDialogText = q("Enter it\nplease");
    // Two breaks in a row have to stay two, or the empty line in the licence text would be lost.
    d.sLicenseText = q("a\r\n\r\nb");
    d.sNET_Parameters = q("  /q  ");
    d.sUser_DesWidth = q(" 640 ");
    // For a dialog only a full check counts: 2 is written as 0. The option check further down goes
    // the other way, where 2 is written as 1.
    m.cGeneralInfoDlg = 2; // greyed
    m.cLicenseInfoDlg = 1;
    // Separate style fields end up in one DlgStyle number. With this one off and the next one on,
    // the file gets 2.
    m.oDlgStyleOrvane = false;
    m.oDlgStyleWindowsInstaller = true;
    m.oDlgColorWhite = true;
    d.iBoxXPosTwips = 1522;
    d.iBoxYPosTwips = 1500;
    // 128 + 256 * 64 = 128 + 16384 = 16512, which is written as a plain decimal number.
    d.lBoxTextColor = 128 + 256 * 64;
    d.iNET_Language = 2;
    d.sFTPTransferUsername = q("ftpuser");
    d.sFTPTransferPassword = q("ftp secret");
    d.sSignP = q("certificate secret");
    // The option arrays use the number in the key as index: element 3 becomes OptionText3. The
    // picture arrays start at 0 instead, so element 0 of the animation list becomes P1.
    d.aOptionText[3] = q("Option three");
    d.aOptionVisible[3] = 1;
    d.aOptionChecked[5] = 2; // a check without text
    // The count decides how many pictures are written, not the filled elements: the third name
    // below is set but must not reach the file.
    d.iNrAnimPictures = 2;
    d.aDesPicturesAnimP[0] = q("C:\\Art\\a.bmp");
    d.aDesPicturesAnimP[1] = q("C:\\Art\\b.bmp");
    d.aDesPicturesAnimP[2] = q("C:\\Art\\not written.bmp");

    const std::string bytes = save(useProjectPath());
    EXPECT_EQ(valueIn(bytes, "Notes", "ProjectNotes"), "Two lines" + EncodedBreak + "of notes");
    EXPECT_EQ(valueIn(bytes, "DialogBoxData", "WelcomeDlgText"), "From a text box" + EncodedBreak + "with LF only");
    EXPECT_EQ(valueIn(bytes, "DialogBoxData", "GeneralDlgText"), "lone" + EncodedBreak + "CR");
    EXPECT_EQ(valueIn(bytes, "DialogBoxData", "LicenseText"), "a" + EncodedBreak + EncodedBreak + "b");
    EXPECT_EQ(valueIn(bytes, "Version", "CompanyName"), "Acme");
    // Looks for the cut-off part as a line of its own, which is what a raw break in the company
    // name would have produced.
    EXPECT_FALSE(contains(linesOf(bytes), "second line"));
    EXPECT_EQ(valueIn(bytes, "DialogBoxData", "PasswordDialogText"), "Enter it");
    EXPECT_EQ(valueIn(bytes, "NET", "NET_Parameters"), "/q");
    // Trimming works on the written text only; a save does not tidy the user's field.
    EXPECT_EQ(d.sNET_Parameters, q("  /q  ")); // the field itself stays
    EXPECT_EQ(valueIn(bytes, "DesScreen", "User_DesWidth"), "640");
    EXPECT_EQ(valueIn(bytes, "DialogBoxes", "GeneralInfoDlg"), "0");
    EXPECT_EQ(valueIn(bytes, "DialogBoxes", "LicenseInfoDlg"), "1");
    EXPECT_EQ(valueIn(bytes, "DialogBoxes", "DlgStyle"), "2");
    EXPECT_EQ(valueIn(bytes, "DialogBoxes", "DlgColorWhiteBkg"), "1");
    // 15 twips a pixel on a 96 dpi screen: 1522 twips are 101.47 pixels.
    EXPECT_EQ(valueIn(bytes, "DesTextBox", "BoxXPos"), "101");
    EXPECT_EQ(valueIn(bytes, "DesTextBox", "BoxXPosTwips"), "1522");
    EXPECT_EQ(valueIn(bytes, "DesTextBox", "BoxYPos"), "100");
    EXPECT_EQ(valueIn(bytes, "DesTextBox", "BoxTextColor"), "16512");
    EXPECT_EQ(valueIn(bytes, "NET", "NET_Language"), "2");

    const std::string user = valueIn(bytes, "FTPTransfer", "Username");
    EXPECT_NE(user, "ftpuser");
    // The scrambled name has to be reversible, so it is turned back and compared. The file holds
    // ANSI bytes, hence the conversion first.
    EXPECT_EQ(ov::ProjectFileFormat::descrambleValue(ov::text::fromAnsi(user)), q("ftpuser"));
    // The FTP password is protected like the other secrets, never merely scrambled.
    const std::string ftpPassword = valueIn(bytes, "FTPTransfer", "Password");
    EXPECT_EQ(ftpPassword.rfind("{OVPROT}", 0), 0u);
    EXPECT_EQ(bytes.find("ftp secret"), std::string::npos);
    // Searches the whole file and not just the password key, so a scrambled copy under another key
    // would fail as well.
    EXPECT_EQ(bytes.find(ov::text::ansi(ov::ProjectFileFormat::scrambleValue(q("ftp secret")))), std::string::npos);

    const std::string signP = valueIn(bytes, "Sign", "SignP");
    EXPECT_EQ(signP.rfind("{OVPROT}", 0), 0u);
    EXPECT_EQ(signP.find("secret"), std::string::npos);
    EXPECT_EQ(valueIn(bytes, "DialogBoxData", "CorrectPassword"), "");

    // The bitmap name is taken from the other section of the same file, so this checks that both
    // sections agree rather than a fixed path. Option 5 has a check but no text, and only its
    // check line is written.
    EXPECT_EQ(sectionLines(bytes, "DialogBoxData_UserOptionsDlg"),
              (std::vector<std::string>{
                  "UserOptionsDlgTitle = ", "UserOptionsDlgText = ",
                  "UserOptionsDlgBitmap = " + valueIn(bytes, "DialogBoxData", "UserOptionsDlgBitmap"),
                  "UseRadioButtons = 0", "OptionText3 = Option three", "OptionVisible3 = 1", "OptionChecked5 = 1"}));
    // The picture lines come last in the section, right after the interval, so the last three
    // lines show both pictures and the absence of a P3.
    const std::vector<std::string> anim = sectionLines(bytes, "DesPicturesAnim");
    EXPECT_EQ(std::vector<std::string>(anim.end() - 3, anim.end()),
              (std::vector<std::string>{"IntervalSeconds = 5", "P1 = C:\\Art\\a.bmp", "P2 = C:\\Art\\b.bmp"}));

    // Saving again without edits writes the same bytes, the protected password included.
    EXPECT_EQ(save(useProjectPath()), bytes);
}

// The two values are chosen as a pair: 2.5 must give 2 and 1.5 must give 2. Rounding halves up
// would give 3 for the first, cutting off would give 1 for the second.
TEST_F(ProjectFileWriter, PixelsRoundHalvesToEven)
{
    // 1440 twips make an inch, so 120 dpi gives 1440 / 120 = 12 twips a pixel. The setting has to
    // be in place before the save that converts the positions.
    orvane::test::writeFile(orvane::platform::platformIniPath(), "[Display]\r\nDpi = 120\r\n");
    ov::ProjectData& d = projectData();
    // Element 1 is the second picture, so its keys end in 2.
    d.aPictureXPosTwips[1] = 30; // 2.5 pixels at 12 twips a pixel
    d.aPictureYPosTwips[1] = 18; // 1.5 pixels
    const std::string bytes = save(useProjectPath());
    EXPECT_EQ(valueIn(bytes, "DesPictures", "PictureXPos2"), "2");
    EXPECT_EQ(valueIn(bytes, "DesPictures", "PictureYPos2"), "2");
    // The twips are written unrounded beside the pixels, so the exact position is not lost by the
    // rounding.
    EXPECT_EQ(valueIn(bytes, "DesPictures", "PictureXPosTwips2"), "30");
}

// A save may fill in project data as well as write it: an empty program group takes the project
// name, and with the .NET download switched on a blank address and an unset language get values.
TEST_F(ProjectFileWriter, SaveChangesProgramGroupAndNetAddress)
{
    ov::ProjectData& d = projectData();
    ov::MainFormState& m = mainForm();
    m.tProjectName = q("Demo");
    d.sProgramGroupSubMenu = q("Tools");
    d.bNET_DownloadAndInstallIfNoNET = true;
    d.bNET_ver20 = false;
    d.bNET_ver40 = true;
    // Blanks alone count as no address, so the save puts in its own.
    d.sNET_DownloadURL = q("   ");
    d.iNET_Language = -1;

    const std::string first = save(useProjectPath());
    EXPECT_EQ(valueIn(first, "ProgramGroup", "ProgramGroup"), "Demo");
    EXPECT_EQ(valueIn(first, "ProgramGroup", "ProgramGroupSubMenu"), "Tools");
    // The filled-in values must also be in the data, not just in the file; otherwise the open
    // project and its file would differ after a save.
    EXPECT_EQ(d.sProgramGroup, q("Demo"));
    EXPECT_EQ(valueIn(first, "NET", "NET_DownloadURL"),
              "https://www.microsoft.com/en-us/download/details.aspx?id=17851");
    // A new project keeps -1 in its file. Here, with the settings above, it becomes 0.
    EXPECT_EQ(valueIn(first, "NET", "NET_Language"), "0");
    EXPECT_EQ(d.sNET_DownloadURL, q("https://www.microsoft.com/en-us/download/details.aspx?id=17851"));
    EXPECT_EQ(d.iNET_Language, 0);
    // The first save has already filled the fields, so a second one finds nothing to change.
    EXPECT_EQ(save(useProjectPath()), first);
}

// With the option on, a path below the project's folder is written with ".\" in place of that
// folder. Paths elsewhere and paths that are already relative stay as they are.
TEST_F(ProjectFileWriter, SourcePathsRelativeToTheProject)
{
    const QString project = useProjectPath("proj/Test.ovp");
    // useProjectPath() only sets the path, and a save into a folder that does not exist fails, so
    // the folder is made here.
    std::filesystem::create_directories(orvane::test::testDir() / "proj");
    // Everything before the last backslash: the folder without a closing separator, which is why
    // the names added below begin with one.
    const QString folder = project.left(project.lastIndexOf(u'\\'));
    ov::ProjectData& d = projectData();
    d.sDesBackgroundPictureFilename = folder + q("\\art\\back.bmp");
    d.sLogotypeFilename = q("C:\\Windows\\System32\\logo.bmp");
    d.sBackSoundFilename = q("C:\\Sounds\\music.wav"); // another drive than the project's
    d.aPictureFilename[0] = q("relative\\p.bmp");
    d.sRTFfilename = folder + q("\\info.rtf"); // plain text, never made relative
    ov::FileListRow r = row("a.txt");
    // In lower case, to show that the folder is matched without regard to case. The part after the
    // folder is written as it stands in the row.
    r.at(ov::FileColumn::SourcePath) = (folder + q("\\files\\a.txt")).toLower();
    mainForm().ListViewFiles.rows = {r};

    // Must be set before the save. The fixture puts the old editor settings back after the test.
    ov::editorSettings().bUseRelativePathsInOVPFile = true;
    const std::string bytes = save(project);
    EXPECT_EQ(valueIn(bytes, "DesBackground", "PictureFilename"), ".\\art\\back.bmp");
    EXPECT_EQ(valueIn(bytes, "DesLogotype", "LogotypeFilename"), "C:\\Windows\\System32\\logo.bmp");
    EXPECT_EQ(valueIn(bytes, "DesSound", "BackSoundFilename"), "C:\\Sounds\\music.wav");
    EXPECT_EQ(valueIn(bytes, "DesPictures", "PictureFilename1"), "relative\\p.bmp");
    EXPECT_EQ(valueIn(bytes, "DesRTFbox", "RTFfilename"), ov::text::ansi(folder + q("\\info.rtf")));
    // The search includes the extension before the path, which ties the match to the source path
    // field of the row.
    EXPECT_NE(blockLines(bytes, "FileList")[0].find(";TXT;.\\files\\a.txt;"), std::string::npos);

    // The same data saved with the option off gives the full path again: the shortening belongs to
    // the written text.
    ov::editorSettings().bUseRelativePathsInOVPFile = false;
    const std::string absolute = save(project);
    EXPECT_EQ(valueIn(absolute, "DesBackground", "PictureFilename"), ov::text::ansi(folder + q("\\art\\back.bmp")));
}

// Components are written all or not at all, and each text block has its own rule for line ends.
TEST_F(ProjectFileWriter, ComponentsAndBlocks)
{
    ov::ProjectData& d = projectData();
    ov::MainFormState& m = mainForm();
    m.tCompName[1] = q("Named but not in use");
    {
        // A name alone does not put a component in use, so the section stays at its single line.
        const std::string bytes = save(useProjectPath());
        EXPECT_EQ(sectionLines(bytes, "FileComponents"), std::vector<std::string>{"UseComponents = 0"});
    }

    // One component in use is enough to write all nine, including those that are off.
    m.cComp[4] = 1;
    m.tCompName[4] = q("Extras");
    m.tCompDir[4] = q("%DESTDIR\\Extras");
    d.aCompAdvUpdateInfoBoxText[4] = q("Only newer");
    // Ends with a break, and the block then ends with an empty line. The script after it has no
    // break at the end and gets no such line; its lone LF still separates two lines.
    d.sRunScriptBefore = q("REM one\r\nREM two\r\n");
    d.sRunScriptAfter = q("REM from a widget\nREM LF only");
    m.editRegistryList = q("HKEY_CURRENT_USER\\Software\\X\r\nHKEY_CURRENT_USER\\Software\\X :: A=\"1\"");
    // Ends with two breaks, of which the block keeps one as an empty line: the last, empty piece
    // is dropped here, unlike in the scripts.
    m.editINIList = q("-- %DESTDIR\\A.INI --\r\n[S]\r\nK=V\r\n\r\n");
    d.sRegisterFileList = q("%DESTDIR\\A.DLL");

    const std::string bytes = save(useProjectPath());
    const std::vector<std::string> comps = sectionLines(bytes, "FileComponents");
    // One line for the switch and eleven for each of nine components: 1 + 9 * 11 = 100.
    ASSERT_EQ(comps.size(), 1u + 9u * 11u);
    EXPECT_EQ(comps[0], "UseComponents = 1");
    EXPECT_EQ(comps[1], "Comp1 = 0");
    EXPECT_EQ(comps[2], "CompName1 = Named but not in use");
    // Component 4 follows three full groups: 1 + 3 * 11 = 34 is its first line, and 34 + 10 = 44
    // its last.
    EXPECT_EQ(comps[1 + 3 * 11], "Comp4 = 1");
    EXPECT_EQ(comps[1 + 3 * 11 + 10], "CompAdvUpdateInfoBoxText4 = Only newer");
    EXPECT_EQ(comps.back(), "CompAdvUpdateInfoBoxText9 = ");

    EXPECT_EQ(blockLines(bytes, "RunScriptBefore"), (std::vector<std::string>{"REM one", "REM two", ""}));
    EXPECT_EQ(blockLines(bytes, "RunScriptAfter"), (std::vector<std::string>{"REM from a widget", "REM LF only"}));
    EXPECT_EQ(blockLines(bytes, "Registry").size(), 2u);
    // Each INI line gets a ">" in front. Thus "[S]" does not look like a section header of the
    // project file, and an empty line is not really empty.
    EXPECT_EQ(blockLines(bytes, "INIFiles"), (std::vector<std::string>{">-- %DESTDIR\\A.INI --", ">[S]", ">K=V", ">"}));
    EXPECT_EQ(blockLines(bytes, "RegisterFileList"), std::vector<std::string>{"%DESTDIR\\A.DLL"});
    // The test sets no such switches; they follow from the texts being there, as both are 0 in a
    // new project.
    EXPECT_EQ(sectionLines(bytes, "Configuration"), (std::vector<std::string>{"RegistryUse = 1", "INIFilesUse = 1"}));
    EXPECT_EQ(valueIn(bytes, "RegisterFiles", "FileRegisterListUsed"), "1");
}

// Checks the row line field by field and the separate comment table, which refers to rows by
// number.
TEST_F(ProjectFileWriter, FileRowsAndComments)
{
    QList<ov::FileListRow>& rows = mainForm().ListViewFiles.rows;
    // The names carry the row number counted from 1, so rows[1] is F2.TXT and its comment must
    // name row 2.
    for (int i = 1; i <= 7; ++i)
        rows.append(row(qPrintable(QStringLiteral("F%1.TXT").arg(i))));
    rows[1].at(ov::FileColumn::Comment) = q("  second row  ");
    // Holds the table's own separator. It is written unchanged, so the comment is whatever follows
    // the first ":::".
    rows[4].at(ov::FileColumn::Comment) = q("fifth: a ::: b");
    // Only blanks: after trimming nothing is left, so row 6 gets no entry.
    rows[5].at(ov::FileColumn::Comment) = q("   ");
    rows[0].at(ov::FileColumn::ShortcutPlacement) = q("IconD?>");
    rows[0].at(ov::FileColumn::Signed) = q("Signed"); // display only
    rows[0].at(ov::FileColumn::DocumentViewer) = q("Notepad");

    const std::string bytes = save(useProjectPath());
    const std::vector<std::string> list = blockLines(bytes, "FileList");
    ASSERT_EQ(list.size(), 7u);
    // Every field ends with ";", also an empty one. The gap between "D" and "TXT" is the empty
    // component; the signed mark has no field. After the source path come four empty shortcut
    // fields, then the viewer.
    EXPECT_EQ(list[0], "F1=F1.TXT;%DESTDIR;1.5;2024-01-02;08:30;IconD?>;D;;TXT;C:\\Src\\F1.TXT;;;;;Notepad;");
    EXPECT_EQ(list[6].substr(0, 10), "F7=F7.TXT;");
    // Seven rows of 1.5 make 10.5, which is written as the whole number 10.
    EXPECT_EQ(sectionLines(bytes, "FileListInfo"), (std::vector<std::string>{"Files = 7", "TotalSize = 10"}));
    // The entries are numbered without gaps, C1 and C2, while the number after "=" is the row, 2
    // and 5.
    EXPECT_EQ(sectionLines(bytes, "FileListComments"),
              (std::vector<std::string>{"HaveFileListComments = 1", "C1=2:::second row", "C2=5:::fifth: a ::: b"}));
    const std::string tail = "C2=5:::fifth: a ::: b\r\n\r\n-(EOF)-\r\n\r\n";
    EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);
}

// Every sub-item has its own field in the row, in column order (the signed mark has none, the
// comment goes to the comment table), and a read puts it back in its column.
TEST_F(ProjectFileWriter, EverySubItemKeepsItsPlace)
{
    using C = ov::FileColumn;
    // The values all differ, so two swapped columns cannot pass unnoticed. Only the signed mark is
    // expected to come back empty.
    const struct {
        C column;
        const char* value;
        const char* read; // after the read
    } cells[] = {
        {C::Destination, "%DESTDIR\\Sub", "%DESTDIR\\Sub"},
        {C::Size, "2.5", "2.5"},
        {C::Date, "2024-01-02", "2024-01-02"},
        {C::Time, "08:30", "08:30"},
        {C::ShortcutPlacement, "IconD", "IconD"},
        {C::InstallFlags, "DV", "DV"},
        {C::Component, "3", "3"},
        {C::Signed, "Signed", ""},
        {C::Extension, "exe", "exe"},
        {C::SourcePath, "C:\\Src\\app.exe", "C:\\Src\\app.exe"},
        {C::ShortcutDescription, "App", "App"},
        {C::ShortcutParameters, "/p", "/p"},
        {C::ShortcutWorkDir, "%DESTDIR\\Work", "%DESTDIR\\Work"},
        {C::ShortcutIconFile, "%DESTDIR\\app.ico", "%DESTDIR\\app.ico"},
        {C::DocumentViewer, "Notepad", "Notepad"},
        {C::Comment, "note", "note"},
    };
    ov::FileListRow full;
    // The name is the row's own text and not a column, so the table does not cover it.
    full.text = q("APP.EXE");
    for (const auto& c : cells)
        full.at(c.column) = q(c.value);
    mainForm().ListViewFiles.rows = {full};

    const QString path = useProjectPath();
    const std::string bytes = save(path);
    EXPECT_EQ(
        blockLines(bytes, "FileList"),
        (std::vector<std::string>{"F1=APP.EXE;%DESTDIR\\Sub;2.5;2024-01-02;08:30;IconD;DV;3;exe;C:\\Src\\app.exe;App;"
                                  "/p;%DESTDIR\\Work;%DESTDIR\\app.ico;Notepad;"}));
    EXPECT_TRUE(contains(sectionLines(bytes, "FileListComments"), "C1=1:::note"));

    // open() empties the list before it reads, so the row checked below can only come from the
    // file.
    open(path);
    // Must hold before row 0 is used, hence ASSERT and not EXPECT.
    ASSERT_EQ(mainForm().ListViewFiles.rows.size(), 1);
    const ov::FileListRow& read = mainForm().ListViewFiles.rows[0];
    EXPECT_EQ(read.text, q("APP.EXE"));
    // The column number is added to a failure, since all columns go through this one line.
    for (const auto& c : cells)
        EXPECT_EQ(read.at(c.column), q(c.read)) << ov::listColumn(c.column);
}

TEST_F(ProjectFileWriter, AtMostAThousandComments)
{
    QList<ov::FileListRow>& rows = mainForm().ListViewFiles.rows;
    for (int i = 1; i <= 1001; ++i)
        rows.append(row("A.TXT", "note"));
    const std::string bytes = save(useProjectPath());
    const std::vector<std::string> comments = sectionLines(bytes, "FileListComments");
    // The 1001 lines are the "HaveFileListComments" line and 1000 comments; the comment of row
    // 1001 is left out.
    ASSERT_EQ(comments.size(), 1001u);
    EXPECT_EQ(comments.back(), "C1000=1000:::note");
    // The shared counter has to stop at the limit too, and not count the comment that was dropped.
    EXPECT_EQ(ov::FilelistComments::nFileListComments, 1000);
}

// Three failures in turn: a missing folder, too many rows and a read-only file. Each must give
// false and one message, and leave what was on disk alone.
TEST_F(ProjectFileWriter, FailedSaveKeepsTheOldFile)
{
    // No such folder: the message, false, no file.
    const QString missing = windowsPathOf(orvane::test::testDir() / "no-such-folder" / "Test.ovp");
    projectData().sProjectFilePath = missing;
    // Called directly, because save() expects success and would itself fail the test.
    EXPECT_FALSE(ov::LoadSaveProjects::WriteProjectFile());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "An error occurred when trying to save the project file. Can not save. Try with another folder.");
    EXPECT_EQ(messages[0].title, "Error");
    EXPECT_EQ(messages[0].flags, 0x30u);
    EXPECT_FALSE(std::filesystem::exists(nativeOf(missing)));

    // A save that fails part-way (more rows than the format counts) leaves the old file whole.
    const QString path = useProjectPath();
    // Kept as the reference for both later failures, which must leave exactly these bytes.
    const std::string old = save(path);
    mainForm().ListViewFiles.rows = QList<ov::FileListRow>(32768, row("X.TXT"));
    // The recorded messages pile up over the whole test, so they are cleared before each further
    // failure to count its own.
    messages.clear();
    EXPECT_FALSE(ov::LoadSaveProjects::WriteProjectFile());
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(orvane::test::readFile(nativeOf(path)), old);

    // A read-only file stays as it is.
    mainForm().ListViewFiles.rows.clear();
    // Makes the project differ from the file; without an edit an overwritten file could look the
    // same as an untouched one.
    mainForm().tProjectName = q("Changed");
    std::filesystem::permissions(nativeOf(path), std::filesystem::perms::owner_read);
    messages.clear();
    EXPECT_FALSE(ov::LoadSaveProjects::WriteProjectFile());
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(orvane::test::readFile(nativeOf(path)), old);

    // Nothing half-written is left beside it, and a later save elsewhere works.
    std::size_t files = 0;
    // Counts the files directly in the test folder. Only Test.ovp may be there, so a leftover
    // temporary file would raise the count.
    for (const auto& entry : std::filesystem::directory_iterator(orvane::test::testDir()))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1u);
    // The new name arrives in another file: the failed saves neither block later ones nor undo the
    // edit.
    const std::string other = save(useProjectPath("Other.ovp"));
    EXPECT_NE(other.find("ProjectName = Changed\r\n"), std::string::npos);
}
