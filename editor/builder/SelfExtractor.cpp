/*
 * Keeps numbered settings in a project file and writes a self-extracting program from them: the
 * stub, the zip, the encoded run-time block and the footer, in that order. Dispatch checks the
 * arguments and passes them on to the methods. A setting call reads the whole project, changes one
 * entry and writes everything back, so the state between calls lies on disk, and CreateProject has
 * to come first. BuildProgram and BuildProgramPacking share writeProgram and differ only in where
 * the zip comes from: an existing archive, or files packed straight into the output. The
 * compression engine works from a file list that is filled before the packing call and freed after
 * it.
 */
#include "editor/builder/SelfExtractor.h"

#include "editor/project/Text.h"

#include "editor/builder/BuildJob.h"
#include "editor/project/Korb2000Bindings.h"
#include "platform/Ansi.h"
#include "platform/FileIo.h"
#include "platform/IniFile.h"
#include "platform/SelfExtractFormat.h"
#include "platform/VersionWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace ov {

// SetNumber and SetText keep a setting number in one of the two maps only. QMap orders by key, so
// the project file is written in number order.
struct SelfExtractor::Project {
    QMap<qint32, qint32> numbers;
    QMap<qint32, QString> texts;
};

namespace {

using Project = SelfExtractor::Project;

using text::ansi;
using text::S;

constexpr char ProjectSection[] = "SelfExtractor";
// Compared as text when a project is read. With another value here, project files written earlier
// would be answered with BadValue.
constexpr char ProjectFormat[] = "1";
constexpr char NumbersSection[] = "Numbers";
constexpr char TextsSection[] = "Texts";

// An icon bigger than this is no icon the program can carry.
constexpr std::size_t MaxIconSize = 16u << 20;

QString unquoted(QString s)
{
    // Takes off one pair at most. The size check keeps a single quote character from counting as
    // both the opening and the closing one.
    if (s.size() >= 2 && s.startsWith(QLatin1Char('"')) && s.endsWith(QLatin1Char('"'))) s = s.mid(1, s.size() - 2);
    return s;
}

std::string nativeOf(const QString& path) { return text::nativeOf(unquoted(path)); }

// A bare file name has no parent and gives false, so nothing is written to whatever the current
// folder happens to be. An error while looking counts as a missing folder too.
bool folderOfExists(const std::string& native)
{
    std::error_code ec;
    const fs::path parent = fs::path(native).parent_path();
    return !parent.empty() && fs::is_directory(parent, ec);
}

// Blanks around the key are allowed: " 103 " gives 103, while "-1" and "12a" are refused and leave
// number untouched.
bool parseSettingNumber(const std::string& key, qint32& number)
{
    bool ok = false;
    const int n = QString::fromStdString(key).trimmed().toInt(&ok, 10);
    if (!ok || n < 0) return false;
    number = n;
    return true;
}

// The checks run from the path to the content, so that each cause gets its own error number. On an
// error the project may be partly filled; the callers then drop it.
int readProject(const QString& sProject, Project& project)
{
    const std::string native = nativeOf(sProject);
    std::error_code ec;
    if (native.empty()) return SelfExtractor::PathNotFound;
    if (!fs::is_regular_file(native, ec)) return SelfExtractor::FileNotFound;
    if (::access(native.c_str(), R_OK) != 0) return SelfExtractor::FileAccessError;
    const orvane::platform::IniFile ini = orvane::platform::IniFile::load(native);
    if (ini.value(ProjectSection, "Format", "") != ProjectFormat) return SelfExtractor::BadValue;
    for (const std::string& key : ini.keys(NumbersSection)) {
        qint32 number = 0;
        bool ok = false;
        const qint32 value = QString::fromStdString(ini.value(NumbersSection, key, "")).toInt(&ok, 10);
        // One bad entry refuses the whole file. If it were skipped instead, the next SetNumber or
        // SetText would write the project back without it.
        if (!parseSettingNumber(key, number) || !ok) return SelfExtractor::BadValue;
        project.numbers.insert(number, value);
    }
    for (const std::string& key : ini.keys(TextsSection)) {
        qint32 number = 0;
        if (!parseSettingNumber(key, number)) return SelfExtractor::BadValue;
        project.texts.insert(number, text::fromAnsi(ini.value(TextsSection, key, "")));
    }
    return SelfExtractor::Ok;
}

int writeProject(const QString& sProject, const Project& project)
{
    const std::string native = nativeOf(sProject);
    if (native.empty() || !folderOfExists(native)) return SelfExtractor::PathNotFound;
    // The text is put together in memory first. A setting takes one line, for example 200 = 4,
    // which is why SetText refuses texts with line breaks.
    std::string out =
        std::string("[") + ProjectSection + "]\r\nFormat = " + ProjectFormat + "\r\n\r\n[" + NumbersSection + "]\r\n";
    for (auto it = project.numbers.cbegin(); it != project.numbers.cend(); ++it)
        out += std::to_string(it.key()) + " = " + std::to_string(it.value()) + "\r\n";
    out += std::string("\r\n[") + TextsSection + "]\r\n";
    // In quotes, so blanks at either end survive the reading.
    for (auto it = project.texts.cbegin(); it != project.texts.cend(); ++it)
        out += std::to_string(it.key()) + " = \"" + ansi(it.value()) + "\"\r\n";
    orvane::platform::AtomicFile file;
    // The folder was there a moment ago but may have vanished since; ENOENT therefore gets the
    // same answer as the check above.
    if (!file.open(native)) return errno == ENOENT ? SelfExtractor::PathNotFound : SelfExtractor::FileAccessError;
    // commit() runs only after a complete write, so a short write ends in an error before the new
    // content is put in place.
    if (!file.write(out.data(), out.size()) || !file.commit()) return SelfExtractor::FileAccessError;
    return SelfExtractor::Ok;
}

// Size and kind are taken from the open descriptor, so they belong to the very file that is read.
// A file of exactly limit bytes still passes, and an empty one succeeds with empty bytes.
bool readWhole(const std::string& native, std::string& bytes, std::size_t limit)
{
    orvane::platform::UniqueFd fd(::open(native.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    if (!fd || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (std::uint64_t(st.st_size) > limit) return false;
    bytes.assign(std::size_t(st.st_size), '\0');
    const ssize_t n = orvane::platform::readUpTo(fd.get(), bytes.data(), bytes.size());
    if (n < 0) return false;
    // The file may have shrunk since its size was taken; the string is cut to what was really
    // read, so no zero bytes trail behind.
    bytes.resize(std::size_t(n));
    return true;
}

// Copies a whole file into the program; its length through `length`. The kernel copies where it
// can, so the archive's bytes do not pass through this process.
bool appendFile(int from, orvane::platform::AtomicFile& out, std::uint64_t& length)
{
    length = 0;
    for (;;) {
        // With null offsets the call uses and moves the positions of both files, which lets the
        // loop below go on exactly where this one stopped. One call copies 1 GiB at most, so a 3
        // GiB stub or archive takes at least three rounds plus the one that answers 0 at the end.
        const ssize_t n = ::copy_file_range(from, nullptr, out.fd(), nullptr, std::size_t(1) << 30, 0);
        if (n > 0) {
            length += std::uint64_t(n);
            continue;
        }
        if (n == 0) return true;
        if (errno == EINTR) continue;
        // Not between these files (another file system, an old kernel): by hand, from where it stopped.
        if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
        break;
    }
    // length is not reset here: what the kernel already copied stays counted, and the footer needs
    // the sum of both ways.
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t n = orvane::platform::readUpTo(from, buffer.data(), buffer.size());
        if (n < 0) return false;
        if (n == 0) return true;
        if (!out.write(buffer.data(), std::size_t(n))) return false;
        length += std::uint64_t(n);
    }
}

// The open regular file, or an invalid descriptor.
orvane::platform::UniqueFd openRegular(const std::string& native)
{
    // An empty path becomes an invalid descriptor without trying to open it. The test for a
    // regular file is made on the open descriptor, so a folder is turned away and the file tested
    // is the file used.
    orvane::platform::UniqueFd fd(native.empty() ? -1 : ::open(native.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    if (fd && (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))) fd.reset();
    return fd;
}

// "<file>;<index>" -> file (a name without an index is taken whole).
QString iconFileOf(const QString& setting)
{
    QString s = setting.trimmed();
    // C:\app.ico;0 becomes C:\app.ico, but C:\a;b.ico stays whole because b.ico is no number. The
    // index is only cut off, never used. Quotes are removed last, since in "C:\app.ico";0 they
    // enclose just the file name.
    const qsizetype semicolon = s.lastIndexOf(QLatin1Char(';'));
    if (semicolon >= 0) {
        bool isIndex = false;
        s.mid(semicolon + 1).trimmed().toInt(&isIndex, 10);
        if (isIndex) s.truncate(semicolon);
    }
    return unquoted(s.trimmed());
}

// Goes by the stored type, not by whether QVariant could convert: the text "5" is no number here
// and leads to TypeMismatch.
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// Writes out only on success; a value that does not fit in 32 bits is refused, never cut down.
bool toInt32(const QVariant& v, qint32& out)
{
    if (!isNumber(v)) return false;
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        // Written as a negated range because NaN fails both comparisons and is refused that way
        // too.
        if (!(d >= -2147483648.0 && d <= 2147483647.0)) return false;
        // The conversion cuts towards zero, so adding half first rounds to the nearest number,
        // halves away from zero: 2.5 gives 3 and -2.5 gives -3. At the upper end 2147483647.5 is
        // cut back to 2147483647 and still fits.
        out = qint32(d < 0 ? d - 0.5 : d + 0.5);
        return true;
    }
    // Unsigned values are compared as unsigned. Read as signed, 18446744073709551615 would become
    // -1 and pass the range check.
    if (v.typeId() == QMetaType::ULongLong || v.typeId() == QMetaType::ULong || v.typeId() == QMetaType::UInt) {
        const qulonglong u = v.toULongLong();
        if (u > 2147483647ull) return false;
        out = qint32(u);
        return true;
    }
    // The signed types and Bool end up here; true becomes 1.
    const qlonglong l = v.toLongLong();
    if (l < -2147483648LL || l > 2147483647LL) return false;
    out = qint32(l);
    return true;
}

bool isText(const QVariant& v) { return v.typeId() == QMetaType::QString; }

// A project text must stay on one line of the file: whatever follows a line break could be read
// back as an entry of its own. A zero character is refused as well.
bool holdsLineBreak(const QString& s)
{
    return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n')) || s.contains(QChar(0));
}

// The files a pattern names in its folder, sorted, as the engine is handed them.
struct PackedFolder {
    QString folder;
    // The slash the pattern was written with, so that folder + separator + name gives paths of the
    // same style.
    QChar separator;
    std::vector<std::string> names; // ANSI
};

// The folder's own files that match the pattern: no hidden files, no sub-folders, none of
// `leftOut` (native paths). Ok, PathNotFound or FileAccessError.
int listFolder(const QString& sPattern, const std::vector<std::string>& leftOut, PackedFolder& files)
{
    const QString pattern = unquoted(sPattern);
    // Whichever slash comes last splits the pattern: C:\out\*.* gives the folder C:\out and the
    // mask *.*. A pattern without a slash names no folder and is refused.
    const qsizetype cut = std::max(pattern.lastIndexOf(QLatin1Char('\\')), pattern.lastIndexOf(QLatin1Char('/')));
    if (cut < 0) return SelfExtractor::PathNotFound;
    files.folder = pattern.left(cut);
    files.separator = pattern[cut];
    const std::string mask = ansi(pattern.mid(cut + 1));
    const std::string nativeFolder = text::nativeOf(files.folder.isEmpty() ? QString(files.separator) : files.folder);
    std::error_code ec;
    if (nativeFolder.empty() || !fs::is_directory(nativeFolder, ec)) return SelfExtractor::PathNotFound;
    for (fs::directory_iterator it(nativeFolder, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec, so that trouble with a single entry, or a path in leftOut that does
        // not exist, does not end the listing.
        std::error_code fileEc;
        const std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.' || !it->is_regular_file(fileEc)) continue;
        // Compares the files themselves and not the spelling of their paths, so a file is also
        // recognised through a link. A path that does not exist matches nothing.
        if (std::any_of(leftOut.begin(), leftOut.end(),
                        [&](const std::string& path) { return fs::equivalent(it->path(), path, fileEc); }))
            continue;
        const std::string ansiName = orvane::ansi::fromUtf8(name);
        if (orvane::ansi::wildcardMatch(mask, ansiName)) files.names.push_back(ansiName);
    }
    // The loop also ends when reading the folder fails. Without this check a listing cut short
    // would pass as complete, and files would be missing from the package.
    if (ec) return SelfExtractor::FileAccessError;
    // The order in which a folder is read is unspecified; sorting gives the same files the same
    // order in the archive each time.
    std::sort(files.names.begin(), files.names.end());
    return SelfExtractor::Ok;
}

// Hands the engine the files; false (and no list) when one is refused. May throw BindingError.
bool listForEngine(const PackedFolder& files)
{
    // Bare names: the program unpacks the files side by side, as they lay in the folder.
    OVDZAPI::IfcInitDynaZipStruct(QString(), 0, SelfExtractor::PackLevel);
    // Clears what an earlier use may have left. After true the caller has to free the list once
    // its packing call is done; after false that has already happened here.
    OVDZAPI::IfcResetFileList();
    for (const std::string& name : files.names) {
        if (OVDZAPI::IfcAddFileListItem(files.folder + files.separator + text::fromAnsi(name)) == 0) {
            OVDZAPI::IfcFreeFileList();
            return false;
        }
    }
    return true;
}

} // namespace

SelfExtractor::SelfExtractor(QString stubPath) : m_stubPath(std::move(stubPath)) {}

// Worked out at each call and not stored, so the shared instance follows a later change of the
// editor folder.
QString SelfExtractor::stubPath() const
{
    if (!m_stubPath.isEmpty()) return m_stubPath;
    return text::editorFolderOf(buildEnvironment().sEditorFolder, S("Release")) + S("\\OVSFX.BIN");
}

int SelfExtractor::Dispatch(int dispid, const QVariantList& args)
{
    try {
        qint32 a = 0, b = 0;
        switch (dispid) {
        case DispPackFiles:
            // In each case the count is tested before an argument is touched, so args[0] to
            // args[2] are never read beyond the list; the kinds come next, and the method runs
            // only when both are right.
            if (args.size() != 3) return WrongArgumentCount;
            if (!isText(args[0]) || !toInt32(args[1], a) || !isText(args[2])) return TypeMismatch;
            return PackFiles(args[0].toString(), a, args[2].toString());
        case DispCreateProject:
            if (args.size() != 1) return WrongArgumentCount;
            if (!isText(args[0])) return TypeMismatch;
            return CreateProject(args[0].toString());
        case DispSetNumber:
            if (args.size() != 3) return WrongArgumentCount;
            if (!isText(args[0]) || !toInt32(args[1], a) || !toInt32(args[2], b)) return TypeMismatch;
            return SetNumber(args[0].toString(), a, b);
        case DispSetText:
            if (args.size() != 3) return WrongArgumentCount;
            if (!isText(args[0]) || !toInt32(args[1], a) || !isText(args[2])) return TypeMismatch;
            return SetText(args[0].toString(), a, args[2].toString());
        case DispBuildProgram:
            if (args.size() != 2) return WrongArgumentCount;
            if (!isText(args[0]) || !toInt32(args[1], a)) return TypeMismatch;
            return BuildProgram(args[0].toString(), a);
        default:
            return UnknownMethod;
        }
    } catch (...) {
        // A missing compression library does not get here from PackFiles, which answers it with
        // LibraryMissing itself.
        return InternalError;
    }
}

int SelfExtractor::PackFiles(const QString& sPattern, qint32 /*iFlags*/, const QString& sArchive)
{
    const QString archive = unquoted(sArchive);
    const std::string nativeArchive = nativeOf(archive);
    PackedFolder files;
    // An older archive at the target is never packed into the new one.
    if (const int n = listFolder(sPattern, {nativeArchive}, files)) return n;
    if (nativeArchive.empty() || !folderOfExists(nativeArchive)) return PathNotFound;
    // Ends before the engine is touched, so no empty archive is made.
    if (files.names.empty()) return FileNotFound;
    try {
        if (!listForEngine(files)) return FileAccessError;
        const qint32 n = OVDZAPI::IfcCreateDesignZipFile(archive);
        OVDZAPI::IfcFreeFileList();
        std::error_code ec;
        // An answer of 0 from the engine is not enough; the archive must really be there as a
        // regular file.
        if (n != 0 || !fs::is_regular_file(nativeArchive, ec)) return FileAccessError;
        return Ok;
    } catch (const BindingError&) {
        return LibraryMissing;
    }
}

int SelfExtractor::CreateProject(const QString& sProject) { return writeProject(sProject, Project{}); }

int SelfExtractor::SetNumber(const QString& sProject, qint32 iSetting, qint32 iValue)
{
    if (iSetting < 0) return BadValue;
    Project project;
    if (const int n = readProject(sProject, project)) return n;
    // A setting can change its kind: a number set over a text removes the text. SetText does the
    // same the other way round.
    project.texts.remove(iSetting);
    project.numbers.insert(iSetting, iValue);
    return writeProject(sProject, project);
}

int SelfExtractor::SetText(const QString& sProject, qint32 iSetting, const QString& sValue)
{
    if (iSetting < 0 || holdsLineBreak(sValue)) return BadValue;
    Project project;
    if (const int n = readProject(sProject, project)) return n;
    project.numbers.remove(iSetting);
    project.texts.insert(iSetting, sValue);
    return writeProject(sProject, project);
}

std::optional<QMap<qint32, QVariant>> SelfExtractor::ReadSettings(const QString& sProject)
{
    Project project;
    if (readProject(sProject, project) != Ok) return std::nullopt;
    QMap<qint32, QVariant> settings;
    // Numbers go in first, so if a project file holds the same setting in both sections, the text
    // is the one returned.
    for (auto it = project.numbers.cbegin(); it != project.numbers.cend(); ++it)
        settings.insert(it.key(), QVariant(it.value()));
    for (auto it = project.texts.cbegin(); it != project.texts.cend(); ++it)
        settings.insert(it.key(), QVariant(it.value()));
    return settings;
}

int SelfExtractor::BuildProgram(const QString& sProject, qint32 /*iFlags*/)
{
    Project project;
    if (const int n = readProject(sProject, project)) return n;
    // Lives outside the two functions because the first opens the archive and the second copies
    // it. Opening it early makes a missing archive show before any output is started.
    orvane::platform::UniqueFd archive;
    return writeProgram(
        project,
        [&] {
            archive = openRegular(nativeOf(project.texts.value(SettingArchive)));
            return archive ? Ok : FileNotFound;
        },
        [&](orvane::platform::AtomicFile& out, std::uint64_t& length) {
            return appendFile(archive.get(), out, length) ? Ok : FileAccessError;
        });
}

int SelfExtractor::BuildProgramPacking(const QString& sProject, const QString& sPattern)
{
    // The builder calls this method directly and not through Dispatch, so exceptions have to be
    // turned into error numbers here.
    try {
        Project project;
        if (const int n = readProject(sProject, project)) return n;
        // Shared by the two functions below: the first fills the list, the second hands it to the
        // engine.
        PackedFolder files;
        return writeProgram(
            project,
            [&] {
                // Neither the project nor the program, old or new, goes into the program.
                const int n = listFolder(sPattern,
                                         {nativeOf(sProject), nativeOf(project.texts.value(SettingProgram)),
                                          nativeOf(project.texts.value(SettingArchive))},
                                         files);
                // A folder without a matching file is an error here; otherwise the program would
                // carry an empty archive.
                return n == Ok && files.names.empty() ? int(FileNotFound) : n;
            },
            [&](orvane::platform::AtomicFile& out, std::uint64_t& length) {
                if (!listForEngine(files)) return int(FileAccessError);
                quint64 written = 0;
                // The engine writes to the descriptor of the unfinished program, right behind the
                // stub, and reports the number of bytes. That number is the zip length the footer
                // records.
                const qint32 n = OVDZAPI::IfcAppendDesignZip(out.fd(), written);
                OVDZAPI::IfcFreeFileList();
                length = written;
                return n == 0 ? int(Ok) : int(FileAccessError);
            });
    } catch (const BindingError&) {
        return LibraryMissing;
    } catch (...) {
        return InternalError;
    }
}

int SelfExtractor::writeProgram(const Project& project, const std::function<int()>& findArchive,
                                const std::function<int(orvane::platform::AtomicFile&, std::uint64_t&)>& appendArchive)
{
    // A text of blanks counts as missing. The check comes first, so an incomplete project touches
    // no other file.
    for (int required : {SettingArchive, SettingProgram, SettingUnpackFolder, SettingStart})
        if (project.texts.value(required).trimmed().isEmpty()) return BadValue;

    selfextract::RunTimeBlock block;
    block.unpackFolder = ansi(project.texts.value(SettingUnpackFolder));
    block.start = ansi(project.texts.value(SettingStart));
    // Verstamp writes the project's version into it later.
    block.version = orvane::platform::defaultVersionBlock();
    // The message counts only when the number is exactly 1; a text left in setting 72502 alone has
    // no effect.
    if (project.numbers.value(SettingPreloader, 0) == 1)
        block.preloader = ansi(project.texts.value(SettingPreloaderText));
    const QString icon = iconFileOf(project.texts.value(SettingIcon));
    if (!icon.isEmpty()) {
        const std::string nativeIcon = text::nativeOf(icon);
        // A file that is missing, no regular file or above the size limit gives the same error
        // number.
        if (nativeIcon.empty() || !readWhole(nativeIcon, block.icon, MaxIconSize)) return IconNotOpened;
    }

    const std::string nativeStub = text::nativeOf(stubPath());
    orvane::platform::UniqueFd stub = openRegular(nativeStub);
    if (!stub) return FileNotFound;
    // Runs before the output is opened, so the unfinished program cannot turn up among the files
    // found in the package folder, and a missing archive costs no work on the output.
    if (const int n = findArchive()) return n;

    const std::string nativeProgram = nativeOf(project.texts.value(SettingProgram));
    if (nativeProgram.empty() || !folderOfExists(nativeProgram)) return PathNotFound;
    orvane::platform::AtomicFile out;
    if (!out.open(nativeProgram)) return errno == ENOENT ? PathNotFound : FileAccessError;
    std::uint64_t stubLength = 0, zipLength = 0;
    // The stub must come first, since the system starts the file from its beginning; the parts
    // behind it are found through the footer.
    if (!appendFile(stub.get(), out, stubLength)) return FileAccessError;
    if (const int n = appendArchive(out, zipLength)) return n;
    const std::string encoded = selfextract::encodeBlock(block);
    const std::string footer =
        selfextract::encodeFooter({stubLength, zipLength, stubLength + zipLength, encoded.size()});
    if (!out.write(encoded.data(), encoded.size()) || !out.write(footer.data(), footer.size())) return FileAccessError;
    // Set before commit(), so the program is already executable when it appears under its name.
    out.setMode(0755);
    if (!out.commit()) return FileAccessError;
    return Ok;
}

} // namespace ov
