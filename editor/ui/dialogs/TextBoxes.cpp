/*
 * Converts line breaks between model and box and enforces a length limit that is counted in the
 * model's form.
 */
#include "editor/ui/dialogs/TextBoxes.h"

#include <QTextCursor>

namespace ov::ui::TextBoxes {

QString toBox(const QString& modelText)
{
    QString s = modelText;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return s;
}

QString toModel(const QString& boxText)
{
    // Existing CR LF pairs become LF first; otherwise the last replacement would turn "a\r\nb"
    // into "a\r\r\nb".
    QString s = boxText;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
    s.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return s;
}

qsizetype windowsLength(const QString& boxText) { return boxText.size() + boxText.count(u'\n'); }

void limitTyping(QPlainTextEdit& box, qsizetype limit)
{
    QObject::connect(&box, &QPlainTextEdit::textChanged, &box, [&box, limit] {
        QString text = box.toPlainText();
        qsizetype excess = windowsLength(text) - limit;
        if (excess <= 0) return;
        QTextCursor cursor = box.textCursor();
        qsizetype end = cursor.position();
        qsizetype start = end;
        // Characters before the caret, the newest first, until the text fits.
        while (excess > 0 && start > 0) {
            // With limit 5, "ab\ncd" counts 6, so with the caret at the end "d" is cut and "ab\nc"
            // counts 5.
            --start;
            excess -= text[start] == u'\n' ? 2 : 1;
        }
        if (excess > 0) { // not enough before the caret: the end goes
            start = text.size();
            while (start > 0 && windowsLength(text.left(start)) > limit)
                --start;
            end = text.size();
        }
        cursor.setPosition(int(start));
        cursor.setPosition(int(end), QTextCursor::KeepAnchor);
        // Fires textChanged again; that nested call finds the text within the limit and returns at
        // once.
        cursor.removeSelectedText();
        box.setTextCursor(cursor);
    });
}

} // namespace ov::ui::TextBoxes
