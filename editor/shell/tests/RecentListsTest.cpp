/*
 * Checks that project paths, once recorded, become the recent file and folder lists and that the
 * menu items follow those lists. Paths enter through use(), which sets the path in the shared
 * project state and has it recorded; results are read back from the editor settings and from the
 * menu items. Settings, menus, listener and hooks are global to the process, so the fixture resets
 * the first two before each test and detaches the rest afterwards. The last test covers how a
 * folder under the documents directory is shortened for its caption.
 */
#include "editor/shell/RecentLists.h"

#include "editor/project/EditorSettings.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/ProjectCommands.h"
#include "editor/project/ProjectStateData.h"
#include "platform/Prefix.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Entries = std::array<QString, 6>;
namespace shell = ov::shell;

QString q(const char* s) { return QString::fromUtf8(s); }

class RecentListsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ov::editorSettings() = ov::EditorSettings{};
        shell::recentMenus() = shell::RecentMenus{};
        shell::setRecentMenusListener([this] { ++refreshes; });
        shell::installRecentLists();
    }
    // The listener holds this fixture's address, so it is replaced before the fixture is
    // destroyed; a later refresh would otherwise write to a dead counter.
    void TearDown() override
    {
        shell::setRecentMenusListener({});
        ov::RecentLists::setHooks({});
        ov::editorSettings() = ov::EditorSettings{};
    }
    // Opening (or saving) the project at path as the project commands record it.
    static void use(const QString& path)
    {
        ov::stateData().sProjectFilePath = path;
        ov::RecentLists::recordCurrentProject();
    }
    // Hidden items are left out and disabled ones get a suffix, so one comparison checks the
    // visibility, order, text and enabled state of all six items.
    static std::vector<QString> captions(const std::array<shell::RecentMenuItem, 6>& items)
    {
        std::vector<QString> out;
        for (const auto& item : items)
            if (item.visible) out.push_back(item.caption + (item.enabled ? QString() : q(" (disabled)")));
        return out;
    }
    int refreshes = 0;
};

