#pragma once
// What every dialog of the file list does when it loads: a fixed size without minimise and
// maximise buttons, the editor font, and OKPressed false.

#include "editor/ui/project/EditorFontHandling.h"

#include "editor/project/ProjectStateData.h"

#include <QAbstractButton>
#include <QDialog>

namespace ov::ui {

inline void loadFixedDialog(QDialog& dialog)
{
    dialog.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint |
                          Qt::MSWindowsFixedSizeDialogHint);
    dialog.setFixedSize(dialog.size());
    ov::EditorFontHandling::ApplyEditorFont(dialog);
}

// OK marks the project changed (unless told it changes nothing), sets OKPressed and closes;
// Cancel clears it and closes.
enum class OkMarksProject { Yes, No };
inline void connectOkCancel(QDialog& dialog, QAbstractButton* ok, QAbstractButton* cancel, bool& okPressed,
                            OkMarksProject marks = OkMarksProject::Yes)
{
    QObject::connect(ok, &QAbstractButton::clicked, &dialog, [&dialog, &okPressed, marks] {
        if (marks == OkMarksProject::Yes) stateData().bProjectChanged = true;
        okPressed = true;
        dialog.accept();
    });
    QObject::connect(cancel, &QAbstractButton::clicked, &dialog, [&dialog, &okPressed] {
        okPressed = false;
        dialog.reject();
    });
}

} // namespace ov::ui
