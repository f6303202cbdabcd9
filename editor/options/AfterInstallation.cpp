/*
 * Holds the rules behind the document box shown after installation and the paths used by the
 * script editors. Values is filled from the project or from a file list row, adjusted by
 * ApplyOkRules, and written back by the store function that matches its source. The text helpers
 * work on a path while it is typed or left, and change nothing but the string they return.
 */
#include "editor/options/AfterInstallation.h"

#include "editor/builder/ErrorMessageWithLog.h"
#include "editor/project/FileListRow.h"
#include "editor/project/ProjectOptionsData.h"
#include "editor/project/Text.h"

#include <array>

namespace ov::DlgShowDocAfter {

std::optional<QString> CompleteVariablePrefix(const QString& sText)
{
    // COMMONFILES and COMPDIR share their first three letters, so they need one letter more than
    // the others: "%COM" completes to nothing, "%COMM" to "%COMMONFILES\".
    static const std::array<std::pair<const char*, const char*>, 7> prefixes{{
        {"%PR", "%PROGRAMFILES\\"},
        {"%MY", "%MYDOCUMENTS\\"},
        {"%DE", "%DESTDIR\\"},
        {"%WI", "%WINDIR\\"},
        {"%SY", "%SYSDIR\\"},
        {"%COMM", "%COMMONFILES\\"},
        {"%COMP", "%COMPDIR\\"},
    }};
    // The whole text must equal the abbreviation, so "%PRO" or "C:\%PR" is left as typed.
    for (const auto& [typed, full] : prefixes)
        if (sText == QLatin1String(typed)) return QString::fromLatin1(full);
    return std::nullopt;
}

QString TidyPath(const QString& sText)
{
    QString path = sText;
    // Both steps can apply to one text: "\%DESTDIR\" loses its last backslash, then its first, and
    // ends as "%DESTDIR".
    if (path.endsWith(QLatin1Char('\\'))) path.chop(1);
    // Only a backslash typed in front of a leading variable goes; "%DESTDIR\%USERNAME.txt" keeps
    // its "%".
    if (path.startsWith(QStringLiteral("\\%"))) path.remove(0, 1);
    return path;
}

std::optional<Notice> CheckVariableCase(const QString& sText)
{
    const qsizetype at = sText.indexOf(QLatin1Char('%'));
    // Without a "%", or with one as the last character, there is no letter to judge yet.
    if (at < 0 || at + 1 >= sText.size()) return std::nullopt;
    const QString next = sText.mid(at + 1, 1);
    // A character that upper-casing leaves alone passes, digits included. Only the first "%" is
    // looked at, so "%WINDIR\%temp" gives no warning.
    if (text::ansiUpper(next) == next) return std::nullopt;
    return Notice{QStringLiteral("Variables must be specified using uppercase letters (e.g '%DESTDIR')."),
                  QStringLiteral("Error"), MbIconExclamation};
}

void ApplyOkRules(Values& v)
{
    // An empty name holds no ".RTF" either, so clearing the document switches off the viewer here
    // and the check box below.
    if (v.cUseInternalRTFBox && !text::ansiUpper(v.tDocumentFileName).contains(QStringLiteral(".RTF")))
        v.cUseInternalRTFBox = false;
    if (v.tDocumentFileName.isEmpty()) v.cShowCheckBox = false;
}

Values FromProject(const ProjectOptionsData& d)
{
    // Filled by position, so the order must follow the members of Values; swapping its two bool
    // members would still compile and exchange their meanings.
    return {d.sDocFileName, d.bShowDocAfterShowCheckBox, d.sShowDocAfterCheckBoxText, d.bUseInternalRTFBox,
            d.sInternalRTFBoxDlgTitle};
}

void ToProject(const Values& v, ProjectOptionsData& d)
{
    d.sDocFileName = v.tDocumentFileName;
    d.bShowDocAfterShowCheckBox = v.cShowCheckBox;
    d.sShowDocAfterCheckBoxText = v.tCheckBoxText;
    d.bUseInternalRTFBox = v.cUseInternalRTFBox;
    d.sInternalRTFBoxDlgTitle = v.tInternalRTFBoxDlgTitle;
}

Values FromFileListRow(const FileListRow& row, const ProjectOptionsData& d)
{
    QString document = row.at(FileColumn::Destination) + QLatin1Char('\\') + row.text;
    // One replace pass only halves a run of backslashes: three become two, and the second round
    // makes them one. The usual case is a destination that already ends in "\".
    while (document.contains(QStringLiteral("\\\\")))
        document.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    // The viewer's title is left empty because this route does not carry it; ToProjectFromFileList
    // leaves the project's title untouched, so the blank never reaches the project.
    return {document, d.bShowDocAfterShowCheckBox, d.sShowDocAfterCheckBoxText, d.bUseInternalRTFBox, QString()};
}

void ToProjectFromFileList(const Values& v, ProjectOptionsData& d)
{
    d.sDocFileName = v.tDocumentFileName;
    d.bUseInternalRTFBox = v.cUseInternalRTFBox;
    d.bShowDocAfterShowCheckBox = v.cShowCheckBox;
    d.sShowDocAfterCheckBoxText = v.tCheckBoxText;
}

} // namespace ov::DlgShowDocAfter

namespace ov::DlgRunScript {

QString SyntaxEditConfigFile(const QString& sEditorFolder, bool bVista)
{
    QString folder = sEditorFolder;
    // The appended part starts with its own backslash, so one at the end of the folder would be
    // doubled.
    if (folder.endsWith(QLatin1Char('\\'))) folder.chop(1);
    return folder + (bVista ? QStringLiteral("\\HtmlScriptEd\\SyntaxEdit-Vista.ini")
                            : QStringLiteral("\\HtmlScriptEd\\SyntaxEdit.ini"));
}

QString SyntaxSchema() { return QStringLiteral(".ovscript"); }

} // namespace ov::DlgRunScript
