/*
 * Checks the choice of a destination folder for files in the list. Typed text may be expanded from
 * an abbreviation, is then confirmed or refused, and goes to the front of the recent folders kept
 * in the project state. Other tests cover what is offered for choosing: the folder variables, the
 * folders already used by rows and the ticked components. Collecting the used folders also changes
 * the list, since it leaves the rows sorted.
 */
#include "editor/contents/DestinationFolders.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectStateData.h"

#include "tests/ContentsFixture.h"

namespace {

using namespace contentstest;
namespace D = ov::DestinationFolders;

class DestinationFoldersTest : public ContentsTest {};

TEST_F(DestinationFoldersTest, AbbreviationsAndTheConfirmedFolder)
{
    // The whole text must match, case included. "%CO" could still become either of two folders, so
    // it expands only at the fourth letter, and "%PRO" is already past its abbreviation, which
    // lets the user go on typing the full name.
    const std::pair<const char*, const char*> abbreviations[] = {
        {"%PR", "%PROGRAMFILES\\"}, {"%MY", "%MYDOCUMENTS\\"},   {"%DE", "%DESTDIR"},
        {"%FO", "%FONTDIR"},        {"%COMM", "%COMMONFILES\\"}, {"%COMP", "%COMPDIR"},
        {"%pr", nullptr},           {"%PRO", nullptr},           {"%CO", nullptr},
    };
    for (const auto& [typed, expected] : abbreviations) {
        SCOPED_TRACE(typed);
        const auto out = D::Abbreviation(QString::fromLatin1(typed));
        EXPECT_EQ(out.has_value(), expected != nullptr);
        if (expected) {
            EXPECT_EQ(str(*out), expected);
        }
    }
    struct Case {
        const char* typed;
        D::Option option;
        const char* confirmed; // nullptr: refused
    };
    // Only one closing backslash is removed, so two leave one. A semicolon refuses the text even
    // when the system folder is chosen and the typed text would not be used.
    const Case cases[] = {
        {"%DESTDIR\\Data\\", D::Option::UserDirectory, "%DESTDIR\\Data"},
        {"%DESTDIR\\Data\\\\", D::Option::UserDirectory, "%DESTDIR\\Data\\"},
        {"", D::Option::UserDirectory, ""},
        {"anything", D::Option::SystemDirectory, "%SYSDIR"},
        {"anything", D::Option::WindowsDirectory, "%WINDIR"},
        {"%DESTDIR;x", D::Option::UserDirectory, nullptr},
        {"%DESTDIR;x", D::Option::SystemDirectory, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto out = D::Confirmed(QString::fromLatin1(c.typed), c.option);
        EXPECT_EQ(out.has_value(), c.confirmed != nullptr);
        if (c.confirmed) {
            EXPECT_EQ(str(*out), c.confirmed);
        }
    }
}

TEST_F(DestinationFoldersTest, RecentFoldersNewestFirstWithoutDuplicates)
{
    struct Case {
        QStringList before;
        const char* typed;
        QStringList after;
    };
    const QString a = QStringLiteral("A"), b = QStringLiteral("B"), c = QStringLiteral("C"), d = QStringLiteral("D");
    // The list holds four folders: a new E pushes out D, while a known C only moves to the front.
    // Case counts, so "a" is new beside "A". Unlike on confirming, a closing backslash is kept.
    const Case cases[] = {
        {{a, b, c, d}, "C", {c, a, b, d}},
        {{a, b, c, d}, "E", {QStringLiteral("E"), a, b, c}},
        {{a, b, c, d}, "A", {a, b, c, d}},
        {{a, b, c, d}, "a", {QStringLiteral("a"), a, b, c}},
        {{}, "%DESTDIR\\Data\\", {QStringLiteral("%DESTDIR\\Data\\")}},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.typed);
        // The stored folders outlast a loop pass, so they are emptied first. Empty places do not
        // show up in RecentFolders, as the last case with its single entry proves.
        ov::stateData().aRecentDestinationDirs.fill(QString());
        const QStringList out = D::ConfirmRecent(cs.before, QString::fromLatin1(cs.typed));
        EXPECT_EQ(out, cs.after);
        EXPECT_EQ(D::RecentFolders(), cs.after);
    }
}

TEST_F(DestinationFoldersTest, VariablesAndTheFoldersTheListUses)
{
    const QStringList v25 = D::Variables(false), v30 = D::Variables(true);
    EXPECT_EQ(v25.size(), 25);
    EXPECT_EQ(v30.size(), 30);
    EXPECT_EQ(v25.mid(0, 3), (QStringList{QStringLiteral("%DESTDIR"), QStringLiteral("%PROGRAMFILES"),
                                          QStringLiteral("%MYDOCUMENTS")}));
    EXPECT_FALSE(v25.contains(QStringLiteral("%SYSDIR")));
    EXPECT_TRUE(v30.contains(QStringLiteral("%SYSDIR64")));
    EXPECT_FALSE(v30.contains(QStringLiteral("%WINDIR")));
    EXPECT_EQ(v25.last(), QStringLiteral("%PUBLICDIR"));

    // Six rows give three folders: the second %DESTDIR is a duplicate, %destdir differs by case
    // and counts on its own, and both the empty destination and the text for a missing file are
    // left out.
    rows() = {row(QStringLiteral("b"), QStringLiteral("%DESTDIR\\Help")),
              row(QStringLiteral("a"), QStringLiteral("%DESTDIR")),
              row(QStringLiteral("c"), QString()),
              row(QStringLiteral("d"), QStringLiteral("%DESTDIR")),
              row(QStringLiteral("e"), QStringLiteral("%destdir")),
              row(QStringLiteral("f"), QStringLiteral("<File is missing>"))};
    list().sorted = false;
    list().sortKey = 0;
    // Order 1 is descending, which is why the names run from f down to a afterwards.
    list().sortOrder = 1;
    EXPECT_EQ(D::UsedFolders(list()),
              (QStringList{QStringLiteral("%DESTDIR\\Help"), QStringLiteral("%DESTDIR"), QStringLiteral("%destdir")}));
    // Afterwards the list stands sorted by the column it had, even though it was not sorted.
    EXPECT_TRUE(list().sorted);
    EXPECT_EQ(list().sortKey, 0);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("f"), QStringLiteral("e"), QStringLiteral("d"), QStringLiteral("c"),
                                    QStringLiteral("b"), QStringLiteral("a")}));
    rows().clear();
    EXPECT_TRUE(D::UsedFolders(list()).isEmpty());
}

