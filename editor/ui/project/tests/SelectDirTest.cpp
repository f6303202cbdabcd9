/*
 * Drives the SelectDir folder picker through its real widgets and checks the folder it reports.
 * Some tests set sSelectedDirectory, call Load and read the tree, label and drive list directly;
 * StartFolderAndAnswer goes through pickFolder and its modal loop instead. Extra drives come from
 * the platform's ini file, which is written before a picker is built. The messages member of the
 * fixture shows whether a refused drive was reported to the user or turned down silently.
 */
#include "editor/ui/project/SelectDir.h"

#include "editor/project/Text.h"
#include "platform/Ansi.h"
#include "platform/Prefix.h"
#include "platform/WinPath.h"
#include "testsupport/ScriptedMessages.h"
#include "testsupport/TestEnv.h"
#include "testsupport/UiTestApp.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace fs = std::filesystem;
using namespace Qt::StringLiterals;

namespace {

// sendEvent delivers the key before it returns and does not take ownership, so the event can live
// on the stack and the dialog has already reacted when the caller goes on.
void pressEscape(QWidget& w)
{
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&w, &escape);
}

using orvane::test::testDir;
using ov::ui::SelectDir;

using ov::text::windowsPathOf;

// The first three characters are the drive root, for example "C:\" out of "C:\Tools\Editor".
QString editorDriveRoot() { return windowsPathOf(orvane::platform::editorDir()).left(3); }

// Drives of the test besides C: and Z:, as "D = <folder>, <type>, <volume>, <serial>[, usb]".
void configureDrives(const std::string& lines)
{
    // An empty string leaves a [Drives] section without entries, which the My Documents case uses.
    orvane::test::writeFile(orvane::platform::platformIniPath(), "[Drives]\r\n" + lines);
}

// driveLine('D', "d", "cdrom, MY DISC, 1A2B") gives "D = <test folder>/d, cdrom, MY DISC, 1A2B"
// and a line end. The folder is not created here; tests that want a drive that is not ready name
// one that they never create.
std::string driveLine(char letter, const char* folder, const char* rest)
{
    return std::string(1, letter) + " = " + (testDir() / folder).string() + ", " + rest + "\r\n";
}

// Entries may carry a volume name, as in "d: [MY DISC]", so the search compares only the start.
// The comparison is case-sensitive and the list uses lower-case letters, so pass "d:" and not
// "D:". The result is -1 when no entry matches.
int driveEntry(const SelectDir& dlg, const QString& prefix)
{
    for (int i = 0; i < dlg.DriveListX->count(); ++i)
        if (dlg.DriveListX->itemText(i).startsWith(prefix)) return i;
    return -1;
}

// pickFolder hands out no pointer to its dialog, so the picker is looked up among the visible
// top-level widgets. The result is null if none is on screen.
SelectDir* shownPicker()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dlg = qobject_cast<SelectDir*>(w); dlg && dlg->isVisible()) return dlg;
    return nullptr;
}

// Qt needs an application object before the first widget, so SetUp creates it ahead of each test
// body.
class SelectDirTest : public testing::Test {
protected:
    void SetUp() override { uitest::app(); }
    uitest::ScriptedMessages messages;
};

