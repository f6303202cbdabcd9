// Pictures of the dialog boxes tab, its editors and the previews in both dialog styles, for the
// documentation: dialogs_shot <folder> writes <Form>.png and <Preview>-own.png / -msi.png there.
#include "editor/builder/BuildJob.h"
#include "editor/dialogs/DialogPictures.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectData.h"
#include "editor/project/Text.h"
#include "editor/ui/dialogs/DialogBoxesPage.h"
#include "editor/ui/dialogs/DlgDestDirAdvUpdate.h"
#include "editor/ui/dialogs/DlgDestDirDlg.h"
#include "editor/ui/dialogs/DlgDestDirDlgUpdates.h"
#include "editor/ui/dialogs/DlgDestDirDlgUsers.h"
#include "editor/ui/dialogs/DlgDestDriveDlg.h"
#include "editor/ui/dialogs/DlgGeneral.h"
#include "editor/ui/dialogs/DlgGeneral_EnterWasPressed.h"
#include "editor/ui/dialogs/DlgLicenseInfo.h"
#include "editor/ui/dialogs/DlgLicenseInfoRtf.h"
#include "editor/ui/dialogs/DlgMainFolderSuggestions.h"
#include "editor/ui/dialogs/DlgNameCompany.h"
#include "editor/ui/dialogs/DlgPassword.h"
#include "editor/ui/dialogs/DlgProgramGroup.h"
#include "editor/ui/dialogs/DlgProgramGroupSubLevel.h"
#include "editor/ui/dialogs/DlgProgramGroup_Extended.h"
#include "editor/ui/dialogs/DlgRunAppAfter.h"
#include "editor/ui/dialogs/DlgSelectStdDialogPicture.h"
#include "editor/ui/dialogs/DlgUninstall.h"
#include "editor/ui/dialogs/DlgUninstall_RemovePicture.h"
#include "editor/ui/dialogs/DlgUserOptions.h"
#include "editor/ui/dialogs/DlgUserOptions_MainSettings.h"
#include "editor/ui/dialogs/DlgUserOptions_Options.h"
#include "editor/ui/dialogs/PreviewLook.h"
#include "editor/ui/project/EditorFontHandling.h"
#include "platform/Messages.h"
#include "setup-engine/dialogs/InstDlgDestDir.h"
#include "setup-engine/dialogs/InstDlgDestDirUsers.h"
#include "setup-engine/dialogs/InstDlgDestDrive.h"
#include "setup-engine/dialogs/InstDlgGeneral.h"
#include "setup-engine/dialogs/InstDlgLicenseInfo.h"
#include "setup-engine/dialogs/InstDlgLicenseInfoRtf.h"
#include "setup-engine/dialogs/InstDlgNameCompany.h"
#include "setup-engine/dialogs/InstDlgPassword.h"
#include "setup-engine/dialogs/InstDlgUninstall.h"
#include "setup-engine/dialogs/InstDlgUserOptions.h"
#include "setup-engine/dialogs/InstDlgUserOptions_RB.h"

#include "testsupport/ShotSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

namespace D = ov::DialogBoxes;

// Destination of the pictures, set once in main from the command line before the first save().
QString g_folder;
// Cleared by save() when a picture cannot be written and turned into exit code 1 at the end of
// main, so one failure does not stop the remaining pictures.
bool g_ok = true;

// Shows a window without blocking, grabs it into <name>.png in g_folder and hides it again.
// Because show() is used and not exec(), no user is needed and the caller goes straight on to the
// next window.
void save(QWidget& w, const QString& name)
{
    w.show();
    // Handling the first events, such as show and resize, can post further ones for layout and
    // painting. Several rounds let these settle before the window is grabbed.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const QString file = g_folder + u'/' + name + QStringLiteral(".png");
    // grab() renders the widget itself, so the window frame and its title bar are not in the
    // picture. Qt takes the image format from the file name's ending.
    if (!w.grab().save(file)) {
        std::fprintf(stderr, "can not write %s\n", qPrintable(file));
        g_ok = false;
    }
    w.hide();
}

