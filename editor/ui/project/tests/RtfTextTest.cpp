/*
 * Checks the RTF reader and writer on QTextDocument: sample files must give the expected text and
 * formats, other bytes must be refused, written documents must read back the same, and damaged
 * input must not bring the reader down. The samples are loaded from the source tree as raw bytes.
 * Small helpers turn a document into lists of strings, so that two documents can be compared and a
 * failure shows readable text. Each case reads into a document of its own, so nothing carries over
 * between cases.
 */
#include "editor/ui/project/RtfText.h"

#include "QStringPrinter.h"

#include "testsupport/TestEnv.h"

#include <QTextBlock>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace {

namespace R = ov::ui::RtfText;

// The length is passed along because the samples may hold zero bytes, at which a plain C string
// would end. QByteArray makes its own copy, so the local string may go.
QByteArray fixture(const char* name)
{
    const std::string bytes = orvane::test::readFile(orvane::test::sourceDir() / "editor/ui/project/tests/data" / name);
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

// One entry for each text block. A line break inside a paragraph is the character U+2028 and stays
// within its entry, so it is told apart from a new paragraph.
QStringList paragraphs(const QTextDocument& doc)
{
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        out << b.text();
    return out;
}

// The format of the first fragment that holds the text.
QTextCharFormat formatOf(const QTextDocument& doc, const QString& text)
{
    // A fragment is a run of characters with one format, so the text searched for has to lie
    // within a single run. The first hit wins: a word that occurs in several formats needs enough
    // of its neighbours to be unique, as "bold again" does.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().text().contains(text)) return it.fragment().charFormat();
    // Records the failure without ending the test; the caller goes on with an empty format.
    ADD_FAILURE() << "no fragment holds " << text.toStdString();
    return {};
}

// Everything the subset keeps, one line per fragment and paragraph, to compare two documents.
QStringList describe(const QTextDocument& doc)
{
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat f = b.blockFormat();
        out << QStringLiteral("P align=%1 li=%2 ri=%3 fi=%4 sb=%5 sa=%6")
                   .arg(int(f.alignment() & Qt::AlignHorizontal_Mask))
                   .arg(f.leftMargin())
                   .arg(f.rightMargin())
                   .arg(f.textIndent())
                   .arg(f.topMargin())
                   .arg(f.bottomMargin());
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat c = it.fragment().charFormat();
            // Bold is reduced to yes or no. A missing colour is written as "auto", since a brush
            // that was never set still reports black and would look like text that is really
            // coloured black.
            out << QStringLiteral("  [%1] %2 %3pt b%4 i%5 u%6 s%7 %8")
                       .arg(it.fragment().text(), c.fontFamilies().toStringList().value(0))
                       .arg(c.fontPointSize())
                       .arg(c.fontWeight() >= QFont::DemiBold)
                       .arg(c.fontItalic())
                       .arg(c.fontUnderline())
                       .arg(c.fontStrikeOut())
                       .arg(c.foreground().style() == Qt::NoBrush ? QStringLiteral("auto")
                                                                  : c.foreground().color().name());
        }
    }
    return out;
}

