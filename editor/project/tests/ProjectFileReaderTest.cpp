/*
 * Tests reading a project file into the global project data and main form state. A test writes a
 * small INI text or takes a stored sample, reads it through open or by calling ReadProjectFile
 * itself, and then compares fields or a text dump of the whole state. Message boxes are collected
 * in messages, so that the wording, and the absence of a message, can be checked too. A read works
 * on whatever state is already there, which is why many tests first put in values the file must
 * overwrite or must leave alone. The cases run from foreign and damaged files through older
 * formats and bad numbers to passwords and a check that stored fields are really set.
 */
#include "editor/project/FilelistComments.h"
#include "editor/project/General.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectData.h"
#include "editor/project/ProjectFileFormat.h"
#include "platform/Prefix.h"
#include "tests/ProjectFileTestSupport.h"

#include <QRegularExpression>

#include <functional>
#include <map>
#include <set>

namespace {

using namespace ovtest;
using ov::mainForm;
using ov::projectData;

using ProjectFileReader = ProjectFileTest;

const QString CrLf = QStringLiteral("\r\n");

// The sections after the keys, as a small file has them.
const std::string Blocks = "[RunScriptBefore]\n\n....\n\n[RunScriptAfter]\n\n....\n\n[Configuration]\n"
                           "RegistryUse = 0\nINIFilesUse = 0\n\n[Registry]\n\n....\n\n[INIFiles]\n....\n\n"
                           "[RegisterFiles]\nFileRegisterListUsed = 0\n\n[RegisterFileList]\n\n....\n\n";

// The least a text needs to be accepted as a project file: the App value has to be exactly this
// name.
const std::string Header = "[ID]\nApp = Orvane\nVer = 12.1.1\n\n";

// Gives the folder of the editor's own pictures in the spelling the reader stores, Windows form
// with capitalized path parts, so that paths can be compared as plain text.
QString editorRes()
{
    return ov::General::CapitalizePathParts(windowsPathOf(orvane::platform::editorDir())) + q("\\Res\\");
}

// Everything a read can change in the project data and the form, as one text; equal texts stand
// for equal projects.
QString state() { return ov::dumpProjectData() + ov::dumpMainFormState(); }

// "name" or "name(i)" of every line of a dump in which the two dumps differ.
std::set<std::string> differingFields(const QString& a, const QString& b)
{
    std::map<QString, QString> left;
    // The part before the first " = " is the key, so an array element such as "name(3)" is an
    // entry of its own.
    for (const QString& line : a.split(u'\n'))
        left[line.section(QStringLiteral(" = "), 0, 0)] = line;
    std::set<std::string> out;
    for (const QString& line : b.split(u'\n')) {
        const QString name = line.section(QStringLiteral(" = "), 0, 0);
        // A name missing on the left gets an empty entry from the map and so counts as different.
        // A name found on the left alone is not reported, which does no harm while both dumps come
        // from the same function.
        if (left[name] != line) out.insert(name.toStdString());
    }
    return out;
}

using ov::text::ansi;

// UTF-16 LE with its byte-order mark and CR LF line ends, as a text editor saves "Unicode".
std::string utf16(const std::string& lfText)
{
    // Fit for ASCII text only: each character becomes its own byte followed by a zero byte.
    std::string out = "\xFF\xFE";
    for (char c : lfText) {
        // The length is given because a plain literal would end at its zero byte. With the two
        // lines after it, a line end comes out as 0D 00 0A 00.
        if (c == '\n') out += std::string("\r\0", 2);
        out += c;
        out += '\0';
    }
    return out;
}

// One overload for each field type, so the field list can call junk without knowing the type. The
// values are such that they should not turn up in a real file.
void junk(QString& s) { s = QStringLiteral("junk"); }
// A flag has no third value, so flipping it is the one way to be sure it differs from what it was.
void junk(bool& b) { b = !b; }
void junk(qint16& i) { i = 7777; }
// Too large for 16 bits, so it also fills the upper half of the number.
void junk(qint32& l) { l = 777777; }
// Goes through every element including index 0, which for some arrays has no key in the file.
template <typename T, std::size_t N> void junk(std::array<T, N>& values)
{
    for (T& v : values)
        junk(v);
}

void junkProject()
{
    ov::ProjectData& d = projectData();
// The field list calls one macro for single fields and the other for arrays. A field added to that
// list is therefore filled with junk here with no further change; the overload is chosen by its
// type.
#define JUNK_FIELD(type, name) junk(d.name);
#define JUNK_ARRAY(type, name, upper) junk(d.name);
    OV_PROJECT_DATA_FIELDS(JUNK_FIELD, JUNK_ARRAY)
#undef JUNK_FIELD
#undef JUNK_ARRAY
    ov::MainFormState& m = mainForm();
    // The form state is named field by field, so a new control that is stored in the file has to
    // be added here by hand, or the complete-read test will not notice when it is skipped.
    for (QString* s : {&m.tProjectName, &m.tDestinationDirectory, &m.tNotes, &m.editRegistryList, &m.editINIList,
                       &m.sDlgBitmapFilename})
        junk(*s);
    junk(m.cComp);
    junk(m.tCompName);
    junk(m.tCompDir);
    for (qint16* c :
         {&m.cWelcomeDlg, &m.cGeneralInfoDlg, &m.cGeneralInfoDlg2, &m.cLicenseInfoDlg, &m.cLicenseInfoRtfDlg,
          &m.cPasswordDlg, &m.cNameCompanyDlg, &m.cDestinationDlg, &m.cDestinationDriveDlg, &m.cSelectProgGroup,
          &m.cUserOptions, &m.cStartInstallDlg, &m.cInstallCompletedDlg, &m.cUninstallation})
        junk(*c);
    // Each pair is flipped together: if one of the two was chosen before, exactly one is chosen
    // afterwards, but the other one.
    m.oDlgStyleOrvane = !m.oDlgStyleOrvane;
    m.oDlgStyleWindowsInstaller = !m.oDlgStyleWindowsInstaller;
    m.oDlgColorWhite = !m.oDlgColorWhite;
    m.oDlgColorSystem = !m.oDlgColorSystem;
}

} // namespace

