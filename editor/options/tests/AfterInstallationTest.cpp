/*
 * Checks the rules behind the dialogs that act after an installation: opening a document, running
 * programs and choosing an editor configuration file. The path rules are run from tables of typed
 * text and expected result, each row traced so that a failure names its input. The transfer tests
 * write values into a project and compare both the single fields and the values read back.
 */
#include "editor/options/AfterInstallation.h"
#include "editor/project/FileListRow.h"
#include "editor/project/ProjectData.h"

#include "editor/builder/ErrorMessageWithLog.h"

#include <gtest/gtest.h>

namespace {

namespace S = ov::DlgShowDocAfter;

QString q(const char* utf8) { return QString::fromUtf8(utf8); }

// Completion fires only on an exact, upper-case beginning that stands at the start of the box.
// "%CO" fits both %COMMONFILES and %COMPDIR, so it waits for one more letter, and "%PRO" is
// already past the trigger "%PR".
TEST(ShowDocAfterTest, VariablePrefixCompletion)
{
    const struct {
        const char* typed;
        const char* becomes;
    } cases[] = {
        {"%PR", "%PROGRAMFILES\\"},
        {"%MY", "%MYDOCUMENTS\\"},
        {"%DE", "%DESTDIR\\"},
        {"%WI", "%WINDIR\\"},
        {"%SY", "%SYSDIR\\"},
        {"%COMM", "%COMMONFILES\\"},
        {"%COMP", "%COMPDIR\\"},
        {"%pr", "%pr"},
        {"%CO", "%CO"},
        {"%PRO", "%PRO"},
        {"x%PR", "x%PR"},
        {"%COMX", "%COMX"},
        {"%P", "%P"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // An empty optional means that nothing is completed, so the typed text itself is then the
        // expected result.
        EXPECT_EQ(S::CompleteVariablePrefix(q(c.typed)).value_or(q(c.typed)), q(c.becomes));
    }
}

// One backslash is dropped at the end, and one at the start when a variable follows it. Only a
// single one goes at the end, so a path ending in two keeps one, and a lone backslash leaves an
// empty box.
TEST(ShowDocAfterTest, TidyingWhenTheBoxIsLeft)
{
    const struct {
        const char* typed;
        const char* tidied;
    } cases[] = {
        {"\\%DESTDIR\\readme.txt\\", "%DESTDIR\\readme.txt"},
        {"%DESTDIR\\readme.txt", "%DESTDIR\\readme.txt"},
        {"%DESTDIR\\%USERNAME.txt", "%DESTDIR\\%USERNAME.txt"}, // a "\%" later keeps the first character
        {"C:\\Docs\\%X\\a.txt", "C:\\Docs\\%X\\a.txt"},
        {"%DESTDIR\\\\", "%DESTDIR\\"},
        {"\\", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(S::TidyPath(q(c.typed)), q(c.tidied));
    }
}

// Only one character decides: "%Destdir" passes because of its "D", and a later "%userdir" is not
// looked at. A digit or a missing character gives no warning, while "é" counts as lower case.
TEST(ShowDocAfterTest, UpperCaseCheckTestsTheCharacterAfterTheFirstPercent)
{
    const struct {
        const char* text;
        bool warns;
    } cases[] = {{"%destdir\\readme.txt", true},
                 {"%DESTDIR\\readme.txt", false},
                 {"%Destdir", false},
                 {"readme.txt", false},
                 {"a%", false},
                 {"%DESTDIR\\%userdir", false},
                 {"%1abc", false},
                 {"%édir", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto notice = S::CheckVariableCase(q(c.text));
        // A mismatch ends the test here, so the texts are compared only where a notice was
        // expected.
        ASSERT_EQ(notice.has_value(), c.warns);
        if (notice) {
            EXPECT_EQ(notice->text, q("Variables must be specified using uppercase letters (e.g '%DESTDIR')."));
            EXPECT_EQ(notice->title, q("Error"));
            EXPECT_EQ(notice->icon, ov::MbIconExclamation);
        }
    }
}

// The internal viewer stays on only when ".rtf" occurs in the name, in any case and not just at
// the end, as "a.rtf.bak" shows. An empty document switches off both options, while a plain text
// file loses only the viewer.
TEST(ShowDocAfterTest, OkRulesForTheViewerAndTheCheckBox)
{
    const struct {
        const char* document;
        bool viewer, checkBox;
        bool viewerAfter, checkBoxAfter;
    } cases[] = {{"readme.txt", true, true, false, true},
                 {"Readme.Rtf", true, true, true, true},
                 {"%DESTDIR\\a.rtf.bak", true, false, true, false},
                 {"", true, true, false, false},
                 {"", false, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        // The members are document, check box, its text, viewer and title, so the two flags stand
        // in a different order than in the table.
        S::Values v{q(c.document), c.checkBox, q("&Open"), c.viewer, q("Title")};
        S::ApplyOkRules(v);
        EXPECT_EQ(v.cUseInternalRTFBox, c.viewerAfter);
        EXPECT_EQ(v.cShowCheckBox, c.checkBoxAfter);
        EXPECT_EQ(v.tCheckBoxText, q("&Open"));
    }
}

// The viewer title takes no part in this command: it comes back empty although the project holds
// "Viewer", and storing "ignored" leaves "Viewer" in place.
TEST(ShowDocAfterTest, FileListCommandTakesTheRowAsDocument)
{
    ov::ProjectData d;
    d.sDocFileName = q("old.txt");
    d.bShowDocAfterShowCheckBox = true;
    d.sShowDocAfterCheckBoxText = q("&Open readme document");
    d.bUseInternalRTFBox = true;
    d.sInternalRTFBoxDlgTitle = q("Viewer");
    ov::FileListRow row;
    row.text = q("Readme.rtf");
    // The doubled and the trailing backslash are there on purpose: the joined path must have
    // single separators only.
    row.at(ov::FileColumn::Destination) = q("%DESTDIR\\\\Docs\\");
    const S::Values v = S::FromFileListRow(row, d);
    EXPECT_EQ(v, (S::Values{q("%DESTDIR\\Docs\\Readme.rtf"), true, q("&Open readme document"), true, QString()}));

    S::ToProjectFromFileList({q("%DESTDIR\\b.txt"), false, q("Show"), false, q("ignored")}, d);
    EXPECT_EQ(d.sDocFileName, q("%DESTDIR\\b.txt"));
    EXPECT_FALSE(d.bShowDocAfterShowCheckBox);
    EXPECT_EQ(d.sShowDocAfterCheckBoxText, q("Show"));
    EXPECT_FALSE(d.bUseInternalRTFBox);
    EXPECT_EQ(d.sInternalRTFBoxDlgTitle, q("Viewer"));
}

// Each field is checked by name before the values are read back, because two fields swapped in
// both directions would still survive the round trip.
TEST(AfterInstallationTest, CommandValuesRoundTripFieldByField)
{
    ov::ProjectData d;
    // Neighbouring flags get opposite values, so a mix-up between them shows.
    const ov::DlgRunAppAfter::Values run{q("a.exe"), q("/a"), q("b.exe"), q("/b"), true, false, q("&Run")};
    ov::DlgRunAppAfter::ToProject(run, d);
    EXPECT_EQ(d.sAppFileName1, q("a.exe"));
    EXPECT_EQ(d.sAppParam1, q("/a"));
    EXPECT_EQ(d.sAppFileName2, q("b.exe"));
    EXPECT_EQ(d.sAppParam2, q("/b"));
    EXPECT_TRUE(d.bDoNotRunIfInUse);
    EXPECT_FALSE(d.bRunAppAfterShowCheckBox);
    EXPECT_EQ(ov::DlgRunAppAfter::FromProject(d), run);

    const S::Values doc{q("%DESTDIR\\r.rtf"), true, q("&Open"), false, q("Read me")};
    S::ToProject(doc, d);
    EXPECT_EQ(d.sInternalRTFBoxDlgTitle, q("Read me"));
    EXPECT_EQ(S::FromProject(d), doc);
}

// The folder is given once with and once without its trailing backslash, and both must join with
// exactly one. The flag alone picks the file name.
TEST(RunScriptTest, ConfigurationFileByWindowsVersion)
{
    EXPECT_EQ(ov::DlgRunScript::SyntaxEditConfigFile(q("C:\\OV\\"), true),
              q("C:\\OV\\HtmlScriptEd\\SyntaxEdit-Vista.ini"));
    EXPECT_EQ(ov::DlgRunScript::SyntaxEditConfigFile(q("C:\\OV"), false), q("C:\\OV\\HtmlScriptEd\\SyntaxEdit.ini"));
}

} // namespace
