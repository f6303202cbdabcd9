/*
 * Finds where the bytes of each file listed in FILELIST.INF lie and copies them to a descriptor
 * the caller has opened. Control runs in order: open reads the index of FILEDATA.DAT when the
 * layout has one, checkPassword stores the password for later reads, locateAll fills m_sources
 * with one Source per row, and copyTo takes such a Source and streams it out. Listed sizes are
 * compared while locating, and copyTo stops again when more bytes arrive than its limit allows.
 * Failures come back as false; apart from looseCandidate, whose false may simply mean not found,
 * they carry a text in error.
 */
#include "setup-engine/Package.h"

#include "setup-engine/Destinations.h"
#include "setup-engine/NoFollow.h"
#include "setup-engine/ShortAlias.h"

#include "zipbridge/EntryNames.h"

#include "platform/Ansi.h"
#include "platform/WinPath.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using orvane::platform::UniqueFd;

namespace ovsetup {

namespace {

constexpr std::string_view ArchiveName = "FILEDATA.DAT";

std::string utf8(std::string_view ansi) { return orvane::ansi::toUtf8(ansi); }
std::string upper(std::string_view ansi) { return orvane::ansi::upper(ansi); }

// write may take fewer bytes than asked, so the loop moves on by what was taken until nothing is
// left; an interrupted call is repeated. On failure error holds just the system's text, which pump
// and copyTo wrap in their own sentence, and part of the data may already be in the file.
bool writeAll(int fd, const char* data, std::size_t size, std::string& error)
{
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Copies the text into a string, because the pointer libzip returns belongs to the error object
// and dies with it. Callers can therefore close the entry or finish the error afterwards.
std::string zipErrorText(zip_error_t* e) { return zip_error_strerror(e); }

std::string tooLong(const std::string& what, std::int64_t limit)
{
    return what + " holds more than its listed " + std::to_string(limit) + " bytes; the package is damaged.";
}

// The bytes to read next: never more than one past the limit (-1: none), so an entry whose data
// runs on past its listed size is caught after one byte instead of after the disk is full.
std::size_t nextChunk(std::size_t buffer, std::int64_t limit, std::uint64_t total)
{
    if (limit < 0) return buffer;
    // The one extra byte is what reveals an overrun. With limit 10 and total 0 this gives 11: an
    // entry of exactly 10 bytes returns 10, then a request for 1 byte meets the end, while a
    // longer one brings total to 11 and the caller refuses it. The min keeps the subtraction from
    // wrapping below zero.
    const std::uint64_t left = static_cast<std::uint64_t>(limit) + 1 - std::min<std::uint64_t>(total, limit + 1);
    return static_cast<std::size_t>(std::min<std::uint64_t>(buffer, left));
}

// Reads an open archive entry into fd. An encrypted entry that fails its CRC or will not inflate
// was decrypted with a wrong password: the one-byte password check lets 1 in 256 wrong ones by.
bool pump(zip_file_t* zf, bool encrypted, int fd, std::int64_t limit, const std::string& what, std::string& error)
{
    // From here on pump owns zf and closes it on each way out, so callers must not close it again.
    // A negative fd means read and throw away, which is how checkPassword tests an entry without
    // writing it.
    std::vector<char> buffer(1 << 16);
    std::uint64_t total = 0;
    while (true) {
        // Tested before the next read: at total = limit + 1 nextChunk would give 0, and a read of
        // 0 bytes would look like the normal end of the entry.
        if (limit >= 0 && total > static_cast<std::uint64_t>(limit)) {
            error = tooLong(what, limit);
            zip_fclose(zf);
            return false;
        }
        zip_int64_t n = zip_fread(zf, buffer.data(), nextChunk(buffer.size(), limit, total));
        if (n < 0) {
            // The error object is part of zf, so the code and the text are taken from it before
            // zip_fclose.
            zip_error_t* e = zip_file_get_error(zf);
            const int code = zip_error_code_zip(e);
            if (encrypted && (code == ZIP_ER_CRC || code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_ZLIB))
                error = "Wrong password: " + what + " can not be decrypted with it.";
            else
                error = "Can not read " + what + ": " + zipErrorText(e) + ".";
            zip_fclose(zf);
            return false;
        }
        if (n == 0) break;
        total += static_cast<std::uint64_t>(n);
        if (fd >= 0 && !writeAll(fd, buffer.data(), static_cast<std::size_t>(n), error)) {
            error = "Can not write the installed file: " + error + ".";
            zip_fclose(zf);
            return false;
        }
    }
    zip_fclose(zf);
    return true;
}

// The archive of an open file; the descriptor is the archive's from then on.
zip_t* openZip(UniqueFd fd, int& code)
{
    // On success libzip owns the descriptor, and release keeps UniqueFd from closing it a second
    // time. On failure fd still owns it.
    zip_t* za = zip_fdopen(fd.get(), 0, &code);
    if (za) fd.release();
    return za;
}

zip_file_t* openEntry(zip_t* za, std::uint64_t index, const std::string& password, const std::string& what,
                      std::string& error)
{
    // An empty password is passed as null, so that an encrypted entry fails for want of a password
    // and the user is asked for one, instead of being told that a wrong one was given.
    zip_file_t* zf = zip_fopen_index_encrypted(za, index, 0, password.empty() ? nullptr : password.c_str());
    if (zf) return zf;
    const int code = zip_error_code_zip(zip_get_error(za));
    if (code == ZIP_ER_NOPASSWD)
        error = what + " is encrypted: the package needs its password (give it with /PASSWORD:<password>).";
    else if (code == ZIP_ER_WRONGPASSWD)
        error = "Wrong password: " + what + " can not be decrypted with it.";
    else
        error = "Can not open " + what + ": " + zipErrorText(zip_get_error(za)) + ".";
    return nullptr;
}

// A single-file archive: its only file entry, or nothing.
std::optional<std::uint64_t> onlyEntry(zip_t* za)
{
    // Folder entries do not count, so an archive with "X/" and "X/A.TXT" still gives the second
    // one. Two files, or none, give nothing, and looseCandidate then does not treat the file as a
    // single-file archive.
    std::optional<std::uint64_t> found;
    const zip_int64_t count = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        // The test of *name comes first because an empty name has no last character to look at.
        if (!name || (*name && name[std::strlen(name) - 1] == '/')) continue;
        if (found) return std::nullopt;
        found = static_cast<std::uint64_t>(i);
    }
    return found;
}

// The entry of a folder that holds the file: its exact name (any case), else the one alias of it.
std::optional<fs::path> findInFolder(const fs::path& folder, std::string_view name, std::string_view suffix)
{
    // The suffix is "_" for the loose files of a package and empty where files keep their plain
    // names. It belongs to the name on disk and not to the listed one.
    const std::string wanted = std::string(name) + std::string(suffix);
    fs::path exact = resolveBelow(folder, {wanted});
    std::error_code ec;
    if (fs::is_regular_file(exact, ec)) return exact;
    std::optional<fs::path> alias;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string entry = orvane::ansi::fromUtf8(it->path().filename().string(), '\x01');
        // The suffix must be there and must leave something in front of it. With "_", an entry
        // BASE~1.EXT_ goes on to the alias test as BASE~1.EXT; with an empty suffix any named
        // entry passes.
        if (entry.size() <= suffix.size() || entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        if (!aliasNumber(std::string_view(entry).substr(0, entry.size() - suffix.size()), name)) continue;
        if (alias) return std::nullopt; // two aliases: which one is this file's is unknown
        alias = it->path();
    }
    return alias;
}

// A file whose size is not the listed one belongs to another build: nothing is installed from it.
bool sizeAsListed(const FileListRow& row, std::uint64_t size, const std::string& shown, std::string& error)
{
    // A negative listed size means that the list gives none, so there is nothing to compare and
    // any size is accepted.
    if (row.size < 0 || size == static_cast<std::uint64_t>(row.size)) return true;
    error = "F" + std::to_string(row.number) + " \"" + utf8(row.name) + "\": FILELIST.INF gives " +
            std::to_string(row.size) + " bytes, but " + shown + " has " + std::to_string(size) +
            "; the package is damaged.";
    return false;
}

// An existing folder below base for short (or long) folder names: each part is the exact name
// (any case) of a sub-folder, else the alias of exactly one.
std::optional<fs::path> findFolderBelow(const fs::path& base, const std::vector<std::string>& parts)
{
    // Goes down one level per part, so an alias is looked for only among the sub-folders of the
    // folder already settled. No parts at all gives base itself.
    fs::path folder = base;
    std::error_code ec;
    for (const std::string& part : parts) {
        fs::path exact = resolveBelow(folder, {part});
        if (fs::is_directory(exact, ec)) {
            folder = exact;
            continue;
        }
        std::optional<fs::path> alias;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            if (!it->is_directory(ec)) continue;
            // The arguments are the other way round than in findInFolder: here the listed part may
            // be the alias and the folder on disk carries the long name.
            if (!aliasNumber(part, orvane::ansi::fromUtf8(it->path().filename().string(), '\x01'))) continue;
            if (alias) return std::nullopt;
            alias = it->path();
        }
        if (!alias) return std::nullopt;
        folder = *alias;
    }
    return folder;
}

// Turns a listed destination into the folder path used inside a package that keeps the folder
// structure. One closing backslash and one leading percent sign go, the rest stays: "%X%\Sub\"
// becomes "X%\Sub". locateLoose uses the same text for its message, so the two must stay in step.
std::string destinationFolderText(std::string_view destination)
{
    std::string text(destination);
    if (!text.empty() && text.back() == '\\') text.pop_back();
    if (!text.empty() && text.front() == '%') text.erase(0, 1);
    return text;
}

} // namespace

