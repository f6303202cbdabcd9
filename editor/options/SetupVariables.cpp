/*
 * Builds the list of setup variables with their present values and moves texts between several
 * dialogs and the project. FillVariableList collects rows from three sources: project fields, main
 * window boxes and calls to Windows. PickedVariable then relies on the look of those rows to tell
 * a variable from a group header. The two larger dialogs copy through tables that pair a box with
 * a project field, so loading and storing use the same pairs. Their ToProject functions mark the
 * project as changed, while filling the list may set an empty program group without marking it.
 */
#include "editor/options/SetupVariables.h"

#include "editor/project/General.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectData.h"
#include "editor/project/ProjectFileFormat.h"
#include "platform/Clock.h"

#include <ctime>
#include <utility>

namespace ov::DlgVariables {

namespace {

QString S(const char* text) { return QString::fromLatin1(text); }

// The system folder calls hand over at most 128 characters; a longer folder gives nothing.
QString systemCall(const QString& sFolder)
{
    const QString s = KORB2000::TextBeforeNul(sFolder);
    // The length is taken after the cut at the NUL: 127 characters still pass, 128 give an empty
    // string.
    return s.size() < 128 ? s : QString();
}

// Pads on the left only, so 7 becomes "07" and 12 stays "12"; a longer number is not cut.
QString twoDigits(int n) { return QString::number(n).rightJustified(2, u'0'); }

} // namespace

int RegistryView(const ProjectData& d)
{
    // Both conditions must hold: a 64-bit program on 32-bit Windows is still read in the 32-bit
    // view.
    return d.iBitness_UserProg_32or64 == 64 && KORB2000::Is64BitWindows() != 0 ? 64 : 32;
}

QString ShortenForTip(const QString& sValue)
{
    // The result never exceeds 78 characters: 78 stay whole, while 79 become 75 plus three dots,
    // which is 78 again.
    if (sValue.size() < 79) return sValue;
    return sValue.left(75) + S("...");
}

QString RegistryToolTip(const QString& sDefinition, int iView)
{
    QString value;
    KORB2000::RPGetRegKeyStr(sDefinition, iView, value);
    // A definition that yields nothing and a registry value that is itself empty end in the same
    // text.
    if (value.isEmpty()) return S("(no value available on this computer)");
    return u'"' + ShortenForTip(value) + u'"';
}

// The row order here is the order on screen. The project is not const because an empty program
// group is filled in on the way. Rows added without contents are variables for which the list
// shows no value.
QList<Row> FillVariableList(ProjectData& d, const MainFormState& m)
{
    using General::CapitalizePathParts;
    const int view = RegistryView(d);
    QList<Row> rows;
    // The flag marks the row as a header, but PickedVariable goes by the leading dashes, so a new
    // header needs both.
    const auto header = [&](const char* text) { rows.append(Row{S(text), {}, {}, true}); };
    const auto add = [&](const char* name, const QString& contents = {}) { rows.append(Row{S(name), contents, {}}); };

    header("---- Folders ----");
    add("%DESTDIR", m.tDestinationDirectory);
    // Only ticked components list their folder, in component order.
    for (std::size_t n = 1; n <= 9; ++n)
        if (m.cComp[n] == 1) rows.append(Row{S("%COMPDIR") + QString::number(n), m.tCompDir[n], {}});
    // The separate 32 and 64 variants are listed only for a setup that carries both kinds of
    // files; the plain names are listed either way.
    const bool both = d.bBitness_Both32And64bitFilesIncluded;
    add("%SYSDIR", CapitalizePathParts(systemCall(KORB2000::GetSystemDir())));
    if (both) {
        add("%SYSDIR32");
        add("%SYSDIR64");
    }
    // Kept as returned because the font folder below is built from it; capitals are adjusted
    // separately for each row.
    const QString windows = systemCall(KORB2000::GetWindowsDir());
    add("%WINDIR", CapitalizePathParts(windows));
    add("%SRCDIR");
    add("%PROGRAMFILES", KORB2000::GetProgramFilesDir());
    if (both) {
        add("%PROGRAMFILES32");
        add("%PROGRAMFILES64");
    }
    add("%COMMONFILES", KORB2000::GetCommonFilesDir());
    add("%FONTDIR", CapitalizePathParts(windows + S("\\Fonts")));
    // When neither check succeeds, the documents row gets a fixed path and the pictures row stays
    // empty, and the two folder calls are not made.
    const bool xpOrLater = KORB2000::IsWindowsXP() != 0 || KORB2000::IsWindowsVista() != 0;
    add("%MYDOCUMENTS", xpOrLater ? KORB2000::GetMyDocumentsDir() : S("C:\\Mina dokument"));
    add("%MYPICTURES", xpOrLater ? KORB2000::GetMyPicturesDir() : QString());
    add("%APPDATADIR", CapitalizePathParts(KORB2000::GetSysAppDataDirectory()));
    add("%LOCALAPPDATADIR", CapitalizePathParts(KORB2000::GetSysLocalAppDataDirectory()));
    add("%TEMPLATESDIR", CapitalizePathParts(KORB2000::GetSysTemplatesDirectory()));
    add("%DESKTOPDIR", KORB2000::GetDesktopDir());
    add("%DAODIR");

    header("---- Folders (shared data) ----");
    add("%SHAREDDOCUMENTS", KORB2000::GetSharedDocumentsDir());
    add("%PUBLICDIR", KORB2000::GetPublicDir());
    add("%APPDATADIR_ALLUSERS", CapitalizePathParts(KORB2000::GetSysAppDataAllUsersDirectory()));

    header("---- Folders (MS Office) ----");
    for (const char* name : {"%WORDSTARTUPDIR", "%EXCELSTARTUPDIR", "%OFC_TEMPLATESDIR", "%OFC_SHAREDTEMPLATESDIR"})
        add(name);

    header("---- Drives ----");
    add("%DESTDRIVE");
    add("%SRCDRIVE");

    header("---- Date & Time ----");
    // The clock is read once for both the date and the time row, so the two cannot fall on
    // different sides of midnight. The Julian day comes from its own call.
    const std::tm now = orvane::platform::localNow();
    // tm_year counts from 1900 and tm_mon from 0, so 100 and 0 become "2000" and "01".
    add("%DATE",
        QString::number(now.tm_year + 1900) + u'-' + twoDigits(now.tm_mon + 1) + u'-' + twoDigits(now.tm_mday));
    add("%DATE_CREATED");
    add("%TIME", twoDigits(now.tm_hour) + u':' + twoDigits(now.tm_min) + u':' + twoDigits(now.tm_sec));
    add("%JULIANDAY", QString::number(KORB2000::JulianDayNow()));

    header("---- Version information ----");
    add("%PROJECTNAME", m.tProjectName);
    // Must come before the row is added, or the list would show an empty group. bProjectChanged is
    // left as it was.
    if (d.sProgramGroup.isEmpty()) d.sProgramGroup = m.tProjectName;
    add("%PROGRAMGROUP", d.sProgramGroup);
    add("%COMPANY", d.sCompanyName);
    add("%PRODUCTNAME", d.sProductName);
    add("%PRODUCTVERSION", d.sProductVersion);
    // The project field holds a file name, not a version. The row shows the version read from that
    // file, and with no name no file is opened.
    add("%XPRODUCTVERSION",
        d.sXProductVersionFName.isEmpty() ? QString() : General::GetProductVersionOfFile(d.sXProductVersionFName));

    header("---- User registration ----");
    add("%USERCOMPANY", d.sUserCompany);
    add("%USERNAME", d.sUserName);
    add("%USERADDRESS", d.sUserAddress);
    // Region and zip code are listed only when the project asks the user for them.
    if (d.bAskRegionAndZip) {
        add("%USERREGION", d.sUserRegion);
        add("%USERZIPCODE", d.sUserZipCode);
    }
    add("%USERPHONE", d.sUserPhone);
    add("%USERFAX", d.sUserFax);
    add("%USEREMAIL", d.sUseremail);

    header("---- User variables ----");
    // Pointers let the loop reach five separate fields by index: n = 0 gives %REG1 from sReg1, n =
    // 4 gives %REG5 from sReg5.
    const QString* definitions[] = {&d.sReg1, &d.sReg2, &d.sReg3, &d.sReg4, &d.sReg5};
    for (int n = 0; n < 5; ++n) {
        Row row{S("%REG") + QString::number(n + 1), {}, {}};
        const QString& definition = *definitions[n];
        // An unused definition still gets its row, but with no contents, no tool tip and no
        // registry read. For a used one the contents column shows the definition in brackets, and
        // the value found goes into the tool tip.
        if (!definition.isEmpty()) {
            row.contents = u'[' + definition + u']';
            row.toolTip = RegistryToolTip(definition, view);
        }
        rows.append(row);
    }
    return rows;
}

std::optional<QString> PickedVariable(bool bCanDoubleClick, int rowCount, const QString& firstColumn)
{
    if (!bCanDoubleClick || rowCount < 1) return std::nullopt;
    // Headers start with "-" and variable names with "%", so the first character is enough to tell
    // them apart.
    if (firstColumn.isEmpty() || firstColumn.startsWith(u'-')) return std::nullopt;
    return firstColumn;
}

} // namespace ov::DlgVariables

