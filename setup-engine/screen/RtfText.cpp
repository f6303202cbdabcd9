/*
 * Converts between RTF bytes and a QTextDocument. Reading runs a byte-by-byte parser that keeps
 * the current formatting in one group state, saves it at each opening brace and restores it at the
 * closing one. Characters gather in a run that is inserted when the format changes or a paragraph
 * ends, so the cursor sees whole runs. Writing goes over the document twice, first to collect
 * fonts and colours for the header tables, then to write paragraphs that refer to those tables by
 * index. Both directions share the twips scale and the default size.
 */
#include "setup-engine/screen/RtfText.h"

#include "platform/Ansi.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QMap>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <vector>

namespace ovscreen::RtfText {

namespace {

constexpr int MaxDepth = 512; // deeper groups share the state of this depth
// RTF font sizes count half-points, so 24 is 12 pt.
constexpr int DefaultHalfPoints = 24;
// A twip is 1/1440 inch; at 96 pixels an inch that gives 1440 / 96 = 15.
constexpr double TwipsPerPixel = 15.0;

// Character formatting in force. The initial values double as what \plain resets to.
struct CharState {
    int font = -1; // -1: the default font (\deff)
    int halfPoints = DefaultHalfPoints;
    bool bold = false, italic = false, underline = false, strike = false;
    int color = 0; // 0: automatic
};

// Paragraph formatting in force; the initial values are what \pard resets to. Nothing reaches the
// document until blockFormat() turns them into a block format.
struct ParaState {
    Qt::Alignment align = Qt::AlignLeft;
    int li = 0, ri = 0, fi = 0, sb = 0, sa = 0; // twips
};

// Where characters go: Text into the document, FontTable into the name of the font being defined.
// Skip and ColorTable drop them, though a ';' in the colour table still ends an entry.
enum class Dest { Text, Skip, FontTable, ColorTable };

// Everything a closing brace must undo. A setting that belongs to the whole document, such as the
// font table, has to stay out of here or it would be lost with its group.
struct Group {
    CharState ch;
    ParaState para;
    Dest dest = Dest::Text;
    int uc = 1;
};

// What a control word does, not its spelling: several words may share a value, as \row, \page and
// \sect share Par.
enum class Word {
    Unknown,
    Deff,
    Uc,
    U,
    FontTable,
    ColorTable,
    Skip,
    Plain,
    F,
    Fs,
    B,
    I,
    Ul,
    UlNone,
    Strike,
    Cf,
    Red,
    Green,
    Blue,
    Par,
    Cell,
    Line,
    Tab,
    Pard,
    Ql,
    Qc,
    Qr,
    Qj,
    Li,
    Ri,
    Fi,
    Sb,
    Sa,
    Bin,
    Char
};

struct WordInfo {
    Word word;
    char16_t ch = 0; // for Word::Char
};

// Control words by exact, case-sensitive name. The table is built on the first call and shared by
// later ones.
const QHash<QByteArray, WordInfo>& words()
{
    static const QHash<QByteArray, WordInfo> table = [] {
        QHash<QByteArray, WordInfo> t{
            {"deff", {Word::Deff}},
            {"uc", {Word::Uc}},
            {"u", {Word::U}},
            {"fonttbl", {Word::FontTable}},
            {"colortbl", {Word::ColorTable}},
            {"plain", {Word::Plain}},
            {"f", {Word::F}},
            {"fs", {Word::Fs}},
            {"b", {Word::B}},
            {"i", {Word::I}},
            {"ul", {Word::Ul}},
            {"ulnone", {Word::UlNone}},
            {"strike", {Word::Strike}},
            {"cf", {Word::Cf}},
            {"red", {Word::Red}},
            {"green", {Word::Green}},
            {"blue", {Word::Blue}},
            {"par", {Word::Par}},
            {"row", {Word::Par}},
            {"page", {Word::Par}},
            {"sect", {Word::Par}},
            {"cell", {Word::Cell}},
            {"line", {Word::Line}},
            {"tab", {Word::Tab}},
            {"pard", {Word::Pard}},
            {"ql", {Word::Ql}},
            {"qc", {Word::Qc}},
            {"qr", {Word::Qr}},
            {"qj", {Word::Qj}},
            {"li", {Word::Li}},
            {"ri", {Word::Ri}},
            {"fi", {Word::Fi}},
            {"sb", {Word::Sb}},
            {"sa", {Word::Sa}},
            {"bin", {Word::Bin}},
            {"emdash", {Word::Char, 0x2014}},
            {"endash", {Word::Char, 0x2013}},
            {"bullet", {Word::Char, 0x2022}},
            {"lquote", {Word::Char, 0x2018}},
            {"rquote", {Word::Char, 0x2019}},
            {"ldblquote", {Word::Char, 0x201C}},
            {"rdblquote", {Word::Char, 0x201D}},
            {"emspace", {Word::Char, 0x2003}},
            {"enspace", {Word::Char, 0x2002}},
            {"qmspace", {Word::Char, 0x2005}},
        };
        // Destinations whose text is not part of the document.
        for (const char* name : {"stylesheet",   "info",
                                 "pict",         "object",
                                 "objdata",      "header",
                                 "headerl",      "headerr",
                                 "headerf",      "footer",
                                 "footerl",      "footerr",
                                 "footerf",      "footnote",
                                 "fldinst",      "xmlnstbl",
                                 "listtable",    "listoverridetable",
                                 "rsidtbl",      "generator",
                                 "themedata",    "colorschememapping",
                                 "latentstyles", "datastore",
                                 "bkmkstart",    "bkmkend",
                                 "shp",          "shpinst",
                                 "nonshppict",   "filetbl",
                                 "revtbl",       "pgdsctbl",
                                 "annotation",   "atnid",
                                 "atnauthor",    "xe",
                                 "tc",           "txe",
                                 "template",     "mmathPr",
                                 "pnseclvl"})
            t.insert(name, {Word::Skip});
        return t;
    }();
    return table;
}

class Reader {
public:
    Reader(const QByteArray& in, QTextDocument& document) : m_in(in), m_cursor(&document) {}