// The open FILEDATA.DAT with an index of its file entries, built once by Package::open. Entries
// are known by their libzip index, which holds good as long as za stays open.
struct Package::Archive {
    zip_t* za = nullptr;
    fs::path path;
    struct Entry {
        std::string name; // file name part, ANSI
        std::uint64_t index;
        std::uint64_t size;
    };
    // Answers the look-up by exact name in locateArchived. Keys are upper case because the case in
    // the list and in the archive may differ.
    std::map<std::string, std::uint64_t> byName;        // upper-case full name
    // Serves the search for aliases, which needs all files of one folder. Files at the top of the
    // archive are under the empty key.
    std::map<std::string, std::vector<Entry>> byFolder; // upper-case folder
    // In archive order; checkPassword tries the first of them.
    std::vector<std::uint64_t> encryptedEntries;
    ~Archive()
    {
        // The archive is only read, so it is discarded: that closes it without any attempt to
        // write it back.
        if (za) zip_discard(za);
    }
};

Package::Package(fs::path folder, Layout layout, bool setupFilesFolder, bool folderStructure)
    : m_folder(std::move(folder)), m_layout(layout), m_setupFiles(setupFilesFolder), m_folderStructure(folderStructure)
{
}

// Defined here and not inline in the class, since destroying m_archive needs the full Archive
// type, which exists only in this source file.
Package::~Package() = default;

