#pragma once
// The editor's help file OV.CHM beside the program, opened at a topic through the platform's
// help stand-in. A window that carries a topic opens it on F1.

#include <QString>

class QWidget;

namespace ov::ui {

// The help file's native path: <editor folder>/OV.CHM.
QString helpFilePath();
// Opens the help file at the topic, owned by the window (may be null).
void showHelpTopic(QWidget* owner, int topic);
// The window's topic; the first call also binds F1 in the window to it. A window whose topic
// follows its tabs calls this again when the tab changes.
void setHelpTopic(QWidget& window, int topic);
// 0 when the window carries no topic.
int helpTopic(const QWidget& window);

} // namespace ov::ui