    void run()
    {
        // The byte is consumed before it is dispatched, so every handler starts with m_pos on the
        // byte after it.
        while (m_pos < m_in.size() && !m_done) {
            const char c = m_in[m_pos++];
            switch (c) {
            case '{':
                openGroup();
                break;
            case '}':
                closeGroup();
                break;
            case '\\':
                controlSequence();
                break;
            case '\r':
            case '\n':
            case '\0':
                break;
            default:
                textByte(static_cast<unsigned char>(c));
            }
        }
        finish();
    }

private:
    void openGroup()
    {
        // Past the limit nothing is pushed, only counted, so that closeGroup() can match the
        // braces without popping a state that belongs to an outer group.
        if (int(m_stack.size()) >= MaxDepth) {
            ++m_overflow;
            return;
        }
        m_stack.push_back(m_cur);
    }

    void closeGroup()
    {
        m_skipChars = 0;
        // Uncounted groups are the innermost, so they close first. Formatting set inside them
        // stays in m_cur until the last stored group closes.
        if (m_overflow > 0) {
            --m_overflow;
            return;
        }
        // read() drops the document's first brace, so its closing brace finds an empty stack.
        // m_cur is left alone here because finish() still needs its paragraph settings.
        if (m_stack.empty()) {
            m_done = true; // the document's own group has ended
            return;
        }
        const Dest before = m_cur.dest;
        m_cur = m_stack.back();
        m_stack.pop_back();
        // Leaving the font table stores a last entry that had no ';'. Closing an entry's own group
        // inside the table does not count, as the destination stays FontTable.
        if (before == Dest::FontTable && m_cur.dest != Dest::FontTable) endFontEntry();
        m_formatDirty = true;
    }