// Must succeed before the other methods are used with the Archive layout. The remaining layouts
// have no common archive, so there is nothing to open and m_archive stays null. Here m_archive is
// set at the very end, so a failed open never leaves a half-built index behind.
bool Package::open(std::string& error)
{
    if (m_layout != Layout::Archive) return true;
    auto archive = std::make_unique<Archive>();
    archive->path = resolveBelow(m_folder, {std::string(ArchiveName)});
    std::error_code ec;
    if (!fs::is_regular_file(archive->path, ec)) {
        error = "FILEDATA.DAT, the archive of the files to install, is missing from the package folder " +
                m_folder.string() + ".";
        return false;
    }
    UniqueFd file = openFileBelow(m_folder, archive->path, error);
    if (!file) return false;
    int code = 0;
    archive->za = openZip(std::move(file), code);
    if (!archive->za) {
        // zip_fdopen reports a bare code, as there is no archive to ask for its error. A temporary
        // zip_error_t turns the code into text and is finished after the text has been copied.
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        error = "FILEDATA.DAT is not a readable zip archive: " + zipErrorText(&e) + ".";
        zip_error_fini(&e);
        return false;
    }
    const zip_int64_t count = zip_get_num_entries(archive->za, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive->za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS, &st) != 0 || !st.name) continue;
        std::string name = orvane::ansi::fromUtf8(st.name);
        if (name.empty() || name.back() == '/') continue;
        const auto index = static_cast<std::uint64_t>(i);
        // Names that differ only in case are the same file here: after "A.TXT" an entry "a.txt" is
        // skipped whole, so it enters neither byFolder nor encryptedEntries and cannot turn up
        // later as an alias.
        if (!archive->byName.emplace(upper(name), index).second) continue; // the first of a name counts
        // Splits "A/B/FILE.TXT" into folder "A/B" and name "FILE.TXT"; a name without a slash gets
        // the empty folder.
        const std::size_t slash = name.rfind('/');
        const std::string folder = slash == std::string::npos ? std::string() : name.substr(0, slash);
        archive->byFolder[upper(folder)].push_back(
            {slash == std::string::npos ? name : name.substr(slash + 1), index, st.size});
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            archive->encryptedEntries.push_back(index);
    }
    m_archive = std::move(archive);
    return true;
}

