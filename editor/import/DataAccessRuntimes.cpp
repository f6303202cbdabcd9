// The database runtimes of the Visual Basic 6.0 import: DAO 3.5 and 3.6, ADO, RDO and the
// installer of the data-access components.

#include "editor/builder/RuntimeFiles.h"
#include "editor/contents/AddDataToFileListView.h"
#include "editor/contents/Say.h"
#include "editor/import/DlgImportVB6Project.h"
#include "editor/project/General.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/Text.h"
#include "platform/Prefix.h"

#include <utility>

namespace ov::DlgImportVB6Project {

namespace A = AddDataToFileListView;
using contents::say;

namespace {

// GetRegKeyStr takes this small number for the root key, not the HKEY handle of the Windows API.
constexpr qint32 HkeyLocalMachine = 3;

void errorBox(const QString& message)
{
    say(message, QStringLiteral("Error"), orvane::platform::MbOk | contents::MbIconCritical);
}

// A text value under HKEY_LOCAL_MACHINE; nothing when the key or value is missing.
std::optional<QString> machineValue(const char* key, const char* value)
{
    QString text;
    // Zero is the call's sign for a missing value. One that exists but is empty still counts as
    // found, so the fallbacks of the callers do not run for it.
    if (KORB2000::GetRegKeyStr(HkeyLocalMachine, QString::fromLatin1(key), QString::fromLatin1(value), text) == 0)
        return std::nullopt;
    return KORB2000::TextBeforeNul(text);
}

// System files in order; the bool says registered.
void addSystemFiles(std::initializer_list<std::pair<const char*, bool>> files)
{
    // The result of each add is not looked at, so one file that can not be added does not keep the
    // later ones out.
    for (const auto& [name, bRegister] : files) {
        QString sName = QString::fromLatin1(name);
        A::AddSystemFileToFileList(sName, bRegister);
    }
}

QString missingInRegistry(const QString& file)
{
    return QStringLiteral("Can not find information about the file '") + file +
           QStringLiteral("' in Registry! Check that DAO is installed correctly in your computer.");
}

// Finds the paths of the DLL and of its type library in the registry and adds them as a pair. Both
// are looked up before the first add, so when either is missing an error is shown and neither
// enters the list.
void AddDao35SharedFiles()
{
    const std::optional<QString> dao350 = machineValue("SOFTWARE\\Microsoft\\Shared Tools\\DAO350", "Path");
    std::optional<QString> dll = machineValue("SOFTWARE\\Microsoft\\Shared Tools\\DAO350.DLL", "Path");
    // The value under the plain DAO350 key is taken as the full path of the DLL when the key named
    // after the file is missing.
    if (!dll) dll = dao350;
    if (!dll) {
        errorBox(missingInRegistry(QStringLiteral("dao350.dll")));
        return;
    }
    std::optional<QString> tlb = machineValue("SOFTWARE\\Microsoft\\Shared Tools\\DAO2535.TLB", "Path");
    // The type library is expected beside the DLL: C:\\Dao\\dao350.dll leads to
    // C:\\Dao\\DAO2535.TLB. Only the DAO350 value serves for this, not a path found under
    // DAO350.DLL alone.
    if (!tlb && dao350) tlb = General::GetFolderPart(*dao350) + QStringLiteral("\\DAO2535.TLB");
    if (!tlb) {
        errorBox(missingInRegistry(QStringLiteral("dao2535.tlb")));
        return;
    }
    AddFlagged(QStringLiteral("DAO350.dll"), *dll, QStringLiteral("%DAODIR"), QStringLiteral("VRS"), true);
    AddFlagged(QStringLiteral("DAO2535.tlb"), *tlb, QStringLiteral("%DAODIR"), QStringLiteral("DS"), true);
}

// Takes the DLL's own registry path first and otherwise builds one from the folder of shared
// files: C:\\Common leads to C:\\Common\\DAO\\dao360.dll. The built path is not checked here for
// an existing file.
void AddDao36SharedFile()
{
    std::optional<QString> dll = machineValue("SOFTWARE\\Microsoft\\Shared Tools\\DAO360.DLL", "Path");
    if (!dll) {
        if (std::optional<QString> shared = machineValue("SOFTWARE\\Microsoft\\Shared Tools", "SharedFilesDir")) {
            // The value normally ends in a backslash; one without it still names the folder.
            if (!shared->endsWith(QLatin1Char('\\'))) shared->append(QLatin1Char('\\'));
            dll = *shared + QStringLiteral("DAO\\dao360.dll");
        }
    }
    if (!dll) {
        errorBox(missingInRegistry(QStringLiteral("dao360.dll")));
        return;
    }
    AddFlagged(QStringLiteral("DAO360.dll"), *dll, QStringLiteral("%DAODIR"), QStringLiteral("VRS"), true);
}

// Shared by ADO and RDO. The control itself is added only on request, because a project that uses
// it has already brought it into the list. The question at the end may tick cInstallMDA, so
// callers must test that box after this call and not before.
void addDataControlFiles(Form& form, const char* control, bool bWithDataControl, bool rdo)
{
    addSystemFiles({{"MSSTDFMT.DLL", true}});
    if (rdo) addSystemFiles({{"RDOCURS.DLL", false}});
    if (bWithDataControl) addSystemFiles({{control, true}});
    if (form.cInstallMDA != Ticked) AskToAddMdac(form);
}

} // namespace

void AddDao35Files(const Form& form)
{
    addSystemFiles({{"VB5DB.dll", false},
                    {"MsRepl35.dll", false},
                    {"MSRD2x35.dll", true},
                    {"EXPSRV.dll", false},
                    {"VBAJet32.dll", false},
                    {"MSJInt35.dll", false},
                    {"MSJtEr35.dll", false},
                    {"MSJet35.dll", true}});
    AddDao35SharedFiles();
    // Unlike the files above, this one is taken from the Redist folder of Visual Basic, hence the
    // explicit path.
    const QString name = QStringLiteral("MSVCRT40.dll");
    AddFlagged(name, GetRedistFolder(form) + QLatin1Char('\\') + name, QStringLiteral("%SYSDIR"), QStringLiteral("VAW"),
               true);
}

// Nothing here comes from the Redist folder, so the form is not used.
void AddDao36Files(const Form&)
{
    addSystemFiles({{"VB5DB.dll", false},
                    {"msjtes40.dll", true},
                    {"msrepl40.dll", false},
                    {"msrd3x40.dll", true},
                    {"msrd2x40.dll", true},
                    {"mswdat10.dll", false},
                    {"mswstr10.dll", false},
                    {"ExpSrv.dll", false},
                    {"VBAJET32.dll", false},
                    {"msjint40.dll", false},
                    {"msjter40.dll", false},
                    {"msjet40.dll", true}});
    AddDao36SharedFile();
}

void AddAdoFiles(Form& form, bool bWithDataControl)
{
    addDataControlFiles(form, "MSADODC.OCX", bWithDataControl, false);
    // Import adds these files only while the box is Ticked. Grey therefore marks them as done, and
    // a project that already brought them in through its control does not get them twice.
    form.cImportADO = Grey;
}

void AddRdoFiles(Form& form, bool bWithDataControl)
{
    addDataControlFiles(form, "MSRDC20.OCX", bWithDataControl, true);
    form.cImportRDO = Grey;
}

// Asks at most once in an import, and not at all once the package has been handled. It only ticks
// the box on "Yes"; adding the package is left to the callers.
void AskToAddMdac(Form& form)
{
    if (form.bMDA_Added || form.bMDA_Asked) return;
    // Set before the question, so a "No" also holds when a second data control turns up. Import
    // clears the mark at its start.
    form.bMDA_Asked = true;
    const int answer =
        say(QStringLiteral("Do you want to install Microsoft Data Access components? If you answer 'Yes' the file "
                           "'MDAC_TYP.EXE' will be included in the installation project file. If you install "
                           "'MDAC_TYP.EXE' separately you can answer 'No'. The file size of 'MDAC_TYP.EXE' is around "
                           "6 MB."),
            QStringLiteral("Microsoft Data Access"), orvane::platform::MbYesNo | contents::MbIconQuestion);
    if (answer == orvane::platform::IdYes) form.cInstallMDA = Ticked;
}

// The folder for the renamed copy of the package: under the system's application data when
// IsWindowsVista reports non-zero, otherwise below the editor's own folder.
QString MdacWorkFolder()
{
    if (KORB2000::IsWindowsVista() != 0)
        return KORB2000::GetSysAppDataDirectory() + QStringLiteral("\\Tarnwick\\ZIPPED_MDA");
    return text::windowsPathOf(orvane::platform::editorDir()) + QStringLiteral("\\Temp\\Mda");
}

// Copies MDAC_TYP.EXE from the Redist folder under the name MDAC_TYP.ZIP and lists that copy. The
// row points to the work folder, so the copy has to stay there for as long as the row is used.
void AddMdacPackage(Form& form)
{
    if (form.bMDA_Added) return;
    form.bMDA_Added = true; // a failure below is not repeated in this import
    const QString source = GetRedistFolder(form) + QStringLiteral("\\MDAC_TYP.EXE");
    if (KORB2000::FileExists(source) == 0) {
        errorBox(QStringLiteral("Can not find 'MDAC_TYP.EXE' on your harddisk! Installation of Microsoft Data Objects "
                                "requires this file!"));
        return;
    }
    const QString folder = MdacWorkFolder();
    // The parent comes first, as the work folder lies one level below it.
    if (KORB2000::IsWindowsVista() != 0)
        KORB2000::DirCreate(KORB2000::GetSysAppDataDirectory() + QStringLiteral("\\Tarnwick"));
    KORB2000::DirCreate(folder);
    const QString copy = folder + QStringLiteral("\\MDAC_TYP.ZIP");
    if (!DlgCreate::copyFileReplacing(source, copy)) {
        errorBox(QStringLiteral("Can not copy 'MDAC_TYP.EXE' to temporary folder!"));
        return;
    }
    // AddFlagged returns nothing for a refused file as well as for a failed one. The extra flag
    // tells them apart, so this message appears only for a real failure.
    bool failed = false;
    AddFlagged(QStringLiteral("MDAC_TYP.ZIP"), copy, QStringLiteral("%DESTDIR"), QStringLiteral("W"), false, true,
               &failed);
    if (failed) errorBox(QStringLiteral("Error occurred when 'MDAC_TYP.EXE' was added to the file list!"));
}

// Called for each control of the project; other names are passed over whatever their letter case.
// The control is already in the list, hence the false.
void HandleAdoDataControl(Form& form, const QString& sFileName)
{
    if (text::ansiUpper(sFileName) != QLatin1String("MSADODC.OCX")) return;
    AddAdoFiles(form, false);
    // The box may have been ticked by the user beforehand or by the answer given a moment ago in
    // AddAdoFiles.
    if (form.cInstallMDA == Ticked) AddMdacPackage(form);
}

void HandleRdoDataControl(Form& form, const QString& sFileName)
{
    if (text::ansiUpper(sFileName) != QLatin1String("MSRDC20.OCX")) return;
    AddRdoFiles(form, false);
    // With both data controls in one project this is reached twice, and bMDA_Added keeps the
    // package from being added again.
    if (form.cInstallMDA == Ticked) AddMdacPackage(form);
}

} // namespace ov::DlgImportVB6Project
