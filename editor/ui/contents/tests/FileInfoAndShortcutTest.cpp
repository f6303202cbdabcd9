/*
 * Drives the file information, shortcut, icon file and font dialogs against rows of the project's
 * file list. Most tests add a row, install an onModal handler and call the function that opens the
 * dialog. The handler runs while that dialog is open, finds widgets by object name, fills them and
 * clicks a button. Once the call returns, the test compares the row, the names in shown, the
 * recorded messages and the project state. Two tests build a dialog object directly instead, to
 * look at typing, focus and layout.
 */
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectOptionsData.h"
#include "editor/project/ProjectStateData.h"
#include "editor/ui/contents/CurrentRowCommands.h"
#include "editor/ui/contents/DlgFileInfo.h"
#include "editor/ui/contents/DlgIcon.h"
#include "editor/ui/contents/DlgIconOptions.h"
#include "editor/ui/contents/DlgIconX.h"
#include "editor/ui/contents/DlgRegisterFont.h"
#include "tests/ContentsUiFixture.h"
#include "testsupport/PeFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using namespace contentsui;

// Adds row building and widget lookup to the shared fixture. The helpers are static because the
// list they work on is reached through rows() and list(), not through members of this class.
class FileInfoAndShortcutTest : public ContentsUiTest {
protected:
    // Appends a row and makes it the selected one, because the commands under test take no row
    // argument and work on the current selection. The returned reference points into the list
    // itself, so a test sees what the dialog stored there. Don't hold it across another append or
    // a clear, which can move or destroy the row.
    static ov::FileListRow& addRow(const QString& name, const QString& source, const char* ext)
    {
        ov::FileListRow r;
        r.text = name;
        r.at(ov::FileColumn::Destination) = QStringLiteral("%DESTDIR");
        r.at(ov::FileColumn::Extension) = QString::fromLatin1(ext);
        r.at(ov::FileColumn::SourcePath) = source;
        rows().append(r);
        // Rows count from zero, so the row just appended is size minus one: the second row gets
        // index 1.
        list().selectedRow = static_cast<int>(rows().size()) - 1;
        return rows().last();
    }
    // Finds a widget at any depth below the dialog, so boxes inside frames are found too. EXPECT
    // is used because an ASSERT can't stand in a function that returns a value; the printed name
    // tells which widget is missing.
    template <class T> static T* child(QDialog& d, const char* name)
    {
        T* found = d.findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static QString label(QDialog& d, const char* name) { return child<QLabel>(d, name)->text(); }
};

TEST_F(FileInfoAndShortcutTest, FileInformationOfASignedProgramAndOfAVanishedFile)
{
    const QString plain =
        file("info/plain.exe",
             orvane::test::pe::programWithVersion(
                 {{u"FileVersion", u"1.2.3.4"}, {u"FileDescription", u"Tool"}, {u"LegalCopyright", u"(c) Us"}}));
    // The signed copy goes beside the plain program under another name. Signing needs the native
    // path, while the row stores the Windows form, hence the conversion with windowsPathOf below.
    const fs::path signedNative = native(plain).parent_path() / "Signed.exe";
    // ASSERT, because without the signed file none of the following expectations would mean
    // anything.
    ASSERT_TRUE(orvane::test::pe::signProgram(native(plain), signedNative, "/CN=Orvane Test Signer"));
    addRow(QStringLiteral("Signed.exe"), ov::text::windowsPathOf(signedNative), "EXE");

    // The labels die with the dialog, so their texts are copied here while it is open and compared
    // after the call has returned.
    std::map<std::string, QString> seen;
    onModal = [&](QDialog& d) {
        for (const char* name : {"sFileName", "sFileVersion", "sFileBitness", "sFileDescription", "sCopyright",
                                 "sIsCodeSigned", "sOrganization", "sFileDest"})
            seen[name] = label(d, name);
        // The MDA button belongs to particular files; an ordinary program must not show it. The
        // next test covers a file that does.
        EXPECT_FALSE(child<QPushButton>(d, "cmdMDADetails")->isVisible());
        click(d, "cmdOK");
    };
    ov::ui::ShowFileInformation(nullptr);
    ASSERT_EQ(shown, std::vector<std::string>{"DlgFileInfo"});
    EXPECT_EQ(seen["sFileName"], QStringLiteral("Signed.exe"));
    EXPECT_EQ(seen["sFileDest"], QStringLiteral("%DESTDIR"));
    EXPECT_EQ(seen["sFileVersion"], QStringLiteral("1.2.3.4"));
    EXPECT_EQ(seen["sFileDescription"], QStringLiteral("Tool"));
    EXPECT_EQ(seen["sCopyright"], QStringLiteral("(c) Us"));
    EXPECT_EQ(seen["sFileBitness"], QStringLiteral("32 bit"));
    EXPECT_EQ(seen["sIsCodeSigned"], QStringLiteral("Yes"));
    // The test certificate's subject carries just a CN, and that name is what the organization
    // label has to show.
    EXPECT_EQ(seen["sOrganization"], QStringLiteral("Orvane Test Signer"));

    // A file that went away: the error box, no window, the row as it was.
    const QString gone = file("info/gone.txt");
    // The file is created first to get a well formed path and then removed, so the row points to a
    // place where nothing exists.
    fs::remove(native(gone));
    addRow(QStringLiteral("gone.txt"), gone, "txt");
    // A copy, not a reference: it has to keep the old values for the comparison at the end.
    const ov::FileListRow before = rows().last();
    // Drops the window recorded by the first half, so that the empty check below speaks for the
    // second call alone. The messages are not cleared, so the count of one also proves that the
    // signed program raised none.
    shown.clear();
    ov::ui::ShowFileInformation(nullptr);
    EXPECT_TRUE(shown.empty());
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Can not read file information! The file is missing or damaged!");
    EXPECT_EQ(messages.messages[0].title, "Error");
    EXPECT_TRUE(rows().last().sameSubItems(before));
}

TEST_F(FileInfoAndShortcutTest, TheMdaButtonEditsTheProjectsTwoSettings)
{
    // The row's name is in capitals while the file on disk is in lower case; the window must offer
    // the MDA button all the same.
    addRow(QStringLiteral("MDAC_TYP.ZIP"), file("info/mdac_typ.zip"), "ZIP");
    // Both settings start as false, so the true values at the end can come from nothing but the
    // two ticks.
    ov::optionsData().bMDAHiddenInstall = false;
    ov::optionsData().bMDAAskUser = false;
    // One handler serves both windows. Clicking cmdMDADetails opens the second dialog, which
    // enters this handler again; the early return there hands control back to the outer run, which
    // then closes the information window.
    onModal = [&](QDialog& d) {
        if (d.objectName() == QLatin1String("DlgMDADetails")) {
            child<QCheckBox>(d, "cHiddenInstall")->setChecked(true);
            child<QCheckBox>(d, "cAskUser")->setChecked(true);
            click(d, "cmdOK");
            return;
        }
        EXPECT_EQ(label(d, "sIsCodeSigned"), QStringLiteral("No"));
        EXPECT_TRUE(label(d, "sOrganization").isEmpty());
        EXPECT_FALSE(child<QPushButton>(d, "cmdMDADetails")->isHidden());
        click(d, "cmdMDADetails");
        click(d, "cmdOK");
    };
    ov::ui::ShowFileInformation(nullptr);
    EXPECT_EQ(shown, (std::vector<std::string>{"DlgFileInfo", "DlgMDADetails"}));
    EXPECT_TRUE(ov::optionsData().bMDAHiddenInstall);
    EXPECT_TRUE(ov::optionsData().bMDAAskUser);
}

TEST_F(FileInfoAndShortcutTest, ShortcutDialogWritesIconDAskSubmenuAndTicksTheProgramGroupDialog)
{
    // With a submenu name set, the options window shows its submenu frame, which the handler
    // relies on for cAddIconToSubMenu.
    ov::optionsData().sProgramGroupSubMenu = QStringLiteral("Tools");
    // Starts at 0 so that the 1 expected later proves that storing the shortcut changed it.
    ov::mainForm().cSelectProgGroup = 0;
    ov::FileListRow& row = addRow(QStringLiteral("app.exe"), file("sc/app.exe"), "exe");
    // Runs first for DlgIcon and again, nested, for DlgIconOptions when mIconOptions is clicked.
    // The options are therefore confirmed before the outer cmdOK writes the row.
    onModal = [&](QDialog& d) {
        if (d.objectName() == QLatin1String("DlgIconOptions")) {
            EXPECT_FALSE(child<QWidget>(d, "FrameSubmenu")->isHidden());
            child<QCheckBox>(d, "cIconOnStartMenu")->setChecked(true);
            child<QCheckBox>(d, "cIconOnDesktop")->setChecked(true); // clears the Start menu
            EXPECT_FALSE(child<QCheckBox>(d, "cIconOnStartMenu")->isChecked());
            child<QCheckBox>(d, "cAddIconToSubMenu")->setChecked(true);
            child<QRadioButton>(d, "oAskBefore")->setChecked(true);
            click(d, "cmdOK");
            return;
        }
        EXPECT_FALSE(child<QCheckBox>(d, "cAddIcon")->isChecked());
        EXPECT_EQ(child<QLineEdit>(d, "tWorkDir")->text(), QStringLiteral("%DESTDIR"));
        auto* viewer = child<QComboBox>(d, "ComboDocumentReader");
        EXPECT_EQ(viewer->currentText(), QStringLiteral("<No>"));
        EXPECT_FALSE(viewer->isEnabled()); // a program
        // Real key presses show that typing parameters ticks cAddIcon by itself: it is unticked
        // above and ticked right after.
        QTest::keyClicks(child<QLineEdit>(d, "tParameters"), QStringLiteral("/s"));
        EXPECT_TRUE(child<QCheckBox>(d, "cAddIcon")->isChecked());
        click(d, "mIconOptions");
        click(d, "cmdOK");
    };
    ov::ui::EditShortcutOfSelectedFile(nullptr);
    EXPECT_EQ(shown, (std::vector<std::string>{"DlgIcon", "DlgIconOptions"}));
    // The text is built from the choices made in the options: "Icon", then D for the desktop, ?
    // for asking before and > for the submenu. Without any option it is plain "Icon", as the icon
    // file test at the end shows.
    EXPECT_EQ(row.at(ov::FileColumn::ShortcutPlacement), QStringLiteral("IconD?>"));
    EXPECT_EQ(row.at(ov::FileColumn::ShortcutDescription),
              QStringLiteral("app.exe")); // an empty description takes the name
    EXPECT_EQ(row.at(ov::FileColumn::ShortcutParameters), QStringLiteral("/s"));
    // The viewer box was disabled, yet its "<No>" is still stored along with the shortcut.
    EXPECT_EQ(row.at(ov::FileColumn::DocumentViewer), QStringLiteral("<No>"));
    EXPECT_EQ(row.smallIcon, 2);
    EXPECT_EQ(ov::mainForm().cSelectProgGroup, 1);
    EXPECT_EQ(list().columnWidth[6], 800);

    // Reopened: the options show what was stored; unticking removes the shortcut.
    shown.clear();
    // The options window is cancelled here, so the emptied row below is the work of unticking
    // cAddIcon and not of changed options.
    onModal = [&](QDialog& d) {
        if (d.objectName() == QLatin1String("DlgIconOptions")) {
            EXPECT_TRUE(child<QCheckBox>(d, "cIconOnDesktop")->isChecked());
            EXPECT_TRUE(child<QCheckBox>(d, "cAddIconToSubMenu")->isChecked());
            EXPECT_TRUE(child<QRadioButton>(d, "oAskBefore")->isChecked());
            click(d, "cmdCancel");
            return;
        }
        EXPECT_TRUE(child<QCheckBox>(d, "cAddIcon")->isChecked());
        click(d, "mIconOptions");
        child<QCheckBox>(d, "cAddIcon")->setChecked(false);
        click(d, "cmdOK");
    };
    // Another way into the same dialog; it works on the row that is still selected from the first
    // half.
    ov::ui::OpenIconDialogBox(nullptr, QStringLiteral("Main program"));
    EXPECT_TRUE(row.at(ov::FileColumn::ShortcutPlacement).isEmpty());
    EXPECT_TRUE(row.at(ov::FileColumn::ShortcutDescription).isEmpty());
    EXPECT_TRUE(row.at(ov::FileColumn::DocumentViewer).isEmpty());
    // The row's small icon follows the shortcut: 2 while one is stored, 0 after it is removed.
    EXPECT_EQ(row.smallIcon, 0);
}

TEST_F(FileInfoAndShortcutTest, LeavingTheIconFileBoxWarnsInOrderAndTypingExpands)
{
    ov::ui::DlgIcon dialog;
    dialog.show();
    // Three typed characters are enough to complete the folder name: "%DE" becomes "%DESTDIR\".
    // The icon box adds a backslash because a file name has to follow, and the cursor must stand
    // at the end so that typing goes on there.
    QTest::keyClicks(dialog.tIconFile, QStringLiteral("%DE"));
    EXPECT_EQ(dialog.tIconFile->text(), QStringLiteral("%DESTDIR\\"));
    EXPECT_EQ(dialog.tIconFile->cursorPosition(), dialog.tIconFile->text().size());
    // The working folder is complete without a file name, so "%FO" becomes "%FONTDIR" with no
    // backslash.
    QTest::keyClicks(dialog.tWorkDir, QStringLiteral("%FO"));
    EXPECT_EQ(dialog.tWorkDir->text(), QStringLiteral("%FONTDIR"));
    EXPECT_TRUE(dialog.cAddIcon->isChecked());

    dialog.tIconFile->setText(QStringLiteral("C:\\Pics\\app.jpeg"));
    // The focus event is sent by hand, so the test does not depend on the window system activating
    // the window. sendEvent returns after the event was handled, so both messages are already
    // recorded on the next line.
    QFocusEvent left(QEvent::FocusOut);
    QCoreApplication::sendEvent(dialog.tIconFile, &left);
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[0].title, "Warning");
    EXPECT_EQ(messages.messages[1].text, "JPEG pictures can not be used as icon files!");
    dialog.hide();
}

