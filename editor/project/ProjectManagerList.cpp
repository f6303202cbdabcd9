/*
 * Keeps the project manager's list of project files in an ini file and builds the rows shown for
 * it. Reading takes the numbered paths one by one, skips files that are gone, summarises the
 * others from their own project files and sorts them by date. The open project is summarised from
 * memory instead, so its row reflects unsaved changes. Writing updates only the list's own keys
 * and leaves the other lines of the ini file in place. Nothing is cached between calls, so each
 * read sees the current state of the disk.
 */
#include "editor/project/ProjectManagerList.h"

#include "editor/project/EditorSettings.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectCommands.h"
#include "editor/project/ProjectData.h"
#include "editor/project/Text.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/Locale.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ov::ProjectManager {

namespace {

const QString Section = QStringLiteral("ProjectManager");

orvane::platform::IniFile loadIni(const QString& sPath)
{
    // An empty native path gives an ini without entries, so lookups fall back to their defaults
    // instead of failing.
    const std::string native = text::nativeOf(sPath);
    return native.empty() ? orvane::platform::IniFile::parse({}) : orvane::platform::IniFile::load(native);
}

// A private-profile string read: at most limit - 1 characters.
QString readText(const orvane::platform::IniFile& ini, const QString& section, const QString& key, int limit)
{
    return text::fromAnsi(ini.value(text::ansi(section), text::ansi(key), "")).left(limit - 1);
}

// The leading decimal number of a text (blanks, a sign, digits); 0 without one.
double leadingNumber(const QString& sText, bool wholeOnly)
{
    const QString t = sText.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t.at(end) == u'-' || t.at(end) == u'+')) ++end;
    bool point = false;
    while (end < t.size() && (t.at(end).isDigit() || (!wholeOnly && !point && t.at(end) == u'.'))) {
        if (t.at(end) == u'.') point = true;
        ++end;
    }
    bool ok = false;
    const double value = t.left(end).toDouble(&ok);
    return ok ? value : 0.0;
}

// tm counts years from 1900 and months from 0: 124, 2 and 5 give "2024-03-05". The fixed widths
// with leading zeros make text order the same as date order, on which SortByColumn relies.
QString dateText(const std::tm& tm)
{
    return QStringLiteral("%1-%2-%3")
        .arg(tm.tm_year + 1900, 4, 10, QChar(u'0'))
        .arg(tm.tm_mon + 1, 2, 10, QChar(u'0'))
        .arg(tm.tm_mday, 2, 10, QChar(u'0'));
}

QString modifiedDate(const QString& sPath)
{
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(text::nativeOf(sPath), ec);
    // A file whose time cannot be read gets an empty date, which the descending date sort places
    // last.
    if (ec) return QString();
    const auto system = std::chrono::file_clock::to_sys(written);
    return dateText(
        orvane::platform::toLocalTime(std::chrono::time_point_cast<std::chrono::system_clock::duration>(system)));
}

bool fileExists(const QString& sPath)
{
    // A failing check counts as a missing file, so one bad entry does not stop the reading of the
    // whole list.
    try {
        return KORB2000::FileExists(sPath) != 0;
    } catch (const BindingError&) {
        return false;
    }
}