// False also before open and for layouts without FILEDATA.DAT, because m_archive is null then.
bool Package::encrypted() const { return m_archive && !m_archive->encryptedEntries.empty(); }

// Keeps the password even when nothing is encrypted or the check fails; copyTo uses whatever was
// given last. The first encrypted entry is decrypted to its end with fd -1, so no output is made,
// but the time taken grows with the size of that entry.
bool Package::checkPassword(const std::string& password, std::string& error)
{
    m_password = password;
    if (!encrypted()) return true;
    // Reading a whole entry checks its CRC, which the one check byte of the header may miss.
    const std::uint64_t index = m_archive->encryptedEntries.front();
    zip_stat_t st;
    zip_stat_init(&st);
    zip_stat_index(m_archive->za, index, 0, &st);
    // zip_stat_init leaves valid at 0, so if the size could not be found the limit is -1 and the
    // entry is read without one.
    const std::int64_t limit = (st.valid & ZIP_STAT_SIZE) ? static_cast<std::int64_t>(st.size) : -1;
    zip_file_t* zf = openEntry(m_archive->za, index, password, "FILEDATA.DAT", error);
    return zf && pump(zf, true, -1, limit, "FILEDATA.DAT", error);
}

// Fills m_sources in step with rows: m_sources[i] belongs to rows[i], and a folder row keeps an
// empty Source so that the indexes still match. The old result is dropped first, and after a
// failure the list is only partly filled.
bool Package::locateAll(const std::vector<FileListRow>& rows, std::string& error)
{
    m_sources.assign(rows.size(), Source{});
    if (m_layout == Layout::AuthorFiles) return locateAuthorFiles(rows, error);
    return m_layout == Layout::Archive ? locateArchived(rows, error) : locateLoose(rows, error);
}

