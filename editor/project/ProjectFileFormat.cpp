/*
 * Describes the project file as a table of sections and keys, and supplies the conversions that
 * its values need. The table is built once, at the first request, and holds the addresses of
 * fields in projectData() and mainForm() rather than values, so whoever walks it works directly on
 * the live project. Keys belong to the section opened last, which makes the order of the builder
 * calls part of the description. The helpers after the table tidy texts for storage, scramble or
 * protect secrets, and turn twips into pixels. The protecting and unprotecting functions share a
 * map, so an unchanged password keeps its stored text during a run.
 */
#include "editor/project/ProjectFileFormat.h"

#include "editor/project/Korb2000Bindings.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectData.h"
#include "editor/project/Text.h"
#include "platform/Ansi.h"
#include "platform/Display.h"
#include "platform/Protect.h"

#include <QByteArray>
#include <QStringList>

#include <cmath>
#include <map>

namespace ov::ProjectFileFormat {

namespace {

// Builds the table section by section in the words of the format: text(key, field, N) is a
// Text value that the reader takes back with at most N - 1 characters, and so on.
class Builder {
public:
    // Keeps references to the caller's two vectors and fills them in place, so the vectors must
    // outlive the builder.
    Builder(std::vector<Section>& sections, std::vector<Key>& keys) : m_sections(sections), m_keys(keys) {}

    // Opens a section and makes it the current one: add() stamps its name on the keys that follow,
    // until the next section() or block(). A key line moved above its section line would silently
    // land in the section before it.
    void section(const char* name, SectionType type = SectionType::Keys)
    {
        m_section = QLatin1String(name);
        // A keyed section has no text of its own, hence the null pointer; block() fills it in for
        // sections that are one whole text.
        m_sections.push_back(Section{m_section, type, nullptr, Special::None});
    }
    // For a section whose body is one text instead of separate keys. It binds the body to the
    // given string and can name a condition for reading it, such as Special::RegistryUse for the
    // Registry block.
    void block(const char* name, QString& text, Special readWhen = Special::None, SectionType type = SectionType::Block)
    {
        section(name, type);
        // back() is the section pushed by the call just above, so nothing may push another section
        // in between.
        m_sections.back().text = &text;
        m_sections.back().readWhen = readWhen;
    }

    // The other key methods end here. The returned reference points into the vector and holds only
    // until the next key is added, since push_back may move the elements. Extra marks such as
    // when, since or special must therefore be set at once, as the calls below do in the same
    // statement.
    Key& add(const QString& name, Kind kind, Field field, Read read, qint16 readLength = 0, qint16 missing = 0)
    {
        // Members not set here, such as when, since, special, lo and hi, keep the defaults of Key.
        Key k;
        k.section = m_section;
        k.name = name;
        k.kind = kind;
        k.field = field;
        k.read = read;
        k.readLength = readLength;
        k.missing = missing;
        m_keys.push_back(std::move(k));
        return m_keys.back();
    }