TEST_F(DestinationFoldersTest, ComponentChoice)
{
    // The array index is the component's number, so the entry for index 3 reads "Component #3".
    ov::mainForm().cComp[3] = 1;
    ov::mainForm().tCompName[3] = QStringLiteral("Docs");
    ov::mainForm().cComp[9] = 1;
    ov::mainForm().tCompName[9] = QStringLiteral("Extra");
    ov::mainForm().cComp[5] = 2; // only 1 counts as ticked
    EXPECT_EQ(ov::MainForm::ComponentShortListEntries(),
              (QStringList{QStringLiteral("No component"), QStringLiteral("Component #3 - 'Docs'"),
                           QStringLiteral("Component #9 - 'Extra'")}));
    struct Case {
        const char* entry;
        const char* variable;
        const char* number;
    };
    // The number is read from the start of the entry, so a component that is itself named
    // 'Component #1' still gives 9. An entry not recognised as a component falls back to %DESTDIR
    // and an empty number.
    const Case cases[] = {{"No component", "%DESTDIR", ""},
                          {"Component #3 - 'Docs'", "%COMPDIR3", "3"},
                          {"Component #9 - 'Component #1'", "%COMPDIR9", "9"},
                          {"component #3", "%DESTDIR", ""},
                          {"", "%DESTDIR", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(str(ov::MainForm::GetComponentDirVariable(QString::fromLatin1(c.entry))), c.variable);
        EXPECT_EQ(str(ov::MainForm::GetComponentNumber(QString::fromLatin1(c.entry))), c.number);
    }
}

} // namespace
