/*
 * Reads .NET project and solution files as plain lines of text and pulls COM references, source
 * file lines, library DLLs and project paths out of them. ReadLines turns a file into lines; the
 * project readers then look for a marker line and work onwards from it, so they depend on the
 * order of lines and not on XML structure. CompileLines2005, RelPathLines2002 and
 * DefaultCompileFiles give upper-cased text, the form LibraryFilesOf needs for its upper-case
 * table. No state is kept between calls, and a classic project without its marker line gives an
 * empty list.
 */
#include "editor/import/NetProjectFiles.h"

#include "editor/import/ProjectText.h"
#include "editor/project/General.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/Text.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace ov::NetProjectFiles {

namespace {

// Matches the bare tag only: a group written with a Condition attribute does not count as the
// first one.
const QString ItemGroup = QStringLiteral("<ItemGroup>");
const QString ComReferenceStart = QStringLiteral("<COMReference Include=");

// The index serves both as a presence test (0 or more) and as the line where the readers begin.
int firstLineWith(const QStringList& lines, const QString& marker)
{
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].contains(marker)) return i;
    return -1;
}

QString withoutTags(QString line, const QString& open, const QString& close)
{
    // A line that holds neither tag comes back merely trimmed, so in the classic form whatever
    // stands there becomes the version text.
    line.remove(open);
    line.remove(close);
    return line.trimmed();
}

// A GUID as the registry names it: in braces, whether or not the file wrote them.
QString braced(QString guid)
{
    guid = guid.trimmed();
    if (guid.startsWith(u'{')) guid.remove(0, 1);
    if (guid.endsWith(u'}')) guid.chop(1);
    // The second trim drops blanks inside the braces: "{ ABC }" and "ABC" both give "{ABC}".
    return QLatin1Char('{') + guid.trimmed() + QLatin1Char('}');
}

// The text between a start and an end tag of the line; none when the start tag is missing.
std::optional<QString> tagValue(const QString& line, const QString& tag)
{
    const QString open = QLatin1Char('<') + tag + QLatin1Char('>');
    const qsizetype at = line.indexOf(open);
    if (at < 0) return std::nullopt;
    const qsizetype from = at + open.size();
    const qsizetype end = line.indexOf(QStringLiteral("</") + tag + QLatin1Char('>'), from);
    // Without an end tag the rest of the line counts: "<Guid>ABC" gives "ABC", the same as
    // "<Guid>ABC</Guid>".
    return (end < 0 ? line.mid(from) : line.mid(from, end - from)).trimmed();
}

// SDK form: the tags of one reference in any order, up to its end tag (or the next reference,
// or the end of a reference written as one empty element).
void sdkReference(const QStringList& lines, int& i, QList<ComReference>& out)
{
    // A tag that is missing stays nullopt, which differs from an empty one: an empty version text
    // is accepted, an empty GUID drops the reference.
    std::optional<QString> guid, major, minor;
    const bool closedAtOnce = lines[i].trimmed().endsWith(QStringLiteral("/>"));
    int k = i + 1;
    for (; !closedAtOnce && k < lines.size(); ++k) {
        const QString& line = lines[k];
        if (line.contains(QStringLiteral("</COMReference>"))) break;
        if (line.contains(ComReferenceStart)) {
            // Steps back one line so that the caller's ++i lands on this next reference instead of
            // passing it.
            --k;
            break;
        }
        if (auto v = tagValue(line, QStringLiteral("Guid"))) guid = v;
        if (auto v = tagValue(line, QStringLiteral("VersionMajor"))) major = v;
        if (auto v = tagValue(line, QStringLiteral("VersionMinor"))) minor = v;
    }
    // Leaves i on the last line used up. If the end tag never comes, k is lines.size() and the
    // caller's loop ends too.
    i = closedAtOnce ? i : k;
    if (!guid || guid->isEmpty() || !major || !minor) return;
    out.append({braced(*guid), *major, *minor});
}

} // namespace

