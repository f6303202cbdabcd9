#pragma once
// The uninstall dialog box's title and text, which come from the setup's language file, and the
// texts its preview shows for the project.

#include <QString>

namespace ov::DialogBoxes {

struct UninstallTexts {
    QString title; // [UnInstall] Title, at most 79 characters
    QString text;  // [UnInstall] Text1, at most 511 characters
};
// From the project's language file in the build's language folder; what cannot be read is "".
UninstallTexts ReadUninstallTexts();

struct UninstallPreviewTexts {
    QString labAppName;
    QString sText;
};
// The name label and the text with every "%s" replaced by the trimmed project name.
UninstallPreviewTexts uninstallPreviewTexts(const QString& text, const QString& projectName);

} // namespace ov::DialogBoxes