TEST_F(FileInfoAndShortcutTest, OptionsWithoutASubmenuHideItsFrame)
{
    // An empty name and a real one, each with a freshly built window, since the layout is checked
    // straight after construction.
    for (const char* submenu : {"", "Tools"}) {
        SCOPED_TRACE(submenu);
        ov::optionsData().sProgramGroupSubMenu = QString::fromLatin1(submenu);
        ov::ui::DlgIconOptions options;
        const bool none = *submenu == '\0';
        EXPECT_EQ(options.FrameSubmenu->isHidden(), none);
        // At 15 twips to the pixel, 4425 / 15 = 295 and 5025 / 15 = 335. The 40 pixels between
        // them are the room of the submenu frame, and the extra shortcut frame moves up by the
        // same amount, from 54 to 14.
        EXPECT_EQ(options.height(), none ? 295 : 335); // 4425 and 5025 twips
        EXPECT_EQ(options.FrameExtraShortcut->y(), none ? 14 : 54);
        // bottom() is the last pixel row of the button, so it must be strictly less than the
        // height to lie inside the shortened window.
        EXPECT_LT(options.cmdOK->geometry().bottom(), options.height());
    }
}

TEST_F(FileInfoAndShortcutTest, ASemicolonInAShortcutOrFontFieldKeepsTheDialogOpen)
{
    // One field to spoil, the extension that leads to the dialog holding it, and the message
    // expected in return.
    struct Case {
        const char* ext;
        const char* field;
        const char* message;
    };
    const Case cases[] = {
        {"exe", "tDescription", "Invalid characters found in description!"},
        {"exe", "tParameters", "Invalid characters found in parameters!"},
        {"exe", "tWorkDir", "Invalid characters found in working folder!"},
        {"exe", "tIconFile", "Invalid characters found in icon file!"},
        {"ico", "tCommandLine", "Invalid characters found in command line!"},
        {"ttf", "tFontDesc", "Invalid characters found in font name!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        rows().clear();
        messages.messages.clear();
        const QString name = QStringLiteral("x.") + QString::fromLatin1(c.ext);
        ov::FileListRow& row = addRow(name, file(std::string("semi/x.") + c.ext), c.ext);
        // row is a live reference into the list, so the comparison needs this separate copy from
        // before the dialog.
        const ov::FileListRow before = row;
        bool stayedOpen = false;
        onModal = [&](QDialog& d) {
            // The command line and description get valid text first, so that the field under test
            // is the one that is refused. Plain findChild is used because some of these dialogs
            // lack the boxes, and child() would record that as a failure. The spoiled text is set
            // last and so wins when it goes into one of these two.
            if (auto* command = d.findChild<QLineEdit*>(QStringLiteral("tCommandLine")))
                command->setText(QStringLiteral("\"view.exe\""));
            if (auto* desc = d.findChild<QLineEdit*>(QStringLiteral("tDescription")))
                desc->setText(QStringLiteral("Viewer"));
            child<QLineEdit>(d, c.field)->setText(QStringLiteral("a;b"));
            // Object names are case sensitive, and the font dialog spells its buttons CmdOK and
            // CmdCancel.
            click(d, std::string_view(c.ext) == "ttf" ? "CmdOK" : "cmdOK");
            // Has to be read between the two clicks: after a refused OK the dialog is still
            // visible and not accepted. Cancel then ends it, so the opening call can return.
            stayedOpen = d.isVisible() && d.result() == QDialog::Rejected;
            click(d, std::string_view(c.ext) == "ttf" ? "CmdCancel" : "cmdCancel");
        };
        if (std::string_view(c.ext) == "ttf")
            ov::ui::OpenRegisterFontDialogBox(nullptr);
        else
            ov::ui::EditShortcutOfSelectedFile(nullptr);
        EXPECT_TRUE(stayedOpen);
        // back() on an empty list is undefined, so the test stops here if no message came.
        ASSERT_FALSE(messages.messages.empty());
        EXPECT_EQ(messages.messages.back().text, c.message);
        EXPECT_EQ(messages.messages.back().title, "Invalid characters");
        EXPECT_TRUE(row.sameSubItems(before));
    }
}

TEST_F(FileInfoAndShortcutTest, FontRegistrationAndTheFilesItRefuses)
{
    addRow(QStringLiteral("readme.txt"), file("font/readme.txt"), "txt");
    ov::ui::OpenRegisterFontDialogBox(nullptr);
    EXPECT_TRUE(shown.empty());
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].title, "Information");

    // Adding the font also selects it, so the refused text file above no longer matters. The
    // extension in capitals must be accepted as a font.
    ov::FileListRow& row = addRow(QStringLiteral("Nice.TTF"), file("font/Nice.TTF"), "TTF");
    // A flag that is already there must survive: registration adds its letters behind it, turning
    // "D" into "DWFN".
    row.at(ov::FileColumn::InstallFlags) = QStringLiteral("D");
    onModal = [&](QDialog& d) {
        EXPECT_EQ(label(d, "sFontFileName"), QStringLiteral("Nice.TTF"));
        EXPECT_FALSE(child<QCheckBox>(d, "cRegisterFont")->isChecked());
        EXPECT_TRUE(child<QLineEdit>(d, "tFontDesc")->text().isEmpty());
        QTest::keyClicks(child<QLineEdit>(d, "tFontDesc"), QStringLiteral("Nice"));
        EXPECT_TRUE(child<QCheckBox>(d, "cRegisterFont")->isChecked());
        child<QCheckBox>(d, "cNeverReplaceExistingFonts")->setChecked(true);
        click(d, "CmdOK");
    };
    ov::ui::OpenRegisterFontDialogBox(nullptr);
    EXPECT_EQ(row.at(ov::FileColumn::InstallFlags), QStringLiteral("DWFN"));
    EXPECT_EQ(row.at(ov::FileColumn::ShortcutDescription), QStringLiteral("Nice"));
    // This choice is kept in the project's options and not only in the row.
    EXPECT_EQ(ov::optionsData().iNeverReplaceExistingFonts, 1);
    EXPECT_TRUE(ov::stateData().bProjectChanged);
}