Lines ReadLines(const QString& sPath)
{
    Lines result;
    const std::string native = text::nativeOf(sPath);
    // The status starts as Unreadable, so each early return up to the decoding reports that
    // without setting it.
    if (sPath.trimmed().isEmpty() || native.empty()) return result;
    QFile file(QString::fromStdString(native));
    if (!file.open(QIODevice::ReadOnly)) return result;
    const QByteArray bytes = file.readAll();
    // readAll hands back whatever it got before an error, so a read that broke off shows up only
    // here.
    if (file.error() != QFileDevice::NoError) return result;
    const auto text = ProjectImport::decodeProjectText(bytes);
    if (!text) {
        result.status = ReadStatus::NotText;
        return result;
    }
    result.status = ReadStatus::Ok;
    result.lines = ProjectImport::projectLines(*text);
    return result;
}

bool IsSdkStyle(const QStringList& lines) { return firstLineWith(lines, QStringLiteral("<Project Sdk=")) >= 0; }

int FirstItemGroup(const QStringList& lines) { return firstLineWith(lines, ItemGroup); }

bool IsVbproj2005(const QStringList& lines) { return FirstItemGroup(lines) >= 0 || IsSdkStyle(lines); }

QList<ComReference> ComReferences2005(const QStringList& lines)
{
    QList<ComReference> out;
    const bool sdk = IsSdkStyle(lines);
    const int start = FirstItemGroup(lines);
    if (start < 0 && !sdk) return out;
    // An SDK project may have no bare "<ItemGroup>"; start is then -1 and the search runs from the
    // first line.
    for (int i = std::max(start, 0); i < lines.size(); ++i) {
        if (!lines[i].contains(ComReferenceStart)) continue;
        if (sdk) {
            sdkReference(lines, i, out);
            continue;
        }
        // The classic order: the GUID line, then the two version lines as they come.
        if (++i >= lines.size()) break;
        if (!lines[i].contains(QStringLiteral("<Guid>"))) continue;
        const QString guid = QLatin1Char('{') +
                             KORB2000::StrBetween(lines[i], QStringLiteral("{"), QStringLiteral("}")) +
                             QLatin1Char('}');
        // A file that ends early gives empty version texts, but the reference is still kept.
        const QString major = i + 1 < lines.size() ? withoutTags(lines[i + 1], QStringLiteral("<VersionMajor>"),
                                                                 QStringLiteral("</VersionMajor>"))
                                                   : QString();
        const QString minor = i + 2 < lines.size() ? withoutTags(lines[i + 2], QStringLiteral("<VersionMinor>"),
                                                                 QStringLiteral("</VersionMinor>"))
                                                   : QString();
        i = std::min<int>(i + 2, lines.size());
        out.append({guid, major, minor});
    }
    return out;
}

QStringList CompileLines2005(const QStringList& lines)
{
    QStringList out;
    const int start = FirstItemGroup(lines);
    if (start < 0) return out;
    // The marker is tested on the line as written; upper-casing comes after, or the mixed-case
    // marker would never match.
    for (int i = start + 1; i < lines.size(); ++i)
        if (lines[i].contains(QStringLiteral("<Compile Include=\""))) out.append(text::ansiUpper(lines[i]));
    return out;
}

int FirstReferences(const QStringList& lines) { return firstLineWith(lines, QStringLiteral("<References>")); }

QList<ComReference> ComReferences2002(const QStringList& lines)
{
    QList<ComReference> out;
    const int start = FirstReferences(lines);
    if (start < 0) return out;
    const QString quote = QStringLiteral("\"");
    for (int i = start; i < lines.size(); ++i) {
        if (!lines[i].contains(QStringLiteral("Guid = \"{"))) continue;
        ComReference r;
        r.guid = QLatin1Char('{') + KORB2000::StrBetween(lines[i], QStringLiteral("{"), QStringLiteral("}")) +
                 QLatin1Char('}');
        if (i + 1 < lines.size()) r.major = KORB2000::StrBetween(lines[i + 1], quote, quote);
        if (i + 2 < lines.size()) r.minor = KORB2000::StrBetween(lines[i + 2], quote, quote);
        // The two version lines are used up, so the search for the next Guid line goes on behind
        // them.
        i = std::min<int>(i + 2, lines.size());
        out.append(r);
    }
    return out;
}

