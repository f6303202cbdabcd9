/*
 * Checks a table of file comments, each a row number with a text, and the parser for its line
 * form, in which ":::" separates the two. The table is shared state that outlives a test, so the
 * table test clears it before adding anything. The parser test does not touch the table.
 */
#include "editor/project/FilelistComments.h"

#include <gtest/gtest.h>

namespace {

using namespace ov::FilelistComments;

QString q(const char* s) { return QString::fromUtf8(s); }

} // namespace

TEST(FilelistComments, TableKeepsTrimmedEntriesUpToItsRoom)
{
    ClearComments();
    AddComment(2, q("  first  "));
    AddComment(5, q("second"));
    AddComment(0, q("no row"));
    AddComment(7, q("   "));
    // Unusable entries still take a slot: two good and two bad additions give a count of 4, and
    // slots 3 and 4 read as empty.
    EXPECT_EQ(nFileListComments, 4);
    EXPECT_EQ(GetCommentLine(1), q("2:::first"));
    EXPECT_EQ(GetCommentLine(2), q("5:::second"));
    EXPECT_EQ(GetCommentLine(3), QString()); // row 0
    EXPECT_EQ(GetCommentLine(4), QString()); // empty text
    EXPECT_EQ(GetCommentLine(0), QString());
    EXPECT_EQ(GetCommentLine(1001), QString());

    qint32 item = 99;
    QString text = q("kept");
    GetComment(1001, item, text);
    EXPECT_EQ(item, 99);
    EXPECT_EQ(text, q("kept"));

    for (int i = nFileListComments; i < MaxFileListComments; ++i)
        AddComment(i + 10, q("x"));
    EXPECT_EQ(nFileListComments, MaxFileListComments);
    AddComment(5000, q("one too many"));
    EXPECT_EQ(nFileListComments, MaxFileListComments);
    // The last round of the loop has i = 999, so slot 1000 holds row 999 + 10 = 1009. The refused
    // extra entry has not overwritten it.
    EXPECT_EQ(GetCommentLine(MaxFileListComments), q("1009:::x"));

    // A clear leaves nothing behind, not even in entries beyond the count.
    ClearComments();
    EXPECT_EQ(nFileListComments, 0);
    EXPECT_EQ(GetCommentLine(1), QString());
    EXPECT_EQ(GetCommentLine(500), QString());
}

TEST(FilelistComments, ParseCommentLine)
{
    const struct {
        const char* line;
        qint32 item;
        const char* text;
    } cases[] = {
        {"12:::text", 12, "text"},
        {"2:::a comment: with colons", 2, "a comment: with colons"},
        {"3:::cut:::here", 3, "cut"},
        {" 4 :::spaced", 4, "spaced"},
        {"-1:::negative", -1, "negative"},
        {"5:::", 5, ""},
        {"no separator", 0, ""},
        {"x:::not a number", 0, ""},
        {"1.5:::not whole", 0, ""},
        {":::no number", 0, ""},
        {"99999999999:::too large", 0, ""},
        {"", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        qint32 item = 77;
        QString text = q("old");
        // Both outputs hold old values here, so a line that cannot be parsed must write 0 and an
        // empty text itself.
        ParseCommentLine(q(c.line), item, text);
        EXPECT_EQ(item, c.item);
        EXPECT_EQ(text, q(c.text));
    }
}
