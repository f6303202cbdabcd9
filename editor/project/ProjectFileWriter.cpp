// Writing the project file: the sections of the format table in order, each key in its value
// kind, then the file rows, the comments and the closing line.

#include "editor/project/EditorSettings.h"
#include "editor/project/FilelistComments.h"
#include "editor/project/LoadSaveProjects.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/project/NetDownloadUrl.h"
#include "editor/project/Problems.h"
#include "editor/project/ProjectData.h"
#include "editor/project/ProjectFileFormat.h"
#include "editor/project/Text.h"
#include "platform/Ansi.h"
#include "platform/Messages.h"
#include "platform/WinPath.h"

#include <filesystem>
#include <variant>

namespace ov::LoadSaveProjects {

namespace {

using namespace ProjectFileFormat;

// Ends the save; the message is shown once, by WriteProjectFile.
struct SaveFailed {};

// The limits of the stored form: the reader counts rows with 16 bits, and the line and value
// scanners of the format run on 16-bit positions.
constexpr qsizetype MaxRows = 32767;
// Both checks against this limit throw SaveFailed while the text is still being built in memory,
// so a text that is too long ends the save instead of being cut.
constexpr qsizetype MaxPosition = 32767;

// writeIniBlock removes and steps over this break with a literal 2, so its length and those steps
// have to change together.
const QString Crlf = QStringLiteral("\r\n");

// A Field holds a pointer to the live value: the first dereference gives the stored pointer, the
// second the string. A field of another type gives an empty text, so under When::TextNotEmpty its
// key would be left out.
QString text(const Field& f)
{
    const QString* const* p = std::get_if<QString*>(&f);
    return p ? **p : QString();
}

// Brings the three numeric field types to one, with a bool as 1 or 0. A text field gives 0, which
// When::Positive treats as nothing to write.
qint32 number(const Field& f)
{
    if (const qint16* const* p = std::get_if<qint16*>(&f)) return **p;
    if (const qint32* const* p = std::get_if<qint32*>(&f)) return **p;
    if (const bool* const* p = std::get_if<bool*>(&f)) return **p ? 1 : 0;
    return 0;
}

QString yesNo(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }

// The order matters: the length is measured after trimming, so outer blanks do not count against
// the limit, and before encoding, so whatever length EncodeCrLf adds does not count either.
// Encoding comes last because a key has a single line in the file.
QString multiLine(const Key& k)
{
    QString s = normaliseLineBreaks(text(k.field));
    if (k.trim) s = trimBlanks(s);
    if (s.size() > MaxPosition) throw SaveFailed{};
    return EncodeCrLf(s);
}

// The value of a key whose value is not a plain field.
QString specialValue(const Key& k)
{
    const ProjectData& d = projectData();
    const MainFormState& m = mainForm();
    switch (k.special) {
    case Special::DlgStyle:
        return m.oDlgStyleOrvane ? QStringLiteral("1") : QStringLiteral("2");
    case Special::RegistryUse:
        return yesNo(!m.editRegistryList.isEmpty());
    case Special::INIFilesUse:
        return yesNo(!m.editINIList.isEmpty());
    case Special::FileRegisterListUsed:
        return yesNo(!d.sRegisterFileList.isEmpty());
    case Special::UseComponents:
        return yesNo(MainForm::IsAnyComponentInUse());
    case Special::Files:
        return QString::number(m.ListViewFiles.rows.size());
    case Special::TotalSize:
        return QString::number(MainForm::GetTotalSizeOfFiles());
    default:
        return QString();
    }
}

QString valueOf(const Key& k)
{
    // The special values are computed from the project and the form, and the key's kind plays no
    // part in them. This list has to match the cases of specialValue: a special named only here
    // would be written empty, one named only there would be written by its kind.
    switch (k.special) {
    case Special::DlgStyle:
    case Special::RegistryUse:
    case Special::INIFilesUse:
    case Special::FileRegisterListUsed:
    case Special::UseComponents:
    case Special::Files:
    case Special::TotalSize:
        return specialValue(k);
    default:
        break;
    }
    // Single-line kinds are cut to their first line because writeKeys gives each key one line; a
    // break inside the value would split it.
    switch (k.kind) {
    case Kind::Text:
        return firstLineOnly(text(k.field));
    case Kind::Trimmed:
        return trimBlanks(firstLineOnly(text(k.field)));
    case Kind::MultiLine:
        return multiLine(k);
    case Kind::FirstLine:
        return GetFirstLine(normaliseLineBreaks(text(k.field)));
    case Kind::SourcePath:
    case Kind::DialogPicture:
        return MakeRelativeSourcePath(firstLineOnly(text(k.field)));
    case Kind::Scrambled:
        return scrambleValue(firstLineOnly(text(k.field)));
    // The secret is passed on whole, neither trimmed nor cut to a line. When no protected form can
    // be made, the save as a whole fails, not just this key.
    case Kind::Protected: {
        const std::optional<QString> stored = protectSecret(text(k.field));
        if (!stored) throw SaveFailed{}; // never in clear text
        return *stored;
    }
    case Kind::Integer:
    case Kind::Long:
        return QString::number(number(k.field));
    case Kind::YesNo:
        return yesNo(number(k.field) != 0);
    // Only exactly 1 counts as checked. A stored 2 gives "0" here, while Kind::YesNo above would
    // give "1" for it.
    case Kind::CheckBox:
        return yesNo(number(k.field) == 1);
    case Kind::PixelX:
    case Kind::PixelY:
        return QString::number(twipsToPixels(qint16(number(k.field))));
    case Kind::Constant:
        return k.constant;
    }
    return QString();
}

// Asked before valueOf, so a key that is left out never has its value computed and cannot make the
// save fail.
bool written(const Key& k)
{
    const ProjectData& d = projectData();
    switch (k.when) {
    case When::Always:
        return true;
    case When::ProgramGroupSet:
        return !d.sProgramGroup.isEmpty();
    case When::TextNotEmpty:
        return !text(k.field).isEmpty();
    case When::Positive:
        return number(k.field) > 0;
    // With iNrAnimPictures at 3, a key with index 3 is written and one with index 4 is not.
    case When::AnimPicture:
        return k.index <= d.iNrAnimPictures;
    case When::ComponentsInUse:
        return MainForm::IsAnyComponentInUse();
    }
    return true;
}

// The changes a save makes to the project before the section is written.
void beforeSection(const QString& name)
{
    // These changes go into the live project data, not into a copy, so they remain even if the
    // save fails later. They must come before writeKeys: an empty program group takes the project
    // name first, and When::ProgramGroupSet then sees the filled value.
    ProjectData& d = projectData();
    if (name == QLatin1String("ProgramGroup")) {
        if (d.sProgramGroup.isEmpty()) d.sProgramGroup = mainForm().tProjectName;
    } else if (name == QLatin1String("NET")) {
        d.sNET_DownloadURL =
            trimBlanks(NETFramework_DownloadURL::GetDefaultDownloadURL(trimBlanks(d.sNET_DownloadURL)));
    }
}

void writeKeys(QString& out, const QString& section)
{
    // The keys keep the order in which keysOf returns them. Name and value are separated by " = "
    // here, whereas file rows and comment lines use a bare "=".
    for (const Key* k : keysOf(section)) {
        if (!written(*k)) continue;
        out += k->name;
        out += QStringLiteral(" = ");
        out += valueOf(*k);
        out += Crlf;
    }
}

void writeBlock(QString& out, const Section& s)
{
    // The added break makes the end marker from buildFile start on a line of its own even if the
    // text does not end with a break.
    out += withoutBlockEndLines(normaliseLineBreaks(*s.text));
    out += Crlf;
}

// Every line with ">" in front, so that no line of the text can pass for a section header.
void writeIniBlock(QString& out, const Section& s)
{
    QString t = normaliseLineBreaks(*s.text);
    if (t.isEmpty()) return;
    // One final break is dropped and one added, so the loop below finds a break after the last
    // line too. "a" and "a" with a break both give the single line ">a"; a second break at the end
    // stays and gives a line with only ">".
    if (t.endsWith(Crlf)) t.chop(2);
    t += Crlf;
    // Positions count from 0, so the last one is size - 1: 32768 characters pass, the closing
    // break included, and 32769 fail. The ">" marks are not counted.
    if (t.size() - 1 > MaxPosition) throw SaveFailed{};
    qsizetype start = 0;
    for (qsizetype at = t.indexOf(Crlf); at >= 0; at = t.indexOf(Crlf, start)) {
        out += u'>';
        out += QStringView(t).mid(start, at - start);
        out += Crlf;
        start = at + 2;
    }
}

// Row i: "F", i, "=", then fifteen fields each followed by ";". A row's comment goes into the
// comment table.
void writeFileRows(QString& out)
{
    const QList<FileListRow>& rows = mainForm().ListViewFiles.rows;
    // Checked before the first row goes out, which also keeps r + 1 within the 16-bit row numbers
    // of the reader.
    if (rows.size() > MaxRows) throw SaveFailed{};
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const FileListRow& row = rows.at(r);
        out += u'F';
        // Rows count from 1 in the file. AddComment below gets the same number, which ties the
        // comment to its row.
        out += QString::number(r + 1);
        out += u'=';
        out += firstLineOnly(row.text);
        out += u';';
        for (FileColumn column : StoredFileColumns) {
            const QString field = firstLineOnly(row.at(column));
            out += column == FileColumn::SourcePath ? MakeRelativeSourcePath(field) : field;
            out += u';';
        }
        out += Crlf;
        // Trimmed before the test, so a comment of blanks alone makes no entry in the table.
        const QString comment = trimBlanks(firstLineOnly(row.at(FileColumn::Comment)));
        if (!comment.isEmpty()) FilelistComments::AddComment(qint32(r + 1), comment);
    }
}

// Builds the complete file in memory. A SaveFailed thrown on the way therefore leaves before
// anything is written to disk.
QString buildFile()
{
    QString out;
    // An estimate that saves regrowth, not a limit: 1000 rows reserve 65536 + 160000 = 225536
    // characters.
    out.reserve(64 * 1024 + mainForm().ListViewFiles.rows.size() * 160);

    out += QStringLiteral("[Origin]\r\nCreator = ") + QLatin1String(OriginCreator) + Crlf + Crlf;
    out += QStringLiteral("[ID]\r\nApp = ") + QLatin1String(AppName) + Crlf;
    out += QStringLiteral("Ver = ") + AppVersionText() + Crlf;
    out += QStringLiteral("AppID = ") + QLatin1String(AppIdTag) + Crlf + Crlf;

    for (const Section& s : sections()) {
        const bool noRows = mainForm().ListViewFiles.rows.isEmpty();
        // The count is read when the section's turn comes, because writeFileRows fills the comment
        // table during this same pass. The file list must therefore stand before the comments in
        // sections(); the other way round, the comments of this save would be missed.
        if (s.type == SectionType::Comments && FilelistComments::nFileListComments == 0) continue;
        beforeSection(s.name);
        out += u'[' + s.name + u']' + Crlf;
        switch (s.type) {
        case SectionType::Keys:
            writeKeys(out, s.name);
            break;
        case SectionType::Block:
            writeBlock(out, s);
            out += QLatin1String(BlockEnd) + Crlf;
            break;
        case SectionType::IniBlock:
            writeIniBlock(out, s);
            out += QLatin1String(BlockEnd) + Crlf;
            break;
        case SectionType::FileList:
            // An empty list is the header line alone, directly followed by the end line.
            if (noRows) continue;
            writeFileRows(out);
            out += QLatin1String(BlockEnd) + Crlf;
            break;
        case SectionType::Comments:
            writeKeys(out, s.name);
            for (qint16 k = 1; k <= FilelistComments::nFileListComments; ++k)
                out += u'C' + QString::number(k) + u'=' + FilelistComments::GetCommentLine(k) + Crlf;
            break;
        }
        out += Crlf;
    }

    out += QLatin1String(EndLine) + Crlf + Crlf;
    return out;
}

// Whether a file can be written at all there: the folder exists.
bool targetFolderExists(const QString& path)
{
    // A path without a folder part has an empty parent, for which is_directory gives false, so a
    // bare file name is refused. The error code overload reports a failed lookup as false instead
    // of throwing.
    const std::string native = text::nativeOf(path);
    if (native.empty()) return false;
    std::error_code ec;
    return std::filesystem::is_directory(std::filesystem::path(native).parent_path(), ec);
}

} // namespace

bool WriteProjectFile()
{
    // writeFileRows adds comments to this table, so it has to be emptied first or entries from
    // before this save would be mixed in.
    FilelistComments::ClearComments();
    const QString path = projectData().sProjectFilePath;
    bool saved = false;
    try {
        if (!targetFolderExists(path)) throw SaveFailed{};
        // The text is finished before the write function is called, so a failure in buildFile
        // leaves the file on disk untouched.
        saved = writeAnsiFileReplacing(path, buildFile());
    } catch (...) {
        saved = false;
        // The exception text has to be fetched inside the handler, while the exception is still
        // current. A write that merely returns false skips this note but still leads to the
        // message below.
        Problems::note(ovProject(), QStringLiteral("Saving ") + path, Problems::currentExceptionText());
    }
    if (!saved)
        orvane::platform::showMessage(
            "An error occurred when trying to save the project file. Can not save. Try with another folder.", "Error",
            orvane::platform::MbOk | orvane::platform::MbIconExclamation);
    return saved;
}

} // namespace ov::LoadSaveProjects
