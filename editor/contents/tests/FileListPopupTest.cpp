/*
 * Checks the decisions behind the file list's popup menu and header clicks: which items a row
 * shows, what a delete asks and removes, which key a click sorts by, and which slot takes a
 * program to run. The tests fill the fixture's list or the global project data, call a function of
 * P, and read the result from its return value, the list, the main form or the project. That state
 * is shared, so the loops set it up again for each case, except in the header test, where the
 * clicks build on one another.
 */
#include "editor/contents/FileListPopup.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectData.h"

#include "tests/ContentsFixture.h"

namespace {

using namespace contentstest;
namespace P = ov::FileListPopup;

class FileListPopupTest : public ContentsTest {
protected:
    // The extension cell is filled from its own argument, so a case can spell it differently from
    // the end of the name, as with "app.exe" and "EXE".
    static void add(const char* name, const char* ext, const char* dest = "%DESTDIR")
    {
        ov::FileListRow r = row(QString::fromLatin1(name), QString::fromLatin1(dest), QStringLiteral("c:\\x"));
        r.at(ov::FileColumn::Extension) = QString::fromLatin1(ext);
        rows().append(r);
    }
};

TEST_F(FileListPopupTest, ItemsShownByTheCurrentRow)
{
    EXPECT_EQ(P::VisibilityOf(list()), P::Visibility{}); // empty list: all five hidden
    struct Case {
        const char* name;
        const char* ext;
        P::Visibility shown; // net, font, admin, doc, prog
    };
    // The manifest and config rows get the flags of a program, admin and prog, although their
    // extension is not exe. In each case exactly one of doc and prog is shown.
    const Case cases[] = {
        {"Readme.txt", "txt", {false, false, false, true, false}},
        {"setup.exe.manifest", "manifest", {false, false, true, false, true}},
        {"TOOL.EXE.CONFIG", "CONFIG", {false, false, true, false, true}},
        {"lib.dll", "dll", {true, false, false, true, false}},
        {"arial.ttf", "ttf", {false, true, false, true, false}},
        {"app.exe", "EXE", {false, false, true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rows().clear();
        // A dll sits in row 0 and the case under test in row 1, so an answer taken from the first
        // row instead of selectedRow would show the dll's items.
        add("other.dll", "dll");
        add(c.name, c.ext);
        list().selectedRow = 1;
        EXPECT_EQ(P::VisibilityOf(list()), c.shown);
    }
}

TEST_F(FileListPopupTest, SelectionStatusAndDelete)
{
    EXPECT_FALSE(P::DeleteQuestion(list()).has_value());
    for (const char* n : {"a.txt", "b.txt", "c.txt", "d.txt"})
        add(n, "txt");
    EXPECT_FALSE(P::DeleteQuestion(list()).has_value()); // rows, none selected
    rows()[1].selected = rows()[2].selected = rows()[3].selected = true;
    P::ShowSelectionStatus(list());
    EXPECT_EQ(ov::mainForm().statusBarText, QStringLiteral("3 selected items"));
    EXPECT_EQ(P::DeleteQuestion(list()), QStringLiteral("Do you want to delete the selected items from the list?"));
    // Only d.txt stays selected: the status goes back to the totals of the whole list and the
    // question to the singular. rfind with position 0 can match only at the start, so this
    // compares the prefix and leaves the size after it open.
    rows()[1].selected = rows()[2].selected = false;
    P::ShowSelectionStatus(list());
    EXPECT_EQ(str(ov::mainForm().statusBarText).rfind("4 items,  ", 0), 0u);
    EXPECT_EQ(P::DeleteQuestion(list()), QStringLiteral("Do you want to delete the selected item from the list?"));
    // a.txt joins d.txt in the selection, so the delete takes the first and the last row and must
    // keep the two between them in order.
    rows()[0].selected = true;
    P::DeleteSelected(list());
    EXPECT_EQ(names(), (QStringList{QStringLiteral("b.txt"), QStringLiteral("c.txt")}));
    EXPECT_EQ(list().selectedRow, 0);
}

TEST_F(FileListPopupTest, HeaderClicksSort)
{
    // The rows differ under each key: by destination c.dll comes first (%DESTDIR, %SYSDIR,
    // %WINDIR), by name a.txt does, and only c.dll has a shortcut, which a descending sort puts
    // above the empty cells.
    add("b.exe", "exe", "%SYSDIR");
    add("a.txt", "txt", "%WINDIR");
    add("c.dll", "dll", "%DESTDIR");
    rows()[2].at(ov::FileColumn::ShortcutPlacement) = QStringLiteral("Icon");
    struct Click {
        int column;
        int key;
        int order;
        const char* first;
        bool showFirst;
    };
    // The clicks run in turn on one list, so a column without a sort of its own shows the key left
    // by the click before: column 2 stays on 1 and column 16 on 0.
    const Click clicks[] = {
        {1, 1, 0, "c.dll", false}, // destination
        {2, 1, 0, "c.dll", false}, // "Size (kb)" keeps the destination
        {5, 5, 1, "c.dll", true},  // "Icon": shortcuts first
        {5, 5, 1, "c.dll", true},  // again: still descending
        {0, 0, 0, "a.txt", false}, // file name ascending
        {16, 0, 0, "a.txt", false},
    };
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(P::SortByHeader(list(), c.column), c.showFirst);
        EXPECT_EQ(list().sortKey, c.key);
        EXPECT_EQ(list().sortOrder, c.order);
        EXPECT_TRUE(list().sorted);
        EXPECT_EQ(rows()[0].text, QString::fromLatin1(c.first));
    }
    // Six sorts have run by now, and none of them may count as a change to the project.
    EXPECT_FALSE(ov::projectData().bProjectChanged);
    rows().clear();
    EXPECT_FALSE(P::SortByHeader(list(), 5)); // "Icon" on an empty list keeps the key
    EXPECT_EQ(list().sortKey, 0);
}

TEST_F(FileListPopupTest, RunProgramGoesIntoTheFirstFreeSlot)
{
    // The destination already ends in a backslash, and the joined path must still hold just one
    // before the name.
    ov::FileListRow app = row(QStringLiteral("APP.EXE"), QStringLiteral("%DESTDIR\\"));
    EXPECT_EQ(P::InstalledPath(app), QStringLiteral("%DESTDIR\\APP.EXE"));
    const QString path = P::InstalledPath(app);
    const auto q = [](const char* t) { return QString::fromLatin1(t); };
    struct Case {
        const char* what;
        const char* program1;
        const char* program2;
        std::optional<P::RunAfter> start;
    };
    // The new path takes slot 1 if that is empty, otherwise slot 2, and the parameter of the slot
    // it takes is cleared. The other slot keeps its parameter even when it has no program, so "p2"
    // survives in the first case. With both slots taken there is no result.
    const Case cases[] = {
        {"none set", "", "", P::RunAfter{path, {}, {}, q("p2"), true, false, q("Run")}},
        {"only 2 set", "", "two.exe", P::RunAfter{path, {}, q("two.exe"), q("p2"), true, false, q("Run")}},
        {"only 1 set", "one.exe", "", P::RunAfter{q("one.exe"), q("p1"), path, {}, true, false, q("Run")}},
        {"both set", "one.exe", "two.exe", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ov::ProjectData& d = ov::projectData();
        d.sAppFileName1 = QString::fromLatin1(c.program1);
        d.sAppParam1 = QStringLiteral("p1");
        d.sAppFileName2 = QString::fromLatin1(c.program2);
        d.sAppParam2 = QStringLiteral("p2");
        d.bDoNotRunIfInUse = true;
        d.bRunAppAfterShowCheckBox = false;
        d.sRunAppAfterCheckBoxText = QStringLiteral("Run");
        EXPECT_EQ(P::RunAfterStart(d, path), c.start);
    }
    // The way back into the project: the fourth value must land in sAppParam2 and the sixth in
    // bRunAppAfterShowCheckBox. The loop left these at "p2" and false, so both checks see a real
    // write.
    P::RunAfterToProject({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), false,
                          true, QStringLiteral("t")},
                         ov::projectData());
    EXPECT_EQ(ov::projectData().sAppParam2, QStringLiteral("d"));
    EXPECT_TRUE(ov::projectData().bRunAppAfterShowCheckBox);
}

} // namespace
