/*
 * Checks and tidies the main destination folder and the project name as their boxes are edited,
 * and offers to carry a new project name over to the program group. CheckMainFolder works on the
 * text alone and returns the cleaned text with its warnings; the LostFocus handler of the folder
 * box shows those warnings and stores the text. For the project name, the KeyDown handler sets
 * bProjectNameTyped in the main form state, and the LostFocus handler acts only when that flag is
 * set, so a box that was merely visited is neither checked nor asked about.
 */
#include "editor/project/ProjectNameFields.h"

#include "editor/project/General.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectData.h"
#include "editor/project/Text.h"
#include "platform/Messages.h"

#include <array>

namespace ov::MainForm {

namespace P = orvane::platform;

namespace {

// Titles shared by the warnings of CheckMainFolder: this one for a malformed path, the next for a
// variable that is not accepted.
const QString BadFolder = QStringLiteral("Bad folder");
const QString BadVariable = QStringLiteral("Bad variable");

// The names carry no closing percent sign because they are searched for as parts of the folder
// text: "%PROGRAMFILES\My App" matches the first entry. The search respects case. The warning in
// CheckMainFolder spells out the same names, so a change here has to be made there too.
const std::array<QString, 10> AllowedVariables{QStringLiteral("%PROGRAMFILES"),
                                               QStringLiteral("%MYDOCUMENTS"),
                                               QStringLiteral("%MYPICTURES"),
                                               QStringLiteral("%APPDATADIR"),
                                               QStringLiteral("%APPDATADIR_ALLUSERS"),
                                               QStringLiteral("%REG1"),
                                               QStringLiteral("%REG2"),
                                               QStringLiteral("%REG3"),
                                               QStringLiteral("%REG4"),
                                               QStringLiteral("%REG5")};

// A drive in front of the variable: "C:\%PROGRAMFILES..." (variable at position 4, ":\" at 2).
void dropDriveBefore(QString& sText, const QString& variable)
{
    // Both positions count from 0. In "C:\%PROGRAMFILES\App" the ":\" is at 1 and the variable at
    // 3, so the first three characters go and "%PROGRAMFILES\App" remains. The variable holds the
    // full path itself, so a drive in front of it would make no valid path. Forward slashes must
    // already be converted, or "C:/" would not be recognised.
    if (sText.indexOf(variable, 0, Qt::CaseInsensitive) == 3 && sText.indexOf(QStringLiteral(":\\")) == 1)
        sText.remove(0, 3);
}

} // namespace

std::optional<QString> MainFolderShortForm(const QString& sText)
{
    // The whole text is compared, so "C:\%PR" or "%PRO" is left alone. An expanded text is no
    // short form itself, so running this again on the result changes nothing.
    if (sText == QStringLiteral("%PR")) return QStringLiteral("%PROGRAMFILES\\");
    if (sText == QStringLiteral("%MY")) return QStringLiteral("%MYDOCUMENTS\\");
    return std::nullopt;
}

// The order of the steps matters: each test relies on the clean-up before it. A malformed path
// comes back empty, while a text with a wrong variable comes back as typed (after the clean-up),
// so that it can be corrected in the box.
MainFolderCheck CheckMainFolder(const QString& sText)
{
    MainFolderCheck result;
    // An alias of the result's text, so every return below hands back the text as it stands at
    // that point.
    QString& t = result.text;
    t = sText.trimmed();
    t.replace(u'/', u'\\');
    // %APPDATADIR also finds %APPDATADIR_ALLUSERS at the same place.
    for (const char* variable : {"%PROGRAMFILES", "%MYDOCUMENTS", "%MYPICTURES", "%APPDATADIR"})
        dropDriveBefore(t, QLatin1String(variable));
    // Tested before the trailing backslash is removed, so a doubled one at the end is also
    // refused. Network paths such as "\\server\share" fail here as well. Returning at once keeps
    // the emptied text from drawing further warnings.
    if (t.contains(QStringLiteral("\\\\"))) {
        result.messages.append({QStringLiteral("The main destination folder is invalid!"), BadFolder});
        t.clear();
        return result;
    }
    t = General::RemoveTrailingBackslash(t);
    // Has to come before the search through AllowedVariables: "%PROGRAMFILES64" contains
    // "%PROGRAMFILES" and would be accepted there.
    if (t.contains(QStringLiteral("%PROGRAMFILES64")) || t.contains(QStringLiteral("%PROGRAMFILES32"))) {
        result.messages.append(
            {QStringLiteral("The %PROGRAMFILES32 and %PROGRAMFILES64 variables can not be used with "
                            "the main destination folder! Only the %PROGRAMFILES variable is allowed."),
             BadVariable});
        return result;
    }
    // A text without a percent sign is a plain path and skips the variable test. One with an
    // accepted variable returns here without a warning.
    if (t.contains(u'%')) {
        for (const QString& variable : AllowedVariables)
            if (t.contains(variable)) return result;
        result.messages.append(
            {QStringLiteral("You can only use the variables %PROGRAMFILES, %MYDOCUMENTS, %MYPICTURES, %APPDATADIR, "
                            "%APPDATADIR_ALLUSERS, %REG1, %REG2, %REG3, %REG4 or %REG5 in the main destination "
                            "folder! No other variables are allowed!"),
             BadVariable});
    }
    // A bare drive such as "D:" is two characters with a colon second. The text is emptied, so no
    // drive root is stored as the main folder.
    if (t.size() == 2 && t.at(1) == u':') {
        result.messages.append({QStringLiteral("The main destination folder must contain a folder! Specifying only a "
                                               "drive letter is not allowed."),
                                BadFolder});
        t.clear();
    }
    return result;
}

void tDestinationDirectory_Change() { projectData().bProjectChanged = true; }

QString tDestinationDirectory_LostFocus()
{
    // The warnings are shown in the order they were found, before the checked text is stored.
    // Until they are answered, mainForm() still holds the text as typed.
    const MainFolderCheck check = CheckMainFolder(mainForm().tDestinationDirectory);
    for (const FieldMessage& message : check.messages)
        P::showMessage(text::ansi(message.text), text::ansi(message.title), P::MbOk | P::MbIconExclamation);
    mainForm().tDestinationDirectory = check.text;
    return check.text;
}

void tProjectName_KeyDown(bool bStartupDone)
{
    // Keys that arrive before start-up is done do not count as typing, so they cause no check and
    // no question when the box is left.
    if (bStartupDone) mainForm().bProjectNameTyped = true;
}

bool tProjectName_LostFocus(bool bStartupDone, bool focusInMainForm)
{
    // Focus in another window (a dialog, another program) leaves the check for later.
    if (!bStartupDone || !focusInMainForm) return false;
    MainFormState& m = mainForm();
    ProjectData& d = projectData();
    if (m.bProjectNameTyped) {
        // The flag stays set on this path, so the name is checked again the next time the box
        // loses focus, even if no further key was pressed.
        if (m.tProjectName.contains(u'\\')) {
            P::showMessage("The project name can not contain backslases ('\\')!", "Bad character found",
                           P::MbOk | P::MbIconExclamation);
            return true;
        }
        // Without a program group there is nothing to rename, so the question is skipped.
        if (d.sProgramGroup.isEmpty()) {
            m.bProjectNameTyped = false;
            return false;
        }
        // The names are compared first, so the question appears only when they differ; a
        // difference in case alone, "MyApp" against "Myapp", is enough. Any answer but Yes keeps
        // the group as it is.
        if (m.tProjectName != d.sProgramGroup &&
            P::showMessage("Do you want to change the name of the program group to the new project name?", "Orvane",
                           P::MbYesNo | P::MbIconQuestion) == P::IdYes)
            d.sProgramGroup = m.tProjectName;
    }
    // Cleared whatever the answer was, so the same question does not return until another key is
    // pressed in the box.
    m.bProjectNameTyped = false;
    return false;
}

} // namespace ov::MainForm