    // n counts the closing NUL, so 200 lets 199 characters come back, and a field that must return
    // 200 characters needs 201.
    Key& text(const QString& name, QString& f, qint16 n) { return add(name, Kind::Text, &f, Read::Text, n); }
    // Differs from text() in the kind alone; the value is read back in the same way.
    Key& trimmed(const QString& name, QString& f, qint16 n) { return add(name, Kind::Trimmed, &f, Read::Text, n); }
    Key& multiLine(const QString& name, QString& f, qint16 n)
    {
        // Above 5000 the long read is chosen. The licence text with 16384 takes it, while the text
        // box of the setup screen with 3000 stays with the ordinary one.
        return add(name, Kind::MultiLine, &f, n > 5000 ? Read::LongText : Read::Text, n);
    }
    Key& sourcePath(const QString& name, QString& f, qint16 n)
    {
        return add(name, Kind::SourcePath, &f, Read::Text, n);
    }
    Key& dialogPicture(const QString& name, QString& f, qint16 n)
    {
        // A length of 0 makes the key write-only: it still appears in the file, but no value is
        // taken from it. This serves a picture that is stored in two sections and read from one.
        return add(name, Kind::DialogPicture, &f, n > 0 ? Read::Text : Read::None, n);
    }
    Key& scrambled(const QString& name, QString& f, qint16 n) { return add(name, Kind::Scrambled, &f, Read::Text, n); }
    // n: the read length of a clear value of an older file.
    Key& protectedSecret(const QString& name, QString& f, qint16 n)
    {
        // Read whole because the stored form, a prefix and Base64 text, is longer than the
        // password itself; cutting it at n would make it undecodable. The length n travels along
        // for unprotectSecret(), which applies it to clear values.
        return add(name, Kind::Protected, &f, Read::Whole, n);
    }
    // missing is the value for a file without the key, 0 unless the call says otherwise.
    Key& integer(const QString& name, qint16& f, qint16 missing = 0)
    {
        return add(name, Kind::Integer, &f, Read::Number, 0, missing);
    }
    // Uses a 32-bit field, since a colour of three bytes does not fit into a qint16.
    Key& colour(const QString& name, qint32& f) { return add(name, Kind::Long, &f, Read::Long); }
    Key& yesNo(const QString& name, bool& f, bool missingYes = false)
    {
        // The answer for a missing key is kept as a number, 1 for yes and 0 for no, because
        // readLength and missing share the qint16 type for the various kinds.
        return add(name, Kind::YesNo, &f, Read::YesNo, 0, missingYes ? 1 : 0);
    }
    // Stored as yes/no, read back as a number that is yes when not 0.
    Key& numberAsYesNo(const QString& name, bool& f) { return add(name, Kind::YesNo, &f, Read::NumberAsYesNo); }
    // A check box of the main window: 0, 1 or 2 come back, anything else as unchecked.
    Key& checkBox(const QString& name, qint16& f)
    {
        // The reference is used before any other key is added, so it still points at this one.
        Key& k = add(name, Kind::CheckBox, &f, Read::Number);
        k.lo = 0;
        k.hi = 2;
        return k;
    }
    // A position in twips: the pixel key, then the twips key that the reader takes.
    void position(const QString& pixelName, const QString& twipsName, qint16& f, Kind pixelKind)
    {
        add(pixelName, pixelKind, &f, Read::None);
        integer(twipsName, f);
    }
    // Writes a fixed text whatever the field holds. Without readInto and read the key is only
    // written; with them the stored value is still taken back, so a file with another value there
    // can set the field.
    Key& constant(const QString& name, const char* value, Field readInto = {}, Read read = Read::None)
    {
        Key& k = add(name, Kind::Constant, readInto, read);
        k.constant = QLatin1String(value);
        return k;
    }

private:
    std::vector<Section>& m_sections;
    std::vector<Key>& m_keys;
    // Name of the section that add() puts on new keys; empty until the first section() or block()
    // call.
    QString m_section;
};

QString name(const char* base) { return QLatin1String(base); }

// Joins a base and a number without padding: name("P", 3) gives "P3" and name("P", 12) gives
// "P12".
QString name(const char* base, int n) { return QLatin1String(base) + QString::number(n); }

// Sections and keys lie in two flat lists and are linked by the section name that each key
// carries, not by an index or a pointer.
struct Table {
    std::vector<Section> sections;
    std::vector<Key> keys;
};

// Lists the format in file order. Key and section names are part of the stored format: a renamed
// key would not be found in existing files, so even an odd spelling has to stay. A length or a
// missing value can likewise change what an existing file loads as.
Table buildTable()
{
    // Both are references, so the addresses taken below are those of the live objects. A copy here
    // would leave the table pointing at fields that vanish when this function returns.
    ProjectData& d = projectData();
    MainFormState& m = mainForm();
    Table t;
    Builder b(t.sections, t.keys);

    // --- Installation settings -----------------------------------------------------------
    b.section("LastDirectories");
    // The key and the field share the same spelling here, but it is the quoted name that existing
    // files contain.
    b.text(name("CreatationDestDir"), d.sCreatationDestDir, 200);
    b.text(name("LastDir_Create_CdCompress"), d.sLastDir_Create_CdCompress, 200);
    b.text(name("LastDir_Create_CdTree"), d.sLastDir_Create_CdTree, 200);
    b.text(name("LastDir_Create_Internet"), d.sLastDir_Create_Internet, 200);
    b.text(name("LastDir_Create_USB"), d.sLastDir_Create_USB, 200);

    b.section("ProjectName");
    b.text(name("ProjectName"), m.tProjectName, 200);

    b.section("Version");
    b.text(name("CompanyName"), d.sCompanyName, 200);
    b.text(name("ProductName"), d.sProductName, 200);
    b.text(name("Description"), d.sDescription, 200);
    b.text(name("Copyright"), d.sVersionCopyright, 200);
    b.text(name("ProductVersion"), d.sProductVersion, 200);
    b.text(name("XProductVersionFName"), d.sXProductVersionFName, 250);
    b.text(name("Comments"), d.sComments, 255);
    b.yesNo(name("SaveVerInfoInSetupPackage"), d.bSaveVerInfoInSetupPackage);

    b.section("Notes");
    // The trim mark is set on the reference while this is still the newest key. The length of 512
    // gives back at most 511 characters.
    b.multiLine(name("ProjectNotes"), m.tNotes, 512).trim = true;

    b.section("Media");
    b.integer(name("TargetMedia"), d.iTargetMedia);

    b.section("OperatingSystem");
    b.integer(name("TargetOperatingSystem"), d.iTargetOperatingSystem);

    b.section("Compression");
    // The missing value is yes, so a file without this key loads with compression switched on.
    b.yesNo(name("CompressFiles"), d.bCompressFiles, true);
    b.integer(name("KeepCompressedFilesOneAndOne"), d.iCompressionKeepCompressedFilesOneAndOne);

    b.section("InstallDirectories");
    b.text(name("DestinationDirectory"), m.tDestinationDirectory, 200);

    b.section("ProgramGroup");
    b.text(name("ProgramGroup"), d.sProgramGroup, 100);
    // Carries a condition because a submenu has meaning only under a program group.
    b.text(name("ProgramGroupSubMenu"), d.sProgramGroupSubMenu, 100).when = When::ProgramGroupSet;
    // Without these keys the group goes to the current user, as this one defaults to yes and the
    // two that follow to no.
    b.yesNo(name("ProgramGroup_CurrentUser"), d.bProgramGroup_CurrentUser, true);
    b.yesNo(name("ProgramGroup_AllUsers"), d.bProgramGroup_AllUsers);
    b.yesNo(name("ProgramGroup_UserChoice"), d.bProgramGroup_UserChoice);
    b.text(name("ProgramGroup_MainProgram"), d.sProgramGroup_MainProgram, 100);
    b.yesNo(name("ProgramGroup_MainProgram_NotRelevant"), d.bProgramGroup_MainProgram_NotRelevant);

    b.section("InstallOptions");
    b.text(name("SetupName"), d.sSetupName, 100);
    b.yesNo(name("DeleteProgGroup"), d.bDeleteProgGroup);
    b.yesNo(name("RestartWindows"), d.bRestartWindows);
    b.yesNo(name("NeverRestartWindows"), d.bNeverRestartWindows);
    b.yesNo(name("CreateAutorunFile"), d.bCreateAutorunFile);
    b.yesNo(name("AllowSetupOnRemovableMedia"), d.bAllowSetupOnRemovableMedia);
    b.yesNo(name("UninstallSupport"), d.bUninstallSupport);
    b.yesNo(name("CreateUninstallIcon"), d.bCreateUninstallIcon);
    // No field and no read: "1" is written each time, and what a file holds there has no effect on
    // the project.
    b.constant(name("DontInstallSysFilesOnNewWin"), "1");
    b.yesNo(name("ExpandVariablesInRegistryKeys"), d.bExpandVariablesInRegistryKeys);
    b.yesNo(name("ExpandVariablesInDialogBoxes"), d.bExpandVariablesInDialogBoxes);
    b.yesNo(name("Registration_DisplayFilenames"), d.bRegistration_DisplayFilenames, true);
    b.yesNo(name("FileExistsBox_ShowVerInfo"), d.bFileExistsBox_ShowVerInfo);

    b.section("UninstallSupportInformation");
    b.text(name("Uni_Publisher"), d.sUni_Publisher, 200);
    b.text(name("Uni_ProductName"), d.sUni_ProductName, 200);
    b.text(name("Uni_Version"), d.sUni_Version, 200);
    b.text(name("Uni_URLSupport"), d.sUni_URLSupport, 200);
    b.text(name("Uni_URLUpdates"), d.sUni_URLUpdates, 200);
    b.text(name("Uni_Icon"), d.sUni_Icon, 200);

    // Version-3 files have none of these keys, version-4 files only four.
    b.section("TargetOS");
    // The four keys marked Version4 are the ones that version-4 files hold. Those marked Current
    // are missing there and have yes as their missing value, which counts the later Windows
    // versions as targets. A newly added system needs the Current mark as well.
    b.yesNo(name("TargetOS_Win98"), d.bTargetOS_Win98).since = Since::Version4;
    b.yesNo(name("TargetOS_WinME"), d.bTargetOS_WinME, true).since = Since::Current;
    b.yesNo(name("TargetOS_Win2000"), d.bTargetOS_Win2000).since = Since::Version4;
    b.yesNo(name("TargetOS_WinXP"), d.bTargetOS_WinXP, true).since = Since::Current;
    b.yesNo(name("TargetOS_WinVista"), d.bTargetOS_WinVista, true).since = Since::Current;
    b.yesNo(name("TargetOS_Win7"), d.bTargetOS_Win7, true).since = Since::Current;
    b.yesNo(name("TargetOS_Win8"), d.bTargetOS_Win8, true).since = Since::Current;
    b.yesNo(name("TargetOS_Win10"), d.bTargetOS_Win10, true).since = Since::Current;
    b.yesNo(name("TargetOS_Win11"), d.bTargetOS_Win11, true).since = Since::Current;
    b.yesNo(name("TargetOS_WarnIfWrong"), d.bTargetOS_WarnIfWrong).since = Since::Version4;
    b.yesNo(name("TargetOS_StopIfWrong"), d.bTargetOS_StopIfWrong).since = Since::Version4;

    b.section("Bitness32Or64");
    // The missing value is 32 and not 0, so a project without the key counts as a 32-bit program.
    b.integer(name("Bitness_UserProg_32or64"), d.iBitness_UserProg_32or64, 32);
    b.yesNo(name("Bitness_PreventChooseOfWrongDir"), d.bBitness_PreventChooseOfWrongDir, true);
    b.yesNo(name("Bitness_Both32And64bitFilesIncluded"), d.bBitness_Both32And64bitFilesIncluded);

    b.section("Memory");
    b.integer(name("PhysicalMemory_Required_Index"), d.iPhysicalMemory_Required_Index);
    b.yesNo(name("PhysicalMemory_StopInstallationIfNotEnough"), d.bPhysicalMemory_StopInstallationIfNotEnough);

    b.section("InstallOptionsInternet");
    b.text(name("SelfExtractFilename"), d.sSelfExtractFilename, 80).since = Since::Version4;
    b.text(name("SelfExtractIconFilename"), d.sSelfExtractIconFilename, 200).since = Since::Version4;

    b.section("Sign");
    b.yesNo(name("SignSelfExtractFile"), d.bSignSelfExtractFile);
    b.text(name("SignerProgram"), d.sSignerProgram, 255);
    b.yesNo(name("SignUsbToken"), d.bSignUsbToken);
    b.text(name("SignPFXFilename"), d.sSignPFXFilename, 255);
    b.text(name("SignSPCFilename"), d.sSignSPCFilename, 255);
    b.text(name("SignPVKFilename"), d.sSignPVKFilename, 255);
    // The 200 limits a clear value only; the protected form is read in full.
    b.protectedSecret(name("SignP"), d.sSignP, 200);
    b.text(name("SignURL"), d.sSignURL, 200);
    b.integer(name("SignTimeStampSystem"), d.iSignTimeStampSystem);
    b.integer(name("SignShaAlgorithm"), d.iSignShaAlgorithm, 1);
    b.scrambled(name("SignHash"), d.sSignHash, 255);

    b.section("NET");
    b.yesNo(name("NET_TestIfInstalled"), d.bNET_TestIfInstalled);
    // Written as "0" whatever the field holds, yet still read into it, so a file that says yes
    // here sets the field until the next save stores 0.
    b.constant(name("NET_ver10"), "0", &d.bNET_ver10, Read::YesNo);
    b.yesNo(name("NET_ver11"), d.bNET_ver11);
    // Of the version keys this is the one with yes for a missing value: a file without this
    // section comes up with 2.0 ticked and the others clear.
    b.yesNo(name("NET_ver20"), d.bNET_ver20, true);
    b.yesNo(name("NET_ver30"), d.bNET_ver30);
    b.yesNo(name("NET_ver35"), d.bNET_ver35);
    b.yesNo(name("NET_ver40"), d.bNET_ver40);
    b.yesNo(name("NET_ver45"), d.bNET_ver45);
    b.yesNo(name("NET_ver45_1"), d.bNET_ver45_1);
    b.yesNo(name("NET_ver45_2"), d.bNET_ver45_2);
    b.yesNo(name("NET_ver46"), d.bNET_ver46);
    b.yesNo(name("NET_ver46_1"), d.bNET_ver46_1);
    b.yesNo(name("NET_ver46_2"), d.bNET_ver46_2);
    b.yesNo(name("NET_ver47"), d.bNET_ver47);
    b.yesNo(name("NET_ver47_1"), d.bNET_ver47_1);
    b.yesNo(name("NET_ver47_2"), d.bNET_ver47_2);
    b.yesNo(name("NET_ver48"), d.bNET_ver48);
    b.yesNo(name("NET_WarnIfNoNET"), d.bNET_WarnIfNoNET, true);
    b.yesNo(name("NET_StopIfNoNET"), d.bNET_StopIfNoNET);
    b.yesNo(name("NET_DownloadAndInstallIfNoNET"), d.bNET_DownloadAndInstallIfNoNET);
    b.trimmed(name("NET_DownloadURL"), d.sNET_DownloadURL, 255);
    b.trimmed(name("NET_Parameters"), d.sNET_Parameters, 255);
    // The missing value is -1, which keeps a file without the key apart from one that stores 0.
    b.integer(name("NET_Language"), d.iNET_Language, -1);

    b.section("FTPTransfer");
    b.text(name("Server"), d.sFTPTransferServer, 200);
    b.text(name("ServerPath"), d.sFTPTransferServerPath, 200);
    // A port is a 32-bit value on both sides: ports above 32767 are ordinary.
    b.add(name("PortNumber"), Kind::Long, &d.lFTPTransferPortNumber, Read::Long);
    b.scrambled(name("Username"), d.sFTPTransferUsername, 200);
    // The scrambledBefore mark sets this secret apart from SignP and CorrectPassword, which go
    // without it. It has to be set here, on the key just added.
    b.protectedSecret(name("Password"), d.sFTPTransferPassword, 200).scrambledBefore = true;

    b.section("Language");
    b.text(name("LanguageFile"), d.sLanguageFile, 200);

    b.section("Databases");
    b.yesNo(name("MDAHiddenInstall"), d.bMDAHiddenInstall);
    b.yesNo(name("MDAAskUser"), d.bMDAAskUser);

    b.section("RunAppAfter");
    b.text(name("AppFileName1"), d.sAppFileName1, 200);
    b.text(name("AppParam1"), d.sAppParam1, 200);
    b.text(name("AppFileName2"), d.sAppFileName2, 200);
    b.text(name("AppParam2"), d.sAppParam2, 200);
    // Read as a number, so a file that stores any value other than 0 still loads as yes.
    b.numberAsYesNo(name("DoNotRunIfInUse"), d.bDoNotRunIfInUse);
    b.numberAsYesNo(name("ShowCheckBox"), d.bRunAppAfterShowCheckBox);
    b.text(name("CheckBoxText"), d.sRunAppAfterCheckBoxText, 200);

    b.section("ShowDocAfter");
    b.text(name("DocFileName"), d.sDocFileName, 200);
    // ShowCheckBox and CheckBoxText also occur under RunAppAfter, bound to other fields. Key names
    // are unique within a section only, so a lookup needs both names.
    b.numberAsYesNo(name("ShowCheckBox"), d.bShowDocAfterShowCheckBox);
    b.text(name("CheckBoxText"), d.sShowDocAfterCheckBoxText, 200);
    b.numberAsYesNo(name("UseInternalRTFBox"), d.bUseInternalRTFBox);
    b.text(name("InternalRTFBoxDlgTitle"), d.sInternalRTFBoxDlgTitle, 200);

    b.section("FontOptions");
    b.integer(name("NeverReplaceExistingFonts"), d.iNeverReplaceExistingFonts);

    // --- Setup dialog boxes ----------------------------------------------------------------
    b.section("DialogBoxes");
    // These keys belong to the main form's check boxes and not to the project data; the texts that
    // go with the dialogs follow in DialogBoxData.
    b.checkBox(name("WelcomeDlg"), m.cWelcomeDlg);
    b.checkBox(name("GeneralInfoDlg"), m.cGeneralInfoDlg);
    b.checkBox(name("GeneralInfoDlg2"), m.cGeneralInfoDlg2);
    b.checkBox(name("LicenseInfoDlg"), m.cLicenseInfoDlg);
    b.checkBox(name("LicenseInfoRtfDlg"), m.cLicenseInfoRtfDlg);
    b.checkBox(name("PasswordDlg"), m.cPasswordDlg);
    b.checkBox(name("NameCompanyDlg"), m.cNameCompanyDlg);
    b.checkBox(name("DestinationDlg"), m.cDestinationDlg);
    b.checkBox(name("DestinationDriveDlg"), m.cDestinationDriveDlg);
    b.checkBox(name("ProgramGroupDlg"), m.cSelectProgGroup);
    b.checkBox(name("UserOptionsDlg"), m.cUserOptions);
    b.checkBox(name("StartInstallDlg"), m.cStartInstallDlg);
    b.checkBox(name("InstallCompletedDlg"), m.cInstallCompletedDlg);
    // Bound to no field: the special mark singles it out for handling of its own, and 1 stands in
    // when the key is missing.
    b.add(name("DlgStyle"), Kind::Integer, {}, Read::Number, 0, 1).special = Special::DlgStyle;
    // Written as yes/no but read as a number, with a special mark in addition to its field.
    b.add(name("DlgColorWhiteBkg"), Kind::YesNo, &m.oDlgColorWhite, Read::Number).special = Special::DlgColorWhiteBkg;
    b.dialogPicture(name("DlgBitmap"), m.sDlgBitmapFilename, 200).special = Special::DlgBitmap;

    b.section("DialogBoxData");
    b.text(name("WelcomeDlgTitle"), d.sWelcomeDlgTitle, 200);
    b.text(name("GeneralDlgTitle"), d.sGeneralDlgTitle, 200);
    b.text(name("GeneralDlgTitle2"), d.sGeneralDlgTitle2, 200);
    b.text(name("StartInstallDlgTitle"), d.sStartInstallDlgTitle, 200);
    b.text(name("InstallCompleteDlgTitle"), d.sInstallCompleteDlgTitle, 200);
    // The dialog texts return at most 699 characters, so a longer one is cut when the project is
    // loaded again.
    b.multiLine(name("WelcomeDlgText"), d.sWelcomeDlgText, 700);
    b.multiLine(name("GeneralDlgText"), d.sGeneralDlgText, 700);
    b.multiLine(name("GeneralDlgText2"), d.sGeneralDlgText2, 700);
    b.multiLine(name("StartInstallDlgText"), d.sStartInstallDlgText, 700);
    b.multiLine(name("InstallCompleteDlgText"), d.sInstallCompleteDlgText, 700);
    b.dialogPicture(name("WelcomeDlgBitmap"), d.sWelcomeDlgBitmap, 200);
    b.dialogPicture(name("GeneralDlgBitmap"), d.sGeneralDlgBitmap, 200);
    b.dialogPicture(name("GeneralDlgBitmap2"), d.sGeneralDlgBitmap2, 200);
    b.dialogPicture(name("StartInstallDlgBitmap"), d.sStartInstallDlgBitmap, 200);
    b.dialogPicture(name("InstallCompleteDlgBitmap"), d.sInstallCompleteDlgBitmap, 200);
    b.dialogPicture(name("NameCompanyDlgBitmap"), d.sNameCompanyDlgBitmap, 200);
    // Read from the user options section.
    b.dialogPicture(name("UserOptionsDlgBitmap"), d.sUserOptionsDlgBitmap, 0);
    b.dialogPicture(name("UninstallDlgBitmap"), d.sUninstallDlgBitmap, 200);
    b.text(name("LicenseTitle"), d.sLicenseTitle, 200);
    // 16384 is above the 5000 limit in multiLine(), so this key gets the long read and returns up
    // to 16383 characters.
    b.multiLine(name("LicenseText"), d.sLicenseText, 16384);
    // The footers take 200 typed characters; the read keeps all of them.
    b.text(name("LicenseFootText"), d.sLicenseFootText, 201);
    // The title returns 199 characters while the footer after it returns 200; the odd 201 is
    // deliberate and should not be evened out.
    b.text(name("LicenseTitleRtf"), d.sLicenseTitleRtf, 200);
    b.text(name("LicenseFootTextRtf"), d.sLicenseFootTextRtf, 201);
    b.sourcePath(name("LicenseFilenameRtf"), d.sLicenseFilenameRtf, 255);
    // A prompt of one line: firstLineOnly() turns "Password:\r\nHint" into "Password:".
    b.add(name("PasswordDialogText"), Kind::FirstLine, &d.sPasswordDialogText, Read::Text, 200);
    b.protectedSecret(name("CorrectPassword"), d.sCorrectPassword, 200);
    b.yesNo(name("NameCompanyExtendedInfo"), d.bNameCompanyExtendedInfo);
    b.yesNo(name("AskRegionAndZip"), d.bAskRegionAndZip);
    b.yesNo(name("GetNameCompanyFromRegistry"), d.bGetNameCompanyFromRegistry);
    b.yesNo(name("DestDirShowSizeInfo"), d.bDestDirShowSizeInfo);
    b.yesNo(name("DestDirShowSizeInfoButton"), d.bDestDirShowSizeInfoButton);
    // Yes when the key is missing, unlike the neighbouring folder settings, which default to no.
    b.yesNo(name("DestDirMustInstallToFolder"), d.bDestDirMustInstallToFolder, true);
    b.yesNo(name("WarnIfDestDirExists"), d.bWarnIfDestDirExists);
    b.yesNo(name("DestDriveShowSizeInfo"), d.bDestDriveShowSizeInfo);
    b.yesNo(name("DestDriveShowSizeInfoButton"), d.bDestDriveShowSizeInfoButton);
    b.yesNo(name("DestDriveShowNetworkDrives"), d.bDestDriveShowNetworkDrives, true);

    b.section("DialogBoxData_UserOptionsDlg");
    // Each text box's full length reads back: the read buffer holds its limit and the NUL.
    b.text(name("UserOptionsDlgTitle"), d.sUserOptionsDlgTitle, 61);
    // 257 means 256 characters and the NUL.
    b.multiLine(name("UserOptionsDlgText"), d.sUserOptionsDlgText, 257);
    // The same field as under DialogBoxData, but with a real length: this copy is the one that is
    // read back. Setting 0 here as well would lose the picture on loading.
    b.dialogPicture(name("UserOptionsDlgBitmap"), d.sUserOptionsDlgBitmap, 200);
    b.yesNo(name("UseRadioButtons"), d.bUseRadioButtons);
    // The key number is also the array index, so OptionText9 is element 9 of an array of ten and
    // element 0 stays out of the file.
    for (int n = 1; n <= 9; ++n) {
        b.text(name("OptionText", n), d.aOptionText[std::size_t(n)], 81).when = When::TextNotEmpty;
        // Written as "1" under a condition instead of storing the number. An option that is off is
        // shown by the absence of its key, which reads back as 0; a stored 3 would come back as 1.
        b.constant(name("OptionVisible", n), "1", &d.aOptionVisible[std::size_t(n)], Read::Number).when =
            When::Positive;
        b.constant(name("OptionChecked", n), "1", &d.aOptionChecked[std::size_t(n)], Read::Number).when =
            When::Positive;
    }

    b.section("LicenseData");
    // Despite its name this section holds the user's data; the licence agreement texts are stored
    // under DialogBoxData.
    b.text(name("UserCompany"), d.sUserCompany, 200);
    b.text(name("UserName"), d.sUserName, 200);
    b.text(name("UserAddress"), d.sUserAddress, 200);
    b.text(name("UserRegion"), d.sUserRegion, 200);
    b.text(name("UserZipCode"), d.sUserZipCode, 200);
    b.text(name("UserPhone"), d.sUserPhone, 200);
    b.text(name("UserFax"), d.sUserFax, 200);
    b.text(name("Useremail"), d.sUseremail, 200);

    b.section("RegPrivateVar");
    b.text(name("Reg1"), d.sReg1, 200);
    b.text(name("Reg2"), d.sReg2, 200);
    b.text(name("Reg3"), d.sReg3, 200);
    b.text(name("Reg4"), d.sReg4, 200);
    b.text(name("Reg5"), d.sReg5, 200);

    b.section("Updates");
    b.yesNo(name("HandleUpdate"), d.bHandleUpdate);
    // 81 gives back 80 characters.
    b.text(name("UpdateReferenceFile"), d.sUpdateReferenceFile, 81);
    b.integer(name("AdvUpdateRegHKEYIndex"), d.iAdvUpdateRegHKEYIndex);
    b.text(name("AdvUpdateRegSubKey"), d.sAdvUpdateRegSubKey, 255);
    b.text(name("AdvUpdateRegValueName"), d.sAdvUpdateRegValueName, 200);
    b.yesNo(name("AdvUpdateRegAlwaysUseUserDefKey"), d.bAdvUpdateRegAlwaysUseUserDefKey);

    b.section("WinUserDirs");
    b.yesNo(name("UD_WinUserDirs_ActivateFunction"), d.bUD_WinUserDirs_ActivateFunction);
    b.yesNo(name("UD_EndUserCanChangeFolders"), d.bUD_EndUserCanChangeFolders);
    b.text(name("UD_OptionText1_CurrentUser"), d.sUD_OptionText1_CurrentUser, 201);
    b.text(name("UD_OptionText2_AllUsers"), d.sUD_OptionText2_AllUsers, 201);
    b.text(name("UD_DestinationFolder1_CurrentUser"), d.sUD_DestinationFolder1_CurrentUser, 201);
    b.text(name("UD_DestinationFolder2_AllUsers"), d.sUD_DestinationFolder2_AllUsers, 201);
    // The additional texts return 255 characters, the option texts and folders above them 200.
    b.text(name("UD_AdditionalInfo1_CurrentUser"), d.sUD_AdditionalInfo1_CurrentUser, 256);
    b.text(name("UD_AdditionalInfo2_AllUsers"), d.sUD_AdditionalInfo2_AllUsers, 256);
    b.yesNo(name("UD_Default1_CurrentUser"), d.bUD_Default1_CurrentUser);
    b.yesNo(name("UD_Default2_AllUsers"), d.bUD_Default2_AllUsers);

    // --- Setup screen design -----------------------------------------------------------------
    b.section("DesScreen");
    b.yesNo(name("ScreenUserScreen"), d.bScreenUserScreen);
    b.yesNo(name("NoScreen"), d.bNoScreen);
    b.yesNo(name("SetSizePercent"), d.bSetSizePercent);
    b.yesNo(name("SetSizeAbsolute"), d.bSetSizeAbsolute);
    b.integer(name("User_DesSizeInPercent"), d.iUser_DesSizeInPercent);
    // Sizes are kept as text without outer blanks and read with at most 4 characters, enough for
    // "1024" but not for "10240".
    b.trimmed(name("User_DesWidth"), d.sUser_DesWidth, 5);
    b.trimmed(name("User_DesHeight"), d.sUser_DesHeight, 5);
    b.trimmed(name("User_DesMinWidth"), d.sUser_DesMinWidth, 5);
    b.integer(name("User_ScreenPosition"), d.iUser_ScreenPosition);
    b.yesNo(name("User_ShowCap"), d.bUser_ShowCap);
    b.text(name("User_Cap"), d.sUser_Cap, 128);

    b.section("DesBackground");
    // Such a short name works because keys are looked up within their section.
    b.integer(name("Type"), d.iDesBackgroundType);
    b.colour(name("BackColor1"), d.lBackColor1);
    b.colour(name("BackColor2"), d.lBackColor2);
    b.integer(name("BlendDirection"), d.iBlendDirection);
    b.text(name("BlendDepth"), d.sBlendDepth, 50);
    b.sourcePath(name("PictureFilename"), d.sDesBackgroundPictureFilename, 200);
    b.yesNo(name("StretchPicture"), d.bDesBackgroundStretchPicture);

    b.section("DesTitle");
    b.text(name("TitleText"), d.sTitleText, 200);
    b.colour(name("TitleForeColor"), d.lTitleForeColor);
    b.integer(name("TitleAlignment"), d.iTitleAlignment);
    b.yesNo(name("TitleShadow"), d.bTitleShadow);
    b.text(name("TitleCharInterSpace"), d.sTitleCharInterSpace, 16);
    b.text(name("TitleFontName"), d.sTitleFontName, 200);
    b.integer(name("TitleFontSize"), d.iTitleFontSize);
    b.yesNo(name("TitleFontBold"), d.bTitleFontBold);
    b.yesNo(name("TitleFontItalic"), d.bTitleFontItalic);

    b.section("DesTitleUnderline");
    b.integer(name("UnderlineType"), d.iUnderlineType);
    b.colour(name("UnderlineColor1"), d.lUnderlineColor1);
    b.colour(name("UnderlineColor2"), d.lUnderlineColor2);
    b.integer(name("UnderlineHeight"), d.iUnderlineHeight);
    b.integer(name("UnderlineTextOnly"), d.iUnderlineTextOnly);

    b.section("DesSubTitle");
    b.text(name("SubTitleText"), d.sSubTitleText, 255);

    b.section("DesTextBox");
    b.text(name("BoxTitle"), d.sBoxTitle, 200);
    // 3000 stays below the limit in multiLine(), so this is an ordinary read of at most 2999
    // characters.
    b.multiLine(name("BoxText"), d.sBoxText, 3000);
    b.colour(name("BoxTitleColor"), d.lBoxTitleColor);
    b.colour(name("BoxTextColor"), d.lBoxTextColor);
    b.colour(name("BoxBackColor"), d.lBoxBackColor);
    b.yesNo(name("BoxUseBackColor"), d.bBoxUseBackColor);
    b.yesNo(name("ShowTextBox"), d.bShowTextBox);
    b.yesNo(name("BoxCenter"), d.bBoxCenter);
    b.yesNo(name("BoxPlaceBelowTitle"), d.bBoxPlaceBelowTitle);
    b.integer(name("BoxWidth"), d.iBoxWidth);
    b.integer(name("BoxHeight"), d.iBoxHeight);
    // The pixel keys are written from the twips fields and not read. A position comes back through
    // the twips keys below, so the rounding to whole pixels, which depends on the display, does
    // not creep into the project with each load and save.
    b.add(name("BoxXPos"), Kind::PixelX, &d.iBoxXPosTwips, Read::None);
    b.add(name("BoxYPos"), Kind::PixelY, &d.iBoxYPosTwips, Read::None);
    // The exact position, and the one that loading takes. Dropping this key would leave no source
    // for the field, as the pixel key is not read.
    b.integer(name("BoxXPosTwips"), d.iBoxXPosTwips);
    b.integer(name("BoxYPosTwips"), d.iBoxYPosTwips);
    b.text(name("BoxTitleFontName"), d.sBoxTitleFontName, 200);
    b.integer(name("BoxTitleFontSize"), d.iBoxTitleFontSize);
    b.yesNo(name("BoxTitleFontBold"), d.bBoxTitleFontBold);
    b.yesNo(name("BoxTitleFontItalic"), d.bBoxTitleFontItalic);
    b.text(name("BoxTextFontName"), d.sBoxTextFontName, 200);
    b.integer(name("BoxTextFontSize"), d.iBoxTextFontSize);
    b.yesNo(name("BoxTextFontBold"), d.bBoxTextFontBold);
    b.yesNo(name("BoxTextFontItalic"), d.bBoxTextFontItalic);

    b.section("DesRTFbox");
    b.text(name("RTFfilename"), d.sRTFfilename, 200); // taken as stored, no path rule
    b.colour(name("RTFboxBackColor"), d.lRTFboxBackColor);
    b.yesNo(name("ShowRTFbox"), d.bShowRTFbox);
    b.integer(name("RTFboxWidth"), d.iRTFboxWidth);
    b.integer(name("RTFboxHeight"), d.iRTFboxHeight);
    b.add(name("RTFboxXPos"), Kind::PixelX, &d.iRTFboxXPosTwips, Read::None);
    b.add(name("RTFboxYPos"), Kind::PixelY, &d.iRTFboxYPosTwips, Read::None);
    b.integer(name("RTFboxXPosTwips"), d.iRTFboxXPosTwips);
    b.integer(name("RTFboxYPosTwips"), d.iRTFboxYPosTwips);

    b.section("DesPictures");
    // These arrays start at 0 while the keys start at 1: PictureFilename1 is element 0 and
    // PictureFilename3 is element 2. The options and components use the number itself as index, so
    // code cannot be copied between the two styles unchanged.
    for (int n = 1; n <= 3; ++n) {
        const std::size_t i = std::size_t(n - 1);
        b.sourcePath(name("PictureFilename", n), d.aPictureFilename[i], 200);
        b.yesNo(name("UseTransparentBkg", n), d.aUseTransparentBkg[i]);
        b.yesNo(name("StretchPicture", n), d.aStretchPicture[i]);
        b.integer(name("PictureWidth", n), d.aPictureWidth[i]);
        b.integer(name("PictureHeight", n), d.aPictureHeight[i]);
        b.add(name("PictureXPos", n), Kind::PixelX, &d.aPictureXPosTwips[i], Read::None);
        b.add(name("PictureYPos", n), Kind::PixelY, &d.aPictureYPosTwips[i], Read::None);
        b.integer(name("PictureXPosTwips", n), d.aPictureXPosTwips[i]);
        b.integer(name("PictureYPosTwips", n), d.aPictureYPosTwips[i]);
    }
    b.integer(name("TransparentColorNr"), d.iDesPicturesTransparentColorNr);
    // 1 when the key is missing, so the pictures count as hidden during dialogs in files without
    // it.
    b.integer(name("HidePicturesWhenDialogsShowed"), d.iHidePicturesWhenDialogsShowed, 1);

    b.section("DesPicturesAnim");
    {
        // The list holds at most 21 names; a larger count is no count.
        Key& count = b.integer(name("NrAnimPictures"), d.iNrAnimPictures);
        // The reference is still valid here because no key is added before the block ends.
        count.lo = 0;
        // Takes the upper limit from the array itself, so that the count and the name keys below
        // stay in step if its length changes. With 21 names a stored 21 is accepted and 22 is not.
        count.hi = qint16(d.aDesPicturesAnimP.size());
    }
    // Repeats names from DesPictures, but without a number and with fields of its own.
    b.yesNo(name("StretchPicture"), d.bDesPicturesAnimStretchPicture);
    b.integer(name("PictureWidth"), d.iDesPicturesAnimPictureWidth);
    b.integer(name("PictureHeight"), d.iDesPicturesAnimPictureHeight);
    b.add(name("PictureXPos"), Kind::PixelX, &d.iDesPicturesAnimPictureXPosTwips, Read::None);
    b.add(name("PictureYPos"), Kind::PixelY, &d.iDesPicturesAnimPictureYPosTwips, Read::None);
    b.integer(name("PictureXPosTwips"), d.iDesPicturesAnimPictureXPosTwips);
    b.integer(name("PictureYPosTwips"), d.iDesPicturesAnimPictureYPosTwips);
    b.integer(name("IntervalSeconds"), d.iIntervalSeconds);
    // Makes a key for each place in the list, however many pictures the project has; the condition
    // set below decides which ones matter.
    for (int n = 1; n <= int(d.aDesPicturesAnimP.size()); ++n) {
        Key& k = b.sourcePath(name("P", n), d.aDesPicturesAnimP[std::size_t(n - 1)], 200);
        k.when = When::AnimPicture;
        // Counts from 1 like the key name, so P1 has index 1 although its text is element 0. The
        // condition compares per picture and needs this number, as one key does not otherwise know
        // its place.
        k.index = n;
    }

    b.section("DesLogotype");
    b.sourcePath(name("LogotypeFilename"), d.sLogotypeFilename, 200);
    b.integer(name("LogotypeAlignment"), d.iLogotypeAlignment);
    b.yesNo(name("UseTransparentBkg"), d.bDesLogotypeUseTransparentBkg);
    b.integer(name("TransparentColorNr"), d.iDesLogotypeTransparentColorNr);
    b.integer(name("LogotypeWMFWidth"), d.iLogotypeWMFWidth);
    b.integer(name("LogotypeWMFHeight"), d.iLogotypeWMFHeight);

    b.section("DesPercentGauge");
    b.integer(name("GaugeAlignmentH"), d.iGaugeAlignmentH);
    b.integer(name("GaugeAlignmentV"), d.iGaugeAlignmentV);

    b.section("DesSound");
    b.sourcePath(name("BackSoundFilename"), d.sBackSoundFilename, 200);

    // --- Project contents ----------------------------------------------------------------
    b.block("RunScriptBefore", d.sRunScriptBefore);
    // No condition is given, so the script's block does not depend on a flag, unlike the Registry
    // and INIFiles blocks further down.
    b.block("RunScriptAfter", d.sRunScriptAfter);

    b.section("Configuration");
    // This flag and the next have no field of their own. They stand before the blocks whose
    // readWhen names the same Special value, so that the answer is known by the time a block is
    // reached; keep that order.
    b.add(name("RegistryUse"), Kind::YesNo, {}, Read::YesNo).special = Special::RegistryUse;
    b.add(name("INIFilesUse"), Kind::YesNo, {}, Read::YesNo).special = Special::INIFilesUse;

    b.block("Registry", m.editRegistryList, Special::RegistryUse);
    // Has a section type of its own, because the body is made of INI text and not of ordinary
    // lines.
    b.block("INIFiles", m.editINIList, Special::INIFilesUse, SectionType::IniBlock);

    b.section("RegisterFiles");
    // Works like the flags in Configuration: it precedes the RegisterFileList block that depends
    // on it.
    b.add(name("FileRegisterListUsed"), Kind::YesNo, {}, Read::YesNo).special = Special::FileRegisterListUsed;

    b.block("RegisterFileList", d.sRegisterFileList, Special::FileRegisterListUsed);

    b.section("FileComponents");
    // Stands ahead of the component keys, which are all tied to components being in use.
    b.add(name("UseComponents"), Kind::YesNo, {}, Read::YesNo).special = Special::UseComponents;
    // Components count from 1 to 9 and use that number as array index, as the user options do.
    for (int n = 1; n <= 9; ++n) {
        const std::size_t i = std::size_t(n);
        // Remembers where this component's keys begin. An index is used because the additions that
        // follow may move the vector's elements, which would break a reference or an iterator.
        const std::size_t first = t.keys.size();
        b.checkBox(name("Comp", n), m.cComp[i]);
        b.text(name("CompName", n), m.tCompName[i], 40);
        b.text(name("CompDir", n), m.tCompDir[i], 128);
        b.text(name("CompText", n), d.aCompText[i], 250);
        b.integer(name("CompDefault", n), d.aCompDefault[i]);
        b.integer(name("CompCanChangeDir", n), d.aCompCanChangeDir[i]);
        b.integer(name("CompMustAlwaysBeInstalled", n), d.aCompMustAlwaysBeInstalled[i]);
        b.integer(name("CompAdvOnlyUpdate", n), d.aCompAdvOnlyUpdate[i]);
        b.text(name("CompAdvUpdateRefFile", n), d.aCompAdvUpdateRefFile[i], 128);
        b.text(name("CompAdvUpdateInfoBoxTitle", n), d.aCompAdvUpdateInfoBoxTitle[i], 128);
        b.text(name("CompAdvUpdateInfoBoxText", n), d.aCompAdvUpdateInfoBoxText[i], 300);
        // Marks the eleven keys just added with one condition. A new component key must be added
        // above this loop to get the mark; if first is 40, the loop covers 40 to 50.
        for (std::size_t k = first; k < t.keys.size(); ++k)
            t.keys[k].when = When::ComponentsInUse;
    }

    b.section("FileListInfo");
    // The two totals have no field and are marked special. Files is read back, while TotalSize is
    // written for information and not read.
    b.add(name("Files"), Kind::Long, {}, Read::Number).special = Special::Files;
    b.add(name("TotalSize"), Kind::Long, {}, Read::None).special = Special::TotalSize;

    // Has no Key entries; the section type alone tells that the file list goes here, in its own
    // layout.
    b.section("FileList", SectionType::FileList);

    b.section("FileListComments", SectionType::Comments);
    // Unlike FileList, this section has one ordinary key next to its special content.
    b.constant(name("HaveFileListComments"), "1", {}, Read::YesNo).special = Special::HaveFileListComments;

    return t;
}

// Built at the first call, not at program start, so projectData() and mainForm() are not touched
// during static initialisation. Later calls return the same table, which is const and does not
// move, so pointers to its keys stay valid for the rest of the run.
const Table& table()
{
    static const Table t = buildTable();
    return t;
}

} // namespace

const std::vector<Section>& sections() { return table().sections; }

const std::vector<Key>& keys() { return table().keys; }

// Returns the keys in table order by comparing names exactly, including upper and lower case. A
// name that does not exist and a section that is a pure block both give an empty list. The
// pointers refer to the shared table and must not be deleted.
std::vector<const Key*> keysOf(const QString& section)
{
    std::vector<const Key*> out;
    for (const Key& k : table().keys)
        if (k.section == section) out.push_back(&k);
    return out;
}

// Turns each kind of line break into CR LF: "a\rb\nc\r\nd" becomes "a\r\nb\r\nc\r\nd". An existing
// pair stays one break, so running it twice changes nothing more.
QString normaliseLineBreaks(const QString& sText)
{
    // Text of a single line is returned as it is, without building a second string.
    if (!sText.contains(u'\r') && !sText.contains(u'\n')) return sText;
    QString out;
    // Leaves room for 16 extra characters, one for each lone CR or LF; with more of them the
    // string simply grows.
    out.reserve(sText.size() + 16);
    for (qsizetype i = 0; i < sText.size(); ++i) {
        const QChar c = sText.at(i);
        if (c == u'\r') {
            out += QStringLiteral("\r\n");
            // Skips the LF of a pair; without this "\r\n" would become two breaks. In "\r\r\n" the
            // first CR is a break of its own, and the result has two.
            if (i + 1 < sText.size() && sText.at(i + 1) == u'\n') ++i;
        } else if (c == u'\n') {
            out += QStringLiteral("\r\n");
        } else {
            out += c;
        }
    }
    return out;
}

// A line inside the text that equals the end mark would close the block early on reading and cut
// off what follows. The split looks for CR LF, so the text has to pass through
// normaliseLineBreaks() first; with bare LF breaks such a line would not be found.
QString withoutBlockEndLines(const QString& sText)
{
    const QString end = QLatin1String(BlockEnd);
    if (!sText.contains(end)) return sText;
    QStringList lines = sText.split(QStringLiteral("\r\n"));
    // Compares whole lines, so one that merely contains the mark, or has a blank next to it, is
    // kept.
    lines.removeIf([&end](const QString& line) { return line == end; });
    return lines.join(QStringLiteral("\r\n"));
}

// "One\r\nTwo" gives "One", and a text that begins with a line break gives an empty string.
QString firstLineOnly(const QString& sText)
{
    for (qsizetype i = 0; i < sText.size(); ++i)
        if (sText.at(i) == u'\r' || sText.at(i) == u'\n') return sText.left(i);
    return sText;
}

// Removes ordinary blanks at both ends and nothing else. Tabs and line breaks stay, which
// QString::trimmed() would remove too.
QString trimBlanks(const QString& sText)
{
    qsizetype begin = 0;
    qsizetype end = sText.size();
    // With a text of blanks alone, begin runs up to end and the second loop stops at once, so the
    // result is empty.
    while (begin < end && sText.at(begin) == u' ')
        ++begin;
    while (end > begin && sText.at(end - 1) == u' ')
        --end;
    // Returns the original if nothing was cut. For "  ab " begin is 2 and end is 4, so mid(2, 2)
    // gives "ab".
    return begin == 0 && end == sText.size() ? sText : sText.mid(begin, end - begin);
}

// Works on a copy because the encryption changes its argument in place. An empty text stays empty,
// so an unset value is still recognisable in the file. The pass count must match the one in
// descrambleValue().
QString scrambleValue(const QString& sText)
{
    if (sText.isEmpty()) return sText;
    QString s = sText;
    KORB2000::CryEncryptStr(s, ScramblePasses);
    return s;
}

// The counterpart of scrambleValue(), with the same constant for the passes; changing that
// constant would make values in existing files unreadable.
QString descrambleValue(const QString& sStored)
{
    if (sStored.isEmpty()) return sStored;
    QString s = sStored;
    KORB2000::CryDecryptStr(s, ScramblePasses);
    return s;
}

namespace {

// Password -> the protected text last written or read for it in this run.
std::map<QString, QString>& protectedForms()
{
    // One map for the whole run, created on first use. There is one stored text per password, so
    // two fields with the same password share it.
    static std::map<QString, QString> forms;
    return forms;
}

} // namespace

// Returns the text to store for a password, or nullopt if the platform could not protect it. A
// caller must tell nullopt from an empty string, which means that there is no password. The known
// text is reused only after unprotectSecret() has opened it again and found the same password, so
// saving an unchanged password does not alter the file.
std::optional<QString> protectSecret(const QString& sPassword)
{
    if (sPassword.isEmpty()) return QString();
    // The text of last time, as long as it still opens with this user's key.
    if (auto known = protectedForms().find(sPassword);
        known != protectedForms().end() && unprotectSecret(known->second, 0) == sPassword)
        return known->second;
    const std::optional<std::string> sealed = orvane::platform::protectData(text::ansi(sPassword));
    if (!sealed) return std::nullopt;
    // Base64 makes the binary result fit on one line of a text file: 100 bytes become 136
    // characters, without line breaks. The prefix is what isProtectedForm() later looks for.
    const QString stored = QLatin1String(ProtectedPrefix) +
                           QString::fromLatin1(QByteArray(sealed->data(), qsizetype(sealed->size())).toBase64());
    // Replaces an older entry, so a text that no longer opens is not tried again.
    protectedForms()[sPassword] = stored;
    return stored;
}

bool isProtectedForm(const QString& sStored) { return sStored.startsWith(QLatin1String(ProtectedPrefix)); }

// Accepts both forms of a stored secret. A value without the prefix is returned as clear text, cut
// to its read length; a protected one is decoded and opened. Bad Base64 and data that cannot be
// opened both give an empty string, so a caller cannot tell these failures from an empty password.
QString unprotectSecret(const QString& sStored, qint16 clearReadLength)
{
    const QString prefix = QLatin1String(ProtectedPrefix);
    // 200 keeps 199 characters. The lookup in protectSecret() passes 0, for which qMax() turns -1
    // into 0 and the result is empty.
    if (!isProtectedForm(sStored)) return sStored.left(qMax(0, clearReadLength - 1));
    // Strict decoding: by default Qt skips characters that are not Base64, and a damaged value
    // would then decode to other bytes instead of being refused here.
    const auto decoded =
        QByteArray::fromBase64Encoding(sStored.mid(prefix.size()).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return QString();
    // The view does not own the bytes, so decoded must live until the call returns. The length is
    // passed explicitly because the data may contain zero bytes.
    const std::optional<std::string> plain = orvane::platform::unprotectData(
        std::string_view(decoded.decoded.constData(), std::size_t(decoded.decoded.size())));
    if (!plain) return QString();
    const QString password = text::fromAnsi(*plain);
    // Remembers the text as read, so that saving the project again writes the same one. An empty
    // password is left out, as protectSecret() answers that case before it looks here. When called
    // from that lookup this touches the map, but std::map keeps its iterators valid on insertion.
    if (!password.isEmpty()) protectedForms()[password] = sStored;
    return password;
}

// Supplies the whole-pixel form of a position for the current display. There are 1440 twips to an
// inch, so 1500 twips are 100 pixels at 96 dpi and 125 at 120 dpi.
qint16 twipsToPixels(qint16 twips)
{
    const int dpi = orvane::platform::displayMetrics().dpi;
    // A resolution of 0 or less would give a useless divisor; 15 twips per pixel, the value at 96
    // dpi, is used instead. The 1440.0 keeps the division in floating point, which matters where
    // the dpi does not divide 1440 evenly.
    const double twipsPerPixel = dpi > 0 ? 1440.0 / dpi : 15.0;
    // Rounds to the nearest pixel and, in the default rounding mode, exact halves to the even
    // number: at 144 dpi 25 twips are 2.5 and give 2, while 35 are 3.5 and give 4.
    return qint16(std::nearbyint(double(twips) / twipsPerPixel));
}

} // namespace ov::ProjectFileFormat
