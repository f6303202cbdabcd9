/*
 * Checks the command registry and the rule that sets a control's visibility and group line. The
 * registry tests use small handlers that write to a local list, string or counter, so they see
 * what really ran and not just what execute returned. The UpdateCommandState tests pass an id, the
 * present state and a file list and compare the state that comes back.
 */
#include "editor/shell/CommandDispatch.h"
#include "editor/project/FileListView.h"

#include "editor/shell/CommandTable.h"

#include <gtest/gtest.h>

namespace {

using namespace ov::shell;

TEST(CommandRegistry, EachIdReachesExactlyItsHandler)
{
    const QList<int> ids = commandIds();
    CommandRegistry registry;
    QList<int> ran;
    for (int id : ids)
        registry.setHandler(id, [&ran, id] { ran.append(id); });

    // The list is cleared before each run and compared whole, so a handler of another id or a
    // second run of the same one would both fail.
    for (int id : ids) {
        SCOPED_TRACE(id);
        ran.clear();
        EXPECT_TRUE(registry.execute(id));
        EXPECT_EQ(ran, QList<int>{id});
    }
    // Popup ids, gaps between commands and ids nobody registered do nothing.
    for (int id : {0, 1, 6, 106, 111, 161, 213, 297, 890, 897, -1}) {
        SCOPED_TRACE(id);
        ran.clear();
        EXPECT_FALSE(registry.hasHandler(id));
        EXPECT_FALSE(registry.execute(id));
        EXPECT_TRUE(ran.isEmpty());
    }
}

TEST(CommandRegistry, ASecondHandlerIsRefusedAndRemovingMakesRoom)
{
    CommandRegistry registry;
    QString log;
    EXPECT_TRUE(registry.setHandler(108, [&log] { log += u'a'; }));
    // Refused means the first handler stays: the log then reads "a", where a replacement would
    // give "b" and chaining "ab".
    EXPECT_FALSE(registry.setHandler(108, [&log] { log += u'b'; }));
    EXPECT_TRUE(registry.execute(108));
    EXPECT_EQ(log, QStringLiteral("a"));
    EXPECT_EQ(registry.refusedIds(), QList<int>{108});

    // An empty handler removes the entry, and only after that can 108 be given a new one.
    registry.setHandler(108, {});
    EXPECT_FALSE(registry.hasHandler(108));
    EXPECT_FALSE(registry.execute(108));
    EXPECT_EQ(log, QStringLiteral("a"));

    EXPECT_TRUE(registry.setHandler(108, [&log] { log += u'b'; }));
    EXPECT_TRUE(registry.execute(108));
    EXPECT_EQ(log, QStringLiteral("ab"));
}

TEST(CommandRegistry, HandlerMayChangeTheRegistryWhileItRuns)
{
    // Exit-like commands tear down what registered them; the running handler must survive.
    CommandRegistry registry;
    int runs = 0;
    // The handler removes itself and still uses its captured runs afterwards. If execute called
    // the stored function in place, the removal would destroy those captures while they are in
    // use.
    registry.setHandler(112, [&registry, &runs] {
        registry.setHandler(112, {});
        registry.setHandler(101, [] {});
        ++runs;
    });
    EXPECT_TRUE(registry.execute(112));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(registry.execute(112));
    EXPECT_TRUE(registry.hasHandler(101));
}

// selected is stored unchecked, so the cases can pass -1 or an index past the rows.
ov::FileListView listWith(const QStringList& extensions, int selected)
{
    ov::FileListView list;
    for (const QString& ext : extensions) {
        ov::FileListRow row;
        row.text = QStringLiteral("file.") + ext;
        row.at(ov::FileColumn::Extension) = ext;
        list.rows.append(row);
    }
    list.selectedRow = selected;
    return list;
}

TEST(UpdateCommandState, FontAndAssemblyFollowTheSelectedRow)
{
    // Besides letter case, the rows test the limits: no selection, index 0 in an empty list and
    // index 3 with one row must all hide both commands, and "ttfx" must not count as "ttf".
    const struct {
        const char* what;
        QStringList extensions;
        int selected;
        bool font;     // 118 shown
        bool assembly; // 166 shown
    } cases[] = {
        {"empty list", {}, -1, false, false},
        {"empty list with a stale selection", {}, 0, false, false},
        {"rows, no selection", {QStringLiteral("TTF"), QStringLiteral("DLL")}, -1, false, false},
        {"lower-case ttf", {QStringLiteral("ttf")}, 0, true, false},
        {"capital TTF", {QStringLiteral("TTF")}, 0, true, false},
        {"mixed-case dll", {QStringLiteral("Dll")}, 0, false, true},
        {"exe", {QStringLiteral("exe")}, 0, false, false},
        {"second row selected", {QStringLiteral("exe"), QStringLiteral("dll")}, 1, false, true},
        {"selection past the rows", {QStringLiteral("ttf")}, 3, false, false},
        {"extension with more letters", {QStringLiteral("ttfx")}, 0, false, false},
        {"no extension", {QString()}, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ov::FileListView list = listWith(c.extensions, c.selected);
        // The rule replaces whatever the control had.
        for (bool before : {true, false}) {
            // visible starts as both true and false and must be overwritten, while beginGroup
            // starts true and must come through unchanged.
            const ControlState current{before, true};
            const ControlState font = UpdateCommandState(118, current, list);
            const ControlState assembly = UpdateCommandState(166, current, list);
            EXPECT_EQ(font.visible, c.font);
            EXPECT_EQ(assembly.visible, c.assembly);
            EXPECT_TRUE(font.beginGroup);
            EXPECT_TRUE(assembly.beginGroup);
        }
    }
}

TEST(UpdateCommandState, PrintBeginsTheGroupTwitterIsGone)
{
    const ov::FileListView list = listWith({QStringLiteral("ttf")}, 0);
    // 110 has its group line set and keeps its visibility, and 164 loses both. A font row is
    // selected, so the rule for 118 applied to a wrong id would show, for example on the hidden
    // 108.
    const struct {
        int id;
        ControlState current;
        ControlState expected;
    } cases[] = {
        {110, {true, false}, {true, true}},
        {110, {false, false}, {false, true}},
        {164, {true, true}, {false, false}},
        {164, {false, false}, {false, false}},
        // Every other id keeps what it had, whatever the list holds.
        {ExampleProjectsId, {true, true}, {true, true}},
        {108, {false, true}, {false, true}},
        {0, {true, false}, {true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const ControlState got = UpdateCommandState(c.id, c.current, list);
        EXPECT_EQ(got.visible, c.expected.visible);
        EXPECT_EQ(got.beginGroup, c.expected.beginGroup);
    }
}

} // namespace