    // Splits a control word into name, number and delimiter: "\fs24 " gives "fs" and 24, and the
    // space is swallowed. A backslash before a non-letter is a control symbol instead.
    void controlSequence()
    {
        if (m_pos >= m_in.size()) return;
        const char c = m_in[m_pos];
        if (!isLetter(c)) {
            ++m_pos;
            controlSymbol(c);
            return;
        }
        const qsizetype start = m_pos;
        while (m_pos < m_in.size() && isLetter(m_in[m_pos]) && m_pos - start < 32)
            ++m_pos;
        const QByteArray name = m_in.mid(start, m_pos - start);
        bool hasParam = false;
        bool negative = false;
        long long param = 0;
        if (m_pos < m_in.size() && m_in[m_pos] == '-') {
            negative = true;
            ++m_pos;
        }
        while (m_pos < m_in.size() && m_in[m_pos] >= '0' && m_in[m_pos] <= '9') {
            hasParam = true;
            // Further digits are consumed but no longer added, so a very long number cannot
            // overflow and its tail does not turn into text.
            if (param < 100000000000LL) param = param * 10 + (m_in[m_pos] - '0');
            ++m_pos;
        }
        // One space belongs to the control word as its delimiter; a second one is text.
        if (m_pos < m_in.size() && m_in[m_pos] == ' ') ++m_pos;
        // The symmetric range fits an int and leaves out INT_MIN, so the result can be negated.
        param = std::clamp(negative ? -param : param, -2147483647LL, 2147483647LL);
        controlWord(name, hasParam, int(param));
    }

    void controlSymbol(char c)
    {
        switch (c) {
        case '\'': {
            int value = 0;
            for (int k = 0; k < 2; ++k) {
                if (m_pos >= m_in.size()) return;
                const int digit = hexDigit(m_in[m_pos]);
                // On a bad digit m_pos stays on it, and the main loop reads it as ordinary input.
                if (digit < 0) return;
                value = value * 16 + digit;
                ++m_pos;
            }
            if (m_skipChars > 0) {
                --m_skipChars;
                return;
            }
            emitChar(QChar(static_cast<char16_t>(orvane::ansi::toUnicode(static_cast<unsigned char>(value)))));
            return;
        }
        case '\\':
        case '{':
        case '}':
            m_skipChars = 0;
            emitChar(QChar::fromLatin1(c));
            return;
        case '~':
            emitChar(QChar(char16_t(0x00A0)));
            return;
        case '_':
            emitChar(QChar(char16_t(0x2011)));
            return;
        // Lasts until the enclosing group closes and restores the earlier destination.
        case '*':
            m_cur.dest = Dest::Skip; // an ignorable destination: nothing of ours is one
            return;
        // A backslash right before a line break means the same as \par.
        case '\r':
        case '\n':
            paragraphEnd();
            return;
        default: // \- (optional hyphen), \| \: and unknown symbols
            return;
        }
    }

    // Applies one control word to the current group. Cases that change character formatting break
    // out of the switch to mark the format dirty; the rest return.
    void controlWord(const QByteArray& name, bool hasParam, int param)
    {
        const auto it = words().constFind(name);
        const Word word = it == words().cend() ? Word::Unknown : it->word;
        if (word != Word::U) m_skipChars = 0;
        CharState& ch = m_cur.ch;
        ParaState& para = m_cur.para;
        // A toggle without a number switches on, and 0 switches it off: \b and \b1 start bold, \b0
        // ends it.
        const bool on = !hasParam || param != 0;
        switch (word) {
        case Word::Unknown:
            return;
        case Word::Deff:
            m_deff = param;
            return;
        case Word::Uc:
            m_cur.uc = std::clamp(param, 0, 16);
            return;
        case Word::U:
            emitChar(QChar(static_cast<char16_t>(param < 0 ? param + 65536 : param)));
            m_skipChars = m_cur.uc;
            return;
        case Word::FontTable:
            m_cur.dest = Dest::FontTable;
            return;
        case Word::ColorTable:
            m_cur.dest = Dest::ColorTable;
            m_colors.clear();
            return;
        case Word::Skip:
            m_cur.dest = Dest::Skip;
            return;
        case Word::Plain:
            ch = CharState{};
            break;
        case Word::F:
            // Inside the font table \f starts the definition of a font, after storing any
            // unfinished one; elsewhere it selects a font.
            if (m_cur.dest == Dest::FontTable) {
                endFontEntry();
                m_fontNumber = param;
            } else {
                ch.font = param;
            }
            break;
        case Word::Fs:
            ch.halfPoints = param > 0 && param <= 3276 ? param : DefaultHalfPoints;
            break;
        case Word::B:
            ch.bold = on;
            break;
        case Word::I:
            ch.italic = on;
            break;
        case Word::Ul:
            ch.underline = on;
            break;
        case Word::UlNone:
            ch.underline = false;
            break;
        case Word::Strike:
            ch.strike = on;
            break;
        case Word::Cf:
            ch.color = param;
            break;
        case Word::Red:
            // Components collect in m_rgb until the ';' in textByte() makes a colour of them.
            m_rgb[0] = std::clamp(param, 0, 255);
            m_rgbGiven = true;
            return;
        case Word::Green:
            m_rgb[1] = std::clamp(param, 0, 255);
            m_rgbGiven = true;
            return;
        case Word::Blue:
            m_rgb[2] = std::clamp(param, 0, 255);
            m_rgbGiven = true;
            return;
        case Word::Par:
            paragraphEnd();
            return;
        case Word::Cell:
        case Word::Tab:
            emitChar(QChar(u'\t'));
            return;
        case Word::Line:
            emitChar(QChar(QChar::LineSeparator));
            return;
        case Word::Pard:
            para = ParaState{};
            return;
        case Word::Ql:
            para.align = Qt::AlignLeft;
            return;
        case Word::Qc:
            para.align = Qt::AlignHCenter;
            return;
        case Word::Qr:
            para.align = Qt::AlignRight;
            return;
        case Word::Qj:
            para.align = Qt::AlignJustify;
            return;
        case Word::Li:
            para.li = param;
            return;
        case Word::Ri:
            para.ri = param;
            return;
        case Word::Fi:
            para.fi = param;
            return;
        case Word::Sb:
            para.sb = param;
            return;
        case Word::Sa:
            para.sa = param;
            return;
        case Word::Bin:
            // Raw bytes follow; they are never text.
            m_pos += std::min<qsizetype>(std::max(param, 0), m_in.size() - m_pos);
            return;
        case Word::Char:
            // it is valid here: Word::Char comes only from a table entry.
            emitChar(QChar(it->ch));
            return;
        }
        // Only a hint: emitChar() compares the real formats, so \b\b0 with no text between does
        // not split the run.
        m_formatDirty = true;
    }