// The list names each file by its short source folder without the drive, so the file is looked
// for on every drive in letter order; the first with a file of the listed size is the author's.
// A file of another size is an older or newer one that happens to lie on another drive.
bool Package::locateAuthorFiles(const std::vector<FileListRow>& rows, std::string& error)
{
    const std::vector<orvane::platform::DriveInfo> drives = orvane::platform::drives();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const FileListRow& row = rows[i];
        if (row.isFolder()) continue;
        const std::string relative = (row.shortFolder.empty() ? std::string() : row.shortFolder + "\\") + row.name;
        // Gathers what was found on each drive tried, so that a failure can tell a missing drive
        // from a missing file or one of another size. It is dropped when a drive has the file.
        std::string looked;
        bool found = false;
        for (const orvane::platform::DriveInfo& drive : drives) {
            if (!looked.empty()) looked += "; ";
            looked += std::string(1, drive.letter) + ": ";
            std::error_code ec;
            // Never let the look-up create the folders of a drive that is not there yet.
            if (!fs::is_directory(drive.root, ec)) {
                looked += "no drive folder " + drive.root.string();
                continue;
            }
            const fs::path native = orvane::platform::toNativePath(std::string(1, drive.letter) + ":\\" + relative);
            if (native.empty() || !fs::is_regular_file(native, ec)) {
                looked += (native.empty() ? std::string("?") : native.string()) + " missing";
                continue;
            }
            const std::uintmax_t size = fs::file_size(native, ec);
            // Without a listed size the first drive that has a regular file of this name wins.
            if (ec || (row.size >= 0 && size != static_cast<std::uintmax_t>(row.size))) {
                looked += native.string() + (ec ? " unreadable" : " has " + std::to_string(size) + " bytes");
                continue;
            }
            Source& s = m_sources[i];
            s.kind = Source::Kind::File;
            s.file = native;
            s.shown = native.string();
            found = true;
            break;
        }
        if (found) continue;
        error = "The author's file for F" + std::to_string(row.number) + " \"" + utf8(row.name) +
                "\" (FILELIST.INF line " + std::to_string(row.line) + ") is not on this computer" +
                (row.size >= 0 ? " with its listed size of " + std::to_string(row.size) + " bytes" : std::string()) +
                "; looked for \"" + utf8(relative) + "\" on the drives: " + looked + ".";
        return false;
    }
    return true;
}

