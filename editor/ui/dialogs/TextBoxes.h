#pragma once
// The dialog editors' text boxes: model texts hold CR LF, the boxes LF; a multi-line box takes
// at most as many characters as the Windows box did (a line break counts two), however the
// text arrives, typed or pasted.

#include <QPlainTextEdit>
#include <QString>

namespace ov::ui::TextBoxes {

QString toBox(const QString& modelText);
QString toModel(const QString& boxText);
// The length the Windows box counts: every line break as CR LF.
qsizetype windowsLength(const QString& boxText);
// Refuses what goes beyond `limit`: the characters just inserted before the caret are cut.
void limitTyping(QPlainTextEdit& box, qsizetype limit);

} // namespace ov::ui::TextBoxes
