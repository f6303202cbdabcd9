/*
 * Filters text boxes down to characters that have a Windows-1252 byte. Both filters rest on
 * foreignAt, which tells how many UTF-16 units to drop at a position. A line edit is filtered by a
 * validator while the change is being accepted; a plain text edit is corrected after the change,
 * from its document's signal.
 */
#include "programs/chooserpad/AnsiInput.h"

#include "platform/Ansi.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QValidator>

namespace chooserpad {

namespace {

// Length of the character at i (2 for a surrogate pair) when it has no byte in 1252, else 0.
qsizetype foreignAt(const QString& text, qsizetype i)
{
    const QChar c = text.at(i);
    if (c.isSurrogate()) {
        // A lone half of a pair counts as one unit to drop, so broken UTF-16 is removed as well.
        return c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
    }
    unsigned char byte = 0;
    return orvane::ansi::fromUnicode(c.unicode(), byte) ? 0 : 1;
}

QString ansiOnly(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype skip = foreignAt(text, i);
        if (skip == 0)
            out += text.at(i++);
        else
            i += skip;
    }
    return out;
}

class AnsiValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override
    {
        if (isAnsiText(input)) return Acceptable;
        // Pasted text keeps its characters that fit; the cursor stays after them.
        const QString head = ansiOnly(input.left(pos));
        // For "a中b" with the cursor at 2, head is "a", the text becomes "ab" and the cursor 1.
        // Invalid is not returned, because QLineEdit would then refuse the whole insertion.
        input = head + ansiOnly(input.mid(pos));
        pos = static_cast<int>(head.size());
        return Acceptable;
    }
};

} // namespace

bool isAnsiText(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (foreignAt(text, i) != 0) return false;
    }
    return true;
}

void keepAnsiOnly(QLineEdit* box) { box->setValidator(new AnsiValidator(box)); }

void keepAnsiOnly(QPlainTextEdit* box)
{
    // The removal below raises this signal again; that round finds nothing left to drop and
    // returns at once.
    QObject::connect(box->document(), &QTextDocument::contentsChanged, box, [box] {
        const QString text = box->toPlainText();
        if (isAnsiText(text)) return;
        // Remove from the end, so the earlier positions stay valid; one undo step.
        QTextCursor cursor(box->document());
        cursor.beginEditBlock();
        for (qsizetype i = text.size() - 1; i >= 0; --i) {
            // Going backwards, a pair is met at its low half; stepping back to the high half lets
            // foreignAt count both units.
            const qsizetype start =
                i > 0 && text.at(i).isLowSurrogate() && text.at(i - 1).isHighSurrogate() ? i - 1 : i;
            const qsizetype n = foreignAt(text, start);
            if (n == 0) {
                i = start;
                continue;
            }
            cursor.setPosition(static_cast<int>(start));
            cursor.setPosition(static_cast<int>(start + n), QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            i = start;
        }
        cursor.endEditBlock();
    });
}

} // namespace chooserpad