    void textByte(unsigned char byte)
    {
        if (m_skipChars > 0) {
            --m_skipChars;
            return;
        }
        // An entry without components becomes an invalid colour. The usual leading ';' thus fills
        // index 0, the automatic colour, and keeps later indexes in step with \cf.
        if (m_cur.dest == Dest::ColorTable && byte == ';') {
            m_colors.append(m_rgbGiven ? QColor(m_rgb[0], m_rgb[1], m_rgb[2]) : QColor());
            m_rgb[0] = m_rgb[1] = m_rgb[2] = 0;
            m_rgbGiven = false;
            return;
        }
        if (m_cur.dest == Dest::FontTable && byte == ';') {
            endFontEntry();
            return;
        }
        emitChar(QChar(static_cast<char16_t>(orvane::ansi::toUnicode(byte))));
    }

    // Sends one decoded character to the current destination. The format is worked out here, on
    // the first character after a change, and the old run is flushed before the new format
    // replaces it.
    void emitChar(QChar c)
    {
        switch (m_cur.dest) {
        case Dest::Text:
            if (m_formatDirty) {
                const QTextCharFormat f = charFormat();
                if (f != m_runFormat) {
                    flush();
                    m_runFormat = f;
                }
                m_formatDirty = false;
            }
            m_run.append(c);
            // The paragraph opened by the last \par now has content, so finish() must keep it.
            m_pendingEmptyBlock = false;
            return;
        case Dest::FontTable:
            if (m_fontNumber >= 0) m_fontName.append(c);
            return;
        default:
            return;
        }
    }

    // Stores the entry under way and resets the number to -1, so calling it again with none open
    // does nothing. A repeated font number replaces the earlier name.
    void endFontEntry()
    {
        if (m_fontNumber >= 0) m_fonts.insert(m_fontNumber, m_fontName.trimmed());
        m_fontNumber = -1;
        m_fontName.clear();
    }

