#pragma once
// The five text dialog boxes of the setup edited with one editor: GeneralDialogType, the project
// fields of each type, and the buttons the preview shows for it.

#include "setup-engine/dialogs/PreviewData.h"

#include <QString>

#include <array>

namespace ov {
struct ProjectData;
struct ProjectDialogsData;
} // namespace ov

namespace ov::DialogBoxes {

using GeneralDialogType = qint16;
inline constexpr GeneralDialogType DlgWelcome = 1;
inline constexpr GeneralDialogType DlgGeneralInfo = 2;
inline constexpr GeneralDialogType DlgStartInstall = 3;
inline constexpr GeneralDialogType DlgInstallCompleted = 4;
inline constexpr GeneralDialogType DlgGeneralInfo2 = 5;

struct GeneralDialogRow {
    GeneralDialogType type;
    const char* checkBox;
    const char* editButton;
    const char* editorCaption;
    QString ProjectDialogsData::*title;
    QString ProjectDialogsData::*text;
    QString ProjectDialogsData::*bitmap;
};
const std::array<GeneralDialogRow, 5>& generalDialogRows(); // in type order 1..5
// The row of a type or of an edit button name; nullptr for none.
const GeneralDialogRow* generalDialogRow(GeneralDialogType type);
const GeneralDialogRow* generalDialogRowOfButton(const QString& editButton);

// The buttons of InstDlgGeneral for a type (PreviewButtons, PreviewData.h).
PreviewButtons previewButtons(GeneralDialogType type, const ProjectData& d);

// The picture a preview shows: the dialog box's own, or the common one when that is empty.
QString previewPicture(const QString& ownPicture);

} // namespace ov::DialogBoxes