// Checks the fixed texts, the object names that findChild relies on, and the drive list as first
// filled.
TEST_F(SelectDirTest, ControlsAndDriveList)
{
    configureDrives(driveLine('D', "d", "cdrom, MY DISC, 1A2B"));
    SelectDir dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Select folder"));
    EXPECT_EQ(dlg.sDialogText->text(), QStringLiteral("Select a folder in the list below and press then 'OK'. All "
                                                      "files in the selected folder will be added to the file list."));
    EXPECT_TRUE(dlg.sDirectory->font().bold());
    const struct {
        const char* name;
        const char* text;
        const char* tip;
    } buttons[] = {
        {"CmdRootFolder", "&Root folder", " Open the root folder "},
        {"CmdMyDocuments", "&My Documents", " Open the 'My Documents' folder "},
        {"CmdUSBdrive", "&USB drive", " Open the root folder of the first USB flash drive in the system "},
        {"CmdOK", "OK", ""},
        {"CmdCancel", "Cancel", ""},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        auto* button = dlg.findChild<QPushButton*>(QString::fromLatin1(b.name));
        // Stops the test here, since the next lines dereference the button.
        ASSERT_TRUE(button);
        EXPECT_EQ(button->text(), QString::fromLatin1(b.text));
        EXPECT_EQ(button->toolTip(), QString::fromLatin1(b.tip));
    }
    EXPECT_EQ(dlg.findChild<QTreeWidget*>(QStringLiteral("DirTreeX")), dlg.DirTreeX);
    EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("sDirectory")), dlg.sDirectory);
    QStringList drives;
    for (int i = 0; i < dlg.DriveListX->count(); ++i)
        drives << dlg.DriveListX->itemText(i);
    // Letters are in lower case and in alphabetical order; the volume name follows in brackets,
    // and z: shows none.
    EXPECT_EQ(drives, (QStringList{u"c: [Windows]"_s, u"d: [MY DISC]"_s, u"z:"_s}));
    EXPECT_TRUE(messages.messages.empty());
}