// Chooses style and colour in the main form's state. Each choice is kept as two opposite radio
// button fields, so both are written together: style(true, true) leaves the Windows Installer
// style and white set and their partners cleared.
void style(bool msi, bool white)
{
    ov::MainFormState& m = ov::mainForm();
    m.oDlgStyleWindowsInstaller = msi;
    m.oDlgStyleOrvane = !msi;
    m.oDlgColorWhite = white;
    m.oDlgColorSystem = !white;
}

QString standardPicture(int n, bool msi) { return D::StandardPicturePath(n, msi); }

// The standard pictures beside this program, where the editor looks for them, for as long as it
// runs (the tests beside it expect none there).
class StandardPictures {
public:
    // Copies the pictures from the build's Res folder. QFile::copy does not overwrite, so a
    // picture that is already there stays as it is and is not noted in m_copied.
    StandardPictures()
    {
        const QDir from(QStringLiteral(ORVANE_BIN_DIR "/Res"));
        // applicationDirPath() needs the application object, so an instance may be created only
        // after the QApplication.
        const QString to = QCoreApplication::applicationDirPath() + QStringLiteral("/Res");
        QDir().mkpath(to);
        for (const QString& name : from.entryList({QStringLiteral("SetupDef-*.bmp")}))
            if (QFile::copy(from.filePath(name), to + u'/' + name)) m_copied << to + u'/' + name;
    }
    // Removes just the files the constructor copied; pictures that were there before and the Res
    // folder itself remain.
    ~StandardPictures()
    {
        for (const QString& file : m_copied)
            QFile::remove(file);
    }
    // Not copyable, because the destructor of a copy would delete the files while the first object
    // still counts on them.
    StandardPictures(const StandardPictures&) = delete;
    StandardPictures& operator=(const StandardPictures&) = delete;

private:
    // Full paths of the files this object created and therefore has to remove.
    QStringList m_copied;
};