// The paragraphs are joined with a bar before the comparison, so a wrong number of paragraphs
// fails as well as a wrong text.
TEST(RtfText, FixturesGiveTheirTextAndParagraphs)
{
    const struct {
        const char* file;
        QStringList text;
    } cases[] = {
        {"wordpad.rtf",
         {QStringLiteral("End-User License Agreement"),
          QStringLiteral("Please read this agreement carefully before you install the program."),
          QStringLiteral("1. Grant: you may install one copy."),
          QStringLiteral("old terms\tkept") + QChar(QChar::LineSeparator) + QStringLiteral("next line")}},
        {"codepage.rtf",
         {QString::fromUtf8("Caf\u00e9 \u20ac 5 \u20ac \u4e2d done\uf0b7x"),
          QString::fromUtf8("\u03a9\u03bb \u00e9\u00e8")}},
        {"nested.rtf",
         {QStringLiteral("Outer bold bold italic all three bold again plain"), QStringLiteral("link text"),
          QStringLiteral("A\tB\t"), QStringLiteral("after picture"),
          QString::fromUtf8("Special: \u2014\u2013\u2022\u2018\u2019\u201c\u201d\u00a0{}\\ end kept"),
          QStringLiteral("binary tail")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        QTextDocument doc;
        ASSERT_TRUE(R::read(fixture(c.file), doc));
        EXPECT_EQ(paragraphs(doc).join(u'|').toStdString(), c.text.join(u'|').toStdString());
    }
}

TEST(RtfText, FixturesGiveTheirFormats)
{
    const struct {
        const char* file;
        const char* text;
        const char* family;
        double points;
        bool bold, italic, underline, strike;
        QColor color; // invalid: automatic
    } cases[] = {
        {"wordpad.rtf", "End-User", "Arial", 16, true, false, false, false, QColor()},
        {"wordpad.rtf", "carefully", "Calibri", 11, false, true, false, false, QColor()},
        {"wordpad.rtf", "program", "Calibri", 11, false, false, false, false, QColor(255, 0, 0)},
        {"wordpad.rtf", "1. Grant", "Calibri", 11, false, false, true, false, QColor()},
        {"wordpad.rtf", ": you may", "Calibri", 11, false, false, false, false, QColor()},
        {"wordpad.rtf", "old terms", "Calibri", 11, false, false, false, true, QColor(0, 77, 187)},
        {"nested.rtf", "Outer", "Times", 12, false, false, false, false, QColor()},
        {"nested.rtf", "bold italic", "Times", 12, true, true, false, false, QColor()},
        {"nested.rtf", "all three", "Times", 12, true, true, true, false, QColor()},
        {"nested.rtf", "bold again", "Times", 12, true, false, false, false, QColor()},
        {"nested.rtf", "plain", "Times", 12, false, false, false, false, QColor()},
        {"nested.rtf", "link text", "Times", 12, false, false, true, false, QColor(0, 128, 0)},
        {"nested.rtf", "tail", "Courier New", 12, false, false, false, false, QColor()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.text);
        QTextDocument doc;
        ASSERT_TRUE(R::read(fixture(c.file), doc));
        // Only the first family is compared; further ones in the list are not looked at.
        const QTextCharFormat f = formatOf(doc, QString::fromUtf8(c.text));
        EXPECT_EQ(f.fontFamilies().toStringList().value(0), QString::fromUtf8(c.family));
        EXPECT_EQ(f.fontPointSize(), c.points);
        EXPECT_EQ(f.fontWeight() >= QFont::DemiBold, c.bold);
        EXPECT_EQ(f.fontItalic(), c.italic);
        EXPECT_EQ(f.fontUnderline(), c.underline);
        EXPECT_EQ(f.fontStrikeOut(), c.strike);
        if (c.color.isValid())
            EXPECT_EQ(f.foreground().color(), c.color);
        else
            EXPECT_EQ(f.foreground().style(), Qt::NoBrush);
    }
    QTextDocument doc;
    ASSERT_TRUE(R::read(fixture("wordpad.rtf"), doc));
    EXPECT_EQ(doc.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // RTF counts distances in twips, 1440 to the inch, and the document in pixels at 96 to the
    // inch, so 15 twips make a pixel. 200 twips after the paragraph are 13.33 pixels and the
    // indent of 720 is 48. Dividing by 15.0 keeps the fraction.
    EXPECT_EQ(doc.begin().blockFormat().bottomMargin(), 200 / 15.0);
    EXPECT_EQ(doc.findBlockByNumber(2).blockFormat().leftMargin(), 720 / 15.0);
    EXPECT_EQ(doc.findBlockByNumber(1).blockFormat().leftMargin(), 0) << "\\pard resets the indent";
}

TEST(RtfText, OtherBytesAreNotRtfAndLeaveTheDocumentAlone)
{
    for (const char* file : {"plain.txt", "binary.bin"}) {
        SCOPED_TRACE(file);
        QTextDocument doc;
        // The text put in beforehand shows whether a refused read has touched the document.
        doc.setPlainText(QStringLiteral("before"));
        EXPECT_FALSE(R::isRtf(fixture(file)));
        EXPECT_FALSE(R::read(fixture(file), doc));
        EXPECT_EQ(doc.toPlainText(), QStringLiteral("before"));
    }
    // White space in front of the opening brace is allowed.
    EXPECT_TRUE(R::isRtf(QByteArray(" \r\n{\\rtf1 x}")));
}

// The documents are compared by what describe lists, not the written bytes with the sample,
// because the same content can be put into RTF in many ways. Writing the second document must then
// give the very same bytes, so repeated saving changes nothing more.
TEST(RtfText, WrittenDocumentsReadBackAsWritten)
{
    for (const char* file : {"wordpad.rtf", "codepage.rtf", "nested.rtf"}) {
        SCOPED_TRACE(file);
        QTextDocument first;
        ASSERT_TRUE(R::read(fixture(file), first));
        const QByteArray written = R::write(first);
        QTextDocument second;
        ASSERT_TRUE(R::read(written, second)) << written.toStdString();
        EXPECT_EQ(describe(second).join(u'\n').toStdString(), describe(first).join(u'\n').toStdString())
            << written.toStdString();
        EXPECT_EQ(R::write(second), written);
    }

    // Text the code page has no byte for goes out as \uN?, the rest as \'hh.
    QTextDocument doc;
    // Builds a document by hand for the escapes. Omega is U+03A9, which is 937 and has no byte in
    // the code page; é and the euro sign have the bytes e9 and 80. Braces and the backslash need a
    // backslash of their own. The emoji takes two UTF-16 units and is checked only by reading it
    // back.
    QTextCursor cursor(&doc);
    QTextCharFormat f;
    f.setFontFamilies(QStringList{QStringLiteral("Arial")});
    // Family and size are set because describe prints both; a size that was never set would appear
    // as 0.
    f.setFontPointSize(10);
    cursor.insertText(QString::fromUtf8("\u03a9 caf\u00e9 \u20ac {x}\\ \U0001F600\t"), f);
    cursor.insertText(QString(QChar(QChar::LineSeparator)) + QStringLiteral("next"), f);
    // Aligned to the right in spite of its name, hence \qr below. The margin of 20 pixels times 15
    // gives \li300.
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignRight);
    centred.setLeftMargin(20);
    cursor.insertBlock(centred);
    f.setFontWeight(QFont::Bold);
    f.setForeground(QColor(1, 2, 3));
    cursor.insertText(QStringLiteral("bold"), f);
    const QByteArray written = R::write(doc);
    EXPECT_TRUE(written.contains("\\u937?")) << written.toStdString();
    EXPECT_TRUE(written.contains("caf\\'e9 \\'80 \\{x\\}\\\\")) << written.toStdString();
    EXPECT_TRUE(written.contains("\\qr\\li300")) << written.toStdString();
    QTextDocument back;
    ASSERT_TRUE(R::read(written, back));
    EXPECT_EQ(describe(back).join(u'\n').toStdString(), describe(doc).join(u'\n').toStdString());
}

// Cuts each file after every possible number of bytes, from none up to the whole file. What read
// returns is ignored, since a short piece may not even be RTF yet; it only has to come back.
TEST(RtfText, EveryTruncationReadsWithoutACrash)
{
    for (const char* file : {"wordpad.rtf", "codepage.rtf", "nested.rtf", "plain.txt", "binary.bin"}) {
        SCOPED_TRACE(file);
        const QByteArray bytes = fixture(file);
        for (qsizetype n = 0; n <= bytes.size(); ++n) {
            QTextDocument doc;
            R::read(bytes.left(n), doc);
        }
    }
    // Groups nested far deeper than any document, and words with huge numbers.
    QTextDocument doc;
    // A reader that called itself for each brace could run out of stack at 200000 levels. The text
    // inside must still arrive, and so must the text after the groups.
    EXPECT_TRUE(R::read("{\\rtf1 " + QByteArray(200000, '{') + "deep" + QByteArray(200000, '}') + " after}", doc));
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("deep after"));
    // The numbers don't fit in 32 bits, and \bin announces far more bytes than follow. The reader
    // has to cope with both and still accept the document.
    EXPECT_TRUE(R::read("{\\rtf1 \\fs99999999999999\\u99999999999 x\\bin99999999999 ab}", doc));
}

} // namespace
