#pragma once
// The main window's visual theme and push-button look. A theme gives the window a base style
// (Fusion for 0-5, Windows for 7-10), a palette from its skin file and scheme (7-10: the style's
// own palette), a style sheet for menu bar, toolbar, status bar and tab strip, and the colour of
// the groups on the dialog-boxes and components tabs.

#include <QColor>
#include <QString>

#include <optional>

class QWidget;

namespace ov::ui::VisualTheme {

// <editor folder>/VThemes (native path), or the folder set below.
QString GetSkinFolder();
// Tests read skins from a folder of their own; an empty folder brings back the editor's.
void setSkinFolder(const QString& folder);

// Applies theme `number` to the window; 6 and numbers outside the table only refresh the
// command bars. A theme whose skin file is missing keeps the skin before it.
void ApplyVisualTheme(int number, QWidget& window);
// Redraws the menu bar, toolbar and status bar in the current look.
void RefreshCommandBars(QWidget& window);
// Stores the look for the push-button control (iStyle 2, 1, 0 for looks 0, 1, 2; other looks
// store nothing) and rebuilds the window's push buttons.
void ApplyButtonStyle(int look, QWidget& window);
// Each listed push button found in the window rebuilds its pens and brushes (CornerSize -1)
// and keeps its corner size.
void RefreshPushButtons(QWidget& window);
// The background of the listed groups and controls found in the window by object name; none:
// the system's button-face colour.
void SetGroupColors(QWidget& window, std::optional<QColor> colour);

// A widget made after the theme takes its window's base style and group colours, children
// included.
void AdoptWindowStyle(QWidget& widget);

// What the window carries now: the skin (file and scheme, empty when none), its command bars'
// style sheet and how often the command bars were refreshed.
QString appliedSkin(const QWidget& window);
QString commandBarSheet(const QWidget& window);
// The base style a widget was given ("fusion", "windows"); the style sheet wraps it.
QString baseStyle(const QWidget& widget);
int commandBarRefreshes(const QWidget& window);

} // namespace ov::ui::VisualTheme
