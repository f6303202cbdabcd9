/*
 * Gives a dialog its common frame and wires its OK and Cancel buttons to a flag owned by the
 * caller.
 */
#include "editor/ui/dialogs/EditorHelp.h"

#include "editor/project/ProjectStateData.h"
#include "editor/ui/project/EditorFontHandling.h"
#include "editor/ui/project/HelpTopic.h"

#include <QPushButton>

namespace ov::ui::EditorHelp {

void setUpFixedDialog(QDialog& dialog, int helpTopic)
{
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The form's own size is frozen, so setupUi must have run before this.
    dialog.setFixedSize(dialog.size());
    EditorFontHandling::ApplyEditorFont(dialog);
    if (helpTopic > 0) setHelpTopic(dialog, helpTopic);
}

void connectOkCancel(QDialog& dialog, QPushButton* ok, QPushButton* cancel, bool& OKPressed, bool marksChanged)
{
    // The lambda keeps references, so OKPressed must live as long as the dialog. Closing by the
    // title bar runs neither lambda and leaves the flag as it was.
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&dialog, &OKPressed, marksChanged] {
        if (marksChanged) stateData().bProjectChanged = true;
        OKPressed = true;
        dialog.accept();
    });
    QObject::connect(cancel, &QPushButton::clicked, &dialog, [&dialog, &OKPressed] {
        OKPressed = false;
        dialog.reject();
    });
}

} // namespace ov::ui::EditorHelp