// Sets the keys of one section as the private-profile write does: a key that exists gets its
// new value in place, a missing one is added at the end of its section, a missing section at
// the end of the file. Every other line stays.
void writeProfileKeys(const QString& sPath, const QString& section, const QList<std::pair<QString, QString>>& keys)
{
    QString old;
    const std::string native = text::nativeOf(sPath);
    if (native.empty()) return;
    {
        // The inner block closes the input stream before the same file is replaced at the end. A
        // file that does not exist yet reads as empty text, and the section is then created in it.
        std::ifstream in(native, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        old = text::fromAnsi(bytes.str());
    }
    QStringList lines = old.split(QStringLiteral("\n"));
    for (QString& line : lines)
        if (line.endsWith(u'\r')) line.chop(1);
    // A text that ends with a break splits into one empty piece too many. Without this the file
    // would gain a blank line with each write, since the join below adds a final break again.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();

    // Gives the name between the brackets, or nothing for a line that is no header. Blanks around
    // the name and text after the bracket are ignored, so "[ A ] x" is section A.
    const auto sectionOf = [](const QString& line) -> std::optional<QString> {
        const QString t = line.trimmed();
        if (t.startsWith(u'[') && t.contains(u']')) return t.mid(1, t.indexOf(u']') - 1).trimmed();
        return std::nullopt;
    };
    qsizetype start = -1;
    // The first section with the name is used, in any letter case; a later one of the same name is
    // not looked at.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto name = sectionOf(lines.at(i));
        if (name && name->compare(section, Qt::CaseInsensitive) == 0) {
            start = i;
            break;
        }
    }
    if (start < 0) {
        lines.append(u'[' + section + u']');
        start = lines.size() - 1;
    }
    for (const auto& [key, value] : keys) {
        // The end is searched anew for each key, because an insertion for the previous key moves
        // it down by one.
        qsizetype end = start + 1;
        while (end < lines.size() && !sectionOf(lines.at(end)))
            ++end;
        bool found = false;
        for (qsizetype i = start + 1; i < end && !found; ++i) {
            const QString& line = lines.at(i);
            const qsizetype eq = line.indexOf(u'=');
            // A line starting with "=" has no key name and is passed over. Only the first line
            // with the key changes, and it takes on the spelling of the key given by the caller.
            if (eq > 0 && line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
                lines[i] = key + u'=' + value;
                found = true;
            }
        }
        if (!found) {
            // After the section's last non-empty line.
            qsizetype at = end;
            // Steps back over blank lines so that they keep separating the sections. With the
            // header at 0, a key at 1, a blank line at 2 and the next header at 3, the new key
            // goes in at 2.
            while (at > start + 1 && lines.at(at - 1).trimmed().isEmpty())
                --at;
            lines.insert(at, key + u'=' + value);
        }
    }
    writeAnsiFileReplacing(sPath, lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

} // namespace

QString ProjectRow::column(int column) const
{
    switch (column) {
    case ColName:
        return name;
    case ColSystem:
        return system;
    case ColMedia:
        return media;
    case ColFiles:
        return files;
    case ColSize:
        return sizeMB;
    case ColProjectFile:
        return projectFile;
    case ColDate:
        return date;
    case ColPath:
        return path;
    default:
        return QString();
    }
}

QString MediaText(int targetMedia)
{
    if (targetMedia == 4) return QStringLiteral("Internet");
    if (targetMedia == 5) return QStringLiteral("USB");
    // Also the result for 0, which is what a missing or unreadable TargetMedia turns into.
    return QStringLiteral("CD/DVD");
}

QString SizeInMB(const QString& kilobytes)
{
    // 1280 kilobytes are 1.25 MB; times ten plus a half is 13.0, the floor is 13 and the result
    // 1.3. Rounding works on the absolute value and the sign is put back, so -1280 gives -1.3.
    const double mb = leadingNumber(kilobytes, false) / 1024.0;
    // One decimal, halves away from zero.
    const double rounded = std::copysign(std::floor(std::fabs(mb) * 10.0 + 0.5), mb) / 10.0;
    QString out = QString::number(rounded, 'f', 1);
    const QString sep = QString::fromStdString(orvane::platform::systemLocale().decimalSep);
    // QString::number writes a point in any locale, so the system's decimal separator is put in
    // afterwards.
    if (!sep.isEmpty()) out.replace(u'.', sep);
    return out;
}

ProjectRow SummaryOfProjectFile(const QString& sPath)
{
    // The figures are those stored at the last save; the file list itself is not counted again. If
    // entries are missing, the name and file count stay empty, the medium is "CD/DVD" and the size
    // zero.
    const orvane::platform::IniFile ini = loadIni(sPath);
    ProjectRow row;
    row.name = readText(ini, QStringLiteral("ProjectName"), QStringLiteral("ProjectName"), 200);
    row.system = QStringLiteral("Win32");
    row.media = MediaText(static_cast<int>(
        leadingNumber(readText(ini, QStringLiteral("Media"), QStringLiteral("TargetMedia"), 200), true)));
    row.files = readText(ini, QStringLiteral("FileListInfo"), QStringLiteral("Files"), 20);
    row.sizeMB = SizeInMB(readText(ini, QStringLiteral("FileListInfo"), QStringLiteral("TotalSize"), 20));
    row.projectFile = ov::MainForm::FileNameOf(sPath);
    row.date = modifiedDate(sPath);
    row.path = sPath;
    return row;
}

ProjectRow SummaryOfCurrentProject()
{
    const ProjectData& d = projectData();
    ProjectRow row;
    row.name = mainForm().tProjectName;
    row.system = QStringLiteral("Win32");
    row.media = MediaText(d.iTargetMedia);
    row.files = QString::number(mainForm().ListViewFiles.rows.size());
    row.sizeMB = SizeInMB(QString::number(MainForm::GetTotalSizeOfFiles()));
    row.projectFile = ov::MainForm::FileNameOf(d.sProjectFilePath);
    // Today's date, not the time of the file on disk, as the row describes the project as it
    // stands in memory.
    row.date = dateText(orvane::platform::localNow());
    row.path = d.sProjectFilePath;
    return row;
}

ListContents ReadProjectList()
{
    ListContents list;
    const QString file = editorSettings().sProjectManagerIniFile;
    if (file.isEmpty()) return list;
    // No cache to flush: every read loads the file as it is on disk now.
    const orvane::platform::IniFile ini = loadIni(file);
    const int count =
        static_cast<int>(leadingNumber(readText(ini, Section, QStringLiteral("ProjectFiles"), 200), true));
    // Numbering starts at 1, and a count of 0 or less reads nothing.
    for (int i = 1; i <= count; ++i) {
        const QString path = readText(ini, Section, QStringLiteral("PF") + QString::number(i), 200);
        if (path.isEmpty()) {
            // An empty entry ends the reading even if the count promises more. The rows found so
            // far are returned in stored order, since the sort below is not reached.
            list.endedAtEmptyEntry = true;
            return list;
        }
        // A file that is gone is left out of the rows, but the numbering goes on with the next
        // entry.
        if (fileExists(path)) list.rows.append(SummaryOfProjectFile(path));
    }
    SortByColumn(list.rows, ColDate);
    return list;
}

void WriteProjectList(const QStringList& paths)
{
    MainForm::WriteDataToIniFile();
    const QString file = editorSettings().sProjectManagerIniFile;
    if (file.isEmpty()) return;
    // Entries left over from a longer list stay in the file, but this count keeps ReadProjectList
    // from reaching them: after writing two paths, an old PF3 is not read.
    QList<std::pair<QString, QString>> keys{{QStringLiteral("ProjectFiles"), QString::number(paths.size())}};
    for (qsizetype i = 0; i < paths.size(); ++i)
        keys.append({QStringLiteral("PF") + QString::number(i + 1), paths.at(i)});
    writeProfileKeys(file, Section, keys);
}

// Gives the message for the first condition that fails, or nullopt when the project may be added.
// Paths are compared without regard to letter case, so another spelling of the same path counts as
// already added.
std::optional<QString> AddActiveProjectRefusal(const QList<ProjectRow>& rows)
{
    const QString& sPath = projectData().sProjectFilePath;
    if (sPath == QStringLiteral("noname"))
        return QStringLiteral("Before you add a project to the project manager you must save the project on your "
                              "harddisk!");
    if (mainForm().tProjectName.isEmpty())
        return QStringLiteral("Before you add a project to the project manager you must specify a project name!");
    for (const ProjectRow& row : rows)
        if (row.path.compare(sPath, Qt::CaseInsensitive) == 0)
            return QStringLiteral("The project file has already been added!");
    return std::nullopt;
}

bool SortByColumn(QList<ProjectRow>& rows, int column)
{
    // File counts and sizes are held as text, where "10" would come before "9", so these columns
    // are refused. The rows then stay as they are and the caller gets false.
    if (column == ColFiles || column == ColSize || column < 0 || column >= ColumnCount) return false;
    const bool descending = column == ColDate;
    // The sort is stable, so rows equal in this column keep their earlier order. Dates run from
    // newest to oldest, the other columns upwards without regard to case.
    std::stable_sort(rows.begin(), rows.end(), [column, descending](const ProjectRow& a, const ProjectRow& b) {
        const int order = a.column(column).compare(b.column(column), Qt::CaseInsensitive);
        return descending ? order > 0 : order < 0;
    });
    return true;
}

VersionInfo MoreInfo(const QString& sRowPath)
{
    const ProjectData& d = projectData();
    // The open project answers from memory, with changes not yet saved; other rows are read from
    // their file. Both lists must keep the same field order, as the values are assigned by
    // position.
    if (sRowPath.compare(d.sProjectFilePath, Qt::CaseInsensitive) == 0)
        return {d.sCompanyName, d.sProductName, d.sDescription, d.sProductVersion, d.sComments, d.sProjectFilePath};
    const orvane::platform::IniFile ini = loadIni(sRowPath);
    const QString section = QStringLiteral("Version");
    const auto read = [&](const char* key) { return readText(ini, section, QLatin1String(key), 200); };
    return {read("CompanyName"),    read("ProductName"), read("Description"),
            read("ProductVersion"), read("Comments"),    sRowPath};
}

} // namespace ov::ProjectManager