TEST_F(ProjectFileReader, RefusesFilesThatAreNotProjectFiles)
{
    // The name has to match in full and in case; a longer name, an empty one and a missing section
    // are refused alike. The UTF-16 copy holds the right words, but with a zero byte after each
    // character they are not recognized as an INI file.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"lower case", "[ID]\nApp = orvane\nVer = 12.1.1\n\n[ProjectName]\nProjectName = X\n"},
        {"other program", "[ID]\nApp = Orvane Plus\n\n[ProjectName]\nProjectName = X\n"},
        {"empty", "[ID]\nApp =\n\n[ProjectName]\nProjectName = X\n"},
        {"no ID", "[ProjectName]\nProjectName = X\n"},
        {"not an INI file", "\x01\x02 binary"},
        {"UTF-16 copy", utf16("[ID]\nApp = Orvane\nVer = 12.1.1\n\n[ProjectName]\nProjectName = X\n")},
    };
    // A name and a list row that a refused file must leave standing.
    mainForm().tProjectName = q("Kept");
    mainForm().ListViewFiles.rows.append(ov::FileListRow{});
    const QString path = windowsPathOf(orvane::test::testDir() / "refused.ovp");
    // Set before the dump is taken, as the path is part of the project data and would otherwise
    // show up as a difference.
    projectData().sProjectFilePath = path;
    const QString before = state();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        // The same file name for each case keeps the path, and with it the expected message,
        // unchanged.
        writeProjectText("refused.ovp", c.text);
        EXPECT_FALSE(ov::LoadSaveProjects::ReadProjectFile());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "Can not open! The file is not a Orvane project file.\r\n" + ansi(path));
        EXPECT_EQ(messages[0].title, "Error");
        // Refusal carries other flags than damage does: 0x30 here, 0x10 for a file that is ours
        // but broken.
        EXPECT_EQ(messages[0].flags, 0x30u);
        // The check of App has to come before anything is stored, or a refused file would leave a
        // half-replaced project.
        EXPECT_EQ(state(), before);
    }
    // A path that names no file reads as an empty App.
    messages.clear();
    projectData().sProjectFilePath = windowsPathOf(orvane::test::testDir() / "missing.ovp");
    // Taken again because the path has just changed.
    const QString beforeMissing = state();
    EXPECT_FALSE(ov::LoadSaveProjects::ReadProjectFile());
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(state(), beforeMissing);
}