    QTextCharFormat charFormat() const
    {
        const CharState& ch = m_cur.ch;
        QTextCharFormat f;
        // \deff is looked up only now, so it may come before the font table. An unknown number
        // gives an empty name and leaves the family unset.
        const QString family = m_fonts.value(ch.font < 0 ? m_deff : ch.font);
        if (!family.isEmpty()) f.setFontFamilies(QStringList{family});
        f.setFontPointSize(ch.halfPoints / 2.0);
        f.setFontWeight(ch.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(ch.italic);
        f.setFontUnderline(ch.underline);
        f.setFontStrikeOut(ch.strike);
        // Index 0 is automatic. That, an index outside the table or an invalid entry leaves the
        // foreground unset.
        if (ch.color > 0 && ch.color < m_colors.size() && m_colors[ch.color].isValid())
            f.setForeground(m_colors[ch.color]);
        return f;
    }

    // Converts twips to pixels: \li720 becomes a left margin of 720 / 15 = 48.
    QTextBlockFormat blockFormat() const
    {
        const ParaState& p = m_cur.para;
        QTextBlockFormat f;
        f.setAlignment(p.align);
        f.setLeftMargin(p.li / TwipsPerPixel);
        f.setRightMargin(p.ri / TwipsPerPixel);
        f.setTextIndent(p.fi / TwipsPerPixel);
        f.setTopMargin(p.sb / TwipsPerPixel);
        f.setBottomMargin(p.sa / TwipsPerPixel);
        return f;
    }

    void flush()
    {
        if (m_run.isEmpty()) return;
        m_cursor.insertText(m_run, m_runFormat);
        m_run.clear();
    }

    // The settings in force at \par format the paragraph it ends, so the text is flushed and the
    // block formatted before the next block opens. The new block starts with the same format, as
    // settings last until \pard.
    void paragraphEnd()
    {
        if (m_cur.dest != Dest::Text) return;
        flush();
        m_cursor.setBlockFormat(blockFormat());
        m_cursor.insertBlock(blockFormat(), m_runFormat);
        m_pendingEmptyBlock = true;
    }

    void finish()
    {
        flush();
        // The paragraph mark that ends the last paragraph opens no new one.
        if (m_pendingEmptyBlock) {
            // Removes the block separator, which joins the empty last block to the one before it.
            // Of several closing \par words only the last is undone.
            m_cursor.deletePreviousChar();
        } else {
            // The last paragraph had no \par to apply its format, so it is applied here.
            m_cursor.setBlockFormat(blockFormat());
        }
    }

    static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static int hexDigit(char c)
    {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // A reference, so the bytes must outlive the Reader.
    const QByteArray& m_in;
    qsizetype m_pos = 0;
    bool m_done = false;
    QTextCursor m_cursor;
    std::vector<Group> m_stack;
    // State of the innermost stored group; m_stack holds only the states of the groups around it.
    Group m_cur;
    int m_overflow = 0;
    int m_deff = 0;
    int m_skipChars = 0;
    QMap<int, QString> m_fonts;
    // Font being defined, or -1 when none is; characters outside an entry are then ignored.
    int m_fontNumber = -1;
    QString m_fontName;
    QList<QColor> m_colors;
    int m_rgb[3] = {0, 0, 0};
    bool m_rgbGiven = false;
    QString m_run;
    QTextCharFormat m_runFormat;
    // True from the start so that the first character sets the run's format.
    bool m_formatDirty = true;
    bool m_pendingEmptyBlock = false;
};

// --- writer ---

void appendEscaped(QByteArray& out, const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += char(u);
        } else if (u == u'\t') {
            // The trailing space is the delimiter, which keeps following text from being read as
            // part of the word.
            out += "\\tab ";
        } else if (u == QChar::LineSeparator) {
            out += "\\line ";
        } else if (u == 0x00A0) {
            out += "\\~";
        } else if (u == QChar::ObjectReplacementCharacter || u < 0x20) {
            continue; // pictures and control characters are not written
        } else if (u < 0x80) {
            out += char(u);
        } else {
            unsigned char byte = 0;
            // The byte is used only if it decodes to the same character; an approximate match
            // would change the text.
            if (orvane::ansi::fromUnicode(u, byte) && orvane::ansi::toUnicode(byte) == u) {
                out += "\\'";
                out += QByteArray::number(byte, 16).rightJustified(2, '0');
            } else {
                out += "\\u" + QByteArray::number(qint16(u)) + '?';
            }
        }
    }
}

QString familyOf(const QTextCharFormat& f, const QTextDocument& document)
{
    // write() uses this both to fill the font list and to look fonts up in it, so the lookup finds
    // its entry.
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty()) return families.first();
    return document.defaultFont().family();
}

int halfPointsOf(const QTextCharFormat& f, const QTextDocument& document)
{
    double pt = f.fontPointSize();
    // A fragment without a point size takes the document's default; if that has none either,
    // DefaultHalfPoints applies. 10.5 pt gives 21.
    if (pt <= 0) pt = document.defaultFont().pointSizeF();
    return pt > 0 ? qRound(pt * 2) : DefaultHalfPoints;
}

QByteArray twips(const char* word, double pixels)
{
    const int value = qRound(pixels * TwipsPerPixel);
    // Zero needs no word because \pard has just reset the value; 48 pixels as "li" give \li720.
    return value == 0 ? QByteArray() : QByteArray("\\") + word + QByteArray::number(value);
}

} // namespace

