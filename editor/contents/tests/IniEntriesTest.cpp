/*
 * Checks the text edits and checks behind an INI tab, working on plain strings. The button cases
 * start from a given text, run a list of append steps on it in order and compare the whole result,
 * line breaks included. The import cases go in two stages: bytes of a file become lines or a
 * refusal, and lines are then appended under a header made from the file's path. No test depends
 * on text left by another.
 */
#include "editor/contents/IniEntries.h"

#include "editor/project/Text.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

namespace I = ov::IniEntries;

QString q(const char* utf8) { return QString::fromUtf8(utf8); }

TEST(IniEntries, ButtonsBuildTheText)
{
    using Step = std::function<void(QString&)>;
    // The three helpers capture bare char pointers, which stay valid because the arguments are
    // string literals; a pointer into a temporary string would dangle by the time the step runs.
    const auto file = [](const char* input) { return Step([input](QString& t) { I::AppendNewFile(t, q(input)); }); };
    const auto section = [](const char* input) { return Step([input](QString& t) { I::AppendSection(t, q(input)); }); };
    const auto value = [](const char* name, const char* v) {
        return Step([name, v](QString& t) { I::AppendValue(t, q(name), q(v)); });
    };
    const struct {
        const char* name;
        const char* start;
        std::vector<Step> steps;
        const char* expected;
    } cases[] = {
        {"new file on an empty tab", "", {file("setup")}, "-- SETUP.INI --"},
        {"name holding .INI stays", "", {file("data.ini.bak")}, "-- DATA.INI.BAK --"},
        {"folder and variable", "", {file("%WINDIR\\win.ini")}, "-- %WINDIR\\WIN.INI --"},
        {"ANSI capitals", "", {file("åäö")}, "-- ÅÄÖ.INI --"},
        {"file, section, value",
         "",
         {file("setup"), section("Options"), value("a", "1")},
         "-- SETUP.INI --\r\n[Options]\r\na=1\r\n"},
        {"section on an empty tab", "", {section("S")}, "[S]\r\n"},
        {"second file after a value", "x=1\r\n", {file("b")}, "x=1\r\n\r\n\r\n-- B.INI --"},
        {"empty inputs add nothing", "t", {file(""), section(""), value("", "")}, "t"},
        {"a name with an empty value", "", {value("n", "")}, "n=\r\n"},
        {"a value right after a header starts a new line", "", {file("a"), value("k", "v")}, "-- A.INI --\r\nk=v\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh text, since the steps edit it in place and later steps depend on
        // how earlier ones ended. A header ends without a line break, so the section after it
        // supplies one, while a value after a section finds the break already there.
        QString text = q(c.start);
        for (const Step& step : c.steps)
            step(text);
        EXPECT_EQ(text, q(c.expected));
    }
}

TEST(IniEntries, AddValueNeedsANameForAValue)
{
    // An empty result means accepted. Both boxes empty is accepted too, and AppendValue then adds
    // nothing.
    EXPECT_FALSE(ov::DlgAddINIentry::CheckOK(QString(), QString()).has_value());
    EXPECT_FALSE(ov::DlgAddINIentry::CheckOK(q("a"), QString()).has_value());
    const auto refusal = ov::DlgAddINIentry::CheckOK(QString(), q("1"));
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->text, q("You must specify a name!"));
    EXPECT_EQ(refusal->title, q("Information"));
}

TEST(IniEntries, ImportReadsUtf8OrAnsi)
{
    const struct {
        const char* name;
        std::string bytes;
        // nullopt means the file was refused; an empty list means it was read and held no lines.
        std::optional<QStringList> lines;
    } cases[] = {
        {"CR LF lines", "[A]\r\nx=1\r\n", QStringList{q("[A]"), q("x=1")}},
        {"LF and CR lines, an empty line kept", "[A]\n\nx=1\ry=2", QStringList{q("[A]"), q(""), q("x=1"), q("y=2")}},
        {"Windows-1252", "n=\xE5\xE4\x80", QStringList{q("n=åä€")}},
        {"UTF-8 without a mark", "n=\xC3\xA5\xE2\x82\xAC", QStringList{q("n=å€")}},
        {"UTF-8 with a mark", "\xEF\xBB\xBFn=1", QStringList{q("n=1")}},
        {"UTF-8 beyond Windows-1252", "n=\xE2\x86\x92", std::nullopt},
        {"marked UTF-8 beyond Windows-1252", "\xEF\xBB\xBF\xF0\x9F\x98\x80", std::nullopt},
        {"an empty file", "", QStringList{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The bytes go through a real file, and the name is reused, so each case replaces the
        // previous content.
        const QString path = ov::text::windowsPathOf(orvane::test::writeFile("in.ini", c.bytes));
        EXPECT_EQ(ov::MainForm::ReadIniFileForImport(path), c.lines);
    }
    EXPECT_EQ(ov::MainForm::ReadIniFileForImport(q("C:\\Temp\\missing.ini")), std::nullopt);
    // A folder in place of a file gives the same nullopt as a missing path.
    EXPECT_EQ(ov::MainForm::ReadIniFileForImport(ov::text::windowsPathOf(orvane::test::testDir())), std::nullopt);
}

TEST(IniEntries, ImportAppendsUnderTheFileHeader)
{
    const struct {
        const char* start;
        const char* expected;
    } cases[] = {
        {"", "-- APP.INI --\r\n[A]\r\nx=1"},
        {"k=v\r\n", "k=v\r\n\r\n\r\n-- APP.INI --\r\n[A]\r\nx=1"},
        {"-- B.INI --", "-- B.INI --\r\n\r\n-- APP.INI --\r\n[A]\r\nx=1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        QString text = q(c.start);
        // Only the file name reaches the header, in capitals. A text that isn't empty gets two
        // line breaks first, even after its own, and the last imported line gets none.
        ov::MainForm::AppendImportedIniFile(text, q("C:\\Temp\\app.ini"), {q("[A]"), q("x=1")});
        EXPECT_EQ(text, q(c.expected));
    }
}

} // namespace
