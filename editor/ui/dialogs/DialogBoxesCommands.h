#pragma once
// The dialog boxes tab's commands as free functions, each acting for an owner window: the edit
// buttons of the text, licence and uninstall dialog boxes, and the common picture's "Browse..."
// and "Gallery...". Each fills its editor from the project, shows it through the modal seam and
// copies back on OK.

#include "editor/dialogs/GeneralDialogs.h"

#include <QString>
#include <QWidget>

namespace ov::ui::DialogBoxesCommands {

// Whether a picture loads, by Qt's bitmap reader; for the core's checks. Idempotent.
void installPictureProbe();
// The file dialog of the dialog pictures; the chosen path or "" (Cancel).
QString ShowPictureOpenDialog(QWidget* owner);

// The edit buttons; true when the editor was closed with OK.
bool EditGeneralDialog(QWidget* owner, DialogBoxes::GeneralDialogType type);
bool EditLicenseInfo(QWidget* owner);
bool EditLicenseInfoRtf(QWidget* owner);
bool EditUninstall(QWidget* owner);

// "Browse..." and "Gallery..." of the common dialog picture.
void BrowseDlgBitmap(QWidget* owner);
void GalleryDlgBitmap(QWidget* owner);

} // namespace ov::ui::DialogBoxesCommands
