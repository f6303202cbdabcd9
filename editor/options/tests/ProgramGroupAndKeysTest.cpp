/*
 * Checks which programs count as having shortcuts, how the program group dialog loads and stores
 * its values, and how a registry key becomes an uninstall line. The group values are prepared from
 * the project, which may itself be changed at that point, and are written back on OK. A typed key
 * passes through a fixed chain: tidied on leaving the box, checked on OK, then formatted and
 * appended to the text. Each step is a plain function called here without a dialog.
 */
#include "editor/options/ProgramGroupAndKeys.h"
#include "editor/project/FileListView.h"
#include "editor/project/ProjectData.h"

#include "editor/builder/ErrorMessageWithLog.h"

#include <gtest/gtest.h>

namespace {

namespace U = ov::DlgUninstallRegKey;
namespace G = ov::DlgProgramGroup;

QString q(const char* utf8) { return QString::fromUtf8(utf8); }

// Fills the destination, shortcut and extension columns separately from the name. The extension is
// not derived from the name, so a caller has to keep the two in agreement.
ov::FileListRow program(const QString& name, const char* shortcut, const char* extension)
{
    ov::FileListRow r;
    r.text = name;
    r.at(ov::FileColumn::Destination) = q("%DESTDIR");
    r.at(ov::FileColumn::ShortcutPlacement) = q(shortcut);
    r.at(ov::FileColumn::Extension) = q(extension);
    return r;
}

TEST(ProgramGroupTest, ProgramsWithShortcutsAreCountedUpToThirty)
{
    ov::FileListView list;
    // Only a.exe and d.EXE count: b.dll has the wrong extension, c.exe has no shortcut, and the
    // lower-case "icon" of e.exe does not match. The extension matches in either case, and further
    // words after "Icon" do no harm.
    list.rows = {program(q("a.exe"), "Icon", "exe"), program(q("b.dll"), "Icon", "dll"), program(q("c.exe"), "", "exe"),
                 program(q("d.EXE"), "Icon Desktop", "EXE"), program(q("e.exe"), "icon", "exe")};
    EXPECT_EQ(ov::IconFunctions::CollectExeFilesWithIcons(list), (QStringList{q("a.exe"), q("d.EXE")}));
    // Two rows already count, so the limit of 30 is filled by p0 to p27 and the remaining twelve
    // are dropped.
    for (int i = 0; i < 40; ++i)
        list.rows.append(program(QStringLiteral("p%1.exe").arg(i), "Icon", "exe"));
    const QStringList many = ov::IconFunctions::CollectExeFilesWithIcons(list);
    EXPECT_EQ(many.size(), 30);
    EXPECT_EQ(many.last(), q("p27.exe"));

    const struct {
        int count;
        bool extended;
    } dialogs[] = {{0, false}, {1, false}, {2, true}, {30, true}};
    for (const auto& d : dialogs)
        EXPECT_EQ(G::UsesExtendedDialog(d.count), d.extended) << d.count;
}

TEST(ProgramGroupTest, EmptyGroupNameTakesTheProjectNameBeforeTheDialog)
{
    ov::ProjectData d;
    // Set explicitly so that the later check proves that filling in the group name does not mark
    // the project as changed.
    d.bProjectChanged = false;
    d.sProgramGroupSubMenu = q("Tools");
    d.bProgramGroup_AllUsers = true;
    d.sProgramGroup_MainProgram = q("a.exe");
    const G::Values v = G::Prepare(d, q("My Project"), 3);
    EXPECT_EQ(d.sProgramGroup, q("My Project")) << "kept even when the dialog is cancelled";
    EXPECT_FALSE(d.bProjectChanged);
    // The three flags are current user, all users and user decides; the number is the program
    // count passed in, and the last flag says that the main program is not relevant.
    EXPECT_EQ(v, (G::Values{q("My Project"), q("Tools"), false, true, false, q("a.exe"), 3, false}));

    d.sProgramGroup = q("Own group");
    EXPECT_EQ(G::Prepare(d, q("My Project"), 0).tProgramGroupName, q("Own group"));
}

TEST(ProgramGroupTest, OkStoresTheValuesAndAsksForTheGroupDialogWhenTheUserDecides)
{
    const struct {
        const char* name;
        bool extended, userChoice;
    } cases[] = {{"plain, current user", false, false}, {"extended, user decides", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ov::ProjectData d;
        d.sProgramGroup_MainProgram = q("old.exe");
        const G::Values v{q("Group"), q("Sub"), !c.userChoice, false, c.userChoice, q("new.exe"), 2, true};
        // The result tells the caller whether the user decides. The main program and its flag are
        // stored only from the extended dialog, so the plain case keeps old.exe although v carries
        // new.exe.
        EXPECT_EQ(G::ToProject(v, c.extended, d), c.userChoice);
        EXPECT_EQ(d.sProgramGroup, q("Group"));
        EXPECT_EQ(d.sProgramGroupSubMenu, q("Sub"));
        EXPECT_EQ(d.bProgramGroup_UserChoice, c.userChoice);
        EXPECT_EQ(d.bProgramGroup_CurrentUser, !c.userChoice);
        EXPECT_EQ(d.sProgramGroup_MainProgram, c.extended ? q("new.exe") : q("old.exe"));
        EXPECT_EQ(d.bProgramGroup_MainProgram_NotRelevant, c.extended);
    }
}

TEST(UninstallRegKeyTest, ChoosingRootsProposesAndTakesBackSoftware)
{
    // One sequence of choices, as an author clicks through the list.
    const struct {
        const char* root;
        const char* before;
        const char* after;
    } steps[] = {
        {"HKEY_CURRENT_USER", "", "\\SOFTWARE\\"},
        {"HKEY_USERS", "\\SOFTWARE\\", ""},
        {"HKEY_CURRENT_CONFIG", "", ""},
        {"HKEY_LOCAL_MACHINE", "", "\\SOFTWARE\\"},
        {"HKEY_CLASSES_ROOT", "\\SOFTWARE\\", ""},
        {"HKEY_LOCAL_MACHINE", "\\SOFTWARE\\Mine", "\\SOFTWARE\\Mine"},
        {"HKEY_USERS", "\\SOFTWARE\\Mine", "\\SOFTWARE\\Mine"},
        {"HKEY_DYN_DATA", "\\SOFTWARE\\", "\\SOFTWARE\\"},
    };
    // The proposed text is taken back only while it is exactly "\SOFTWARE\"; once something is
    // added, as in "\SOFTWARE\Mine", changing the root leaves it alone. HKEY_DYN_DATA neither adds
    // nor removes it.
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << s.root << " with '" << s.before << "'");
        EXPECT_EQ(U::SubKeyAfterRootChosen(q(s.root), q(s.before)), q(s.after));
    }
    EXPECT_EQ(U::RootNames().first(), q("HKEY_CLASSES_ROOT"));
    EXPECT_EQ(U::RootNames().size(), 6);
}

