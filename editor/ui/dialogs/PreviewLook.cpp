/*
 * Starts from lookFromProject and overrides one field, applyFont, leaving the rest as the project
 * gives it.
 */
#include "editor/ui/dialogs/PreviewLook.h"

#include "editor/dialogs/DialogSelection.h"
#include "editor/ui/project/EditorFontHandling.h"

namespace ov::ui {

DialogBoxes::DialogLook previewLook()
{
    DialogBoxes::DialogLook look = DialogBoxes::lookFromProject();
    look.applyFont = &EditorFontHandling::ApplyEditorFont;
    return look;
}

} // namespace ov::ui
