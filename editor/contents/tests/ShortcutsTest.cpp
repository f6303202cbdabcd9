/*
 * Checks the rules behind the shortcut and font registration dialogs. A placement text such as
 * "IconD?>" is parsed into flags and composed back, and ApplyToRow writes such flags together with
 * the dialog's fields into a file list row. Separate checks judge what was typed, such as command
 * lines, icon files, descriptions and semicolons, and give back a verdict or message without a
 * row. The font tests work on a row as well, but also read the shared project options, which Apply
 * changes.
 */
#include "editor/contents/Shortcuts.h"
#include "editor/contents/FontRegistration.h"
#include "editor/project/FileListRow.h"
#include "editor/project/ProjectOptionsData.h"

#include "tests/ContentsFixture.h"

namespace {

using namespace contentstest;
namespace P = ov::ShortcutPlacement;
namespace S = ov::Shortcuts;

// Names the positions of the five flags, which are filled by order: subfolder mark ">", then the
// places D, S and P, then the ask mark "?".
P::Flags flags(bool sub, bool desk, bool start, bool prog, bool ask) { return {sub, desk, start, prog, ask}; }

// The grammar is "Icon", at most one of D, S or P, then "?" and then ">". Plain "Icon" has two
// forms, with and without ">", and each of the three letters has four, which gives 2 + 3 * 4 = 14.
TEST(ShortcutPlacementTest, TheFourteenPlacementsReadAndComposeBack)
{
    struct Case {
        const char* text;
        P::Flags flags;
        bool asks;
    };
    const Case cases[] = {
        {"Icon", flags(false, false, false, false, false), false},
        {"Icon>", flags(true, false, false, false, false), false},
        {"IconD", flags(false, true, false, false, false), false},
        {"IconD?", flags(false, true, false, false, true), true},
        {"IconD>", flags(true, true, false, false, false), false},
        {"IconD?>", flags(true, true, false, false, true), true},
        {"IconS", flags(false, false, true, false, false), false},
        {"IconS?", flags(false, false, true, false, true), true},
        {"IconS>", flags(true, false, true, false, false), false},
        {"IconS?>", flags(true, false, true, false, true), true},
        {"IconP", flags(false, false, false, true, false), false},
        {"IconP?", flags(false, false, false, true, true), true},
        {"IconP>", flags(true, false, false, true, false), false},
        {"IconP?>", flags(true, false, false, true, true), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = P::Parse(QString::fromLatin1(c.text));
        // Stops this test on a failed parse, because the next lines read the value.
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, c.flags);
        const P::Composed back = P::Compose(*parsed);
        EXPECT_EQ(back.text, QString::fromLatin1(c.text));
        EXPECT_EQ(back.asksUser, c.asks);
    }
}

TEST(ShortcutPlacementTest, TextsThatAreNoPlacementAndMarksWithoutAnExtraPlace)
{
    // The word must match with its case and without blanks around it, and a second place letter as
    // in "IconDS" is refused.
    for (const char* text : {"", "Ikon", "icon", "IconX", "IconDS", " Icon"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(P::Parse(QString::fromLatin1(text)).has_value());
    }
    // Every mark is removed wherever it stands; "Icon?" keeps the ask mark.
    EXPECT_EQ(P::Parse(QStringLiteral("?Icon>>")), flags(true, false, false, false, true));
    EXPECT_EQ(P::Parse(QStringLiteral("Icon?")), flags(false, false, false, false, true));
    // Asking without an extra shortcut writes no "?"; the last extra place wins.
    EXPECT_EQ(P::Compose(flags(false, false, false, false, true)).text, QStringLiteral("Icon"));
    EXPECT_FALSE(P::Compose(flags(false, false, false, false, true)).asksUser);
    // With D, S and P all set, one letter is written and P is the one that stays.
    EXPECT_EQ(P::Compose(flags(false, true, true, true, false)).text, QStringLiteral("IconP"));
}

TEST(ShortcutPlacementTest, IconColumnWidthAfterAnEdit)
{
    struct Case {
        const char* placement;
        bool iconFile;
        qint32 width;
    };
    // The passed width 550 comes back for "Icon" and for an empty placement. An ask mark gives 800
    // on an ordinary row but 700 on an icon file, and ">" alone gives 700 on both.
    const Case cases[] = {
        {"IconD?", false, 800}, {"IconD?", true, 700}, {"Icon>", false, 700}, {"Icon>", true, 700},
        {"Icon", false, 550},   {"Icon", true, 550},   {"", false, 550},      {"IconD?>", false, 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.placement) + (c.iconFile ? " icon file" : " ordinary"));
        EXPECT_EQ(P::IconColumnWidth(QString::fromLatin1(c.placement), c.iconFile, 550), c.width);
    }
}

TEST(ShortcutsTest, OkWritesOrEmptiesTheShortcutColumns)
{
    ov::FileListRow row;
    row.text = QStringLiteral("app.exe");
    // Fills the columns with known old texts, so that a column left alone can be told from one
    // written or emptied. The number is the list column, which gives "old14" for the icon file and
    // "old16" for the comment.
    for (ov::FileColumn c :
         {ov::FileColumn::ShortcutDescription, ov::FileColumn::ShortcutParameters, ov::FileColumn::ShortcutWorkDir,
          ov::FileColumn::ShortcutIconFile, ov::FileColumn::DocumentViewer, ov::FileColumn::Comment})
        row.at(c) = QStringLiteral("old%1").arg(ov::listColumn(c));
    // Filled by position: the add-icon tick, description, parameters, working folder, icon file
    // and viewer.
    const S::Fields fields{true,
                           QStringLiteral("App"),
                           QStringLiteral("/x"),
                           QStringLiteral("%DESTDIR"),
                           QStringLiteral("%DESTDIR\\a.ico"),
                           QStringLiteral("Notepad")};

    ov::FileListRow ordinary = row;
    // The last argument tells whether the row is itself an icon file. The result is true here,
    // with the ask mark set, and false for the row below, which has no flags.
    EXPECT_TRUE(S::ApplyToRow(ordinary, fields, flags(true, true, false, false, true), false));
    EXPECT_EQ(ordinary.at(ov::FileColumn::ShortcutPlacement), QStringLiteral("IconD?>"));
    EXPECT_EQ(ordinary.at(ov::FileColumn::ShortcutIconFile), QStringLiteral("%DESTDIR\\a.ico"));
    EXPECT_EQ(ordinary.at(ov::FileColumn::DocumentViewer), QStringLiteral("Notepad"));
    // Small icon 2 goes with a row that has a shortcut; switching the shortcut off below brings it
    // to 0.
    EXPECT_EQ(ordinary.smallIcon, 2);

    ov::FileListRow iconFile = row;
    EXPECT_FALSE(S::ApplyToRow(iconFile, fields, flags(false, false, false, false, false), true));
    EXPECT_EQ(iconFile.at(ov::FileColumn::ShortcutParameters), QStringLiteral("/x"));
    EXPECT_EQ(iconFile.at(ov::FileColumn::ShortcutIconFile),
              QStringLiteral("old14")); // the icon-file dialog has no such field

    // With the tick off, the placement flags still passed in are ignored and the shortcut columns
    // are emptied.
    S::Fields off = fields;
    off.cAddIcon = false;
    for (bool icon : {false, true}) {
        SCOPED_TRACE(icon ? "icon file" : "ordinary");
        // Starts from the row that already holds a shortcut, so that there is something to remove.
        ov::FileListRow r = ordinary;
        S::ApplyToRow(r, off, flags(true, true, false, false, true), icon);
        EXPECT_TRUE(r.at(ov::FileColumn::ShortcutPlacement).isEmpty());
        EXPECT_TRUE(r.at(ov::FileColumn::ShortcutWorkDir).isEmpty());
        // An ordinary row loses its icon file, while an icon-file row keeps the column, as it did
        // when writing.
        EXPECT_EQ(r.at(ov::FileColumn::ShortcutIconFile).isEmpty(), !icon);
        // The comment column does not belong to the shortcut and must survive both ways.
        EXPECT_EQ(r.at(ov::FileColumn::Comment), QStringLiteral("old16"));
        EXPECT_EQ(r.smallIcon, 0);
    }
}

TEST(ShortcutsTest, DialogChecks)
{
    struct Line {
        const char* commandLine;
        S::CommandLineCheck check;
    };
    // Without a "." the check asks about the extension. A blank after the first "." asks for
    // quotes, unless the line holds a quote mark or the blanks are only trailing ones. So
    // "C:\Tools\view.exe readme" asks, and the same line with the program in quotes passes.
    const Line lines[] = {
        {"notepad", S::CommandLineCheck::AskNoExtension},
        {"C:\\Tools\\view.exe readme", S::CommandLineCheck::AskQuotes},
        {"\"C:\\Tools\\view.exe\" readme", S::CommandLineCheck::Passes},
        {"C:\\Tools\\view.exe   ", S::CommandLineCheck::Passes},
        {"C:\\My Tools\\view.exe", S::CommandLineCheck::Passes}, // the blank before the first "."
        {"C:\\Tools\\a.b\"c d", S::CommandLineCheck::Passes},
    };
    for (const Line& l : lines) {
        SCOPED_TRACE(l.commandLine);
        EXPECT_EQ(S::CheckCommandLine(QString::fromLatin1(l.commandLine)), l.check);
    }

    // The extension is matched without case. A JPEG gets a second message after the general one,
    // while a GIF gets the general one only.
    const auto warnings = S::IconFileWarnings(QStringLiteral("C:\\x.JPG"));
    ASSERT_EQ(warnings.size(), 2);
    EXPECT_TRUE(warnings[0].information);
    EXPECT_EQ(warnings[0].title, QStringLiteral("Warning"));
    EXPECT_EQ(warnings[1].text, QStringLiteral("JPEG pictures can not be used as icon files!"));
    EXPECT_EQ(S::IconFileWarnings(QStringLiteral("a.gif")).size(), 1);
    EXPECT_TRUE(S::IconFileWarnings(QStringLiteral("%DESTDIR\\a.ico")).isEmpty());

    struct Abbreviation {
        const char* typed;
        const char* full;
    };
    // The typed text must equal an abbreviation exactly, with its case: "%PR" expands, "%PRO" and
    // "%pr" do not. COMMONFILES and COMPDIR both begin with "%COM", so they take one letter more
    // to tell apart.
    const Abbreviation abbreviations[] = {
        {"%PR", "%PROGRAMFILES\\"}, {"%MY", "%MYDOCUMENTS\\"}, {"%DE", "%DESTDIR\\"}, {"%COMM", "%COMMONFILES\\"},
        {"%COMP", "%COMPDIR\\"},    {"%FO", nullptr},          {"%pr", nullptr},      {"%PRO", nullptr}};
    for (const Abbreviation& a : abbreviations) {
        SCOPED_TRACE(a.typed);
        const auto full = S::IconFileAbbreviation(QString::fromLatin1(a.typed));
        EXPECT_EQ(full.has_value(), a.full != nullptr);
        if (a.full) {
            EXPECT_EQ(*full, QString::fromLatin1(a.full));
        }
    }

    // These are the nine characters that Windows forbids in file names.
    for (const char* bad : {"a/b", "a\\b", "a:b", "a*", "a?", "<a", "a>", "a|b", "\"a\""})
        EXPECT_TRUE(S::HasIllegalDescriptionCharacters(QString::fromLatin1(bad))) << bad;
    // A semicolon passes this check; RefusedField, tested below, is the one that stops it.
    EXPECT_FALSE(S::HasIllegalDescriptionCharacters(QStringLiteral("My program; 2")));
    // The extension comes without its dot and is compared without case; the four kinds below
    // cannot have a viewer.
    EXPECT_TRUE(S::ViewerEnabled(QStringLiteral("txt")));
    for (const char* ext : {"dll", "EXE", "Ocx", "vbx"})
        EXPECT_FALSE(S::ViewerEnabled(QString::fromLatin1(ext))) << ext;
}

TEST(RowFieldsTest, ASemicolonInAFieldIsRefusedByName)
{
    namespace F = ov::RowFields;
    EXPECT_FALSE(F::RefusedField({{QStringLiteral("description"), QStringLiteral("App")}}).has_value());
    // Two fields hold a semicolon here, and the message names the first in list order,
    // "parameters".
    EXPECT_EQ(F::RefusedField({{QStringLiteral("description"), QStringLiteral("App")},
                               {QStringLiteral("parameters"), QStringLiteral("/a;b")},
                               {QStringLiteral("working folder"), QStringLiteral(";")}}),
              QStringLiteral("Invalid characters found in parameters!"));
}

class FontRegistrationTest : public ContentsTest {};

TEST_F(FontRegistrationTest, OkSetsTheTextAndTheName)
{
    struct Case {
        const char* what;
        bool tick;
        const char* name;
        bool never;
        const char* text;
        const char* stored;
    };
    // Each row starts with "DWF". Registration keeps that and adds N for never replacing; an empty
    // name or a cleared tick takes it back to "D" and empties the stored name.
    const Case cases[] = {
        {"registered", true, "Arial", false, "DWF", "Arial"},
        {"never replace", true, "Arial", true, "DWFN", "Arial"},
        {"empty name", true, "", false, "D", ""},
        {"unticked", false, "Arial", true, "D", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ov::FileListRow r = row(QStringLiteral("a.ttf"), QStringLiteral("%FONTDIR"), QStringLiteral("c:\\a.ttf"));
        r.at(ov::FileColumn::InstallFlags) = QStringLiteral("DWF");
        r.at(ov::FileColumn::ShortcutDescription) = QStringLiteral("Old");
        ov::FontRegistration::Apply(r, c.tick, QString::fromLatin1(c.name), c.never);
        EXPECT_EQ(r.at(ov::FileColumn::InstallFlags), QString::fromLatin1(c.text));
        EXPECT_EQ(r.at(ov::FileColumn::ShortcutDescription), QString::fromLatin1(c.stored));
        // The never-replace choice goes to the project options even when the tick is off: the last
        // case leaves the row at "D" but stores 1.
        EXPECT_EQ(ov::optionsData().iNeverReplaceExistingFonts, c.never ? 1 : 0);
    }
    ov::FileListRow r = row(QStringLiteral("a.ttf"));
    r.at(ov::FileColumn::InstallFlags) = QStringLiteral("D");
    r.at(ov::FileColumn::ShortcutDescription) = QStringLiteral("Stale");
    // The description column holds a font name only while the flags mark the row as a registered
    // font. With "D" the leftover text is not reported, with "DWF" it is.
    EXPECT_TRUE(ov::FontRegistration::NameOf(r).isEmpty());
    r.at(ov::FileColumn::InstallFlags) = QStringLiteral("DWF");
    EXPECT_EQ(ov::FontRegistration::NameOf(r), QStringLiteral("Stale"));
}

} // namespace
