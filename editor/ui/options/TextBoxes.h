#pragma once
// Small helpers of the options windows: multi-line text crosses the widget boundary with CR LF
// (the model's form; Qt's editors hold LF), and an option button can be cleared the way the
// forms' transfers clear one, leaving its group with none selected.

#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QString>

namespace ov::ui::TextBoxes {

// The editor's text with CR LF between lines.
QString textWithCrLf(const QPlainTextEdit& editor);
// Shows a CR LF (or LF, or lone CR) text.
void setTextFromCrLf(QPlainTextEdit& editor, const QString& text);
// Checks or clears the button; clearing a selected option button leaves none of its group selected.
void setButtonState(QAbstractButton& button, bool checked);

} // namespace ov::ui::TextBoxes
