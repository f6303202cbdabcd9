/*
 * Checks how registry text becomes the viewer's tree nodes and value table. The model tests load a
 * text with LoadText, then look at the nodes behind the starting ones, at the table, or at the
 * rows ShowValuesOfKey picks for one key path. LevelWalk leaves the model aside and calls the free
 * functions that cut a key path into levels. keyNodes turns the added nodes into plain strings, so
 * a failed comparison can be read as parent and key.
 */
#include "editor/contents/RegistryViewerModel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

namespace V = ov::DlgRegistryViewer;

QString q(const char* utf8) { return QString::fromUtf8(utf8); }

// The key nodes below the six roots, as "parent > key" in the order they were added.
std::vector<std::string> keyNodes(const V::Model& m)
{
    std::vector<std::string> out;
    // Indexes 0 to 6 hold the top node and the six roots, so 7 is the first node that a text
    // added. If the starting set changes, this start and the sums 7 + 10 and 7 + 100 below must
    // change with it.
    for (qsizetype i = 7; i < m.nodes().size(); ++i)
        out.push_back((m.nodes()[i].parentKey + q(" > ") + m.nodes()[i].key).toStdString());
    return out;
}

TEST(RegistryViewerModel, StartsWithTheTopAndTheSixRoots)
{
    const V::Model m;
    ASSERT_EQ(m.nodes().size(), 7);
    EXPECT_EQ(m.nodes()[0], (V::Node{q("Root"), q("Computer"), QString()}));
    // A root names the top by its key "Root", not by the shown name "Computer"; the top itself has
    // an empty parent.
    EXPECT_EQ(m.nodes()[6], (V::Node{q("HKEY_DYN_DATA"), q("HKEY_DYN_DATA"), q("Root")}));
    EXPECT_EQ(m.ShownPath(q("Root")), QString());
    EXPECT_EQ(m.ShownPath(q("HKEY_USERS")), q("HKEY_USERS"));
}

