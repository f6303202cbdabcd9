/*
 * Checks the rules behind the question dialog boxes by calling their functions directly on Boxes
 * structs, strings and lists. The tests cover what OK refuses and trims, what the previews and
 * lists show, and where the registration controls are placed. Stored project values come from the
 * shared ov::dialogsData(), so a test fills that before the call that reads it. Most tests run a
 * table of cases, with SCOPED_TRACE naming the failing row.
 */
#include "editor/dialogs/AskDialogs.h"
#include "editor/project/ProjectDialogsData.h"
#include "platform/Prefix.h"
#include "setup-engine/dialogs/PreviewLayouts.h"
#include "testsupport/TestEnv.h"

#include "DialogsCoreTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Literals are taken as UTF-8, which the escaped bytes of an accented letter further down rely on.
QString q(const char* s) { return QString::fromUtf8(s); }

class AskDialogs : public dialogstest::FreshProject {};

// CheckOK changes the boxes it is given: it trims them in place and then returns either nothing or
// a notice with the option to focus.
TEST_F(AskDialogs, UserOptionsOkRefusesAsTheDialogBoxNeedsAndTrimsFirst)
{
    struct Case {
        const char* name;
        const char* title;
        // Index 0 is free to mean "none" because the options are numbered from 1, in the arrays of
        // the dialog box as well.
        int ticked;       // 0: none, else that option
        const char* text; // its text
        int refusedAt;    // -1 accepted, 0 title, n option
    } cases[] = {
        {"nothing ticked, no title", "", 0, "", -1},          {"one ticked, no title", "", 3, "Docs", 0},
        {"one ticked, title of blanks", "   ", 3, "Docs", 0}, {"ticked without text", "Options", 5, "", 5},
        {"ticked with blanks only", "Options", 9, "   ", 9},  {"ticked with text", " Options ", 2, " Help ", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ov::DlgUserOptions::Boxes b;
        b.tDialogTitle = q(c.title);
        // No case ticks option 7, so its text shows that unticked options are trimmed too, while
        // the refusal stays with the title or the ticked option.
        b.tText[7] = q("  untouched but trimmed ");
        if (c.ticked) {
            b.cOption[std::size_t(c.ticked)] = true;
            b.tText[std::size_t(c.ticked)] = q(c.text);
        }
        const auto refusal = ov::DlgUserOptions::CheckOK(b);
        // These two checks stand before the branch on purpose: the trimming must have happened
        // even when OK is refused.
        EXPECT_EQ(b.tDialogTitle, b.tDialogTitle.trimmed());
        EXPECT_EQ(b.tText[7], q("untouched but trimmed"));
        if (c.refusedAt < 0) {
            EXPECT_FALSE(refusal.has_value());
            // An accepted case has no notice, so the checks below must not dereference the empty
            // optional.
            continue;
        }
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(refusal->focusOption, c.refusedAt);
        EXPECT_EQ(refusal->notice.title, q("Information"));
        EXPECT_TRUE(refusal->notice.text.startsWith(c.refusedAt == 0 ? q("You have not entered a title")
                                                                     : q("You have not entered an option text")));
    }
}

// The same boxes and stored choices are previewed twice, once with both switches off and once with
// both on, so a difference between the results belongs to the pair of switches, not to one of
// them.
TEST_F(AskDialogs, UserOptionsPreviewShowsSevenOwnStyleOptionsAndOneRadioChoice)
{
    ov::DlgUserOptions::Boxes b;
    for (int n = 1; n <= 9; ++n)
        b.cOption[std::size_t(n)] = true;
    b.tText[2] = q("  Two ");
    ov::ProjectDialogsData& d = ov::dialogsData();
    // Options 3 and 6 both hold 1, so that the radio preview has to decide between two candidates.
    d.aOptionChecked[3] = 1;
    d.aOptionChecked[6] = 1;
    d.aOptionChecked[8] = 2; // a stored value above 1 ticks a box but selects no radio button

    const auto own = ov::DlgUserOptions::PreviewOptions(b, d, false, false);
    const auto msiRadio = ov::DlgUserOptions::PreviewOptions(b, d, true, true);
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        // All nine options are ticked, yet the first preview stops at seven; the other one shows
        // all nine.
        EXPECT_EQ(own[std::size_t(n)].visible, n <= 7);
        EXPECT_TRUE(msiRadio[std::size_t(n)].visible);
        EXPECT_EQ(own[std::size_t(n)].selected, n == 3 || n == 6 || n == 8);
        // Of the two stored ones the later wins: 6 is selected and 3 is not. Option 8 holds 2 and
        // does not count here, although it ticks its box in the first preview.
        EXPECT_EQ(msiRadio[std::size_t(n)].selected, n == 6);
    }
    EXPECT_EQ(own[2].caption, q("Two"));
    EXPECT_EQ(own[1].caption, q("<Text is missing>"));
    // The title's placeholder appears for an empty string only; blanks are shown as they are. An
    // option without text gets its own placeholder, as checked above.
    EXPECT_EQ(ov::DlgUserOptions::PreviewCaption(q("  ")), q("  "));
    EXPECT_EQ(ov::DlgUserOptions::PreviewCaption(QString()), q("<Title is missing>"));
}