// The caller's round trip through a modal picker: start folder in, chosen folder out.
TEST_F(SelectDirTest, StartFolderAndAnswer)
{
    configureDrives(driveLine('D', "gone", "removable, GONE, 1"));
    const QString current = windowsPathOf(testDir()); // the lists' state before the start folder is set
    enum Close { Ok, Cancel, Escape };
    // A start folder that exists comes back in the spelling it was given, less a trailing
    // backslash: "C:\Users\" becomes "C:\Users". One that is missing falls back to the root of its
    // drive, so "C:\No\Such" gives "c:\". When the drive itself cannot be used, the answer is the
    // folder the lists already showed.
    const struct {
        const char* name;
        QString start;
        Close close;
        QString label;  // shown once loaded
        QString answer; // what the caller reads
    } cases[] = {
        {"empty start: the editor's drive", u""_s, Ok, editorDriveRoot(), editorDriveRoot()},
        {"OK returns the start", u"C:\\Users\\Public"_s, Ok, u"C:\\Users\\Public"_s, u"C:\\Users\\Public"_s},
        {"start in its own case", u"c:\\users\\public"_s, Ok, u"c:\\users\\public"_s, u"c:\\users\\public"_s},
        {"trailing backslash dropped", u"C:\\Users\\"_s, Ok, u"C:\\Users"_s, u"C:\\Users"_s},
        {"missing folder: its drive's root", u"C:\\No\\Such"_s, Ok, u"c:\\"_s, u"c:\\"_s},
        {"unknown drive: lists unchanged", u"Q:\\Data"_s, Ok, current, current},
        {"drive not ready: lists unchanged", u"D:\\Data"_s, Ok, current, current},
        {"Cancel", u"C:\\Users"_s, Cancel, u"C:\\Users"_s, u""_s},
        {"Escape", u"C:\\Users"_s, Escape, u"C:\\Users"_s, u""_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString label;
        // pickFolder blocks until the dialog closes, so the closing action is queued first and
        // runs inside the modal loop. The lambda refers to label and c, so it has to run before
        // this pass of the loop ends.
        QTimer::singleShot(0, [&] {
            SelectDir* dlg = shownPicker();
            if (!dlg) {
                ADD_FAILURE() << "no picker shown";
                // Ends the running event loops, so that the test fails instead of waiting for a
                // dialog that nobody closes.
                QCoreApplication::exit(1);
                return;
            }
            // Read before the dialog is closed, because the test cannot reach the picker once
            // pickFolder has returned.
            label = dlg->sDirectory->text();
            EXPECT_EQ(dlg->sDialogText->text(), QStringLiteral("Pick one"));
            if (c.close == Ok)
                dlg->CmdOK->click();
            else if (c.close == Cancel)
                dlg->CmdCancel->click();
            else
                pressEscape(*dlg);
        });
        // Cancel and Escape both give an empty string, even though the label showed the start
        // folder.
        EXPECT_EQ(ov::ui::pickFolder(nullptr, QStringLiteral("Pick one"), c.start), c.answer);
        EXPECT_EQ(label, c.label);
    }
    EXPECT_TRUE(messages.messages.empty());
}

// Follows a selection made in the tree itself, first in a subfolder that is read on demand and
// then at the drive root.
TEST_F(SelectDirTest, FolderPickedInTheTree)
{
    SelectDir dlg;
    // The start folder has to be set before Load, which selects the matching tree item.
    dlg.sSelectedDirectory = QStringLiteral("c:\\users");
    dlg.Load();
    QTreeWidgetItem* users = dlg.DirTreeX->currentItem();
    ASSERT_TRUE(users);
    EXPECT_EQ(users->text(0), QStringLiteral("Users"));
    // Subfolders are not read in advance: the item has no children until setExpanded(true) below
    // fills them in.
    EXPECT_EQ(users->childCount(), 0) << "read when opened";
    users->setExpanded(true);
    QTreeWidgetItem* pub = nullptr;
    // Looks for the child by name, so the test does not depend on the order of the folders or on
    // what else is in there.
    for (int i = 0; i < users->childCount(); ++i)
        if (users->child(i)->text(0) == QStringLiteral("Public")) pub = users->child(i);
    ASSERT_TRUE(pub);

    dlg.DirTreeX->setCurrentItem(pub);
    // The path is now built from the item names, so "Users" has replaced the typed "users". The
    // tree keeps the drive letter in lower case, while the label shows it in upper case.
    EXPECT_EQ(dlg.DirTreePath(), QStringLiteral("c:\\Users\\Public"));
    EXPECT_EQ(dlg.sDirectory->text(), QStringLiteral("C:\\Users\\Public"));

    // The first top-level item is the drive root, whose path keeps its backslash: "c:\" in the
    // tree and "C:\" in the label.
    dlg.DirTreeX->setCurrentItem(dlg.DirTreeX->topLevelItem(0));
    EXPECT_EQ(dlg.DirTreePath(), QStringLiteral("c:\\"));
    EXPECT_EQ(dlg.sDirectory->text(), QStringLiteral("C:\\"));
}

// Checks that the root button selects the root of the current drive with a capital letter, and
// that OK hands on that spelling.
TEST_F(SelectDirTest, RootFolderRaisesTheDriveLetter)
{
    // The folder on disk is Data/Sub while the case below starts at "d:\data\sub", so loading must
    // also match names without regard to case.
    fs::create_directories(testDir() / "d/Data/Sub");
    configureDrives(driveLine('D', "d", "fixed, DATA, 2"));
    const struct {
        QString start;
        QString root;
    } cases[] = {
        {u"d:\\data\\sub"_s, u"D:\\"_s},
        {u"c:\\Users"_s, u"C:\\"_s},
        {u"Z:\\"_s, u"Z:\\"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start.toStdString());
        SelectDir dlg;
        dlg.sSelectedDirectory = c.start;
        dlg.Load();
        // Makes sure the start folder was really loaded; otherwise the root could be reached
        // without the button doing anything.
        ASSERT_EQ(dlg.DirTreePath(), c.start);
        dlg.CmdRootFolder->click();
        EXPECT_EQ(dlg.DirTreePath(), c.root);
        EXPECT_EQ(dlg.sDirectory->text(), c.root);
        // The click stores the current folder in sSelectedDirectory even though the dialog was
        // never shown.
        dlg.CmdOK->click();
        EXPECT_EQ(dlg.sSelectedDirectory, c.root);
    }
}

// Checks the two shortcut buttons, including what stays selected when there is no USB drive to go
// to.
TEST_F(SelectDirTest, MyDocumentsAndUsbDrive)
{
    // The documents folder is expected below HOME. It is created here so that the button has a
    // folder to open, and its Windows path lies on z:.
    const fs::path documents = fs::path(qEnvironmentVariable("HOME").toStdString()) / "Documents";
    fs::create_directories(documents);
    fs::create_directories(testDir() / "stick");
    fs::create_directories(testDir() / "card");

    enum Button { MyDocuments, Usb };
    // Being removable is not enough: E: lacks the usb mark, so the button passes over it and goes
    // to F:. A marked drive whose folder does not exist counts as not plugged in.
    const struct {
        const char* name;
        std::string drives;
        Button button;
        QString folder; // "" stays at the start folder
        QString drive;
    } cases[] = {
        {"My Documents", "", MyDocuments, windowsPathOf(documents), u"z:"_s},
        {"USB drive",
         driveLine('E', "card", "removable, CARD, 1") + driveLine('F', "stick", "removable, STICK, 2, usb"), Usb,
         u"F:\\"_s, u"f: [STICK]"_s},
        {"no USB drive", driveLine('E', "card", "removable, CARD, 1"), Usb, u""_s, u"c: [Windows]"_s},
        {"USB drive not plugged in", driveLine('F', "unplugged", "removable, STICK, 2, usb"), Usb, u""_s,
         u"c: [Windows]"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before the picker is built, so that this case's drives are the ones it
        // lists.
        configureDrives(c.drives);
        SelectDir dlg;
        dlg.sSelectedDirectory = QStringLiteral("C:\\Users");
        dlg.Load();
        (c.button == MyDocuments ? dlg.CmdMyDocuments : dlg.CmdUSBdrive)->click();
        const QString folder = c.folder.isEmpty() ? QStringLiteral("C:\\Users") : c.folder;
        EXPECT_EQ(dlg.DirTreePath(), folder);
        EXPECT_EQ(dlg.sDirectory->text(), c.folder.isEmpty() ? QStringLiteral("C:\\Users") : folder);
        EXPECT_EQ(dlg.DriveListX->currentText(), c.drive);
    }
    // A missing USB drive leaves the selection alone without showing a message.
    EXPECT_TRUE(messages.messages.empty());
}

// Compares a drive chosen in the list with one set through SetDrive or SetDirTreePath: both refuse
// a drive that is not ready, but only the first tells the user.
TEST_F(SelectDirTest, DriveListChange)
{
    configureDrives(driveLine('D', "gone", "removable, GONE, 1"));
    SelectDir dlg;
    dlg.sSelectedDirectory = QStringLiteral("C:\\Users");
    dlg.Load();

    // Chosen by the user: the message, and both lists stay where they were.
    dlg.DriveListX->setCurrentIndex(driveEntry(dlg, QStringLiteral("d:")));
    // Changing the index from outside counts as the user's choice. The assertion stops the test if
    // nothing was recorded, because messages[0] is read next.
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "The drive doesn't exists! Choose another drive.");
    EXPECT_EQ(messages.messages[0].title, "Error");
    EXPECT_EQ(messages.messages[0].flags, 16u);
    EXPECT_EQ(dlg.DriveListX->currentText(), QStringLiteral("c: [Windows]"));
    EXPECT_EQ(dlg.DirTreePath(), QStringLiteral("C:\\Users"));
    EXPECT_EQ(dlg.sDirectory->text(), QStringLiteral("C:\\Users"));

    // Set by the program: refused without a message.
    EXPECT_FALSE(dlg.SetDrive(QStringLiteral("D:")));
    EXPECT_FALSE(dlg.SetDrive(QStringLiteral("Q:")));
    EXPECT_FALSE(dlg.SetDirTreePath(QStringLiteral("D:\\")));
    EXPECT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(dlg.DirTreePath(), QStringLiteral("C:\\Users"));

    // A drive that is there: its root.
    dlg.DriveListX->setCurrentIndex(driveEntry(dlg, QStringLiteral("z:")));
    // The tree is rebuilt for the new drive, so its first item is now "z:\" and the label shows
    // the letter in upper case.
    EXPECT_EQ(dlg.DirTreePath(), QStringLiteral("z:\\"));
    EXPECT_EQ(dlg.sDirectory->text(), QStringLiteral("Z:\\"));
    EXPECT_EQ(dlg.DirTreeX->topLevelItem(0)->text(0), QStringLiteral("z:\\"));
    EXPECT_EQ(messages.messages.size(), 1u);
}

} // namespace