bool isRtf(const QByteArray& bytes)
{
    qsizetype i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return bytes.mid(i, 5) == "{\\rtf";
}

bool read(const QByteArray& rtf, QTextDocument& document)
{
    // Checked before clear(), so input that is not RTF leaves the document as it was. True means
    // the signature matched; input cut short still yields the text read up to there.
    if (!isRtf(rtf)) return false;
    document.clear();
    // Only whitespace can precede the first brace here. The temporary array lives until run()
    // returns, which Reader's reference relies on.
    Reader(rtf.mid(rtf.indexOf('{') + 1), document).run();
    return true;
}

QByteArray write(const QTextDocument& document)
{
    QStringList fonts;
    QList<QColor> colors;
    // First pass: the tables must be complete before the body, since the body refers to them by
    // position.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!fonts.contains(familyOf(f, document))) fonts << familyOf(f, document);
            if (f.foreground().style() != Qt::NoBrush && !colors.contains(f.foreground().color()))
                colors << f.foreground().color();
        }
    // Keeps an entry 0 for \deff0 even when the document has no text.
    if (fonts.isEmpty()) fonts << document.defaultFont().family();

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl";
    for (int n = 0; n < fonts.size(); ++n) {
        out += "{\\f" + QByteArray::number(n) + "\\fnil ";
        appendEscaped(out, fonts[n]);
        out += ";}";
    }
    // The leading ';' is the automatic colour at index 0, so colors[0] is written as \cf1.
    out += "}\r\n{\\colortbl ;";
    for (const QColor& c : colors)
        out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" +
               QByteArray::number(c.blue()) + ';';
    out += "}\r\n";

    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // \par separates paragraphs and does not follow the last one, so reading the result back
        // adds no empty paragraph.
        if (block != document.begin()) out += "\\par\r\n";
        const QTextBlockFormat b = block.blockFormat();
        out += "\\pard";
        const Qt::Alignment align = b.alignment() & Qt::AlignHorizontal_Mask;
        // Left alignment gets no word, as it is what \pard sets.
        if (align & Qt::AlignJustify)
            out += "\\qj";
        else if (align & Qt::AlignHCenter)
            out += "\\qc";
        else if (align & Qt::AlignRight)
            out += "\\qr";
        out += twips("li", b.leftMargin()) + twips("ri", b.rightMargin()) + twips("fi", b.textIndent()) +
               twips("sb", b.topMargin()) + twips("sa", b.bottomMargin());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            // \plain clears the previous fragment's formatting, so only attributes that are on
            // need writing.
            out += "\\plain\\f" + QByteArray::number(fonts.indexOf(familyOf(f, document))) + "\\fs" +
                   QByteArray::number(halfPointsOf(f, document));
            if (f.fontWeight() >= QFont::DemiBold) out += "\\b";
            if (f.fontItalic()) out += "\\i";
            if (f.fontUnderline()) out += "\\ul";
            if (f.fontStrikeOut()) out += "\\strike";
            if (f.foreground().style() != Qt::NoBrush)
                out += "\\cf" + QByteArray::number(colors.indexOf(f.foreground().color()) + 1);
            // Ends the last control word. Without it, text starting with a digit would run into
            // the number: \fs24 and "7" would read as \fs247.
            out += ' ';
            appendEscaped(out, it.fragment().text());
        }
    }
    out += "}\r\n";
    return out;
}

} // namespace ovscreen::RtfText