// Each file is found by its short source path. Where the long name is no entry of its folder,
// the entry is one of its aliases BASE~N.EXT: the builder numbers the aliases of one base in
// the byte order of the long names, so the listed names of a base take its aliases in order.
bool Package::locateArchived(const std::vector<FileListRow>& rows, std::string& error)
{
    // Needs the index made by open. Three passes follow: exact names over all rows, then aliases
    // for the names left over, then one Source per row. The exact pass has to be complete before
    // any alias is given out, because it decides which entries are already taken.
    Archive& a = *m_archive;
    // The folder part of the key is upper case but the long name keeps its case. The group keys
    // hold the same upper-case folder, so group.first + "/" + name gives the same key.
    std::map<std::string, std::uint64_t> resolved; // upper folder + "/" + long name -> index
    // Names that share a folder and the same first alias compete for the same numbered aliases, so
    // they must be settled together.
    std::map<std::pair<std::string, std::string>, std::vector<std::string>> groups; // (folder, alias 1) -> names
    // Entries matched by their exact name. A file whose real name looks like an alias must not be
    // handed to a long name as well.
    std::vector<std::uint64_t> taken;
    auto key = [](const std::string& folder, const std::string& name) { return upper(folder) + "/" + name; };

    for (const FileListRow& row : rows) {
        if (row.isFolder()) continue;
        const std::string folder = zipbridge::archiveEntryName(row.shortFolder, true);
        // A file may be listed more than once; the first row that finds its entry settles it for
        // the others.
        if (resolved.count(key(folder, row.name))) continue;
        const std::string full = zipbridge::archiveEntryName(row.shortFolder + "\\" + row.name, true);
        if (auto it = a.byName.find(upper(full)); it != a.byName.end()) {
            resolved[key(folder, row.name)] = it->second;
            taken.push_back(it->second);
            continue;
        }
        auto& names = groups[{upper(folder), upper(shortAlias(row.name, 1))}];
        // Each name goes in once. The number of names is compared with the number of aliases
        // below, and a repeated row would upset that count.
        if (std::find(names.begin(), names.end(), row.name) == names.end()) names.push_back(row.name);
    }
    for (auto& [group, names] : groups) {
        std::vector<std::pair<int, const Archive::Entry*>> aliases;
        if (auto it = a.byFolder.find(group.first); it != a.byFolder.end())
            for (const Archive::Entry& e : it->second)
                if (auto n = aliasNumber(e.name, names.front());
                    n && std::find(taken.begin(), taken.end(), e.index) == taken.end())
                    aliases.emplace_back(*n, &e);
        // Sorted by number and not as text, so that alias 2 comes before alias 10.
        std::sort(aliases.begin(), aliases.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        // Compared as UTF-8, whose byte order can differ from that of the ANSI names for
        // characters beyond ASCII. Another order here would pair names with the wrong aliases.
        std::sort(names.begin(), names.end(),
                  [](const std::string& x, const std::string& y) { return utf8(x) < utf8(y); });
        // Only the order of the numbers matters, not their values: if aliases 2 and 5 are left for
        // two names, the first name takes 2 and the second takes 5.
        if (aliases.size() == names.size()) {
            for (std::size_t i = 0; i < names.size(); ++i)
                resolved[group.first + "/" + names[i]] = aliases[i].second->index;
            continue;
        }
        // Not one alias per name: a name whose size picks out exactly one alias still counts.
        for (const std::string& name : names)
            for (const FileListRow& row : rows) {
                if (row.isFolder() || row.name != name ||
                    upper(zipbridge::archiveEntryName(row.shortFolder, true)) != group.first)
                    continue;
                // Say aliases of 100, 200 and 200 bytes are left for two names. A name listed with
                // 100 bytes gets its entry; one listed with 200 has two matches, stays unresolved
                // and is reported in the last pass. A name without a listed size cannot be settled
                // this way.
                const Archive::Entry* only = nullptr;
                int matches = 0;
                for (const auto& [n, e] : aliases)
                    if (row.size >= 0 && e->size == static_cast<std::uint64_t>(row.size)) {
                        only = e;
                        ++matches;
                    }
                if (matches == 1) resolved[group.first + "/" + name] = only->index;
                // The first row with this name and folder decides; later rows of the same file are
                // not looked at.
                break;
            }
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const FileListRow& row = rows[i];
        if (row.isFolder()) continue;
        const std::string folder = zipbridge::archiveEntryName(row.shortFolder, true);
        auto it = resolved.find(key(folder, row.name));
        if (it == resolved.end()) {
            // Built again just for the message, which names the full path and the first alias as
            // an example of what was tried.
            const std::string full = zipbridge::archiveEntryName(row.shortFolder + "\\" + row.name, true);
            const std::string alias = shortAlias(row.name, 1);
            error = "FILEDATA.DAT holds no entry for F" + std::to_string(row.number) + " \"" + utf8(row.name) +
                    "\" (FILELIST.INF line " + std::to_string(row.line) + "): looked for \"" + utf8(full) + "\"" +
                    (alias.empty() ? std::string() : " and its short names like \"" + utf8(alias) + "\"") + ".";
            return false;
        }
        Source& s = m_sources[i];
        s.kind = Source::Kind::ArchiveEntry;
        s.file = a.path;
        s.entry = it->second;
        const char* name = zip_get_name(a.za, it->second, ZIP_FL_ENC_GUESS);
        s.shown = "FILEDATA.DAT:" + std::string(name ? name : "?");
        zip_stat_t st;
        zip_stat_init(&st);
        // Also catches an alias paired by order with the wrong file, when its size differs from
        // the listed one. If the archive states no size, the check is passed over here.
        if (zip_stat_index(a.za, it->second, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) &&
            !sizeAsListed(row, st.size, s.shown, error))
            return false;
    }
    return true;
}

// Tries one place for a row and fills out. False with error empty means that nothing was found
// there and another place may be tried; false with a text means that a file was found but cannot
// be used. The caller must therefore clear error first, and must not rely on out after false, as
// it may be partly filled.
bool Package::looseCandidate(const FileListRow& row, bool treeOnly, Source& out, std::string& error) const
{
    std::error_code ec;
    std::optional<fs::path> found;
    // A package file is read only where it lies: never through a link.
    struct stat fileStat {};
    // Opens the file and takes its size from the open descriptor, not from the path, so the size
    // in fileStat is that of the very file opened. A failed fstat gives up the descriptor, so a
    // valid result means that fileStat is filled.
    auto opened = [&](const fs::path& file) {
        UniqueFd fd = openFileBelow(m_folder, file, error);
        if (fd && ::fstat(fd.get(), &fileStat) != 0) {
            error = "Can not read " + file.string() + ": " + std::strerror(errno) + ".";
            fd.reset();
        }
        return fd;
    };
    auto plainFile = [&](const fs::path& file) {
        out.kind = Source::Kind::File;
        out.file = file;
        out.shown = file.string();
        return opened(file) && sizeAsListed(row, static_cast<std::uint64_t>(fileStat.st_size), out.shown, error);
    };
    // The short source folder is followed below the package folder itself, without SetupFiles, and
    // the file has its plain name.
    if (treeOnly) {
        auto folder = findFolderBelow(m_folder, pathParts(row.shortFolder, 0));
        if (folder) found = findInFolder(*folder, row.name, "");
        return found && plainFile(*found);
    }
    fs::path base = m_setupFiles ? resolveBelow(m_folder, {"SetupFiles"}) : m_folder;
    // With the folder structure kept, files lie under their destination folder by their plain
    // names and are taken as copies; single-file archives are looked for only in the flat form
    // below.
    if (m_folderStructure) {
        found = findInFolder(resolveBelow(base, pathParts(destinationFolderText(row.destination), 0)), row.name, "");
        return found && plainFile(*found);
    }
    found = findInFolder(base, row.name, "_");
    if (!found) return false;
    out.file = *found;
    out.shown = found->string();
    // A copy has the listed size; anything else must be an archive holding the one file.
    UniqueFd fd = opened(*found);
    if (!fd) return false;
    const auto size = static_cast<std::uintmax_t>(fileStat.st_size);
    // The size is compared before the file is tried as an archive. A listed file that is itself a
    // zip is so installed as it is and not unpacked.
    if (row.size >= 0 && size == static_cast<std::uintmax_t>(row.size)) {
        out.kind = Source::Kind::File;
        return true;
    }
    int code = 0;
    zip_t* za = openZip(std::move(fd), code);
    std::optional<std::uint64_t> entry = za ? onlyEntry(za) : std::nullopt;
    zip_stat_t st;
    zip_stat_init(&st);
    // Noted while the archive is still open, since st is compared after it has been discarded. The
    // order matters for entry too, which is a plain index and stays usable in out.
    const bool stated = entry && zip_stat_index(za, *entry, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE);
    if (za) zip_discard(za);
    if (entry) {
        out.kind = Source::Kind::SingleFileArchive;
        out.entry = *entry;
        return !stated || sizeAsListed(row, st.size, out.shown, error);
    }
    // Not a single-file archive and no listed size to contradict it, so the file is taken as a
    // plain copy.
    if (row.size < 0) {
        out.kind = Source::Kind::File;
        return true;
    }
    error = found->string() + " is neither a copy of F" + std::to_string(row.number) + " \"" + utf8(row.name) +
            "\" (FILELIST.INF gives " + std::to_string(row.size) + " bytes, the file has " + std::to_string(size) +
            ") nor an archive holding it.";
    return false;
}

bool Package::locateLoose(const std::vector<FileListRow>& rows, std::string& error)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const FileListRow& row = rows[i];
        if (row.isFolder()) continue;
        // The fallback below and the choice of message both read an empty error as not found, so
        // no text from an earlier step may be left in it.
        error.clear();
        Source& s = m_sources[i];
        // The folder-tree medium: where the compression settings would have put the file, else
        // below the package folder in its short source folder.
        bool ok = looseCandidate(row, false, s, error);
        // The second place is tried only when the first held nothing. A damaged or unreadable file
        // found there ends the search, so it is not hidden by another copy.
        if (!ok && error.empty() && m_layout == Layout::Tree) ok = looseCandidate(row, true, s, error);
        if (ok) continue;
        if (!error.empty()) return false;
        const fs::path base = m_setupFiles ? m_folder / "SetupFiles" : m_folder;
        std::string looked;
        if (m_folderStructure)
            looked = (base / utf8(destinationFolderText(row.destination))).string() + "/" + utf8(row.name);
        else
            looked = (base / utf8(row.name + "_")).string();
        // The quotes close the first path and open the second; the message below adds the outer
        // pair.
        if (m_layout == Layout::Tree)
            looked += "\" or \"" + (m_folder / utf8(row.shortFolder)).string() + "/" + utf8(row.name);
        std::replace(looked.begin(), looked.end(), '\\', '/');
        error = "The package holds no file for F" + std::to_string(row.number) + " \"" + utf8(row.name) +
                "\" (FILELIST.INF line " + std::to_string(row.line) + "): looked for \"" + looked + "\".";
        return false;
    }
    return true;
}

