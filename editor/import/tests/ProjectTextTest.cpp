/*
 * Checks how VB6 project text is decoded, split into lines and searched for the control files it
 * names. The first tests feed bytes and strings straight to the P functions. ReadVbpTest then runs
 * the whole path from stored bytes through V::ReadVbp to V::ControlNames, so it shows both the
 * reported problem and the lines that survive it. The last test gives ControlNames hand-made lines
 * to fix its matching rules.
 */
#include "editor/import/ProjectText.h"
#include "editor/import/DlgImportVB6Project.h"
#include "tests/ImportFixture.h"

namespace {

using namespace importtest;
namespace P = ov::ProjectImport;
namespace V = ov::DlgImportVB6Project;

TEST(ProjectText, DecodesByByteOrderMarkElseAsWindows1252)
{
    // An empty optional stands for bytes refused as text, which differs from the empty QString
    // expected for empty input.
    struct Case {
        const char* what;
        std::string bytes;
        std::optional<QString> text;
    };
    // The byte counts are passed explicitly because a plain literal would end at its first NUL;
    // the UTF-16LE row needs all 8 bytes, mark included. Without a mark the bytes are read as 1252
    // whatever they were meant to be, so CF F0 E8 must give "Ïðè".
    const Case cases[] = {
        {"1252", std::string("Name=\"Caf\xE9 \x80\"\r\n", 15), q("Name=\"Café €\"\r\n")},
        {"undefined 1252 byte", std::string("A\x9D", 2), QStringView(u"A\u009D").toString()},
        {"1251 bytes read as 1252", std::string("Title=\"\xCF\xF0\xE8\"", 11), q("Title=\"Ïðè\"")},
        {"UTF-8 mark", std::string("\xEF\xBB\xBFType=Exe \xC3\xA9", 14), q("Type=Exe é")},
        {"UTF-16LE mark", std::string("\xFF\xFET\0=\0\xE9\0", 8), q("T=é")},
        {"UTF-16BE mark", std::string("\xFE\xFF\0T\0=\0\xE9", 8), q("T=é")},
        {"NUL without a mark", std::string("Type=Exe\0\0", 10), std::nullopt},
        {"empty", std::string(), QString()},
    };
    for (const Case& c : cases) {
        // Adds the row's name to a failure message, since all rows share one EXPECT line.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(P::decodeProjectText(QByteArray::fromStdString(c.bytes)), c.text);
    }
}

TEST(ProjectText, LinesEndAtCrLfLfOrCr)
{
    // CR LF counts as one line end, so no empty line may appear between "a" and "b".
    EXPECT_EQ(P::projectLines(q("a\r\nb\nc\rd")), (QStringList{q("a"), q("b"), q("c"), q("d")}));
    // A blank line in the middle is kept as an empty string, while the line end after "b" adds no
    // further entry.
    EXPECT_EQ(P::projectLines(q("a\r\n\r\nb\r\n")), (QStringList{q("a"), QString(), q("b")}));
    EXPECT_EQ(P::projectLines(QString()), QStringList());
}

using ReadVbpTest = ImportTest;

TEST_F(ReadVbpTest, RecognisesProjectsInEveryEncodingAndRefusesTheRest)
{
    const std::string project = "Type=Exe\r\nObject={AAAA0000-1111-2222-3333-444455556666}#1.0#0; TARNGRID.OCX\r\n";
    // Puts a zero byte after each character, "T" becoming 54 00, which is right for ASCII input
    // only. The braces build a two-character string, so the NUL is really appended.
    auto utf16 = [](const std::string& ascii) {
        std::string out = "\xFF\xFE";
        for (char c : ascii)
            out += std::string{c, '\0'};
        return out;
    };
    struct Case {
        const char* what;
        std::string bytes;
        V::ReadProblem problem;
        QStringList controls;
    };
    // The "no Type= line" row shows that a refused project still hands over its lines, as its
    // control is found; the binary row yields none. Type= must open its line, so one leading blank
    // is enough for NotAProject.
    const Case cases[] = {
        {"1252", project + "Title=\"Caf\xE9\"\r\n", V::ReadProblem::None, {q("TARNGRID.OCX")}},
        {"1251 bytes", project + "Title=\"\xCF\xF0\xE8\xEC\xE5\xF0\"\r\n", V::ReadProblem::None, {q("TARNGRID.OCX")}},
        {"UTF-8 mark", "\xEF\xBB\xBF" + project, V::ReadProblem::None, {q("TARNGRID.OCX")}},
        {"UTF-16LE", utf16(project), V::ReadProblem::None, {q("TARNGRID.OCX")}},
        {"LF only", "Type=Exe\nObject={X}#1.0#0; TARNTREE.OCX\n", V::ReadProblem::None, {q("TARNTREE.OCX")}},
        {"binary", std::string("MZ\x90\0\3\0\0\0Type=Exe\r\n", 18), V::ReadProblem::NotAProject, {}},
        {"empty", "", V::ReadProblem::NotAProject, {}},
        {"no Type= line",
         "Object={X}#1.0#0; TARNTREE.OCX\r\nName=\"A\"\r\n",
         V::ReadProblem::NotAProject,
         {q("TARNTREE.OCX")}},
        {"Type= not at the start", " Type=Exe\r\n", V::ReadProblem::NotAProject, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const V::ProjectFile file = V::ReadVbp(put(q("C:\\Projects\\p.vbp"), c.bytes));
        EXPECT_EQ(file.problem, c.problem);
        EXPECT_EQ(V::ControlNames(file.lines), c.controls);
    }
    // A path that cannot be read as a file, whether missing or a folder, is told apart from a file
    // with the wrong content.
    EXPECT_EQ(V::ReadVbp(q("C:\\Projects\\missing.vbp")).problem, V::ReadProblem::Unreadable);
    EXPECT_EQ(V::ReadVbp(q("C:\\Projects")).problem, V::ReadProblem::Unreadable);
}

TEST(ControlNames, ObjectLinesWithExactCaseAndTheRestAfterTheFirstSemicolonBlank)
{
    // Lines two and three fail on the lower-case "object" and on the absent blank after the
    // semicolon. The fourth is cut at its first semicolon only, giving "Two; Parts.ocx". The
    // Reference line also holds "; " but has the wrong key, and the last shows that leading blanks
    // are accepted here.
    const QStringList lines = {
        q("Object={AAAA0000-1111-2222-3333-444455556666}#2.0#0; TARNGRID.OCX"),
        q("object={AAAA0000-1111-2222-3333-444455556666}#2.0#0; lower.ocx"),
        q("Object={AAAA0000-1111-2222-3333-444455556666}#2.0#0;NOBLANK.OCX"),
        q("Object={BBBB0000-1111-2222-3333-444455556666}#1.1#0; Two; Parts.ocx"),
        q("Reference=*\\G{00020430-0000-0000-C000-000000000046}#2.0#0#stdole2.tlb#OLE; Automation"),
        q("  Object={X}#1.0#0; indented.ocx"),
    };
    EXPECT_EQ(V::ControlNames(lines), (QStringList{q("TARNGRID.OCX"), q("Two; Parts.ocx"), q("indented.ocx")}));
}

} // namespace