TEST_F(RecentListsTest, RecordingOrder)
{
    struct Case {
        const char* name;
        std::vector<const char*> opened;
        // Slots not named in a case are empty strings, so the comparison also proves that nothing
        // is left behind them.
        Entries files;
    };
    const Case cases[] = {
        {"A, B, A lists A once",
         {"C:\\P\\A.ovp", "C:\\P\\B.ovp", "C:\\P\\A.ovp"},
         {q("C:\\P\\A.ovp"), q("C:\\P\\B.ovp")}},
        {"a seventh path drops the oldest",
         {"C:\\1.ovp", "C:\\2.ovp", "C:\\3.ovp", "C:\\4.ovp", "C:\\5.ovp", "C:\\6.ovp", "C:\\7.ovp"},
         {q("C:\\7.ovp"), q("C:\\6.ovp"), q("C:\\5.ovp"), q("C:\\4.ovp"), q("C:\\3.ovp"), q("C:\\2.ovp")}},
        {"the last entry moves to the top",
         {"C:\\1.ovp", "C:\\2.ovp", "C:\\3.ovp", "C:\\4.ovp", "C:\\5.ovp", "C:\\6.ovp", "C:\\1.ovp"},
         {q("C:\\1.ovp"), q("C:\\6.ovp"), q("C:\\5.ovp"), q("C:\\4.ovp"), q("C:\\3.ovp"), q("C:\\2.ovp")}},
        {"a middle entry moves up, those below stay",
         {"C:\\1.ovp", "C:\\2.ovp", "C:\\3.ovp", "C:\\4.ovp", "C:\\3.ovp"},
         {q("C:\\3.ovp"), q("C:\\4.ovp"), q("C:\\2.ovp"), q("C:\\1.ovp")}},
        {"letter case makes two entries", {"C:\\P\\a.ovp", "c:\\p\\a.ovp"}, {q("c:\\p\\a.ovp"), q("C:\\P\\a.ovp")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the list is emptied before each of them.
        ov::editorSettings().aRecentFiles = {};
        for (const char* path : c.opened)
            use(q(path));
        EXPECT_EQ(ov::editorSettings().aRecentFiles, c.files);
    }
}

TEST_F(RecentListsTest, MenusFollowTheLists)
{
    // With nothing recorded, each menu shows a single disabled placeholder rather than no item.
    shell::MainForm::InitRecentMenus();
    EXPECT_EQ(captions(shell::recentMenus().files), std::vector<QString>{q("(empty) (disabled)")});
    EXPECT_EQ(captions(shell::recentMenus().folders), std::vector<QString>{q("(empty) (disabled)")});

    use(q("C:\\Work\\One.ovp"));
    use(q("C:\\Other\\Two.ovp"));
    EXPECT_EQ(captions(shell::recentMenus().files), (std::vector<QString>{q("Two.ovp"), q("One.ovp")}));
    EXPECT_EQ(captions(shell::recentMenus().folders), (std::vector<QString>{q("C:\\Other"), q("C:\\Work")}));
    // Positions count from 1 and the newest comes first, so 2 is the project opened before the
    // last one.
    EXPECT_EQ(ov::RecentLists::caption(false, 2), q("One.ovp"));
    EXPECT_GT(refreshes, 0);

    // A project in a drive root: its folder "C:" has two characters, so item 1's caption
    // stays and item 2 (now C:\Other) keeps showing.
    use(q("C:\\Root.ovp"));
    EXPECT_EQ(ov::editorSettings().aRecentFolders[0], q("C:"));
    // The list itself now reads C:, C:\Other, C:\Work, so a third item becomes visible for
    // C:\Work.
    EXPECT_EQ(captions(shell::recentMenus().folders),
              (std::vector<QString>{q("C:\\Other"), q("C:\\Other"), q("C:\\Work")}));
}

TEST_F(RecentListsTest, RemovingEntries)
{
    // Opened from D to A, so that the list reads A, B, C, D. Removing position 2 takes out B, and
    // C and D each move up by one.
    for (const char* path : {"C:\\P\\D.ovp", "C:\\P\\C.ovp", "C:\\P\\B.ovp", "C:\\P\\A.ovp"})
        use(q(path));
    shell::MainForm::RemoveFileFromRecentFileList(2);
    EXPECT_EQ(ov::editorSettings().aRecentFiles, (Entries{q("C:\\P\\A.ovp"), q("C:\\P\\C.ovp"), q("C:\\P\\D.ovp")}));
    EXPECT_EQ(captions(shell::recentMenus().files), (std::vector<QString>{q("A.ovp"), q("C.ovp"), q("D.ovp")}));

    // 0 and -1 lie before the first position, and 6 is the last slot, empty here. None of them may
    // disturb the three entries left.
    for (int outside : {0, 6, -1})
        shell::MainForm::RemoveFileFromRecentFileList(outside);
    EXPECT_EQ(ov::editorSettings().aRecentFiles[2], q("C:\\P\\D.ovp"));

    // The rest moves up after each removal, so removing position 1 three times empties the list.
    for (int i = 0; i < 3; ++i)
        ov::RecentLists::removeFile(1);
    EXPECT_EQ(ov::editorSettings().aRecentFiles, Entries{});
    EXPECT_EQ(captions(shell::recentMenus().files), std::vector<QString>{q("(empty) (disabled)")});
}

TEST_F(RecentListsTest, DocumentsLabel)
{
    struct Case {
        const char* profile;
        const char* label;
    };
    for (const Case& c : {Case{"WindowsVista", "Documents"}, Case{"Windows7", "My Documents"},
                          Case{"Windows10", "My Documents"}, Case{"WindowsXP", "My Documents"}}) {
        SCOPED_TRACE(c.profile);
        // Written anew in each pass, before the directory and the label are asked for, because the
        // label depends on the profile.
        orvane::test::writeFile(orvane::platform::platformIniPath(),
                                std::string("[System]\r\nProfile = ") + c.profile + "\r\n");
        const QString docs = ov::KORB2000::GetMyDocumentsDir();
        const QString label = q(c.label);
        EXPECT_EQ(shell::MakeMyDocPathShorter(docs + q("\\Setups")), label + q("\\Setups"));
        EXPECT_EQ(shell::MakeMyDocPathShorter(docs), label);
        EXPECT_EQ(shell::MakeMyDocPathShorter(docs.toUpper() + q("\\Setups")), docs.toUpper() + q("\\Setups"));
        // The text begins with the same characters but names a different folder: the match has to
        // end at a backslash or at the end of the path.
        EXPECT_EQ(shell::MakeMyDocPathShorter(docs + q("2\\Setups")), docs + q("2\\Setups"));
        EXPECT_EQ(shell::MakeMyDocPathShorter(q("D:\\Setups")), q("D:\\Setups"));
        EXPECT_EQ(shell::MakeMyDocPathShorter(QString()), QString());

        ov::editorSettings().aRecentFolders = {};
        use(docs + q("\\Setups\\App.ovp"));
        EXPECT_EQ(shell::recentMenus().folders[0].caption, label + q("\\Setups"));
    }
}

} // namespace