TEST_F(ProjectFileReader, UpgradesVersion3Files)
{
    ov::ProjectData& d = projectData();
    ov::MainFormState& m = mainForm();
    // The opposite of what the file must lead to, so that the own style found afterwards can have
    // come only from the read.
    m.oDlgStyleOrvane = false;
    m.oDlgStyleWindowsInstaller = true;
    // Remembered because the picture named in the file cannot be found, and the old one has to
    // survive that.
    const QString pictureBefore = m.sDlgBitmapFilename;
    open(windowsPathOf(testDataDir() / "version3.ovp"));

    for (bool os : {d.bTargetOS_Win98, d.bTargetOS_WinME, d.bTargetOS_Win2000, d.bTargetOS_WinXP, d.bTargetOS_WinVista,
                    d.bTargetOS_Win7, d.bTargetOS_Win8, d.bTargetOS_Win10, d.bTargetOS_Win11})
        EXPECT_TRUE(os);
    EXPECT_TRUE(d.bTargetOS_WarnIfWrong);
    EXPECT_FALSE(d.bTargetOS_StopIfWrong);
    // The file has a self-extracting section, but version 3 did not use it.
    EXPECT_EQ(d.sSelfExtractFilename, q("MYFILES-setup.exe"));
    EXPECT_EQ(d.sSelfExtractIconFilename, QString());
    // .NET 1.0 without a 2.0 key ends up as 2.0 only.
    EXPECT_FALSE(d.bNET_ver10);
    // A missing 2.0 key counts as set, and 2.0 pushes out the older version;
    // DotNetVersionsOfOlderFiles runs through the combinations.
    EXPECT_FALSE(d.bNET_ver11);
    EXPECT_TRUE(d.bNET_ver20);

    // Repairs that apply to every file.
    EXPECT_EQ(m.tDestinationDirectory, q("%PROGRAMFILES\\"));
    // The two restart flags exclude each other, so they are checked as a pair.
    EXPECT_TRUE(d.bRestartWindows);
    EXPECT_FALSE(d.bNeverRestartWindows);
    EXPECT_EQ(m.cUninstallation, 0);
    EXPECT_EQ(d.sUni_ProductName, q("%PROJECTNAME"));
    EXPECT_TRUE(d.bSetSizePercent);
    EXPECT_EQ(d.iUser_DesSizeInPercent, 50);
    EXPECT_EQ(d.sTitleCharInterSpace, q("0"));
    EXPECT_EQ(d.iUnderlineHeight, 3);
    EXPECT_EQ(d.iLogotypeWMFWidth, 200);
    EXPECT_EQ(d.iLogotypeWMFHeight, 50);
    EXPECT_FALSE(d.bCompressFiles);
    EXPECT_TRUE(d.bShowDocAfterShowCheckBox); // any number but 0
    EXPECT_TRUE(d.bDestDirMustInstallToFolder);
    EXPECT_EQ(d.iSignShaAlgorithm, 1);
    EXPECT_EQ(d.lFTPTransferPortNumber, 0);

    // Texts.
    EXPECT_EQ(m.tNotes, q("First note line\r\nsecond note line"));
    EXPECT_EQ(d.sLicenseText, q("Use it well.\r\n\r\nDo not sell it."));
    EXPECT_EQ(d.sWelcomeDlgBitmap, editorRes() + q("setupdef-1.bmp"));
    // A missing DlgStyle key is the own style; the old picture is not there.
    EXPECT_TRUE(m.oDlgStyleOrvane);
    EXPECT_FALSE(m.oDlgStyleWindowsInstaller);
    // A missing picture is reported once and does not end the read: the registry, INI and file
    // lists checked below come in all the same.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Can not locate dialog box picture. Press OK to continue reading other data from the project file.");
    EXPECT_EQ(messages[0].flags, 0x10u);
    EXPECT_EQ(m.sDlgBitmapFilename, pictureBefore);

    // A registry key stands alone on its line; a value follows its key after " :: " as
    // name="text".
    EXPECT_EQ(m.editRegistryList, q("HKEY_CURRENT_USER\\Software\\Alder Tools\\Old Demo\r\n"
                                    "HKEY_CURRENT_USER\\Software\\Alder Tools\\Old Demo :: Version=\"3.2\""));
    EXPECT_EQ(m.editINIList, q("-- %DESTDIR\\OLDDEMO.INI --\r\n[Options]\r\nSound=1\r\n"));

    // Rows numbered from 7 are still the first rows; old Swedish words are translated.
    const QList<ov::FileListRow>& rows = m.ListViewFiles.rows;
    // The row count comes from the file's list, while the rows are stored from index 0 whatever
    // their first number is.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].text, q("OLDDEMO.EXE"));
    EXPECT_EQ(rows[0].at(ov::FileColumn::ShortcutPlacement), q("Icon"));
    EXPECT_EQ(rows[0].at(ov::FileColumn::DocumentViewer), q("<No>"));
    EXPECT_EQ(rows[0].at(ov::FileColumn::Extension), q("exe"));
    // The small icon follows from the kind of file: 2 for a program, 0 for an ordinary file. Other
    // tests here show 1 for a folder and 3 for a DLL.
    EXPECT_EQ(rows[0].smallIcon, 2);
    EXPECT_EQ(rows[1].smallIcon, 0);
    EXPECT_TRUE(d.bFileListHasExeDllOcx);
    // The list holds a program, which alone is not enough: the editor setting must allow the
    // signed column too. The version 4 test has both and gets a width of 990.
    EXPECT_EQ(m.ListViewFiles.columnWidth[9], 0); // signed column not allowed
}

