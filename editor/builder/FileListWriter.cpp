// FILELIST.INF: the setup engine's list of the files a package installs.

#include "editor/builder/CreateSetupFile.h"
#include "editor/builder/TargetOsFilter.h"
#include "editor/project/MainFormState.h"

#include "editor/builder/ShortNames.h"
#include "editor/project/EditorSettings.h"
#include "editor/project/General.h"
#include "editor/project/ProjectData.h"
#include "editor/project/Text.h"
#include "platform/Ansi.h"
#include "platform/FileIo.h"
#include "platform/WinPath.h"
#include "setup-engine/SetupInfKeys.h"

#include <filesystem>
#include <string>

#include <sys/stat.h>

namespace fs = std::filesystem;
namespace inf = ovsetup::inf;

namespace ov::CreateSetupFile {

namespace {

// Run-time error numbers the callers know.
constexpr qint16 ErrOverflow = 6;
constexpr qint16 ErrFileNotFound = 53;
constexpr qint16 ErrPathFileAccess = 75;
constexpr qint16 ErrPathNotFound = 76;

// The list is walked with a 16-bit row index.
constexpr qsizetype MaxRows = 32767;

using text::ansi;
using text::nativeOf;

// The names are compared exactly, including case; an empty cell or any other name gives 0.
qint16 viewerCode(const QString& sViewer)
{
    if (sViewer == QLatin1String("Notepad")) return 1;
    if (sViewer == QLatin1String("Winhelp")) return 2;
    if (sViewer == QLatin1String("WordPad")) return 3;
    if (sViewer == QLatin1String("Write")) return 4;
    return 0;
}

// Why a source file cannot be read: 53 when its folder exists, else 76.
qint16 missingSourceError(const std::string& nativePath)
{
    // An empty path has no parent folder to test, so it is reported as a missing folder.
    if (nativePath.empty()) return ErrPathNotFound;
    std::error_code ec;
    // With the error code passed in, is_directory does not throw; a folder that cannot be examined
    // counts as missing and gives 76.
    return fs::is_directory(fs::path(nativePath).parent_path(), ec) ? ErrFileNotFound : ErrPathNotFound;
}

} // namespace

// The steps run from the outside in: for a short form C:\PROGRA~1\APP\A.TXT the text is
// lower-cased, loses its drive, then its file name, and last the leading backslash, leaving
// progra~1\app.
QString ShortSourceFolder(const QString& sSourcePath, ShortNames::AliasTable& aliases)
{
    const std::optional<QString> shortForm = aliases.shortPath(sSourcePath);
    if (!shortForm) return QString();
    QString s = text::ansiLower(*shortForm);
    General::RemoveDrivePart(s);
    s = General::GetFolderPart(s);
    if (s.startsWith(QLatin1Char('\\'))) s.remove(0, 1);
    return s;
}

// The fields are told apart by position alone, so their order and number must stay as they are. An
// empty cell written with the blank separator leaves one blank in its field, while an empty
// destination leaves nothing. A row a.txt of 10 bytes from folder src with all other cells empty
// gives "a.txt;;10;src; ; ;0; ; ; ; ;0;".
QString FileListLineBody(const FileListRow& row, const QString& sSize, const QString& sShortFolder)
{
    const QString& cell = row.at(FileColumn::Component);
    const QString component = cell.isEmpty() ? QStringLiteral("0") : cell;
    const QString semi = QStringLiteral(";");
    const QString blankSemi = QStringLiteral(" ;");
    return row.text + semi + row.at(FileColumn::Destination) + semi + sSize + semi + sShortFolder + semi +
           row.at(FileColumn::ShortcutPlacement) + blankSemi + row.at(FileColumn::InstallFlags) + blankSemi +
           component + semi + row.at(FileColumn::ShortcutDescription) + blankSemi +
           row.at(FileColumn::ShortcutParameters) + blankSemi + row.at(FileColumn::ShortcutWorkDir) + blankSemi +
           row.at(FileColumn::ShortcutIconFile) + blankSemi +
           QString::number(viewerCode(row.at(FileColumn::DocumentViewer))) + semi;
}

bool IsNotOldRuntimeFile(const QString& sName)
{
    static const char* const oldRuntimeFiles[] = {"OLEAUT32.DLL", "OLEPRO32.DLL", "ASYCFILT.DLL", "COMCAT.DLL",
                                                  "MSVCRT.DLL",   "MFC42.DLL",    "STDOLE2.TLB"};
    // Upper-casing the name makes the match independent of case. The whole text is compared, so a
    // name with a folder in front would not match.
    const std::string name = orvane::ansi::upper(ansi(sName));
    for (const char* old : oldRuntimeFiles)
        if (name == old) return false;
    return true;
}

bool IncludeFileForTargetOS(const QString& sName)
{
    // Only target system 1 leaves files out; with any other value every row is listed.
    if (projectData().iTargetOperatingSystem == 1) return IsNotOldRuntimeFile(sName);
    return true;
}

qint16 WriteFileListFile(const QString& sFilePath, ShortNames::AliasTable* aliases)
{
    // The fallback table lives for this call only, so its short names are shared between the rows
    // of this list but with nothing written later.
    ShortNames::AliasTable ownAliases;
    if (!aliases) aliases = &ownAliases;
    ProjectData& pd = projectData();
    const QList<FileListRow>& rows = mainForm().ListViewFiles.rows;

    const std::string target = nativeOf(sFilePath);
    std::error_code ec;
    // Checked before anything is opened, so a missing target folder leaves no temporary file
    // behind.
    if (target.empty() || !fs::is_directory(fs::path(target).parent_path(), ec)) return ErrPathNotFound;

    // Written under a temporary name beside the target and renamed into place only when
    // complete; every early return below discards it. A file that may not be written is refused
    // and a link keeps pointing at the new list.
    orvane::platform::ReplaceOptions options;
    options.refuseReadOnly = true;
    options.followSymlink = true;
    orvane::platform::AtomicFile file;
    if (!file.open(target, options)) return ErrPathFileAccess;
    // A failed write does not stop the loop. It is remembered here and turned into error 75 at the
    // end, before the file could replace the old list.
    bool writeOk = true;
    auto writeLine = [&](const QString& line) {
        const std::string bytes = ansi(line) + "\r\n";
        if (!file.write(bytes.data(), bytes.size())) writeOk = false;
    };

    const auto writeSection = [&](const char* name) {
        writeLine(QLatin1Char('[') + QLatin1String(name) + QLatin1Char(']'));
    };
    const auto writeKey = [&](const char* name, const QString& value) {
        writeLine(QLatin1String(name) + QStringLiteral(" = ") + value);
    };

    writeSection(inf::section::Origin);
    writeKey(inf::Origin::Creator, QStringLiteral("Tarnwick Orvane"));
    writeLine(QString());
    writeSection(inf::section::ID);
    writeKey(inf::ID::App, QLatin1String(inf::AppName));
    writeKey(inf::ID::Ver, AppVersionText());
    writeKey(inf::ID::Lng, QStringLiteral("ENG"));
    writeKey(inf::ID::FileType, QLatin1String(inf::FileListFileType));
    writeLine(QString());
    writeSection(inf::section::FileList);

    // Exactly 32767 rows still pass. Returning here discards the header lines, which have so far
    // gone only to the temporary file.
    if (rows.size() > MaxRows) return ErrOverflow;

    if (!rows.isEmpty()) {
        for (const FileListRow& row : rows) {
            // A row left out takes no number, so the keys of the listed rows stay consecutive.
            if (!IncludeFileForTargetOS(row.text)) continue;

            // A row without a source path is still listed, with size 0 and an empty folder.
            QString size = QStringLiteral("0");
            QString folder;
            const QString& source = row.at(FileColumn::SourcePath);
            if (!source.isEmpty()) {
                const std::string native = nativeOf(source);
                struct stat st {};
                // stat follows links, so a link to a regular file is accepted and the size is that
                // of its target. A folder or device at this path is treated like a missing file
                // and ends the whole list.
                if (native.empty() || ::stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
                    return missingSourceError(native);
                size = QString::number(static_cast<qulonglong>(st.st_size));
                folder = ShortSourceFolder(source, *aliases);
            }
            // The number continues from the project's counter, which this function raises but does
            // not reset. With the counter at 0 the first listed row gets 1; if it already stands
            // at 5, the next row gets 6.
            const QString line = QLatin1String(inf::FileRowKey) + QString::number(pd.nFileListInfoFiles + 1) +
                                 QLatin1Char('=') + FileListLineBody(row, size, folder);
            writeLine(line);
            ++pd.nFileListInfoFiles;
        }
        // The end mark depends on the project having rows, not on any being listed: it is written
        // even if the target system filter left out every one, and omitted for an empty project.
        writeLine(QLatin1String(inf::BlockEnd));
        writeLine(QString());
    }

    writeLine(QLatin1String(inf::EndLine));
    writeLine(QString());
    // commit() is not attempted after a failed write, so an incomplete list never takes the place
    // of an existing one.
    if (!writeOk || !file.commit()) return ErrPathFileAccess;
    return 0;
}

} // namespace ov::CreateSetupFile