namespace ov::DlgChVariables {

namespace {

// Each box and the field it edits.
constexpr std::pair<QString Values::*, QString ProjectData::*> Fields[] = {
    {&Values::tVerOrganization, &ProjectData::sCompanyName},
    {&Values::tVerProductName, &ProjectData::sProductName},
    {&Values::tVerProductVersion, &ProjectData::sProductVersion},
    {&Values::tVerXProductVersion, &ProjectData::sXProductVersionFName},
    {&Values::tUserCompany, &ProjectData::sUserCompany},
    {&Values::tUserName, &ProjectData::sUserName},
    {&Values::tUserAddress, &ProjectData::sUserAddress},
    {&Values::tUserPhone, &ProjectData::sUserPhone},
    {&Values::tUserFax, &ProjectData::sUserFax},
    {&Values::tUseremail, &ProjectData::sUseremail},
    {&Values::tReg1, &ProjectData::sReg1},
    {&Values::tReg2, &ProjectData::sReg2},
    {&Values::tReg3, &ProjectData::sReg3},
    {&Values::tReg4, &ProjectData::sReg4},
    {&Values::tReg5, &ProjectData::sReg5},
};

} // namespace

// Walks the table of member pointers, so a new box needs only a new pair there to be both loaded
// and stored.
Values FromProject(const ProjectData& d)
{
    Values v;
    for (const auto& [box, field] : Fields)
        v.*box = d.*field;
    return v;
}

void ToProject(const Values& v, ProjectData& d)
{
    for (const auto& [box, field] : Fields)
        d.*field = v.*box;
    // Set on every OK, even when no text differs from what the project held.
    d.bProjectChanged = true;
}

} // namespace ov::DlgChVariables