TEST_F(ProjectFileReader, UpgradesVersion4Files)
{
    ov::ProjectData& d = projectData();
    ov::MainFormState& m = mainForm();
    // Must be set before the file is opened, because the column widths are worked out during the
    // read.
    ov::editorSettings().bAllowedToShowSignedColumn = true;
    m.oDlgStyleOrvane = false;
    m.oDlgStyleWindowsInstaller = true;
    // A marker in a place the file's picture count does not reach, to show that the read stops at
    // the count.
    d.aDesPicturesAnimP[2] = q("before");
    open(windowsPathOf(testDataDir() / "version4.ovp"));

    EXPECT_FALSE(d.bTargetOS_Win98);
    EXPECT_TRUE(d.bTargetOS_Win2000);
    for (bool os : {d.bTargetOS_WinME, d.bTargetOS_WinXP, d.bTargetOS_WinVista, d.bTargetOS_Win7, d.bTargetOS_Win8,
                    d.bTargetOS_Win10, d.bTargetOS_Win11})
        EXPECT_TRUE(os);
    EXPECT_FALSE(d.bTargetOS_WarnIfWrong);
    EXPECT_TRUE(d.bTargetOS_StopIfWrong);
    EXPECT_EQ(d.sSelfExtractFilename, q("BirchDemo-setup.exe"));
    EXPECT_EQ(d.iBitness_UserProg_32or64, 32);
    EXPECT_TRUE(d.bNET_ver11);
    EXPECT_FALSE(d.bNET_ver20);
    // Above 32767, so the port has to be read as a 32-bit number; a 16-bit read would lose it.
    EXPECT_EQ(d.lFTPTransferPortNumber, 40021);
    EXPECT_FALSE(d.bRegistration_DisplayFilenames);
    EXPECT_EQ(d.sProgramGroupSubMenu, q("Tools"));

    // DlgStyle 7 leaves the style as it was; an empty picture is the editor's standard one.
    EXPECT_FALSE(m.oDlgStyleOrvane);
    // An unknown number differs from a missing key: 7 changes nothing, whereas no key at all means
    // the own style. That is why the test started from the Windows Installer style.
    EXPECT_TRUE(m.oDlgStyleWindowsInstaller);
    EXPECT_TRUE(m.oDlgColorWhite);
    EXPECT_FALSE(m.oDlgColorSystem);
    EXPECT_EQ(m.sDlgBitmapFilename, editorRes() + q("SetupDef-1.bmp"));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(m.cPasswordDlg, 2);

    EXPECT_EQ(d.aOptionText[2], q("Quick start icon"));
    EXPECT_EQ(d.aOptionVisible[2], 1);
    EXPECT_EQ(d.aOptionChecked[2], 1);
    EXPECT_EQ(d.iNrAnimPictures, 2);
    EXPECT_EQ(d.aDesPicturesAnimP[1], q("C:\\Birch\\a2.bmp"));
    EXPECT_EQ(d.aDesPicturesAnimP[2], q("before")); // beyond the count
    EXPECT_TRUE(d.bSetSizeAbsolute);
    EXPECT_FALSE(d.bSetSizePercent);

    EXPECT_EQ(d.sRunScriptBefore, q("REM before"));
    EXPECT_EQ(d.sRunScriptAfter, q("REM after\r\nREM done\r\n"));
    EXPECT_EQ(m.editRegistryList, QString()); // RegistryUse = 0
    EXPECT_EQ(d.sRegisterFileList, q("%DESTDIR\\BIRCH.OCX"));

    EXPECT_EQ(m.cComp[1], 1);
    // The choice also decides whether the row's controls can be used: with 1 the row is enabled,
    // with 2 it is disabled.
    EXPECT_EQ(m.cComp[2], 2);
    EXPECT_TRUE(m.compRowEnabled[1]);
    EXPECT_FALSE(m.compRowEnabled[2]);
    EXPECT_EQ(m.tCompDir[2], q("%DESTDIR\\Extras"));
    EXPECT_EQ(d.aCompDefault[2], 0);
    EXPECT_EQ(d.aCompText[1], q("The program itself"));

    const QList<ov::FileListRow>& rows = m.ListViewFiles.rows;
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].at(ov::FileColumn::ShortcutPlacement), q("Icon>"));
    EXPECT_EQ(rows[0].smallIcon, 2);
    EXPECT_EQ(rows[1].smallIcon, 3);
    EXPECT_EQ(rows[1].at(ov::FileColumn::Comment), q("Registered on install"));
    EXPECT_EQ(rows[2].at(ov::FileColumn::Comment), q("Only with the extras"));
    // The shortcut column grows with its longest text: "Icon>" has five characters and crosses the
    // limit of four.
    EXPECT_EQ(m.ListViewFiles.columnWidth[6], 700); // "Icon>" is longer than four characters
    EXPECT_EQ(m.ListViewFiles.columnWidth[9], 990); // an OCX and the signed column allowed
    // The comments now sit in their rows, as checked above, and the separate count is back at
    // zero.
    EXPECT_EQ(ov::FilelistComments::nFileListComments, 0);
}

