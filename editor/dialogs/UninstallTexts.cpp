/*
 * Fetches the uninstall dialog box's title and text from the project's language file through
 * HandleINI, and separately puts a project name into such a text for the preview.
 */
#include "editor/dialogs/UninstallTexts.h"

#include "editor/builder/BuildJob.h"
#include "editor/project/HandleINI.h"
#include "editor/project/ProjectOptionsData.h"

namespace ov::DialogBoxes {

UninstallTexts ReadUninstallTexts()
{
    UninstallTexts t;
    const QString file = optionsData().sLanguageFile;
    if (file.isEmpty()) return t;
    // The reads below name only a key, so the file and then the section must be set first.
    HandleINI::SetIniFile(buildEnvironment().sLanguageFilesDir + QStringLiteral("\\") + file);
    HandleINI::SetIniSection(QStringLiteral("UnInstall"));
    t.title = HandleINI::ReadIniString(QStringLiteral("Title"), 80);
    t.text = HandleINI::ReadIniString(QStringLiteral("Text1"), 512);
    return t;
}

UninstallPreviewTexts uninstallPreviewTexts(const QString& text, const QString& projectName)
{
    // Blanks only, as the name box's trim takes them.
    qsizetype from = 0, to = projectName.size();
    // Example: "  My App " gives from 2 and to 8, so "My App"; blanks alone give an empty name and
    // the placeholders.
    while (from < to && projectName[from] == u' ')
        ++from;
    while (to > from && projectName[to - 1] == u' ')
        --to;
    const QString name = projectName.mid(from, to - from);
    UninstallPreviewTexts t;
    t.labAppName = name.isEmpty() ? QStringLiteral("Application Name") : name;
    t.sText = text;
    t.sText.replace(QLatin1String("%s"), name.isEmpty() ? QStringLiteral("<Application Name>") : name);
    return t;
}

} // namespace ov::DialogBoxes