// A missing leading backslash is added and a trailing one is gone by the time the line is built.
// The value name is kept as typed, so " v " gives two spaces after the colons, and an empty one
// drops the " :: " part. A key that starts with a root name is refused even when another root is
// chosen.
TEST(UninstallRegKeyTest, SubKeyChecksAndTheUninstallLine)
{
    const struct {
        const char* root;
        const char* typed; // as typed, before the box is left
        const char* value;
        const char* refusedTitle; // nullptr: accepted
        const char* line;
    } cases[] = {
        {"HKEY_LOCAL_MACHINE", "SOFTWARE\\Company\\Product", "Path", nullptr,
         "UNINSTALL=HKEY_LOCAL_MACHINE\\SOFTWARE\\Company\\Product :: Path"},
        {"HKEY_CURRENT_USER", "\\SOFTWARE\\Company\\", "", nullptr, "UNINSTALL=HKEY_CURRENT_USER\\SOFTWARE\\Company"},
        {"HKEY_USERS", "\\S\\K  ", " v ", nullptr, "UNINSTALL=HKEY_USERS\\S\\K ::  v "},
        {"HKEY_LOCAL_MACHINE", "HKEY_LOCAL_MACHINE\\SOFTWARE", "", "Bad sub key", nullptr},
        {"HKEY_LOCAL_MACHINE", "\\HKEY_CURRENT_CONFIG\\X  ", "", "Bad sub key", nullptr},
        {"HKEY_LOCAL_MACHINE", "", "", "Information", nullptr},
        {"HKEY_LOCAL_MACHINE", "   ", "", "Information", nullptr}, // "\" after leaving: not the whole root
        {"HKEY_LOCAL_MACHINE", "\\\\", "", "Information", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QString subKey = U::SubKeyAfterLeaving(q(c.typed));
        const auto notice = U::CheckOK(subKey);
        if (c.refusedTitle) {
            ASSERT_TRUE(notice.has_value());
            EXPECT_EQ(notice->title, q(c.refusedTitle));
            EXPECT_EQ(notice->icon,
                      q(c.refusedTitle) == q("Information") ? ov::MbIconInformation : ov::MbIconExclamation);
            // Refused rows have a null line, which must not reach the comparison below.
            continue;
        }
        ASSERT_FALSE(notice.has_value());
        EXPECT_EQ(U::UninstallLine(q(c.root), subKey, q(c.value)), q(c.line));
    }
}

TEST(UninstallRegKeyTest, LineIsAppendedAfterALineBreakOnlyWhenThereIsText)
{
    const struct {
        const char* text;
        const char* after;
    } cases[] = {
        {"", "UNINSTALL=X"}, {"HKEY_USERS\\A", "HKEY_USERS\\A\r\nUNINSTALL=X"}, {"A\r\n", "A\r\n\r\nUNINSTALL=X"}};
    for (const auto& c : cases) {
        QString text = q(c.text);
        // A break goes in whenever the text is not empty, even if it already ends with one, so
        // "A\r\n" is followed by an empty line.
        U::AppendLine(text, q("UNINSTALL=X"));
        EXPECT_EQ(text, q(c.after));
    }
}

} // namespace
