/*
 * Translates line breaks between stored text and Qt's editors and clears option buttons that Qt
 * would otherwise keep checked.
 */
#include "editor/ui/options/TextBoxes.h"

namespace ov::ui::TextBoxes {

QString textWithCrLf(const QPlainTextEdit& editor)
{
    QString text = editor.toPlainText();
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void setTextFromCrLf(QPlainTextEdit& editor, const QString& text)
{
    QString plain = text;
    // The pairs must go first: with lone CRs replaced first, "a\r\nb" would become "a\n\nb" and
    // gain an empty line.
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    editor.setPlainText(plain);
}

void setButtonState(QAbstractButton& button, bool checked)
{
    if (checked || !button.autoExclusive()) {
        button.setChecked(checked);
        return;
    }
    // An exclusive group never lets its selected button go; the forms' transfers can.
    button.setAutoExclusive(false);
    button.setChecked(false);
    button.setAutoExclusive(true);
}

} // namespace ov::ui::TextBoxes