namespace ov::DlgRegionAndZip {

// Region and zip code are not in the table of the variables editor, so its own ToProject neither
// writes nor reverts them.
void ToProject(const QString& tUserRegion, const QString& tUserZipCode, ProjectData& d)
{
    d.sUserRegion = tUserRegion;
    d.sUserZipCode = tUserZipCode;
    d.bProjectChanged = true;
}

} // namespace ov::DlgRegionAndZip

namespace ov::DlgVersionInfo {

namespace {

// Company, product name and product version are the same project fields that the variables editor
// uses, so an edit in one dialog shows up in the other.
constexpr std::pair<QString Values::*, QString ProjectData::*> Fields[] = {
    {&Values::tVerOrganization, &ProjectData::sCompanyName},
    {&Values::tVerProductName, &ProjectData::sProductName},
    {&Values::tVerDescription, &ProjectData::sDescription},
    {&Values::tVerCopyright, &ProjectData::sVersionCopyright},
    {&Values::tVerProductVersion, &ProjectData::sProductVersion},
    {&Values::tVerComments, &ProjectData::sComments},
};

} // namespace

Values FromProject(const ProjectData& d)
{
    Values v;
    for (const auto& [box, field] : Fields)
        v.*box = d.*field;
    // Copied apart from the loop because the table can hold only QString members.
    v.cSaveVerInfoInSetupPackage = d.bSaveVerInfoInSetupPackage;
    return v;
}

void ToProject(const Values& v, ProjectData& d)
{
    for (const auto& [box, field] : Fields)
        d.*field = v.*box;
    d.bSaveVerInfoInSetupPackage = v.cSaveVerInfoInSetupPackage;
    d.bProjectChanged = true;
}

int CommentsLimit()
{
    // Taking the limit from the reader's own key table keeps box and file format in step: a
    // readLength of 255 would allow 254 characters.
    for (const ProjectFileFormat::Key* key : ProjectFileFormat::keysOf(QStringLiteral("Version")))
        if (key->name == QLatin1String("Comments")) return key->readLength - 1;
    // Reached only when the "Version" section has no "Comments" key.
    return 254;
}

} // namespace ov::DlgVersionInfo