TEST_F(FileInfoAndShortcutTest, IconFileDialogForAMissingIconAndItsCommandLineQuestions)
{
    const QString icon = file("ico/app.ico");
    fs::remove(native(icon));
    ov::FileListRow& row = addRow(QStringLiteral("app.ico"), icon, "ico");
    // Answers are used up in the order of the messages: Ok for the missing icon, Yes to the first
    // command line question, No to the second.
    messages.answers = {orvane::platform::IdOk, orvane::platform::IdYes, orvane::platform::IdNo};
    int oks = 0;
    onModal = [&](QDialog& d) {
        EXPECT_EQ(d.objectName().toStdString(), "DlgIconX");
        EXPECT_EQ(label(d, "sFilename"), QStringLiteral("app.ico"));
        child<QLineEdit>(d, "tDescription")->setText(QStringLiteral("Viewer"));
        child<QLineEdit>(d, "tCommandLine")->setText(QStringLiteral("C:\\Tools\\view.exe readme"));
        click(d, "cmdOK"); // Yes: change the command line
        ++oks;
        // If the first OK had already closed the dialog, this return leaves oks at 1 and the count
        // below fails, instead of clicking in a finished window.
        if (d.result() == QDialog::Accepted) return;
        click(d, "cmdOK"); // No: keep it
        ++oks;
    };
    ov::ui::EditShortcutOfSelectedFile(nullptr);
    ASSERT_EQ(messages.messages.size(), 3u);
    EXPECT_EQ(messages.messages[0].text, "The icon file doesn't exists at specified source file path!");
    EXPECT_EQ(messages.messages[1].title, "Command line");
    EXPECT_EQ(oks, 2);
    EXPECT_EQ(row.at(ov::FileColumn::ShortcutPlacement), QStringLiteral("Icon"));
    // Answering No keeps the command line exactly as typed, and for an icon file it is stored in
    // the parameters column.
    EXPECT_EQ(row.at(ov::FileColumn::ShortcutParameters), QStringLiteral("C:\\Tools\\view.exe readme"));
}

} // namespace
