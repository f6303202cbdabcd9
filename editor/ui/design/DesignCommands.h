#pragma once
// The design commands of the main window as free functions, each filling its dialog from the
// project, showing it through the dialog seam and copying back on OK: 125 background,
// 132 logotype, 133 percent gauge, 134 sound, 159 setup window; and the new-project wizard's
// setup-window settings.

#include "editor/project/EditorSettings.h"

class QWidget;

namespace ov {
struct ProjectDesignData;
}

namespace ov::ui {

class CommonDialogs;
class DesignView;

// Command 159. Does not redraw.
void OpenDesWindowDialogBox(QWidget* owner);
// Command 125 (and the canvas's background band). Redraws the background and title after OK
// and after Cancel; `view` may be null.
void OpenDesBackgroundDialogBox(QWidget* owner, CommonDialogs* pickers, DesignView* view);
// Command 134.
void OpenSoundDialogBox(QWidget* owner, CommonDialogs* pickers);
// Command 133. Nothing is redrawn.
void OpenDesPercentGaugeDialogBox(QWidget* owner);
// Command 132 (and the logotype's double click). Redraws the logotype after OK.
void OpenDesLogotypeDialogBox(QWidget* owner, CommonDialogs* pickers, DesignView* view);

// The wizard's settings button: the dialog preset from the editor settings and the new project,
// and on OK the two settings, the percentage and the position written back. True on OK.
bool RunNewProjectSettings(QWidget* owner, EditorSettings& settings, ProjectDesignData& newProject);

} // namespace ov::ui