QStringList RelPathLines2002(const QStringList& lines)
{
    QStringList out;
    const int start = firstLineWith(lines, QStringLiteral("<Include>"));
    if (start < 0) return out;
    for (int i = start + 1; i < lines.size(); ++i)
        if (lines[i].contains(QStringLiteral("RelPath = \""))) out.append(text::ansiUpper(lines[i]));
    return out;
}

QStringList LibraryFilesOf(const QStringList& upperLines)
{
    // The ".VB" is part of the match and keeps the names apart: "KORB2000X.VB" does not contain
    // "KORB2000.VB", so it adds only KORB2000X.DLL. Two lines naming the same module add its DLL
    // twice.
    static const std::pair<const char*, const char*> table[] = {
        {"KORB2000.VB", "KORB2000.DLL"},     {"KORB2000X.VB", "KORB2000X.DLL"},
        {"KORBDLGS32.VB", "KORBDLGS32.DLL"}, {"KORBFORMULA32.VB", "KORBFORMULA32.DLL"},
        {"KORBNET.VB", "KORBNET.DLL"},
    };
    QStringList out;
    for (const QString& line : upperLines)
        for (const auto& [module, file] : table)
            if (line.contains(QLatin1String(module))) out.append(QLatin1String(file));
    return out;
}

QStringList DefaultCompileFiles(const QString& sProjectFolder)
{
    QStringList out;
    const std::string native = text::nativeOf(sProjectFolder);
    if (native.empty()) return out;
    const QDir root(QString::fromStdString(native));
    if (!root.exists()) return out;
    // The extension in any case, as on Windows.
    QDirIterator it(root.absolutePath(), QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = root.relativeFilePath(it.next());
        if (!relative.endsWith(QStringLiteral(".vb"), Qt::CaseInsensitive)) continue;
        // Only the top folder is compared: "obj/Debug/A.vb" is left out, "Forms/obj/A.vb" stays.
        const QString top = relative.section(u'/', 0, 0);
        if (relative.contains(u'/') && (top.compare(QStringLiteral("bin"), Qt::CaseInsensitive) == 0 ||
                                        top.compare(QStringLiteral("obj"), Qt::CaseInsensitive) == 0))
            continue;
        out.append(text::ansiUpper(QString(relative).replace(u'/', u'\\')));
    }
    // QDirIterator promises no order; sorting makes the result the same on each run.
    out.sort();
    return out;
}

QString ResolveSolutionPath(const QString& sPath, const QString& sSolutionFolder)
{
    // The resolved path comes back through the third argument.
    QString resolved;
    General::ResolveRelativePath(sPath, sSolutionFolder, resolved);
    return resolved;
}

QStringList SolutionProjectPaths(const QStringList& lines, const QString& sSolutionFolder)
{
    // Sits between the quoted parts of a project line. In Project("{G}") = "App",
    // "App\App.vbproj", "{H}" the first one ends the name and the second ends the path, which
    // leaves App\App.vbproj.
    const QString separator = QStringLiteral("\", \"");
    QStringList out;
    for (const QString& line : lines) {
        // Counts the paths taken, not the lines seen, so skipped project lines do not use up the
        // limit.
        if (out.size() >= MaxSolutionProjects) break;
        if (!line.contains(QStringLiteral("Project(\"{"))) continue;
        const qsizetype first = line.indexOf(separator);
        if (first < 0) continue;
        const QString rest = line.mid(first + separator.size());
        const qsizetype second = rest.indexOf(separator);
        if (second < 0) continue;
        out.append(ResolveSolutionPath(rest.left(second).trimmed(), sSolutionFolder));
    }
    return out;
}

} // namespace ov::NetProjectFiles