// The contents of a file, empty when it cannot be read.
QByteArray contentsOf(const QString& nativePath)
{
    QFile file(nativePath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Sets up the environment and a sample project, saves the editors once and then the previews once
// per dialog style. Returns 2 without a folder argument, 1 when a picture could not be written and
// 0 otherwise.
int main(int argc, char** argv)
{
    // Declared first, so it is destroyed last, after the application object and the copied
    // pictures.
    const shots::TempPrefix prefix("ov-dialogs-shot");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: dialogs_shot <folder>\n");
        return 2;
    }
    // The argument arrives in the local 8-bit encoding; converting it from that keeps folder names
    // with accented letters intact.
    g_folder = QString::fromLocal8Bit(argv[1]);
    // Creates missing parent folders as well and does nothing when the folder already exists.
    QDir().mkpath(g_folder);
    // Answers messages at once, because a message box waiting for a click would stop the run.
    orvane::platform::setMessageHandler([](std::string_view, std::string_view, unsigned) { return 1; });
    ov::EditorFontHandling::registerWindowsFonts();
    // Has to live until the last preview has loaded its picture; its destructor takes the copies
    // away when main returns.
    const StandardPictures pictures;
    ov::buildEnvironment().sLanguageFilesDir =
        ov::text::windowsPathOf(std::filesystem::path(ORVANE_BIN_DIR) / "Language");
    // The reset comes before the sample values are filled in, otherwise it would wipe them. d and
    // m below are references to the shared state, so what is assigned through them is what the
    // dialogs' code finds.
    ov::MainForm::ResetProjectToDefaults();
    ov::ProjectData& d = ov::projectData();
    ov::MainFormState& m = ov::mainForm();
    m.sDlgBitmapFilename = m.PictureDlgBitmap = standardPicture(6, false);
    m.cLicenseInfoDlg = 1;
    m.tProjectName = QStringLiteral("Hello");
    // The author's own dialog picture, in the example project's folder.
    const QString ownPicture =
        shots::exampleFile("Hello.bmp", contentsOf(QStringLiteral(ORVANE_BIN_DIR "/Res/SetupDef-6.bmp")));

    {
        ov::ui::DialogBoxesPage page;
        // expandedTo() takes the larger value for width and height separately. A hint of 800 x 500
        // and a present size of 640 x 520 give 800 x 520.
        page.resize(page.sizeHint().expandedTo(page.size()));
        save(page, QStringLiteral("DialogBoxesPage"));
    }
    // The editors get the text with CR LF line ends; the previews further down get the same text
    // with the breaks turned into single line feeds.
    const QString welcome = QStringLiteral("Welcome to the installation of Hello.\r\n\r\nThis program installs Hello "
                                           "on your computer. Click Next to go on.");
    {
        ov::ui::DlgGeneral dlg;
        dlg.setWindowTitle(QStringLiteral("Welcome"));
        dlg.setFields(d.sWelcomeDlgTitle, welcome, ownPicture);
        save(dlg, QStringLiteral("DlgGeneral"));
        // The question window is pictured while the editor still exists, but save() has already
        // hidden the editor, so the two do not cover each other.
        ov::ui::DlgGeneral_EnterWasPressed question;
        save(question, QStringLiteral("DlgGeneral_EnterWasPressed"));
    }
    const QString licence = QStringLiteral("END-USER LICENSE AGREEMENT\r\n\r\nYou may install and use one copy of the "
                                           "software on one computer.\r\nYou may not sell or rent the software.");
    {
        ov::ui::DlgLicenseInfo dlg;
        dlg.setFields(d.sLicenseTitle, licence, QStringLiteral("Do you accept the agreement?"));
        save(dlg, QStringLiteral("DlgLicenseInfo"));
        ov::ui::DlgLicenseInfoRtf rtf;
        // Only the path is handed over here. The licence file that the previews load is created
        // further down, just before their loop.
        rtf.setFields(d.sLicenseTitleRtf, QStringLiteral("Do you accept the agreement?"),
                      shots::exampleFolder() + QStringLiteral("\\Licence.rtf"));
        save(rtf, QStringLiteral("DlgLicenseInfoRtf"));
    }
    {
        ov::ui::DlgUninstall dlg;
        dlg.setBitmap(QString());
        save(dlg, QStringLiteral("DlgUninstall"));
        ov::ui::DlgUninstall_RemovePicture choice;
        choice.setClassicSelected(true);
        save(choice, QStringLiteral("DlgUninstall_RemovePicture"));
        ov::ui::DlgSelectStdDialogPicture chooser;
        // The entries go in before the selection, since an empty combo box has no entry that could
        // be selected. The index counts from 0, so 5 is the sixth entry.
        chooser.ComboPicture().addItems(D::GalleryEntries());
        chooser.ComboPicture().setCurrentIndex(5);
        save(chooser, QStringLiteral("DlgSelectStdDialogPicture"));
    }

    // The editors of the dialog boxes that ask the end user.
    d.sUserOptionsDlgTitle = QStringLiteral("Extras");
    d.sUserOptionsDlgText = QStringLiteral("Choose what else to install.");
    const char* const options[] = {"Help files", "Sample projects", "Desktop shortcut"};
    // The project's option arrays are used from index 1 and the local list from 0: n = 1 takes
    // "Help files" and n = 3 takes "Desktop shortcut". Options 4 to 9 keep what the reset gave
    // them.
    for (int n = 1; n <= 3; ++n) {
        d.aOptionText[std::size_t(n)] = QString::fromUtf8(options[n - 1]);
        d.aOptionVisible[std::size_t(n)] = 1;
    }
    // One option ticked and two not, so both states appear in the pictures.
    d.aOptionChecked[1] = 1;
    d.sUD_DestinationFolder1_CurrentUser = QStringLiteral("%MYDOCUMENTS\\Hello");
    d.sUD_DestinationFolder2_AllUsers = QStringLiteral("%PROGRAMFILES\\Hello");
    // Two program files with an icon in the file list, in line with the count of 2 and the main
    // program Hello.exe that are given to the extended program group editor below.
    for (const char* name : {"Hello.exe", "HelloAdmin.exe"}) {
        ov::FileListRow row;
        row.text = QString::fromUtf8(name);
        row.at(ov::FileColumn::ShortcutPlacement) = QStringLiteral("Icon");
        row.at(ov::FileColumn::Extension) = QStringLiteral("exe");
        m.ListViewFiles.rows.push_back(row);
    }
    {
        // Ticks a box by its object name. The name has to belong to a button of that dialog, as
        // the result of findChild is used directly.
        const auto tick = [](QDialog& dialog, const char* box) {
            dialog.findChild<QAbstractButton*>(QLatin1String(box))->setChecked(true);
        };
        ov::ui::DlgPassword password;
        password.setFields(d.sPasswordDialogText, QStringLiteral("secret"));
        save(password, QStringLiteral("DlgPassword"));
        ov::ui::DlgNameCompany registration;
        registration.setFields(true, false, true, ownPicture);
        save(registration, QStringLiteral("DlgNameCompany"));
        ov::DlgUserOptions::Boxes b;
        b.tDialogTitle = d.sUserOptionsDlgTitle;
        b.tDialogText = d.sUserOptionsDlgText;
        // Copies options 1 to 9; index 0 is not used. The project keeps visibility as a number and
        // the editor as a yes or no, so anything above 0 counts as visible, here options 1 to 3.
        for (std::size_t n = 1; n <= 9; ++n) {
            b.tText[n] = d.aOptionText[n];
            b.cOption[n] = d.aOptionVisible[n] > 0;
        }
        ov::ui::DlgUserOptions userOptions;
        userOptions.setBoxes(b, ownPicture);
        save(userOptions, QStringLiteral("DlgUserOptions"));
        ov::ui::DlgUserOptions_Options option;
        option.setDefault(true);
        save(option, QStringLiteral("DlgUserOptions_Options"));
        ov::ui::DlgUserOptions_MainSettings settings;
        settings.setRadioButtons(false);
        save(settings, QStringLiteral("DlgUserOptions_MainSettings"));
        ov::ui::DlgRunAppAfter runAfter;
        ov::DlgRunAppAfter::Values programs;
        programs.tProgramName1 = QStringLiteral("%DESTDIR\\Hello.exe");
        programs.tCheckBoxText = d.sRunAppAfterCheckBoxText;
        programs.cShowCheckBox = true;
        runAfter.load(programs);
        save(runAfter, QStringLiteral("DlgRunAppAfter"));
        ov::ui::DlgDestDirDlg destDir;
        tick(destDir, "cShowDiskSpaceButton");
        tick(destDir, "cMustInstallToFolder");
        save(destDir, QStringLiteral("DlgDestDirDlg"));
        ov::ui::DlgDestDriveDlg destDrive;
        tick(destDrive, "cShowDiskSpaceButton");
        tick(destDrive, "cShowNetworkDrives");
        save(destDrive, QStringLiteral("DlgDestDriveDlg"));
        ov::ui::DlgMainFolderSuggestions suggestions;
        save(suggestions, QStringLiteral("DlgMainFolderSuggestions"));
        ov::ui::DlgDestDirDlgUpdates updates;
        updates.setFields(true, QStringLiteral("HELLO.EXE"));
        save(updates, QStringLiteral("DlgDestDirDlgUpdates"));
        ov::ui::DlgDestDirAdvUpdate advanced;
        advanced.setFields(2, QStringLiteral("\\SOFTWARE\\Hello"), QStringLiteral("Version"), false);
        save(advanced, QStringLiteral("DlgDestDirAdvUpdate"));
        ov::ui::DlgDestDirDlgUsers users;
        // Open() fills the boxes from the project; the function is then switched on by hand, for
        // the picture alone, as the boxes are not written back to the project here.
        ov::DlgDestDirDlgUsers::Boxes ub = ov::DlgDestDirDlgUsers::Open(d, m.tDestinationDirectory);
        ub.cActivateFunction = true;
        users.setBoxes(ub);
        save(users, QStringLiteral("DlgDestDirDlgUsers"));
        ov::DlgProgramGroup::Values groupValues;
        groupValues.tProgramGroupName = QStringLiteral("Hello");
        groupValues.oCurrentUser = true;
        ov::ui::DlgProgramGroup group;
        group.load(groupValues);
        save(group, QStringLiteral("DlgProgramGroup"));
        // The same values serve two windows. The plain editor was loaded before these two fields
        // were set; the extended one needs them in addition to the group name and the user choice.
        groupValues.nNumberOfExeFilesWithIcons = 2;
        groupValues.sMainProgram = QStringLiteral("Hello.exe");
        ov::ui::DlgProgramGroup_Extended extended;
        extended.load(groupValues);
        save(extended, QStringLiteral("DlgProgramGroup_Extended"));
        ov::ui::DlgProgramGroupSubLevel subMenu;
        subMenu.setSubMenu(QStringLiteral("Tools"));
        save(subMenu, QStringLiteral("DlgProgramGroupSubLevel"));
    }
    // A copy of the test data's RTF file under the sample project's name; the RTF previews of both
    // rounds load it from this path.
    const QString rtfFixture = shots::exampleFile(
        "Licence.rtf", contentsOf(QStringLiteral(ORVANE_SOURCE_DIR "/editor/ui/project/tests/data/wordpad.rtf")));
    // Two rounds over the same eleven preview windows, first in the editor's own style and then in
    // the Windows Installer style, which gives 22 pictures. The suffix keeps the second round from
    // overwriting the first.
    for (bool msi : {false, true}) {
        // The style also decides the colour: the own style is pictured with system colours and the
        // Windows Installer style with white.
        style(msi, msi);
        const QString suffix = msi ? QStringLiteral("-msi") : QStringLiteral("-own");
        {
            // previewLook() is called after style() in each round, so the look can follow the
            // style just chosen. The blocks around the previews close each window before the next
            // group is built.
            ov::ui::InstDlgGeneral preview(ov::ui::previewLook());
            // Turns CR LF into single line feeds by splitting at the pairs and joining again:
            // "a\r\n\r\nb" becomes "a\n\nb", so empty lines are kept.
            preview.setTexts(d.sWelcomeDlgTitle, welcome.split(QStringLiteral("\r\n")).join(u'\n'));
            preview.setPicture(standardPicture(6, msi));
            preview.setButtons(D::previewButtons(D::DlgWelcome, d));
            save(preview, QStringLiteral("InstDlgGeneral") + suffix);
        }
        {
            ov::ui::InstDlgLicenseInfo preview(ov::ui::previewLook());
            preview.setTexts(d.sLicenseTitle, licence.split(QStringLiteral("\r\n")).join(u'\n'),
                             QStringLiteral("Do you accept the agreement?"));
            save(preview, QStringLiteral("InstDlgLicenseInfo") + suffix);
        }
        {
            ov::ui::InstDlgLicenseInfoRtf preview(ov::ui::previewLook());
            preview.setTexts(d.sLicenseTitleRtf, QStringLiteral("Do you accept the agreement?"));
            preview.RtfFilename = rtfFixture;
            // The window loads its file on a timer. Calling the timer's method directly after
            // showing it makes sure that the text is there before save() grabs the window,
            // whatever the timer's delay.
            preview.show();
            preview.TimerX_Timer();
            save(preview, QStringLiteral("InstDlgLicenseInfoRtf") + suffix);
        }
        {
            ov::ui::InstDlgUninstall preview(ov::ui::previewLook());
            preview.setTexts(
                QStringLiteral("Uninstall"), QStringLiteral("Hello"),
                QStringLiteral("Do you want to remove Hello and all of its components from this computer?"));
            // The uninstall window has standard picture 3, while the other previews that set a
            // picture use number 6.
            preview.setPicture(standardPicture(3, msi));
            save(preview, QStringLiteral("InstDlgUninstall") + suffix);
        }
        {
            ov::ui::InstDlgPassword preview(ov::ui::previewLook());
            preview.setWindowTitle(QStringLiteral("Password"));
            preview.setField(QStringLiteral("&Password:"), true);
            preview.setText(d.sPasswordDialogText);
            preview.setPicture(standardPicture(6, msi));
            save(preview, QStringLiteral("InstDlgPassword") + suffix);
        }
        {
            // A global switch, set before the window is built. The first round shows the
            // registration without region and zip code, the second one with them.
            D::bShowRegionAndZipInPreview = msi;
            ov::ui::InstDlgNameCompany preview(ov::ui::previewLook());
            preview.showExtendedInfo(true);
            preview.setNameAndCompany(QStringLiteral("Ada Lovelace"), QStringLiteral("Engines Ltd"));
            preview.setPicture(standardPicture(6, msi));
            save(preview, QStringLiteral("InstDlgNameCompany") + suffix);
        }
        {
            ov::DlgUserOptions::Boxes b;
            for (std::size_t n = 1; n <= 9; ++n) {
                b.tText[n] = d.aOptionText[n];
                b.cOption[n] = d.aOptionVisible[n] > 0;
            }
            ov::ui::InstDlgUserOptions boxes(ov::ui::previewLook());
            // The last argument of PreviewOptions tells the two kinds apart: false for the window
            // with check boxes, true for the one with radio buttons. Both are filled from the same
            // boxes b.
            boxes.fill(d.sUserOptionsDlgTitle, d.sUserOptionsDlgText,
                       ov::DlgUserOptions::PreviewOptions(b, d, msi, false));
            boxes.setPicture(standardPicture(6, msi));
            save(boxes, QStringLiteral("InstDlgUserOptions") + suffix);
            ov::ui::InstDlgUserOptions_RB radios(ov::ui::previewLook());
            radios.fill(d.sUserOptionsDlgTitle, d.sUserOptionsDlgText,
                        ov::DlgUserOptions::PreviewOptions(b, d, msi, true));
            radios.setPicture(standardPicture(6, msi));
            save(radios, QStringLiteral("InstDlgUserOptions_RB") + suffix);
        }
        {
            ov::ui::InstDlgDestDir preview(ov::ui::previewLook());
            preview.showSizeInfo(true, true);
            preview.setPicture(standardPicture(6, msi));
            save(preview, QStringLiteral("InstDlgDestDir") + suffix);
            // Global like the switch for region and zip code, and likewise set before the window
            // it belongs to is built.
            D::bPreviewNetworkDrives = true;
            ov::ui::InstDlgDestDrive drive(ov::ui::previewLook());
            drive.showSizeInfo(true, true);
            drive.setPicture(standardPicture(6, msi));
            save(drive, QStringLiteral("InstDlgDestDrive") + suffix);
        }
        {
            // Read afresh from the project in each round. The two explanations are set on this
            // local copy, so the project's own data stays unchanged.
            ov::DlgDestDirDlgUsers::Boxes ub = ov::DlgDestDirDlgUsers::Open(d, m.tDestinationDirectory);
            ub.tAdditionalInfo1 = QStringLiteral("Only you can use the program.");
            ub.tAdditionalInfo2 = QStringLiteral("Everyone who uses this computer can use the program.");
            ov::ui::InstDlgDestDirUsers preview(ov::ui::previewLook());
            preview.sDirPath1 = ub.tDestinationFolder1;
            preview.sDirPath2 = ub.tDestinationFolder2;
            preview.fill(ov::DlgDestDirDlgUsers::PreviewText(msi), ub);
            preview.bLockedTextControls = true;
            preview.setFolderBoxes(msi, false);
            preview.setPicture(standardPicture(6, msi));
            save(preview, QStringLiteral("InstDlgDestDirUsers") + suffix);
        }
    }
    return g_ok ? 0 : 1;
}