TEST_F(ProjectFileReader, DotNetVersionsOfOlderFiles)
{
    // Version 1.0 is never kept: it turns into 1.1. A missing 2.0 key reads as 1, and a set 2.0
    // removes 1.1. So "1.0 = 1" alone gives 2.0, "1.0 = 1, 2.0 = 0" gives 1.1, and no key at all
    // gives 2.0.
    const struct {
        const char* keys;
        bool v11;
        bool v20;
    } cases[] = {
        {"NET_ver10 = 1\n", false, true},
        {"NET_ver10 = 1\nNET_ver20 = 0\n", true, false},
        {"NET_ver11 = 1\nNET_ver20 = 0\n", true, false},
        {"NET_ver11 = 1\nNET_ver20 = 1\n", false, true},
        {"", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        // Blocks has to follow the keys, since a file without those sections is reported as
        // damaged.
        open(writeProjectText("net.ovp", Header + "[NET]\n" + c.keys + "\n" + Blocks));
        EXPECT_FALSE(projectData().bNET_ver10);
        EXPECT_EQ(projectData().bNET_ver11, c.v11);
        EXPECT_EQ(projectData().bNET_ver20, c.v20);
    }
}

TEST_F(ProjectFileReader, MissingKeysTakeTheirMissingValues)
{
    ov::ProjectData& d = projectData();
    ov::MainFormState& m = mainForm();
    m.oDlgStyleOrvane = false;
    m.oDlgStyleWindowsInstaller = true;
    // Both start as true, so finding them false shows that a missing key is written as a value and
    // does not just leave the field alone.
    d.bDestDirShowSizeInfoButton = true;
    d.bDestDriveShowSizeInfoButton = true;
    open(writeProjectText("small.ovp", Header + "[ProjectName]\nProjectName = Small\n\n" + Blocks));

    EXPECT_EQ(m.tProjectName, q("Small"));
    // A missing key does not mean 0 throughout. These flags come out true, the size buttons
    // further down false, and the .NET language is -1.
    EXPECT_TRUE(d.bDestDirMustInstallToFolder);
    EXPECT_TRUE(d.bDestDriveShowNetworkDrives);
    EXPECT_TRUE(d.bCompressFiles);
    EXPECT_TRUE(d.bRegistration_DisplayFilenames);
    EXPECT_FALSE(d.bDestDirShowSizeInfoButton);
    EXPECT_FALSE(d.bDestDriveShowSizeInfoButton);
    EXPECT_EQ(d.iSignShaAlgorithm, 1);
    EXPECT_EQ(d.lFTPTransferPortNumber, 0);
    EXPECT_EQ(d.iNeverReplaceExistingFonts, 0);
    EXPECT_EQ(d.iNET_Language, -1);
    EXPECT_EQ(d.iHidePicturesWhenDialogsShowed, 1);
    EXPECT_EQ(d.iTargetMedia, 0);
    EXPECT_TRUE(m.oDlgStyleOrvane);
    EXPECT_EQ(m.cWelcomeDlg, 0);
    EXPECT_EQ(d.sUni_ProductName, q("%PROJECTNAME"));
    EXPECT_EQ(m.cComp[1], 0);
    // The reset value is 1, and without a component section the read does not touch it.
    EXPECT_EQ(d.aCompDefault[1], 1); // no components: the reset values
    EXPECT_TRUE(messages.empty());
}

TEST_F(ProjectFileReader, OutOfRangeNumbersDoNotStopTheRead)
{
    ov::ProjectData& d = projectData();
    ov::MainFormState& m = mainForm();
    // 99999, -40000, 70002 and 40000 do not fit in 16 bits, while 5, 22 and -3 fit but lie outside
    // what their keys allow. Only the port 65535 is a valid value. They are spread over the
    // sections, with good values in between, so that a read that gave up early would be noticed.
    open(writeProjectText("range.ovp", Header +
                                           "[Media]\nTargetMedia = 99999\n\n"
                                           "[Bitness32Or64]\nBitness_UserProg_32or64 = -40000\n\n"
                                           "[FTPTransfer]\nPortNumber = 65535\n\n"
                                           "[DialogBoxes]\nWelcomeDlg = 5\nDestinationDlg = 1\nDlgStyle = 70002\n\n"
                                           "[DesBackground]\nBackColor1 = 4294967295\n\n"
                                           "[DesPicturesAnim]\nNrAnimPictures = 22\nP1 = C:\\x.bmp\n\n"
                                           "[DesSound]\nBackSoundFilename = C:\\Sound\\end.wav\n\n" +
                                           Blocks +
                                           "[FileComponents]\nUseComponents = 1\nComp1 = -3\nCompName1 = One\n"
                                           "CompDefault1 = 40000\n\n"
                                           "[FileListInfo]\nFiles = 1\n\n"
                                           "[FileList]\nF1=A.TXT;%DESTDIR;1.0;;;;D;1;;C:\\a.txt;;;;;;\n....\n\n"));
    EXPECT_EQ(d.iTargetMedia, 0);
    // The fallback belongs to the key: a bad bitness becomes 32 and not 0.
    EXPECT_EQ(d.iBitness_UserProg_32or64, 32);
    EXPECT_EQ(d.lFTPTransferPortNumber, 65535);
    EXPECT_EQ(m.cWelcomeDlg, 0);
    EXPECT_EQ(m.cDestinationDlg, 1);
    // A number that does not fit reads as 0, which is the own style. Cutting 70002 to 16 bits
    // would give 4466, an unknown style.
    EXPECT_TRUE(m.oDlgStyleOrvane);
    // 4294967295 is FFFFFFFF, which as a signed 32-bit number is -1; colours keep their bit
    // pattern here and are not refused.
    EXPECT_EQ(d.lBackColor1, -1);
    // A count beyond the picture array must not be used as a loop limit, so it becomes 0 and P1 is
    // not taken.
    EXPECT_EQ(d.iNrAnimPictures, 0);
    // Everything after them is still read.
    EXPECT_EQ(d.sBackSoundFilename, q("C:\\Sound\\end.wav"));
    EXPECT_EQ(m.cComp[1], 0);
    EXPECT_EQ(m.tCompName[1], q("One"));
    EXPECT_EQ(d.aCompDefault[1], 0);
    ASSERT_EQ(m.ListViewFiles.rows.size(), 1);
    // The list row has no extension field of its own; it is derived from the name, in lower case.
    EXPECT_EQ(m.ListViewFiles.rows[0].at(ov::FileColumn::Extension), q("txt"));
}

// A file cut short ends the read with one message naming the file and what is missing; what
// was read before stays.
TEST_F(ProjectFileReader, CutShortFilesAreDamaged)
{
    // The note stands in front of every kind of damage below, so it shows that what was read
    // earlier is kept.
    const std::string keys = Header + "[Notes]\nProjectNotes = kept\n\n";
    // Promises three rows; the cases below differ in what follows this text.
    const std::string head = keys + Blocks + "[FileListInfo]\nFiles = 3\n\n[FileList]\n";
    // A full row has fifteen ";". The row that is cut in one of the cases stops after six.
    const std::string row1 = "F1=A.TXT;%DESTDIR;1.0;;;;D;;;C:\\a.txt;;;;;;\n";
    const std::string row2 = "F2=B.TXT;%DESTDIR;1.0;;;;D;;;C:\\b.txt;;;;;;\n";
    const std::string row3 = "F3=C.TXT;%DESTDIR;1.0;;;;D;;;C:\\c.txt;;;;;;\n";
    // Three similar cases get different messages: two rows and then "....", two rows and then the
    // end of the file, and all three rows with no "....". A faulty row is not added and ends the
    // read, so a bad second row leaves one row even when a good third one follows.
    const struct {
        const char* name;
        std::string text;
        const char* what;
        int rows; // rows read before the damage
    } cases[] = {
        {"ends in the keys", keys, "The section [RunScriptBefore] is missing.", 0},
        {"ends inside a block",
         keys + "[RunScriptBefore]\n\n....\n\n[RunScriptAfter]\n\n....\n\n[Configuration]\nRegistryUse = 1\n\n"
                "[Registry]\nHKEY_CURRENT_USER\\X\n",
         "The section [Registry] has no \"....\" end line.", 0},
        {"list section missing", keys + Blocks + "[FileListInfo]\nFiles = 3\n\n", "The section [FileList] is missing.",
         0},
        {"fewer rows than the count", head + row1 + row2 + "....\n\n", "The file list holds 2 of its 3 rows.", 2},
        {"ends inside the list", head + row1 + row2, "The file ends after 2 of the 3 rows of the file list.", 2},
        {"no end line", head + row1 + row2 + row3, "The file list has no \"....\" end line after its 3 rows.", 3},
        {"end line missing", head + row1 + row2 + row3 + "\n[FileListComments]\nHaveFileListComments = 0\n\n",
         "The file list has no \"....\" end line after its 3 rows.", 3},
        {"row cut inside", head + row1 + "F2=B.TXT;%DESTDIR;1.0;;;;D\n",
         "Row 2 of the 3 rows of the file list is cut short.", 1},
        {"row without \";\"", head + row1 + "F2=B.TXT\n" + row3 + "....\n",
         "Row 2 of the 3 rows of the file list has no \";\".", 1},
        {"row without \"=\"", head + "F1\n" + row2 + row3 + "....\n",
         "Row 1 of the 3 rows of the file list has no \"=\".", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        // ReadProjectFile is called directly, without a reset in between, so leftovers of the
        // previous case would spoil the row count and the note check.
        mainForm().ListViewFiles.rows.clear();
        mainForm().tNotes.clear();
        const QString path = writeProjectText("cut.ovp", c.text);
        projectData().sProjectFilePath = path;
        EXPECT_FALSE(ov::LoadSaveProjects::ReadProjectFile());
        // One message per damaged file: the first fault ends the read, and no later one is added.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "The project file is damaged or wrong!\r\n" + ansi(path) + "\r\n" + c.what);
        EXPECT_EQ(messages[0].title, "Error");
        EXPECT_EQ(messages[0].flags, 0x10u);
        EXPECT_EQ(mainForm().tNotes, q("kept"));
        EXPECT_EQ(mainForm().ListViewFiles.rows.size(), c.rows);
    }
}

// What the editor itself writes, older files and files without a list are never damaged.
TEST_F(ProjectFileReader, CompleteFilesAreNotDamaged)
{
    const struct {
        const char* name;
        // A function and not a path, because the saved cases must be built after the reset in the
        // loop; paths made while the table is set up would be saved from the wrong state.
        std::function<QString()> file;
        qsizetype rows;
    } cases[] = {
        {"saved with rows",
         [this] {
             ov::FileListRow row;
             row.text = q("A.TXT");
             row.at(ov::FileColumn::Destination) = q("%DESTDIR");
             row.at(ov::FileColumn::SourcePath) = q("C:\\a.txt");
             // The same row twice is allowed; the reader does not drop duplicates.
             mainForm().ListViewFiles.rows = {row, row};
             const QString path = useProjectPath("rows.ovp");
             save(path);
             return path;
         },
         2},
        {"saved with an empty list",
         [this] {
             mainForm().ListViewFiles.rows.clear();
             const QString path = useProjectPath("empty.ovp");
             save(path);
             return path;
         },
         0},
        {"no list sections", [this] { return writeProjectText("nolist.ovp", Header + Blocks); }, 0},
        {"version 3", [] { return windowsPathOf(testDataDir() / "version3.ovp"); }, 2},
        {"version 4", [] { return windowsPathOf(testDataDir() / "version4.ovp"); }, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Comes before c.file(), since that call may save the current project.
        ov::MainForm::ResetProjectToDefaults();
        const QString path = c.file();
        // Cleared after the file is made, so that just the messages of the read are looked at.
        messages.clear();
        // Saving leaves its rows in the list; without this the row count could be right with
        // nothing read.
        mainForm().ListViewFiles.rows.clear();
        projectData().sProjectFilePath = path;
        EXPECT_TRUE(ov::LoadSaveProjects::ReadProjectFile());
        // Other messages are allowed, such as the missing dialog picture of the version 3 sample.
        for (const Message& m : messages)
            EXPECT_EQ(m.text.find("damaged"), std::string::npos) << m.text;
        EXPECT_EQ(mainForm().ListViewFiles.rows.size(), c.rows);
    }
}

// A copy whose lines end with LF alone reads as the original.
TEST_F(ProjectFileReader, LfOnlyCopyReadsAsTheOriginal)
{
    const std::string original = orvane::test::readFile(testDataDir() / "every-optional.ovp");
    std::string lfOnly;
    for (char c : original)
        if (c != '\r') lfOnly += c;
    // If the sample had no CR at all, both copies would be equal and the test would prove nothing.
    ASSERT_NE(lfOnly, original);

    // Both copies use one path in turn, because the path is part of the state and would make the
    // dumps differ.
    const QString path = windowsPathOf(orvane::test::writeFile("copy.ovp", original));
    open(path);
    const QString fromOriginal = state();
    const std::size_t messagesOfOriginal = messages.size();
    ASSERT_EQ(mainForm().ListViewFiles.rows.size(), 8);

    // Back to a new project, so that equal dumps come from the second read and not from what the
    // first one left.
    ov::MainForm::ResetProjectToDefaults();
    orvane::test::writeFile("copy.ovp", lfOnly);
    projectData().sProjectFilePath = path;
    mainForm().ListViewFiles.rows.clear();
    EXPECT_TRUE(ov::LoadSaveProjects::ReadProjectFile());
    // Brought to a fixed value by hand, so that the comparison is about what was read and not
    // about the changed mark.
    projectData().bProjectChanged = false;
    EXPECT_EQ(state(), fromOriginal);
    // The messages are not cleared between the reads, so the second one has to add exactly as many
    // as the first.
    EXPECT_EQ(messages.size(), 2 * messagesOfOriginal);
}

TEST_F(ProjectFileReader, FileRowsAndComments)
{
    // An ordinary file, an empty folder and a library with shortcut fields: three kinds that get
    // different icons.
    const std::string list = "[FileListInfo]\nFiles = 3\n\n[FileList]\n"
                             "F1=A.TXT;%DESTDIR;1.0;2020-01-01;10:00;;D;;;C:\\a.txt;;;;;;\n"
                             "F2=<Dir>;%DESTDIR\\Empty;;;;;;;;;;;;;;\n"
                             "F3=B.DLL;%sysdir;2.0;2020-01-01;10:00;;VRA:[NET][Any];;;C:\\b.dll;x;y;z;;;\n"
                             "....\n\n";
    // Each comment reads "row number:::text", with rows counted from 1 and in any order. The text
    // ends at the next ":::", so C2 gives "first: with " including the last space, while a single
    // colon is part of it. Row 0 does not exist, so C3 ends the comments and C4 is not reached.
    open(writeProjectText("rows.ovp", Header + Blocks + list +
                                          "[FileListComments]\nHaveFileListComments = 1\nC1=2:::empty folder\n"
                                          "C2=1:::first: with ::: more\nC3=0:::ignored\nC4=3:::never\n\n"));
    // A reference to the live list; after the second open it shows the rows of that file.
    const QList<ov::FileListRow>& rows = mainForm().ListViewFiles.rows;
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].at(ov::FileColumn::Comment), q("first: with "));
    EXPECT_EQ(rows[1].text, q("<Dir>"));
    EXPECT_EQ(rows[1].smallIcon, 1);
    EXPECT_EQ(rows[1].at(ov::FileColumn::Comment), q("empty folder"));
    EXPECT_EQ(rows[2].at(ov::FileColumn::Destination), q("%sysdir"));
    // The fields x, y and z are the shortcut's; z lands in the working folder and the empty field
    // after it in the icon file, which shows that empty fields keep their place.
    EXPECT_EQ(rows[2].at(ov::FileColumn::ShortcutWorkDir), q("z"));
    EXPECT_EQ(rows[2].at(ov::FileColumn::ShortcutIconFile), QString());
    EXPECT_EQ(rows[2].smallIcon, 3);
    EXPECT_EQ(rows[2].at(ov::FileColumn::Comment), QString()); // C3 ended the comments
    EXPECT_EQ(rows[0].smallIcon, 0);
    EXPECT_EQ(rows[0].at(ov::FileColumn::Extension), q("txt"));

    // A comment on a row that does not exist ends the comments; the rows stay.
    open(writeProjectText("rows2.ovp", Header + Blocks + list +
                                           "[FileListComments]\nHaveFileListComments = 1\nC1=9:::nowhere\n"
                                           "C2=1:::not reached\n\n"));
    ASSERT_EQ(rows.size(), 3);
    // C2 would have filled this row, but C1 names row 9 of 3 and ended the comments before it. The
    // text from the first file is gone as well.
    EXPECT_EQ(rows[0].at(ov::FileColumn::Comment), QString());
}

TEST_F(ProjectFileReader, ProtectedSecrets)
{
    ov::ProjectData& d = projectData();
    // Protected under another user's key: comes back empty.
    const std::string foreign = "{OVPROT}" + std::string("AAAA") + "QUJDREVGR0hJSktMTU5PUFFSU1RVVldYWVo=";
    // Longer than the field allows: the password is cut to 199 characters.
    const std::string clear(250, 'p');
    // Two forms in one file: a value with the {OVPROT} mark has to be unprotected, and one without
    // it is taken as clear text.
    open(writeProjectText("secret.ovp", Header + "[Sign]\nSignP = " + foreign +
                                            "\n\n[DialogBoxData]\nCorrectPassword = " + clear + "\n\n" + Blocks));
    EXPECT_EQ(d.sSignP, QString());
    EXPECT_EQ(d.sCorrectPassword, QString(199, u'p')); // an old clear value, as long as it may be

    // Written and read back by this user: the passwords themselves.
    d.sSignP = q("pfx pass");
    d.sCorrectPassword = q("setup pass");
    const QString path = useProjectPath();
    const std::string bytes = save(path);
    // Both passwords contain "pass", so one search covers the two. The key name CorrectPassword
    // does not match, as its "P" is a capital.
    EXPECT_EQ(bytes.find("pass"), std::string::npos);
    // Emptied so that the passwords found afterwards must come from the file.
    d.sSignP.clear();
    d.sCorrectPassword.clear();
    open(path);
    EXPECT_EQ(d.sSignP, q("pfx pass"));
    EXPECT_EQ(d.sCorrectPassword, q("setup pass"));
}

// The FTP password of an older file is scrambled; it reads back and the next save protects it.
TEST_F(ProjectFileReader, FtpPasswordOfOlderFilesIsProtectedAtTheNextSave)
{
    ov::ProjectData& d = projectData();
    const QString password = q("ftp pass 42");
    // Made with the editor's own function, so the test holds no copy of the scrambled form.
    const std::string scrambled = ansi(ov::ProjectFileFormat::scrambleValue(password));
    // If scrambling changed nothing, the searches further down could not tell the two forms apart.
    ASSERT_NE(scrambled, ansi(password));
    const struct {
        const char* name;
        std::string stored;
        QString read;
    } cases[] = {
        {"scrambled by an older editor", scrambled, password},
        {"protected for another user", "{OVPROT}QUJDREVGR0hJSktMTU5PUFFSU1RVVldYWVo=", QString()},
        {"empty", "", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Makes an empty result visible as the work of the read; a field that was skipped would
        // still hold "before".
        d.sFTPTransferPassword = q("before");
        open(writeProjectText("ftp.ovp", Header + "[FTPTransfer]\nServer = ftp.example\nPassword = " + c.stored +
                                             "\n\n" + Blocks));
        EXPECT_EQ(d.sFTPTransferPassword, c.read);
    }

    // The old file, saved: neither the clear nor the scrambled form is left in it.
    open(writeProjectText("ftp.ovp", Header + "[FTPTransfer]\nPassword = " + scrambled + "\n\n" + Blocks));
    const QString path = useProjectPath("ftp.ovp");
    const std::string bytes = save(path);
    // Taken from the saved bytes and not through the reader, which would hide the form in which
    // the value is stored.
    const std::string stored = valueIn(bytes, "FTPTransfer", "Password");
    // rfind with position 0 tests whether the text begins with the mark.
    EXPECT_EQ(stored.rfind("{OVPROT}", 0), 0u) << stored;
    // The whole file is searched, not just the Password key, so a copy left under another key
    // would be found too.
    EXPECT_EQ(bytes.find(ansi(password)), std::string::npos);
    EXPECT_EQ(bytes.find(scrambled), std::string::npos);
    d.sFTPTransferPassword.clear();
    open(path);
    EXPECT_EQ(d.sFTPTransferPassword, password);
}

// Every field and control that has a key is set by a complete read: reading the same file
// into a new project and into one full of junk gives the same project, apart from the fields
// the file has no key for.
TEST_F(ProjectFileReader, ACompleteReadSetsEveryStoredField)
{
    const QString path = windowsPathOf(testDataDir() / "every-optional.ovp");
    open(path);
    const QString fromNew = state();
    // The second read starts from junk and without a reset; a field the reader skips keeps its
    // junk and shows up as a difference.
    junkProject();
    open(path);
    const QString fromJunk = state();

    // Fields without a key, and the dialog picture, which keeps what it held when the stored
    // picture cannot be found.
    const std::set<std::string> noKeyFields = {"sLastAddFolderDir", "nFileListInfoFiles", "bSelfExtractToWinTemp",
                                               "sDlgBitmapFilename"};
    // Single elements that may differ, with the name matched from start to end. Options 0 and 10,
    // picture 3 and component 0 have no key. Animated pictures 3 to 20 are allowed because a read
    // leaves those beyond the file's picture count as they were.
    const QRegularExpression noKeyElements(QStringLiteral(
        R"(^(aRecentDestinationDirs\(\d+\)|a(OptionText|OptionVisible|OptionChecked)\((0|10)\)|)"
        R"(a(PictureFilename|UseTransparentBkg|StretchPicture|PictureWidth|PictureHeight|PictureXPosTwips|)"
        R"(PictureYPosTwips)\(3\)|aDesPicturesAnimP\(([3-9]|1\d|20)\)|aComp\w+\(0\)|(cComp|tCompName|tCompDir)\(0\))$)"));
    const std::set<std::string> differing = differingFields(fromNew, fromJunk);
    // Guards the loop below: with no junk in the project there would be no differences, and the
    // loop would pass without checking anything.
    EXPECT_TRUE(differing.count("sLastAddFolderDir")); // the junk is there
    // Differences are allowed only for the names in the two lists. A new field without a key must
    // be added to one of them; a new field with a key must not be, or a read that forgets it goes
    // unnoticed.
    for (const std::string& name : differing)
        EXPECT_TRUE(noKeyFields.count(name) || noKeyElements.match(QString::fromStdString(name)).hasMatch())
            << name << " is not set by the read";
}