// Writes the bytes of one located source to fd and sets mode to the permissions meant for the new
// file; applying them is left to the caller. A negative limit means that no size is known, and for
// zip entries the size stated in the archive then takes its place. On failure fd may already hold
// part of the data.
bool Package::copyTo(const Source& source, int fd, std::int64_t limit, mode_t& mode, std::string& error)
{
    mode = 0644;
    if (source.kind == Source::Kind::ArchiveEntry) {
        zip_stat_t st;
        zip_stat_init(&st);
        zip_stat_index(m_archive->za, source.entry, 0, &st);
        const bool enc = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
        if (limit < 0 && (st.valid & ZIP_STAT_SIZE)) limit = static_cast<std::int64_t>(st.size);
        zip_file_t* zf = openEntry(m_archive->za, source.entry, m_password, source.shown, error);
        return zf && pump(zf, enc, fd, limit, source.shown, error);
    }
    // The author's own files of a test run are wherever the author keeps them; a package's are
    // read only from inside the package.
    UniqueFd in = m_layout == Layout::AuthorFiles ? UniqueFd(::open(source.file.c_str(), O_RDONLY | O_CLOEXEC))
                                                  : openFileBelow(m_folder, source.file, error);
    if (!in) {
        if (m_layout == Layout::AuthorFiles) error = "Can not read " + source.shown + ": " + std::strerror(errno) + ".";
        return false;
    }
    // The archive is opened afresh for this one file, and the entry index found by looseCandidate
    // picks the file in it. It must be discarded after pump has closed the entry, on success and
    // failure alike.
    if (source.kind == Source::Kind::SingleFileArchive) {
        int code = 0;
        zip_t* za = openZip(std::move(in), code);
        if (!za) {
            error = "Can not open the archive " + source.shown + ".";
            return false;
        }
        zip_stat_t st;
        zip_stat_init(&st);
        if (limit < 0 && zip_stat_index(za, source.entry, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE))
            limit = static_cast<std::int64_t>(st.size);
        zip_file_t* zf = openEntry(za, source.entry, "", source.shown, error);
        bool ok = zf && pump(zf, false, fd, limit, source.shown, error);
        zip_discard(za);
        return ok;
    }
    struct stat st {};
    if (::fstat(in.get(), &st) != 0) {
        error = "Can not read " + source.shown + ": " + std::strerror(errno) + ".";
        return false;
    }
    // The installed copy is never open to more people than its source.
    mode = 0644 & st.st_mode;
    std::vector<char> buffer(1 << 16);
    std::uint64_t total = 0;
    while (true) {
        // The same overrun check as in pump, for a plain copy. It also catches a file that has
        // grown since its size was compared while locating.
        if (limit >= 0 && total > static_cast<std::uint64_t>(limit)) {
            error = tooLong(source.shown, limit);
            return false;
        }
        ssize_t n = ::read(in.get(), buffer.data(), nextChunk(buffer.size(), limit, total));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "Can not read " + source.shown + ": " + std::strerror(errno) + ".";
            return false;
        }
        if (n == 0) break;
        total += static_cast<std::uint64_t>(n);
        if (!writeAll(fd, buffer.data(), static_cast<std::size_t>(n), error)) {
            error = "Can not write the installed file: " + error + ".";
            return false;
        }
    }
    return true;
}

} // namespace ovsetup