// Covers the list of main programs, the entry it opens with, and the way back from the chosen
// entry to the stored values.
TEST_F(AskDialogs, MainProgramListOffersThirtyAndSelectsOnlyTheExactName)
{
    QStringList names;
    for (int i = 1; i <= 35; ++i)
        names << QStringLiteral("prog%1.exe").arg(i);
    const QStringList entries = ov::DlgProgramGroup_Extended::MainProgramEntries(names, 35);
    // Two fixed entries plus at most 30 programs: 35 names give 32 entries, the last one
    // prog30.exe. ASSERT stops here on a wrong size, since the lines below index up to 31.
    ASSERT_EQ(entries.size(), 32);
    EXPECT_EQ(entries[0], q("<Not selected>"));
    EXPECT_EQ(entries[1], q("<Not relevant>"));
    EXPECT_EQ(entries[2], q("prog1.exe"));
    EXPECT_EQ(entries[31], q("prog30.exe"));
    // The drop-down grows with the list up to 8 rows: 32 entries show 8, and 4 entries show 4.
    EXPECT_EQ(ov::DlgProgramGroup_Extended::VisibleRows(entries), 8);
    EXPECT_EQ(ov::DlgProgramGroup_Extended::VisibleRows(entries.mid(0, 4)), 4);

    struct Case {
        const char* stored;
        bool notRelevant;
        // Index in the list, so prog7.exe is 8: two fixed entries come first and counting starts
        // at 0. A stored name wins over the "not relevant" flag, and a name that is absent or
        // differs in case selects nothing, -1.
        int selected;
    } cases[] = {{"", false, 0}, {"", true, 1}, {"prog7.exe", true, 8}, {"PROG7.EXE", false, -1}, {"x.exe", false, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(ov::DlgProgramGroup_Extended::InitialSelection(entries, q(c.stored), c.notRelevant), c.selected);
    }
    using M = ov::DlgProgramGroup_Extended::MainProgram;
    // M{} is an empty name with the flag off. An empty choice and the first entry both lead to it,
    // so the entry's caption is never stored as a program name.
    EXPECT_EQ(ov::DlgProgramGroup_Extended::FromChoice(QString()), M{});
    EXPECT_EQ(ov::DlgProgramGroup_Extended::FromChoice(q("<Not selected>")), M{});
    EXPECT_EQ(ov::DlgProgramGroup_Extended::FromChoice(q("<Not relevant>")), (M{QString(), true}));
    EXPECT_EQ(ov::DlgProgramGroup_Extended::FromChoice(q("a.exe")), (M{q("a.exe"), false}));
    // Empty names are left out; the count never reaches past the names given.
    EXPECT_EQ(ov::DlgProgramGroup_Extended::MainProgramEntries({q("a.exe"), QString(), q("b.exe")}, 5).size(), 4);
}

// The drives are described in the platform's ini file, with folders of the test directory standing
// in for the disks.
TEST_F(AskDialogs, DriveListHoldsFixedDisksAndNetworkDrivesOnRequest)
{
    namespace fs = std::filesystem;
    // The folders of D and E must exist before the list is read; F deliberately points to a path
    // that does not.
    const fs::path data = orvane::test::testDir() / "vol_d";
    const fs::path blank = orvane::test::testDir() / "vol_e";
    fs::create_directories(data);
    fs::create_directories(blank);
    // One drive for each rule: D has a label, E has an empty one, F is a network drive and G a
    // CD-ROM, which is listed in neither case. C: and Z: are expected although they are not
    // written here.
    orvane::test::writeFile(orvane::platform::platformIniPath(),
                            "[Drives]\r\nD = " + data.string() + ", fixed, Data\r\nE = " + blank.string() +
                                ", fixed,\r\nF = /nonexistent/ov-net, network, Share\r\nG = " + data.string() +
                                ", cdrom, Disc\r\n");
    struct Case {
        bool network;
        QStringList expected;
    } cases[] = {
        {false, {q("C: - 'WINDOWS'"), q("D: - 'DATA'"), q("E: - ''"), q("Z: - ''")}},
        // The network drive's label cannot be read: its letter alone.
        {true, {q("C: - 'WINDOWS'"), q("D: - 'DATA'"), q("E: - ''"), q("F:"), q("Z: - ''")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.network);
        // Labels come out in upper case, "Data" as 'DATA'. An empty label still gets its quotes,
        // which tells E: apart from F:, whose label could not be read.
        EXPECT_EQ(ov::InstDlgDestDrive::DriveList(c.network), c.expected);
    }
    // The folder is built from the drive letter and colon, whether or not a label follows.
    EXPECT_EQ(ov::InstDlgDestDrive::FolderOf(q("D: - 'DATA'")), q("D:\\MyDirectory"));
    EXPECT_EQ(ov::InstDlgDestDrive::FolderOf(q("F:")), q("F:\\MyDirectory"));
}

// With the update function on, OK needs a reference file or else both the registry key and the
// value name; one of the two alone is refused.
TEST_F(AskDialogs, UpdateOkNeedsAReferenceFileOrBothAdvancedNames)
{
    struct Case {
        const char* name;
        bool handle;
        const char* file;
        const char* subKey;
        const char* valueName;
        bool refused;
    } cases[] = {
        {"off", false, "", "", "", false},
        {"file", true, "APP.EXE", "", "", false},
        {"blanks count as a file", true, "  ", "", "", false},
        {"both advanced names", true, "", "\\Software\\A", "Ver", false},
        {"only the key", true, "", "\\Software\\A", "", true},
        {"only the value", true, "", "", "Ver", true},
        {"nothing", true, "", "", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ov::ProjectDialogsData& d = ov::dialogsData();
        // The advanced names are read from the project data, while the switch and the file name
        // are passed in as arguments.
        d.sAdvUpdateRegSubKey = q(c.subKey);
        d.sAdvUpdateRegValueName = q(c.valueName);
        const auto notice = ov::DlgDestDirDlgUpdates::CheckOK(c.handle, q(c.file), d);
        ASSERT_EQ(notice.has_value(), c.refused);
        if (notice) {
            EXPECT_EQ(notice->title, q("No Reference Information"));
            EXPECT_EQ(notice->text,
                      q("You have activated the update function but not specified any reference information!"));
        }
    }
    // The name is put in upper case when the field is left, and that includes letters beyond
    // ASCII: é becomes É.
    EXPECT_EQ(ov::DlgDestDirDlgUpdates::ReferenceFileAfterLeaving(q("app\xc3\xa9.exe")), q("APP\xc3\x89.EXE"));
    // A stored root the list does not offer, such as 7, opens with no selection. OK without a
    // selection then returns the stored 7 instead of -1, so opening and confirming the dialog box
    // does not lose it.
    EXPECT_EQ(ov::DlgDestDirAdvUpdate::RootSelection(7), -1);
    EXPECT_EQ(ov::DlgDestDirAdvUpdate::RootSelection(5), 5);
    EXPECT_EQ(ov::DlgDestDirAdvUpdate::RootAfterOK(-1, 7), 7);
    EXPECT_EQ(ov::DlgDestDirAdvUpdate::RootAfterOK(2, 7), 2);
}

// Covers both ends of the dialog box: the defaults it opens with, and what OK makes of the
// entries.
TEST_F(AskDialogs, PerUserFoldersOpenWithDefaultsAndOkWantsBothFolders)
{
    ov::ProjectDialogsData& d = ov::dialogsData();
    d.sUD_OptionText1_CurrentUser.clear();
    d.sUD_OptionText2_AllUsers.clear();
    ov::DlgDestDirDlgUsers::Boxes b = ov::DlgDestDirDlgUsers::Open(d, q("  %PROGRAMFILES\\App "));
    // Open writes the default option texts back to the project data as well, so that it changes d
    // and is not a mere read.
    EXPECT_EQ(d.sUD_OptionText1_CurrentUser, q("For C&urrent User:"));
    EXPECT_EQ(b.tOptionText2, q("For &All Users:"));
    EXPECT_EQ(b.tDestinationFolder1, QString());
    // The project's destination folder is offered, trimmed, as the folder for all users; the
    // current user's folder starts empty.
    EXPECT_EQ(b.tDestinationFolder2, q("%PROGRAMFILES\\App"));

    struct Case {
        const char* folder1;
        const char* folder2;
        const char* message; // "" accepted
    } cases[] = {
        {"", "", "Destination folder paths are missing"},
        {"  ", "C:\\A", "A destination folder path is missing"},
        {"C:\\A", "", "A destination folder path is missing"},
        {" C:\\A ", " C:\\B ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder1);
        ov::DlgDestDirDlgUsers::Boxes box;
        // The first option text is blanks and the second is left unset; CheckOK replaces both with
        // the defaults, also when it then refuses the folders.
        box.tOptionText1 = q("   ");
        box.tDestinationFolder1 = q(c.folder1);
        box.tDestinationFolder2 = q(c.folder2);
        const auto notice = ov::DlgDestDirDlgUsers::CheckOK(box);
        EXPECT_EQ(box.tOptionText1, q("For C&urrent User:"));
        EXPECT_EQ(box.tOptionText2, q("For &All Users:"));
        if (*c.message == '\0') {
            EXPECT_FALSE(notice.has_value());
            EXPECT_EQ(box.tDestinationFolder1, q("C:\\A"));
        } else {
            ASSERT_TRUE(notice.has_value());
            EXPECT_EQ(notice->title, q("Missing Folder Path"));
            // Folders are trimmed before they are counted: both empty gives the plural message,
            // one empty the singular, and "  " counts as empty.
            EXPECT_TRUE(notice->text.startsWith(q(c.message)));
        }
    }
}

TEST_F(AskDialogs, RunAppAfterAsksOnlyForTheSameProgramWithTheSameParameters)
{
    using ov::DlgRunAppAfter::AsksSameProgram;
    EXPECT_TRUE(AsksSameProgram(q("%DESTDIR\\a.exe"), q("/x"), q("%DESTDIR\\a.exe"), q("/x")));
    EXPECT_FALSE(AsksSameProgram(q("%DESTDIR\\a.exe"), q("/x"), q("%DESTDIR\\a.exe"), q("/y")));
    EXPECT_FALSE(AsksSameProgram(q("%DESTDIR\\a.exe"), QString(), q("%DESTDIR\\A.exe"), QString()));
    EXPECT_FALSE(AsksSameProgram(QString(), QString(), QString(), QString()));
    // With the flag on, the tick is dropped when both strings are empty and kept when the second
    // one is set.
    EXPECT_FALSE(ov::DlgRunAppAfter::KeepsShowCheckBox(QString(), QString(), true));
    EXPECT_TRUE(ov::DlgRunAppAfter::KeepsShowCheckBox(QString(), q("b.exe"), true));
}

TEST_F(AskDialogs, PasswordTextKeepsOneLine)
{
    // Each line break becomes one blank, and \r\n counts as one break. The \r at the end leaves
    // the trailing blank.
    EXPECT_EQ(ov::DlgPassword::OneLine(q("Enter\r\nthe\nword\r")), q("Enter the word "));
}

TEST_F(AskDialogs, RegistrationLayoutPutsRegionAndZipBetweenAddressAndPhone)
{
    namespace D = ov::DialogBoxes;
    // previewLayout takes this setting from a global when it is called, so it has to be set before
    // each layout is made.
    D::bShowRegionAndZipInPreview = true;
    const D::PreviewLayout msi = D::previewLayout(D::Preview::NameCompany, true);
    D::bShowRegionAndZipInPreview = false;
    const D::PreviewLayout msiPlain = D::previewLayout(D::Preview::NameCompany, true);
    const D::PreviewLayout own = D::previewLayout(D::Preview::NameCompany, false);
    const char* const order[] = {"Text1", "Text2", "Text3", "tRegion", "tZip", "Text4", "Text5", "Text6"};
    // Each control must lie below the one before it, which fixes the order without fixing the
    // distances. The loop starts at 1 because the first has no predecessor.
    for (int i = 1; i < 8; ++i) {
        SCOPED_TRACE(order[i]);
        EXPECT_GT(msi.place(q(order[i])).top(), msi.place(q(order[i - 1])).top());
        EXPECT_EQ(msi.place(q(order[i])).left(), 67);
    }
    EXPECT_EQ(msiPlain.place(q("Text1")).top(), D::MsiBodyTop);
    // A control that is not part of the layout comes back as an invalid rectangle, not as one at
    // position 0.
    EXPECT_FALSE(msiPlain.place(q("tRegion")).isValid());
    EXPECT_EQ(own.client, QSize(423, 300));
    // The other style has a fixed size and its captions stand left of the boxes: labText1 covers x
    // 148 to 196, and the boxes start at 204.
    EXPECT_EQ(own.place(q("Text6")), QRect(204, 216, 205, 21));
    EXPECT_EQ(own.place(q("labText1")), QRect(148, 60, 49, 17));
}

} // namespace
