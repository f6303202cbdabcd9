/*
 * Checks how the syntax editor splits lines into coloured spans and which lines and characters it
 * accepts. The registry, INI and register-list functions return spans of a start, a length and a
 * part, and described turns them into words that the tables can compare. INI lines also depend on
 * a flag that passes from one line to the next. The last test covers the choice of a scheme by
 * extension and the removal of characters that the ANSI code page lacks.
 */
#include "editor/contents/SyntaxEditorSchemes.h"

#include <gtest/gtest.h>

namespace {

namespace S = ov::SyntaxEditorSchemes;
using S::Part;

QString q(const char* utf8) { return QString::fromUtf8(utf8); }

// The spans as "part:text" words, for reading.
std::string described(const QString& line, const QList<S::Span>& spans)
{
    // Indexed by the number of the part, so the order must follow the Part enumeration; a part
    // added there needs its name here at the same place.
    static const char* const names[] = {"action", "root",    "key",    "sep",     "name", "string", "number",
                                        "binary", "comment", "header", "section", "var",  "error"};
    std::string out;
    for (const S::Span& s : spans)
        out +=
            std::string(out.empty() ? "" : " ") + names[int(s.part)] + ":" + line.mid(s.start, s.length).toStdString();
    return out;
}

TEST(SyntaxEditorSchemes, RegistryLines)
{
    // Variable spans come last and lie over spans already listed: %DESTDIR is part of the key and
    // then a var of its own. A refused line is one error span over the whole text. Behind DELETE=
    // the text after "::" stays one name, so "v=1" is not split at the equals sign. The key span
    // includes the blank before "::".
    const struct {
        const char* line;
        bool refused;
        const char* spans;
    } cases[] = {
        {"HKEY_CURRENT_USER\\Software\\A :: N=\"x\"", false,
         "root:HKEY_CURRENT_USER key:\\Software\\A  sep::: name: N sep:= string:\"x\""},
        {"HKEY_USERS\\a :: n=!A2 FF", false, "root:HKEY_USERS key:\\a  sep::: name: n sep:= binary:!A2 FF"},
        {"HKEY_USERS\\%DESTDIR :: n=%JULIANDAY", false,
         "root:HKEY_USERS key:\\%DESTDIR  sep::: name: n sep:= number:%JULIANDAY var:%DESTDIR var:%JULIANDAY"},
        {"DELETE=HKEY_USERS\\a :: v=1", false, "action:DELETE= root:HKEY_USERS key:\\a  sep::: name: v=1"},
        {"  UNINSTALL=HKEY_DYN_DATA", false, "action:UNINSTALL= root:HKEY_DYN_DATA"},
        {"  // a comment", false, "comment:// a comment"},
        {"", false, ""},
        {"   ", false, ""},
        {"SOFTWARE\\x", true, "error:SOFTWARE\\x"},
        {"hkey_users\\x", true, "error:hkey_users\\x"},
        {"HKEY_USERSX\\a :: b=1", true, "error:HKEY_USERSX\\a :: b=1"},
        {"HKEY_USERS\\HKEY_USERS\\x", true, "error:HKEY_USERS\\HKEY_USERS\\x"},
        {"\\HKEY_USERS\\x", true, "error:\\HKEY_USERS\\x"},
        {"DELETE=hkey_users\\x", true, "error:DELETE=hkey_users\\x"},
        {"DELETE=", true, "error:DELETE="},
        {"delete=HKEY_USERS\\x", true, "error:delete=HKEY_USERS\\x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(S::IsRegistryLineRefused(q(c.line)), c.refused);
        EXPECT_EQ(described(q(c.line), S::RegistryLineSpans(q(c.line))), c.spans);
    }
}

TEST(SyntaxEditorSchemes, IniLinesKnowTheirFileHeader)
{
    // A key line counts as an error until a "-- file --" header has been seen; sections and
    // comments need no header.
    const struct {
        const char* line;
        bool headerBefore;
        bool headerAfter;
        const char* spans;
    } cases[] = {
        {"k=v", false, false, "error:k=v"},
        {"-- %WINDIR\\A.INI --", false, true, "header:-- %WINDIR\\A.INI -- var:%WINDIR"},
        {"k=%DESTDIR", true, true, "name:k sep:= var:%DESTDIR"},
        {"[Section]", false, false, "section:[Section]"},
        {"; k=v", false, false, "comment:; k=v"},
        {"plain text", false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Passed by reference: the function reads whether a header came before and sets the flag
        // when this line is one, so lines must be given in their order.
        bool header = c.headerBefore;
        EXPECT_EQ(described(q(c.line), S::IniLineSpans(q(c.line), header)), c.spans);
        EXPECT_EQ(header, c.headerAfter);
    }
}

TEST(SyntaxEditorSchemes, SchemesAndCharacters)
{
    // The extension is given with its dot and matched whole and without case, so ".regf" is not
    // taken for ".reg".
    EXPECT_EQ(S::SchemeOfExtension(q(".REG")), S::Scheme::Registry);
    EXPECT_EQ(S::SchemeOfExtension(q(".ini")), S::Scheme::Ini);
    EXPECT_EQ(S::SchemeOfExtension(q(".regf")), S::Scheme::RegisterList);
    EXPECT_EQ(S::SchemeOfExtension(q(".txt")), S::Scheme::None);
    EXPECT_EQ(described(q("%SYSDIR\\A.OCX"), S::RegisterListLineSpans(q("%SYSDIR\\A.OCX"))), "var:%SYSDIR");

    const struct {
        const char* text;
        const char* kept;
        qsizetype dropped;
    } texts[] = {
        {"åäö €\r\n\t", "åäö €\r\n\t", 0},
        {"a→b", "ab", 1},
        {"x😀y", "xy", 2},            // both halves of the pair
        {"\xC2\x81", "\xC2\x81", 0}, // an undefined byte of the code page passes
    };
    for (const auto& c : texts) {
        SCOPED_TRACE(c.text);
        // Starts at -1 so that a call that fails to write the count is noticed even where 0 is
        // expected.
        qsizetype dropped = -1;
        EXPECT_EQ(S::AnsiOnly(q(c.text), &dropped), q(c.kept));
        EXPECT_EQ(dropped, c.dropped);
        // A text is ANSI exactly when nothing had to be dropped from it.
        EXPECT_EQ(S::IsAnsiText(q(c.text)), c.dropped == 0);
    }
}

} // namespace
