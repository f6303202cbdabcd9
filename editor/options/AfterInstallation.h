#pragma once
// Implemented in AfterInstallation.cpp. What the setup runs or shows around the installation:
// the document box rules of ov::DlgShowDocAfter, and the values the commands "Run program after
// installation", "Show document after installation" and "Execute script commands" move between
// the project and their dialogs.

#include "editor/options/InstallOptions.h"
#include "editor/project/RunAppAfter.h"

#include <QString>

#include <optional>

namespace ov {
struct FileListRow;
struct ProjectOptionsData;
} // namespace ov

namespace ov::DlgShowDocAfter {

// The typing abbreviations of a path box, a whole typed text: "%PR" for "%PROGRAMFILES\" and so
// on (upper case only); nothing for other texts.
std::optional<QString> CompleteVariablePrefix(const QString& sText);
// Leaving the box: one trailing backslash goes, and a backslash in front of a leading variable
// ("\%DESTDIR\...") goes.
QString TidyPath(const QString& sText);
// The warning when the character after the first "%" is not upper case; none otherwise.
std::optional<Notice> CheckVariableCase(const QString& sText);

struct Values {
    QString tDocumentFileName;
    bool cShowCheckBox = false;
    QString tCheckBoxText;
    bool cUseInternalRTFBox = false;
    QString tInternalRTFBoxDlgTitle;
    bool operator==(const Values&) const = default;
};
// OK: the RTF viewer only for a document whose name holds ".RTF" (any case); no check box
// without a document.
void ApplyOkRules(Values& v);

Values FromProject(const ProjectOptionsData& d);
void ToProject(const Values& v, ProjectOptionsData& d);
// The file list's "Show this document after installation": the row's destination, "\" and name
// (doubled backslashes made single) as the document, with the project's check boxes and text.
Values FromFileListRow(const FileListRow& row, const ProjectOptionsData& d);
// Its OK stores the document, both check boxes and the check-box text.
void ToProjectFromFileList(const Values& v, ProjectOptionsData& d);

} // namespace ov::DlgShowDocAfter

namespace ov::DlgRunScript {

// The editors' configuration file in the editor's folder, by the reported Windows version.
QString SyntaxEditConfigFile(const QString& sEditorFolder, bool bVista);
// The syntax schema both editors use.
QString SyntaxSchema();

} // namespace ov::DlgRunScript