TEST(RegistryViewerModel, NodesAndRowsOfTexts)
{
    // A row needs a name and an equals sign, but nodes come from the key path alone: "HKEY_USERS\b
    // :: name" adds a node and no row. The reverse happens behind a double backslash, where the
    // row is kept and no node is made. Levels that two keys share give one node, so A and Foo
    // under SOFTWARE make three nodes, not four.
    const struct {
        const char* name;
        const char* text;
        std::vector<std::string> nodes;
        int rows;
    } cases[] = {
        {"three values of one key",
         "HKEY_LOCAL_MACHINE\\SOFTWARE\\Foo :: Ver=1\r\nHKEY_LOCAL_MACHINE\\SOFTWARE\\Foo :: Name=\"X\"\r\n"
         "HKEY_LOCAL_MACHINE\\SOFTWARE\\Foo :: Bin=!A2 FF",
         {"HKEY_LOCAL_MACHINE > HKEY_LOCAL_MACHINE\\SOFTWARE",
          "HKEY_LOCAL_MACHINE\\SOFTWARE > HKEY_LOCAL_MACHINE\\SOFTWARE\\Foo"},
         3},
        {"lines the viewer skips",
         "HKEY_LOCAL_MACHINE\\SOFTWARE\\Key\r\nDELETE=HKEY_USERS\\a :: b\r\nUNINSTALL=HKEY_USERS\\a\r\n"
         "// HKEY_USERS\\c :: d=1\r\n\r\n   \r\nhkey_users\\e :: f=1",
         {},
         0},
        {"two keys share a level",
         "HKEY_LOCAL_MACHINE\\SOFTWARE\\A :: x=1\nHKEY_LOCAL_MACHINE\\SOFTWARE\\Foo :: y=2",
         {"HKEY_LOCAL_MACHINE > HKEY_LOCAL_MACHINE\\SOFTWARE",
          "HKEY_LOCAL_MACHINE\\SOFTWARE > HKEY_LOCAL_MACHINE\\SOFTWARE\\A",
          "HKEY_LOCAL_MACHINE\\SOFTWARE > HKEY_LOCAL_MACHINE\\SOFTWARE\\Foo"},
         2},
        {"no name or no equals: nodes, no row",
         "HKEY_USERS\\a :: =1\r\nHKEY_USERS\\b :: name",
         {"HKEY_USERS > HKEY_USERS\\a", "HKEY_USERS > HKEY_USERS\\b"},
         0},
        {"a root part longer than a root name", "HKEY_USERSX\\a :: b=1\r\nHKEY_USERS X\\a :: b=1", {}, 0},
        {"keys differing in case",
         "HKEY_USERS\\Key :: a=1\r\nHKEY_USERS\\KEY :: a=2",
         {"HKEY_USERS > HKEY_USERS\\Key", "HKEY_USERS > HKEY_USERS\\KEY"},
         2},
        {"without the blank before ::", "  HKEY_USERS\\k:: a=1  ", {"HKEY_USERS > HKEY_USERS\\k"}, 1},
        {"two backslashes behind the root end the walk", "HKEY_USERS\\\\a :: v=1", {}, 1},
        {"a trailing backslash", "HKEY_USERS\\a\\ :: v=1", {"HKEY_USERS > HKEY_USERS\\a"}, 1},
        {"a value of the root itself", "HKEY_USERS :: v=1", {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        V::Model m;
        m.LoadText(q(c.text));
        EXPECT_EQ(keyNodes(m), c.nodes);
        EXPECT_EQ(m.valueTable().size(), c.rows);
    }
}

// The type follows from how the value is written: a bare 1 is REG_DWORD, quoted text is REG_SZ and
// keeps its quotes, and a leading "!" means REG_BINARY and is cut off. Blanks around the name and
// the value are dropped, and rows keep the order of the text even with another key's line between
// them.
TEST(RegistryViewerModel, ValuesOfAKeyWithTheirTypes)
{
    V::Model m;
    m.LoadText(
        q("HKEY_LOCAL_MACHINE\\SOFTWARE\\Foo :: Ver=1\r\nHKEY_CURRENT_USER\\SOFTWARE :: Other=\"o\"\r\n"
          "HKEY_LOCAL_MACHINE\\SOFTWARE\\Foo :: Name = \"X\" \r\nHKEY_LOCAL_MACHINE\\SOFTWARE\\Foo :: Bin=!A2 FF\r\n"
          "HKEY_LOCAL_MACHINE\\SOFTWARE\\Foo :: (Standard)=\"d\""));
    const QList<V::ValueRow> expected{
        {q("HKEY_LOCAL_MACHINE\\SOFTWARE\\Foo"), q("Ver"), q("REG_DWORD"), q("1")},
        {q("HKEY_LOCAL_MACHINE\\SOFTWARE\\Foo"), q("Name"), q("REG_SZ"), q("\"X\"")},
        {q("HKEY_LOCAL_MACHINE\\SOFTWARE\\Foo"), q("Bin"), q("REG_BINARY"), q("A2 FF")},
        {q("HKEY_LOCAL_MACHINE\\SOFTWARE\\Foo"), q("(Standard)"), q("REG_SZ"), q("\"d\"")},
    };
    const QString foo = m.ShownPath(q("HKEY_LOCAL_MACHINE\\SOFTWARE\\Foo"));
    EXPECT_EQ(foo, q("HKEY_LOCAL_MACHINE\\SOFTWARE\\Foo"));
    EXPECT_EQ(m.ShowValuesOfKey(foo), expected);
    EXPECT_EQ(m.ShowValuesOfKey(q("HKEY_CURRENT_USER\\SOFTWARE")).size(), 1);
    // SOFTWARE has a node only because Foo lies below it; rows of deeper keys are not counted as
    // its own.
    EXPECT_TRUE(m.ShowValuesOfKey(q("HKEY_LOCAL_MACHINE\\SOFTWARE")).isEmpty());
    // Key paths are compared with case, so the lower-case spelling finds nothing.
    EXPECT_TRUE(m.ShowValuesOfKey(q("hkey_local_machine\\software\\foo")).isEmpty());
}

TEST(RegistryViewerModel, TenLevelsShown)
{
    QString path = q("HKEY_USERS");
    for (int level = 1; level <= 12; ++level)
        path += q("\\L") + QString::number(level);
    V::Model m;
    m.LoadText(path + q(" :: v=1"));
    // The path has twelve levels below the root, but nodes stop at the tenth, L10. The row still
    // carries the full path down to L12.
    ASSERT_EQ(m.nodes().size(), 7 + 10);
    const QString tenth = m.nodes().last().key;
    EXPECT_TRUE(tenth.endsWith(q("\\L10")));
    EXPECT_EQ(m.ShownPath(tenth), tenth);
    EXPECT_TRUE(m.ShowValuesOfKey(tenth).isEmpty()); // the row's key path goes on
    EXPECT_EQ(m.ShowValuesOfKey(path).size(), 1);
}

TEST(RegistryViewerModel, LevelWalk)
{
    const QString path = q("HKEY_USERS\\SOFTWARE\\Foo\\");
    EXPECT_EQ(V::GetRegistryRootKeyFromKeyPath(path), q("HKEY_USERS"));
    EXPECT_EQ(V::GetRegistryRootKeyFromKeyPath(q("\\a")), QString());
    EXPECT_EQ(V::GetRegistryRootKeyFromKeyPath(q("HKEY_USERS")), QString());
    // "HKEY_USERS" is ten characters with the backslash at index 10, so 11 is where the first
    // level starts. The calls below share pos and must stay in this order: the same call gives
    // SOFTWARE, then Foo, then empty text at the end of the path.
    qsizetype pos = 11;
    EXPECT_EQ(V::GetRegistrySubKeyFromKeyPath(path, pos), q("SOFTWARE"));
    EXPECT_EQ(V::GetIDBasedOnRegistrySubKey(path, pos), q("HKEY_USERS\\SOFTWARE"));
    EXPECT_EQ(V::GetRegistrySubKeyFromKeyPath(path, pos), q("Foo"));
    EXPECT_EQ(V::GetIDBasedOnRegistrySubKey(path, pos), q("HKEY_USERS\\SOFTWARE\\Foo"));
    EXPECT_EQ(V::GetRegistrySubKeyFromKeyPath(path, pos), QString());
    EXPECT_EQ(V::GetKeyPathFromFullOVRegistryLine(q("HKEY_USERS\\a")), QString());
    EXPECT_EQ(V::GetKeyPathFromFullOVRegistryLine(q("HKEY_USERS\\a :: b=1")), q("HKEY_USERS\\a"));
}

TEST(RegistryViewerModel, LongTextIsReadWhole)
{
    QString text;
    // The remainder i % 100 spreads 40000 lines over keys K0 to K99, so 100 nodes are added and
    // each key gets 400 rows. The count is also beyond what a signed 16-bit number can hold.
    for (int i = 0; i < 40000; ++i)
        text += q("HKEY_USERS\\K") + QString::number(i % 100) + q(" :: v") + QString::number(i) + q("=1\r\n");
    V::Model m;
    m.LoadText(text);
    EXPECT_EQ(m.valueTable().size(), 40000);
    EXPECT_EQ(m.nodes().size(), 7 + 100);
    EXPECT_EQ(m.ShowValuesOfKey(q("HKEY_USERS\\K99")).size(), 400);
}

} // namespace
