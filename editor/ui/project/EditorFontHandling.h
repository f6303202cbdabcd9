#pragma once
// The editor's one user-interface face: the choice iSelectedFont (editor settings) picks it, and
// every window hands itself to ApplyEditorFont when it loads.

#include <QString>
#include <QWidget>

#include <functional>

namespace ov::EditorFontHandling {

// True when the face is installed (Qt keeps a family only when it exists).
bool IsFontInstalled(const QString& sFontName);
// The face of iSelectedFont: 0 "MS Sans Serif", 1 "Microsoft Sans Serif", 2 "Tahoma", 3 "Segoe UI",
// anything else "MS Sans Serif".
QString GetSelectedFontName();
// Applies the face rules to the window's own font and to every control under it; a widget whose
// property flatEdit is true keeps its font.
void ApplyEditorFont(QWidget& frm);
// 0 without "MS Sans Serif" becomes 2; 2 without "Tahoma" becomes 0.
void ValidateSelectedFont();
// 0 becomes 2 when a default font cannot take exactly 8 points.
void CheckFontSizeSupport();
// Called after the choice has been read or changed; nothing to do.
void OnFontChoiceChanged();

// Adds "MS Sans Serif" and "Tahoma" from /usr/share/wine/fonts to the font database; called once
// before the first window. Returns how many faces were added (later calls add nothing and return
// the same).
int registerWindowsFonts();

// Makes the main window's font-settings hook run the start-up steps (validate, size check, apply
// to the main window, choice changed).
void installStartupHandler(QWidget& mainWindow);

// Tests replace the installed-face question (empty = the real font database) and the 8-point
// size question; each returns the one before.
using FontInstalledProbe = std::function<bool(const QString& face)>;
FontInstalledProbe setFontInstalledProbe(FontInstalledProbe probe);
using PointSizeProbe = std::function<double(double requested)>;
PointSizeProbe setPointSizeProbe(PointSizeProbe probe);

} // namespace ov::EditorFontHandling
