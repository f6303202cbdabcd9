#pragma once
// The .NET project and solution files as the importers read them: line by line, with
// case-sensitive substring tests and, in the classic project formats, a fixed order of lines
// after a marker line. Nothing here touches the file list or shows a message.

#include <QList>
#include <QString>
#include <QStringList>

namespace ov::NetProjectFiles {

// A project or solution file's lines. Unreadable: it cannot be opened or read; NotText: NUL
// bytes without a UTF-16 mark.
enum class ReadStatus { Ok, Unreadable, NotText };
struct Lines {
    ReadStatus status = ReadStatus::Unreadable;
    QStringList lines;
};
Lines ReadLines(const QString& sPath);

// One COM reference: the type library's GUID in braces and its version texts as written.
struct ComReference {
    QString guid;
    QString major;
    QString minor;
    bool operator==(const ComReference&) const = default;
};

// ---- Visual Studio 2005-2022 (.vbproj) -------------------------------------------------

// A file written by Visual Studio 2017 or later in the short form ("<Project Sdk=").
bool IsSdkStyle(const QStringList& lines);
// The first line holding "<ItemGroup>"; -1 when there is none.
int FirstItemGroup(const QStringList& lines);
// The file is one the importer can read: it has "<ItemGroup>", or it is SDK-style.
bool IsVbproj2005(const QStringList& lines);

// The "<COMReference Include=" references after the first "<ItemGroup>". The classic form
// takes "<Guid>" from the next line (else the reference is dropped) and the two version lines
// after it as they come; the SDK form takes the three tags in any order up to
// "</COMReference>", braces optional. A reference without a GUID is dropped.
QList<ComReference> ComReferences2005(const QStringList& lines);

// The "<Compile Include=" lines after the first "<ItemGroup>", upper-cased.
QStringList CompileLines2005(const QStringList& lines);

// ---- Visual Studio 2002-2003 (.vbproj) -------------------------------------------------

// The first line holding "<References>"; -1 when there is none.
int FirstReferences(const QStringList& lines);
// From "<References>" on, each line holding Guid = "{ starts a reference; its next two lines
// give the major and minor version between their first two double quotes.
QList<ComReference> ComReferences2002(const QStringList& lines);
// The "RelPath = "" lines after the first "<Include>", upper-cased (none without one).
QStringList RelPathLines2002(const QStringList& lines);

// ---- Library modules -------------------------------------------------------------------

// The KORB library DLLs whose module text each upper-cased line contains, one per matching
// table row and line, in table order per line.
QStringList LibraryFilesOf(const QStringList& upperLines);
// The .vb files below a project folder (not in its "bin" and "obj" folders), as paths relative
// to it, upper-cased, in a stable order: what an SDK-style project compiles in by default.
QStringList DefaultCompileFiles(const QString& sProjectFolder);

// ---- Solutions -------------------------------------------------------------------------

// At most this many projects of a solution are imported.
inline constexpr int MaxSolutionProjects = 20;
// The project paths of a solution's project lines, resolved against sSolutionFolder, at most
// MaxSolutionProjects of them; project lines without both separators are skipped.
QStringList SolutionProjectPaths(const QStringList& lines, const QString& sSolutionFolder);
// One path of a project line resolved against the solution's folder.
QString ResolveSolutionPath(const QString& sPath, const QString& sSolutionFolder);

} // namespace ov::NetProjectFiles
