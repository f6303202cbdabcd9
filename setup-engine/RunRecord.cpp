/*
 * Records what a setup run makes and changes, so that a failed, killed or finished run can be
 * taken back later. begin() takes the lock, settles an older record and opens the journal, after
 * which lines are appended as the run goes on. load() reads such text back, keeping the lines that
 * name permitted places and refusing the others. takeBack() undoes registry and INI changes from
 * the newest to the oldest, then removes files and folders. The writers itemLine() and
 * changeLine() and the parser in load() share one format and have to change together.
 */
#include "setup-engine/RunRecord.h"

#include "platform/Ansi.h"
#include "platform/FileIo.h"
#include "platform/Prefix.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using orvane::platform::UniqueFd;

namespace ovsetup {

namespace {

// In the order of the root codes, which start at 1: code 3 is the entry at index 2. shownKey()
// relies on this order.
constexpr std::array<const char*, 7> RootNames{"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER",     "HKEY_LOCAL_MACHINE",
                                               "HKEY_USERS",        "HKEY_PERFORMANCE_DATA", "HKEY_CURRENT_CONFIG",
                                               "HKEY_DYN_DATA"};
// load() compares the first line with these two texts as a whole; a record with any other head is
// refused as damaged.
constexpr char RecordHead[] = "ovsetup record 2";
constexpr char FirstRecordHead[] = "ovsetup record 1"; // files without size and hash
// A record is read whole; one far larger than any run writes is not a record.
constexpr std::uintmax_t RecordLimit = std::uintmax_t(256) << 20;

std::string utf8(std::string_view ansi) { return orvane::ansi::toUtf8(ansi); }

// A field of a record line: tab, line ends, "%" and other control bytes as %XX.
std::string escaped(std::string_view text)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        // Without the cast, bytes from 0x80 up could be negative where char is signed and would
        // pass for control bytes.
        const auto b = static_cast<unsigned char>(c);
        // "%" is escaped as well, or the text "%09" could not be told from an escaped tab. The
        // text "50%" followed by a tab becomes "50%25%09".
        if (b < 0x20 || b == 0x7F || c == '%') {
            out += '%';
            out += Hex[b >> 4];
            out += Hex[b & 15];
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::string> unescaped(std::string_view text)
{
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        // Only capital hex digits are accepted, the form escaped() writes.
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Two more characters must follow the "%": in "ab%4" it stands at index 2 of 4, so 2 + 2
        // reaches the end and the field is malformed.
        if (i + 2 >= text.size()) return std::nullopt;
        const int hi = digit(text[i + 1]), lo = digit(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // For "%25" this is 2 * 16 + 5 = 37, the "%" itself.
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

// Each field is escaped on its own, so the tabs and the line end in the result are separators and
// nothing else.
std::string joined(const std::vector<std::string>& fields)
{
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i)
        line += (i ? "\t" : "") + escaped(fields[i]);
    return line + "\n";
}

// Gives three fields, root, view and path, with the path already escaped. The result must not go
// through joined(), which would escape its tabs.
std::string keyFields(const RegistryKey& k)
{
    return std::to_string(static_cast<int>(k.root)) + "\t" + std::to_string(static_cast<int>(k.view)) + "\t" +
           escaped(k.path);
}

// Gives two fields in both cases. The flag keeps a text that is absent apart from one that is
// empty, and the count of fields stays the same for load().
std::string optionalText(const std::optional<std::string>& text) { return text ? "1\t" + escaped(*text) : "0\t"; }

// A registry error counts as not empty, so a key that can not be examined is left standing.
bool keyIsEmpty(const RegistryKey& k)
{
    std::vector<std::string> names;
    if (reg::subkeys(k.root, k.path, names, k.view) != reg::ErrorSuccess || !names.empty()) return false;
    return reg::valueNames(k.root, k.path, names, k.view) == reg::ErrorSuccess && names.empty();
}

std::string shownValue(const RegistryKey& key, const std::string& name)
{
    // A value without a name is the key's default value.
    return shownKey(key) + " :: " + (name.empty() ? "(Standard)" : utf8(name));
}

// Takes back one registry or INI change; false, with why set, when it could not.
class Undo {
public:
    // One call operator for each kind of change, picked by std::visit in takeBack(). A failure is
    // added to the problems and the work goes on with the next change. A null report means no
    // lines are written.
    Undo(bool uninstall, std::size_t noFollowFrom, std::ostream* report, TakenBack& done)
        : m_uninstall(uninstall), m_noFollowFrom(noFollowFrom), m_report(report), m_done(done)
    {
    }

    void operator()(const KeyMade& c)
    {
        // A key that has gained values or sub-keys from someone else stays, without a problem
        // being reported. What the run itself put into it came later in the list and has been
        // undone by now.
        if (reg::keyExists(c.key.root, c.key.path, c.key.view) != reg::ErrorSuccess || !keyIsEmpty(c.key)) return;
        if (check(reg::deleteKey(c.key.root, c.key.path, c.key.view), "the registry key " + shownKey(c.key)))
            said("Removed registry key " + shownKey(c.key));
    }
    void operator()(const KeyDeleted& c)
    {
        // Brings back the key alone; values return through ValueChanged entries of their own.
        check(reg::createKey(c.key.root, c.key.path, c.key.view), "the deleted registry key " + shownKey(c.key));
    }
    void operator()(const ValueChanged& c)
    {
        const RegistryKey& k = c.key;
        long result = reg::ErrorSuccess;
        if (c.before) {
            // The key may have been deleted since, so it is made first; setting the old value
            // needs it.
            result = reg::createKey(k.root, k.path, k.view);
            if (result == reg::ErrorSuccess)
                result = reg::setValue(k.root, k.path, c.name, c.before->type, c.before->data, k.view);
        } else {
            result = reg::deleteValue(k.root, k.path, c.name, k.view);
            // A value that is already gone is the state wanted here, so this is a success.
            if (result == reg::ErrorFileNotFound) result = reg::ErrorSuccess;
        }
        if (!check(result, "the registry value " + shownValue(k, c.name))) return;
        ++m_done.registry;
        said((c.before ? "Restored registry value " : "Removed registry value ") + shownValue(k, c.name));
    }
    void operator()(const RemoveAtUninstall& c)
    {
        // These entries go only when the user uninstalls; taking back a failed run leaves them
        // alone.
        if (!m_uninstall) return;
        const RegistryKey& k = c.key;
        long result =
            c.name ? reg::deleteValue(k.root, k.path, *c.name, k.view) : reg::deleteTree(k.root, k.path, k.view);
        if (result == reg::ErrorFileNotFound) return;
        const std::string what = c.name ? shownValue(k, *c.name) : shownKey(k);
        if (!check(result, "the registry entry " + what)) return;
        ++m_done.registry;
        said("Removed registry entry " + what + " (the project removes it at uninstall)");
    }
    void operator()(const IniFileMade& c)
    {
        // The entries the run wrote were noted after the file was made, so the reverse order has
        // removed them before this test looks for any that remain.
        auto text = existingIni(c.file);
        // Someone else's entries keep the file.
        if (!text || IniText(*text).hasEntries()) return;
        if (::unlink(c.file.c_str()) != 0 && errno != ENOENT) {
            m_done.problems.push_back("Can not remove " + c.file.string() + ": " + std::strerror(errno) + ".");
            return;
        }
        ++m_done.files;
        said("Removed INI file " + c.file.string());
    }
    void operator()(const IniEntryWritten& c)
    {
        auto text = existingIni(c.file);
        if (!text) return;
        std::string error;
        IniText ini(*text);
        // Works on the file as it is now, so changes others made to different entries since the
        // run are kept.
        ini.restore(c.section, c.key, c.before);
        if (!writeIniFile(c.file, m_noFollowFrom, ini.text(), error)) {
            m_done.problems.push_back(error);
            return;
        }
        ++m_done.ini;
        said(std::string(c.before.line ? "Restored INI entry " : "Removed INI entry ") + c.file.string() + " [" +
             utf8(c.section) + "] " + utf8(c.key));
    }

private:
    // The text of an INI file; nothing when it is gone or can not be read (a problem then).
    std::optional<std::string> existingIni(const fs::path& file)
    {
        bool existed = false;
        std::string error;
        auto text = readIniFile(file, m_noFollowFrom, nullptr, existed, error);
        // No text means that reading failed, which is a problem. An absent file gives an empty
        // text with existed false, which is none; both end as nothing for the caller.
        if (!text) m_done.problems.push_back(error);
        if (!existed) return std::nullopt;
        return text;
    }
    bool check(long result, const std::string& what)
    {
        if (result == reg::ErrorSuccess) return true;
        m_done.problems.push_back("Can not take back " + what + " (registry error " + std::to_string(result) + ").");
        return false;
    }
    void said(const std::string& line)
    {
        if (m_report) *m_report << line << "\n";
    }

    bool m_uninstall;
    std::size_t m_noFollowFrom;
    std::ostream* m_report;
    TakenBack& m_done;
};

// The 64-bit FNV-1a hash. Record file names are made from it, so another result would leave
// records already on disk unfound.
std::uint64_t fnv1a(std::string_view text)
{
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ULL;
    }
    return h;
}

// Empty fields are kept, so "a", tab, tab, "b" gives three. Even an empty line gives one field,
// which lets load() look at the first without a test.
std::vector<std::string> splitTabs(std::string_view line)
{
    std::vector<std::string> fields;
    std::size_t from = 0;
    while (true) {
        const std::size_t tab = line.find('\t', from);
        fields.emplace_back(line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from));
        if (tab == std::string_view::npos) break;
        from = tab + 1;
    }
    return fields;
}

std::optional<std::uint64_t> number(const std::string& text)
{
    std::uint64_t n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The digits must fill the whole text: an empty one, "12x", "-1" or a number beyond 64 bits
    // gives nothing.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return n;
}

} // namespace

std::string shownKey(const RegistryKey& key)
{
    // A root outside 1 to 7 is shown as "?" so that a message can still be made from it.
    const int code = static_cast<int>(key.root);
    const std::string root = code >= 1 && code <= 7 ? RootNames[std::size_t(code - 1)] : "?";
    return root + (key.path.empty() ? "" : "\\" + utf8(key.path));
}

namespace {

// The folder as a record names it: normal, without a trailing separator.
fs::path plain(const fs::path& folder)
{
    // Works on the text alone and follows no links. "/opt/app/" has an empty last part and becomes
    // "/opt/app", while "/" stays as it is.
    fs::path p = folder.lexically_normal();
    if (p.filename().empty() && p.has_parent_path() && p != p.root_path()) p = p.parent_path();
    return p;
}

// A full path as the engine writes it: absolute, normal, no "..".
bool plainPath(const fs::path& path)
{
    // Comparing with the normal form refuses "/a//b", "/a/./b" and "/a/b/" alike, so one path has
    // just one spelling when paths are compared as text.
    if (!path.is_absolute() || plain(path) != path) return false;
    for (const fs::path& part : path)
        if (part == "..") return false;
    return true;
}

bool plainName(const std::string& name)
{
    // The name is joined to a folder later, so it has to be one single part that can not lead
    // elsewhere.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// Compares texts, so both paths must be in normal form. The character after the root has to be a
// separator: "/opt/app/x" is within "/opt/app", "/opt/app2" is not. A root that ends in "/" brings
// its separator along.
bool within(const fs::path& path, const fs::path& root)
{
    const std::string p = path.string(), r = root.string();
    return p.size() >= r.size() && p.compare(0, r.size(), r) == 0 &&
           (p.size() == r.size() || r.back() == '/' || p[r.size()] == '/');
}

std::string itemLine(const CreatedFiles::Item& item, bool ahead)
{
    // The "?" marks a line written before the step is done. A folder has no device and inode
    // numbers yet at that point, while the line for a file already carries those of the file that
    // is to take the name.
    if (item.isFolder)
        return ahead ? joined({"folder?", item.folder.string(), item.name})
                     : joined({"folder", item.folder.string(), item.name, std::to_string(item.dev),
                               std::to_string(item.ino)});
    return joined({ahead ? "file?" : "file", item.folder.string(), item.name, std::to_string(item.dev),
                   std::to_string(item.ino), std::to_string(item.size), item.hash, item.thereBefore ? "1" : "0"});
}

std::string changeLine(const Change& change)
{
    // The count of fields of each kind is fixed, because load() tests it: "value" has 8, and an
    // absent old value still writes its empty type and data fields to reach that number.
    if (auto* c = std::get_if<KeyMade>(&change)) return "key\t" + keyFields(c->key) + "\n";
    if (auto* d = std::get_if<KeyDeleted>(&change)) return "keygone\t" + keyFields(d->key) + "\n";
    if (auto* v = std::get_if<ValueChanged>(&change))
        return "value\t" + keyFields(v->key) + "\t" + escaped(v->name) + "\t" +
               (v->before ? "1\t" + std::to_string(v->before->type) + "\t" + escaped(v->before->data) : "0\t\t") + "\n";
    if (auto* r = std::get_if<RemoveAtUninstall>(&change))
        return "uninstall\t" + keyFields(r->key) + "\t" + optionalText(r->name) + "\n";
    if (auto* f = std::get_if<IniFileMade>(&change)) return joined({"inifile", f->file.string()});
    // The last kind is taken without a test. A new kind of change needs its own branch above, or
    // std::get throws here.
    const auto& e = std::get<IniEntryWritten>(change);
    return "ini\t" + escaped(e.file.string()) + "\t" + escaped(e.section) + "\t" + escaped(e.key) + "\t" +
           optionalText(e.before.line) + "\t" + (e.before.sectionMade ? "1" : "0") + "\n";
}

// The INI file a change names, if any.
const fs::path* iniFileOf(const Change& change)
{
    if (auto* f = std::get_if<IniFileMade>(&change)) return &f->file;
    if (auto* e = std::get_if<IniEntryWritten>(&change)) return &e->file;
    return nullptr;
}

// Removes what a killed run left of its temporary files: the names its stem starts, then digits.
void removeTemps(const std::vector<std::pair<fs::path, std::string>>& temps)
{
    for (const auto& [folder, stem] : temps) {
        UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!fd) continue;
        // fdopendir() takes the descriptor over and closedir() closes it, so the listing gets a
        // duplicate; the first one is still needed for the deletions below.
        const int listFd = ::fcntl(fd.get(), F_DUPFD_CLOEXEC, 0);
        DIR* dir = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
        if (!dir) {
            if (listFd >= 0) ::close(listFd);
            continue;
        }
        // The names are gathered first, because deleting entries during a listing can disturb what
        // readdir() returns next.
        std::vector<std::string> names;
        while (const dirent* entry = ::readdir(dir)) {
            const std::string_view name = entry->d_name;
            // Something must follow the stem, and digits only: the stem ".a.ovsetup-" takes
            // ".a.ovsetup-12" but neither ".a.ovsetup-" itself nor ".a.ovsetup-1x".
            if (name.size() > stem.size() && name.substr(0, stem.size()) == stem &&
                name.find_first_not_of("0123456789", stem.size()) == std::string_view::npos)
                names.emplace_back(name);
        }
        ::closedir(dir);
        for (const std::string& name : names)
            ::unlinkat(fd.get(), name.c_str(), 0);
    }
}

} // namespace

// Problems do not stop it; they are collected in the result with the counts of what was undone.
TakenBack RunRecord::takeBack(bool uninstall, std::ostream* report)
{
    TakenBack done;
    Undo undo(uninstall, noFollowFrom, report, done);
    // Newest first, so that an entry changed twice passes through its middle state and ends with
    // the oldest one, and keys are emptied before they are removed.
    for (auto it = changes.rbegin(); it != changes.rend(); ++it)
        std::visit(undo, *it);
    changes.clear();
    // The files a failed run replaced keep what it wrote: the runs before it made them, so
    // their record takes the new identity.
    std::string replaced;
    // Gathered before removeAll() works on the list. These lines are needed below, once the
    // journal has dropped this run.
    for (const CreatedFiles::Item& item : files.items())
        if (item.thereBefore) replaced += itemLine(item, false);
    // A killed run's temporary files first: they would keep their folders.
    removeTemps(temps);
    temps.clear();
    const auto [removedFiles, removedFolders] = files.removeAll(&done.changed);
    done.files += removedFiles;
    done.folders += removedFolders;
    // Only a failed run drops its own lines here. At an uninstall the record file is left alone,
    // and remove() is the call that deletes it.
    if (m_begun && !uninstall) {
        m_begun = false;
        std::string error;
        if (m_journal.forget() && !replaced.empty()) m_journal.append(replaced, error);
    }
    return done;
}

// Before begin() there is no journal, and a line then counts as written without going anywhere.
bool RunRecord::write(const std::string& line, std::string& error) { return !m_begun || m_journal.append(line, error); }

bool RunRecord::placeOf(const fs::path& folder, std::string& error)
{
    // A folder below the target or below a place already named needs no line. Any other gets its
    // "place" line before the lines that depend on it, since load() judges each line by the places
    // read so far.
    const fs::path at = plain(folder);
    if (within(at, target) ||
        std::any_of(places.begin(), places.end(), [&](const fs::path& p) { return within(at, p); }))
        return true;
    if (!write(joined({"place", at.string()}), error)) return false;
    places.push_back(at);
    return true;
}

// Expects target, project and noFollowFrom to be set already. On false the run must not go on, as
// its steps would not be recorded.
bool RunRecord::begin(std::vector<std::string>& refused, std::string& error)
{
    target = plain(target);
    const fs::path file = fileOf(target);
    orvane::platform::ensurePrefixDir();
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // The lock comes before the older record is read, so that the record can not change under a
    // second run into the same folder.
    if (!m_lock.take(lockOf(target), target, error)) return false;
    // The link itself is asked about, not what it leads to, so a dangling link also counts as a
    // record and is then turned down by load().
    if (fs::exists(fs::symlink_status(file, ec))) {
        auto older = load(target, refused, error);
        if (!older) return false;
        // Leftover temporary files go now. Saving then writes the older record in settled form:
        // lines written ahead have become items or have been dropped.
        removeTemps(older->temps);
        older->temps.clear();
        if (!older->save(error)) return false;
    }
    if (!m_journal.open(file, error)) return false;
    m_begun = true;
    // Only a new file gets the head line. The three lines after it are repeated for every run that
    // adds to the record; load() takes the last project and the smallest nofollow number.
    std::string head = m_journal.isNew() ? std::string(RecordHead) + "\n" : std::string();
    head += joined({"target", target.string()}) + joined({"project", project}) +
            joined({"nofollow", std::to_string(noFollowFrom)});
    if (!write(head, error)) return false;
    // Both callbacks hold this object's address, so it must stay where it is as long as files can
    // call them.
    files.ahead = [this](CreatedFiles::Step step, const CreatedFiles::Item& item) {
        std::string why;
        const bool folder = step == CreatedFiles::Step::Folder;
        // For a folder the place is the folder about to be made; for a file or a temporary file it
        // is the folder that holds it. load() applies the same distinction.
        const bool ok = placeOf(folder ? item.folder / item.name : item.folder, why) &&
                        write(step == CreatedFiles::Step::Temp ? joined({"temp", item.folder.string(), item.name})
                                                               : itemLine(item, true),
                              why);
        // Makes sure that a caller who reads errno after a refusal finds a reason there and not 0.
        if (!ok && errno == 0) errno = EIO;
        return ok;
    };
    files.made = [this](const CreatedFiles::Item& item) {
        std::string why; // the line ahead stands for it when this one can not be written
        write(itemLine(item, false), why);
    };
    return true;
}

bool RunRecord::note(Change change, std::string& error)
{
    // The INI file's folder may lie outside the target, and load() would refuse the change without
    // a place line in front of it.
    if (const fs::path* file = iniFileOf(change); file && !placeOf(file->parent_path(), error)) return false;
    // The line goes to the journal before the change joins the list, so a change held in memory is
    // also in the record once a run has begun.
    if (!write(changeLine(change), error)) return false;
    changes.push_back(std::move(change));
    return true;
}

fs::path RunRecord::fileOf(const fs::path& target)
{
    static constexpr char Hex[] = "0123456789abcdef";
    // The path is made plain first, so "/opt/app" and "/opt/app/" share one record. The hash is
    // not proof of the folder, which is why load() also compares the "target" line.
    std::uint64_t h = fnv1a(plain(target).string());
    std::string name(16, '0');
    // Filled from the right, four bits at a time: a hash ending in 0x2f gives a name ending in
    // "2f", and small values keep their leading zeros.
    for (int i = 15; i >= 0; --i, h >>= 4)
        name[std::size_t(i)] = Hex[h & 15];
    return orvane::platform::prefixDir() / "setup-records" / (name + ".txt");
}

fs::path RunRecord::lockOf(const fs::path& target)
{
    // Beside the records, not among them: the lock file stays when the record goes.
    return orvane::platform::prefixDir() / "setup-locks" / fileOf(target).filename().replace_extension(".lock");
}

bool RunRecord::save(std::string& error) const
{
    std::string text = std::string(RecordHead) + "\n";
    text += joined({"target", target.string()});
    text += joined({"project", project});
    text += joined({"nofollow", std::to_string(noFollowFrom)});
    // Places come before temporary files, items and changes, because load() checks each of those
    // against the places it has already read.
    for (const fs::path& place : places)
        text += joined({"place", place.string()});
    for (const auto& [folder, stem] : temps)
        text += joined({"temp", folder.string(), stem});
    for (const CreatedFiles::Item& item : files.items())
        text += itemLine(item, false);
    for (const Change& change : changes)
        text += changeLine(change);
    const fs::path file = fileOf(target);
    std::error_code ec;
    orvane::platform::ensurePrefixDir();
    fs::create_directories(file.parent_path(), ec);
    orvane::platform::AtomicFile out;
    if (out.open(file)) {
        // Readable by the owner alone; the record can hold earlier registry data and INI lines.
        out.setMode(0600);
        if (out.write(text.data(), text.size()) && out.commit()) return true;
    }
    error = "Can not write the setup record " + file.string() + ": " + std::strerror(errno) + ".";
    return false;
}

// Two kinds of failure are kept apart: a record that is unusable as a whole gives nothing with
// error set, while a single bad line is added to refused and the rest still counts.
std::optional<RunRecord> RunRecord::load(const fs::path& asked, std::vector<std::string>& refused, std::string& error)
{
    const fs::path target = plain(asked);
    const fs::path file = fileOf(target);
    std::string text;
    {
        // O_NOFOLLOW turns down a link under the record's name, and O_NONBLOCK keeps the open from
        // waiting on a pipe. The type is then tested on the opened descriptor, so it belongs to
        // the very file that is read.
        UniqueFd fd(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat st {};
        if (!fd || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
            error = "Nothing was installed into " + target.string() + " by this setup: there is no record of it (" +
                    file.string() + ").";
            return std::nullopt;
        }
        if (std::uintmax_t(st.st_size) > RecordLimit) {
            error = "The setup record " + file.string() + " is damaged: it is too large to be a record.";
            return std::nullopt;
        }
        text.resize(std::size_t(st.st_size));
        std::size_t got = 0;
        while (got < text.size()) {
            const ssize_t n = ::read(fd.get(), text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += std::size_t(n);
        }
        // The file may have become shorter since its size was taken; only the bytes that arrived
        // are parsed.
        text.resize(got);
    }
    RunRecord record;
    record.target = target;
    // Stands for "no line seen yet", so that the smallest number of all runs can be picked with
    // std::min. With no such line it becomes 0 after the loop.
    record.noFollowFrom = SIZE_MAX;
    bool first = true, legacy = false, named = false;
    std::size_t lineNumber = 0;
    // Files and folders by path, in the order first written: the newest identity made, one only
    // written ahead (resolved at the end), and whether the first run that wrote it found it there.
    struct Seen {
        std::optional<CreatedFiles::Item> made, ahead;
        bool thereBefore = false;
    };
    // The map finds a path's entry, and the vector keeps the order of first writing, which the map
    // alone would lose.
    std::map<std::string, std::size_t> seenAt;
    std::vector<Seen> seen;
    auto refuse = [&](const std::string& why) {
        refused.push_back("Refused line " + std::to_string(lineNumber) + " of the setup record " + file.string() +
                          ": " + why + "; nothing is removed for it.");
    };
    auto allowed = [&](const fs::path& path) {
        return within(path, target) || std::any_of(record.places.begin(), record.places.end(),
                                                   [&](const fs::path& p) { return within(path, p); });
    };
    auto outside = [&](const fs::path& path) {
        refuse("it names " + path.string() + ", outside the target folder and the folders the setup wrote into");
    };
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t nl = text.find('\n', from);
        // A last line without its line end is still read and has to pass the same tests as the
        // others.
        if (nl == std::string::npos) nl = text.size();
        const std::string_view raw(text.data() + from, nl - from);
        from = nl + 1;
        ++lineNumber;
        if (first) {
            first = false;
            legacy = raw == FirstRecordHead;
            if (raw != RecordHead && !legacy) {
                error = "The setup record " + file.string() + " is damaged (line 1).";
                return std::nullopt;
            }
            // That engine named no places: its runs wrote below the target and the prefix's drives.
            if (legacy) record.places.push_back(plain(orvane::platform::prefixDir()));
            continue;
        }
        std::vector<std::string> f;
        bool malformed = false;
        for (const std::string& field : splitTabs(raw)) {
            auto plainField = unescaped(field);
            // The remaining fields are still collected, but one bad escape refuses the whole line.
            if (!plainField) malformed = true;
            f.push_back(plainField.value_or(std::string()));
        }
        if (malformed) {
            refuse("it is malformed");
            continue;
        }
        const std::string& kind = f[0];
        // Reads three fields from index at, so the number of fields must be tested before it is
        // called. An empty path is refused, so no line can stand for a whole root.
        auto key = [&](std::size_t at) -> std::optional<RegistryKey> {
            auto root = number(f[at]);
            auto view = number(f[at + 1]);
            auto mapped = root ? reg::MapRegistryRoot(int(*root)) : std::nullopt;
            if (!mapped || !view || *view > 2 || f[at + 2].empty()) return std::nullopt;
            return RegistryKey{*mapped, static_cast<reg::View>(*view), f[at + 2]};
        };
        const bool isItem = kind == "file" || kind == "file?" || kind == "folder" || kind == "folder?";
        if (kind == "target" && f.size() == 2) {
            // Catches a record copied from elsewhere, or another folder whose hash gives the same
            // file name.
            if (plain(f[1]) != target) {
                error = "The setup record " + file.string() + " belongs to " + f[1] + ", not to " + target.string() +
                        ": it is refused and nothing was removed.";
                return std::nullopt;
            }
            named = true;
        } else if (kind == "project" && f.size() == 2) {
            record.project = f[1];
        } else if (kind == "nofollow" && f.size() == 2 && number(f[1])) {
            record.noFollowFrom = std::min(record.noFollowFrom, std::size_t(*number(f[1])));
        } else if (kind == "place" && f.size() == 2 && plainPath(f[1])) {
            // A place inside one that is already allowed adds nothing and is not stored.
            if (!allowed(f[1])) record.places.emplace_back(f[1]);
        } else if (kind == "temp" && f.size() == 3 && plainPath(f[1]) && plainName(f[2]) && f[2].front() == '.' &&
                   f[2].find(".ovsetup-") != std::string::npos) {
            // The stem was first tested to begin with a dot and to contain ".ovsetup-", because
            // removeTemps() deletes by this stem and a looser one could match other files.
            if (!allowed(f[1]))
                outside(f[1]);
            else
                record.temps.emplace_back(f[1], f[2]);
        } else if (isItem && plainPath(f[1]) && plainName(f[2])) {
            // The second letter tells "folder" from "file", and a "?" at the end marks a line
            // written ahead.
            const bool folder = kind[1] == 'o', isAhead = kind.back() == '?';
            CreatedFiles::Item item{f[1], f[2], 0, 0, folder, 0, {}, false};
            const bool firstForm = legacy && kind == "file" && f.size() == 5;
            // A folder written ahead has 3 fields and a made one 5. A file has 8, or 5 in the
            // first form, which lacks size, hash and the mark for a file found there.
            const std::size_t fields = folder ? (isAhead ? 3 : 5) : (firstForm ? 5 : 8);
            bool ok = f.size() == fields;
            if (ok && fields >= 5) {
                auto dev = number(f[3]), ino = number(f[4]);
                ok = dev && ino;
                item.dev = dev_t(dev.value_or(0));
                item.ino = ino_t(ino.value_or(0));
            }
            if (ok && fields == 8) {
                auto size = number(f[5]);
                // No hash: a file of a record from before hashes were kept.
                ok = size && (f[6].empty() || f[6].size() == 64) &&
                     f[6].find_first_not_of("0123456789abcdef") == std::string::npos && (f[7] == "0" || f[7] == "1");
                item.size = size.value_or(0);
                item.hash = f[6];
                item.thereBefore = f[7] == "1";
            }
            if (!ok) {
                refuse("it is malformed");
                continue;
            }
            const fs::path path = item.folder / item.name;
            // A folder must itself be in a permitted place, while for a file the folder holding it
            // decides.
            if (!allowed(folder ? path : item.folder)) {
                outside(path);
                continue;
            }
            // A path already known keeps its index, and thereBefore is taken from its first line
            // only. If one run made a file (0) and a later run replaced it (1), the item ends with
            // 0: the setup's own file, not one it found.
            const auto [at, isNew] = seenAt.emplace(path.string(), seen.size());
            if (isNew) seen.push_back({std::nullopt, std::nullopt, item.thereBefore});
            Seen& it = seen[at->second];
            (isAhead ? it.ahead : it.made) = item;
            // A finished line settles what was written ahead for the path. A later "?" line opens
            // the question again until its own finished line follows.
            if (!isAhead) it.ahead.reset();
        } else if (kind == "key" && f.size() == 4 && key(1)) {
            record.changes.emplace_back(KeyMade{*key(1)});
        } else if (kind == "keygone" && f.size() == 4 && key(1)) {
            record.changes.emplace_back(KeyDeleted{*key(1)});
        } else if (kind == "value" && f.size() == 8 && key(1) && (f[5] == "0" || number(f[6]))) {
            // The condition above has already tested the type number whenever there is an old
            // value, so it can be taken out below without another test.
            ValueChanged v{*key(1), f[4], std::nullopt};
            if (f[5] == "1") v.before = reg::Value{std::uint32_t(*number(f[6])), f[7]};
            record.changes.emplace_back(std::move(v));
        } else if (kind == "uninstall" && f.size() == 6 && key(1)) {
            record.changes.emplace_back(
                RemoveAtUninstall{*key(1), f[4] == "1" ? std::optional<std::string>(f[5]) : std::nullopt});
        } else if ((kind == "inifile" && f.size() == 2) || (kind == "ini" && f.size() == 7)) {
            const fs::path ini = f[1];
            if (!plainPath(ini) || !plainName(ini.filename().string())) {
                refuse("it is malformed");
            } else if (!allowed(ini.parent_path())) {
                outside(ini);
            } else if (kind == "inifile") {
                record.changes.emplace_back(IniFileMade{ini});
            } else {
                IniEntryWritten e{ini, f[2], f[3], {}};
                if (f[4] == "1") e.before.line = f[5];
                e.before.sectionMade = f[6] == "1";
                record.changes.emplace_back(std::move(e));
            }
        } else if (!(kind.empty() && f.size() == 1)) {
            // A blank line is passed over in silence; an unknown kind or a wrong number of fields
            // ends here.
            refuse("it is malformed");
        }
    }
    if (!named) {
        error = "The setup record " + file.string() + " is damaged: it names no target folder.";
        return std::nullopt;
    }
    if (record.noFollowFrom == SIZE_MAX) record.noFollowFrom = 0;
    // What a killed run only wrote ahead: a folder made is there; a file took its name when the
    // very file written is there now.
    for (Seen& it : seen) {
        struct stat st {};
        // lstat() looks at the entry itself and follows no link. A folder only has to exist, but a
        // file must have the recorded device and inode numbers, or it is someone else's file under
        // that name. When this fails, an earlier finished item for the path still stands.
        if (it.ahead && ::lstat((it.ahead->folder / it.ahead->name).c_str(), &st) == 0 &&
            (it.ahead->isFolder ? S_ISDIR(st.st_mode) : st.st_dev == it.ahead->dev && st.st_ino == it.ahead->ino)) {
            it.made = std::move(it.ahead);
            it.made->dev = st.st_dev;
            it.made->ino = st.st_ino;
        }
        // The step was announced but never happened, so there is nothing to take back for it.
        if (!it.made) continue;
        it.made->thereBefore = it.thereBefore;
        record.files.add(std::move(*it.made));
    }
    return record;
}

bool RunRecord::remove(const fs::path& target, std::string& error)
{
    std::error_code ec;
    // remove() returns false without an error when the file was not there, which is as good as
    // having removed it.
    if (fs::remove(fileOf(target), ec) || !ec) return true;
    error = "Can not remove the setup record " + fileOf(target).string() + ": " + ec.message() + ".";
    return false;
}

std::optional<std::string> readIniFile(const fs::path& file, std::size_t noFollowFrom, CreatedFiles* created,
                                       bool& existed, std::string& error)
{
    existed = false;
    // The file is opened relative to this folder descriptor, so the folder's path is not walked a
    // second time.
    auto folder = openFolder(file.parent_path(), noFollowFrom, created, error);
    if (!folder) {
        error = "Can not open the folder of the INI file " + file.string() + ": " + error + ".";
        return std::nullopt;
    }
    const std::string name = file.filename().string();
    UniqueFd fd(::openat(folder->get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    if (!fd) {
        // A missing file is no failure: the caller gets an empty text to start from, and existed
        // stays false.
        if (errno == ENOENT) return std::string();
        error = "Can not read the INI file " + file.string() + ": " +
                (errno == ELOOP ? std::string("it is a symbolic link") : std::strerror(errno)) + ".";
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        // st starts as zeros, so when fstat() itself fails the text says "not a plain file".
        error = "Can not write the INI file " + file.string() + ": " +
                (S_ISDIR(st.st_mode) ? "a folder of that name is in the way" : "it is not a plain file") + ".";
        return std::nullopt;
    }
    std::string text;
    char buffer[8192];
    while (true) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "Can not read the INI file " + file.string() + ": " + std::strerror(errno) + ".";
            return std::nullopt;
        }
        if (n == 0) break;
        text.append(buffer, std::size_t(n));
    }
    // Set only after the whole file was read; a read that fails midway leaves it false.
    existed = true;
    return text;
}

bool writeIniFile(const fs::path& file, std::size_t noFollowFrom, const std::string& text, std::string& error,
                  const CreatedFiles* notes)
{
    auto folder = openFolder(file.parent_path(), noFollowFrom, nullptr, error);
    FileInFolder out;
    CreatedFiles made; // the caller notes a new INI file itself
    // The mask can only be read by setting another one, so it is put back at once. A mask of 077
    // turns 0644 into 0600, and 022 leaves it as it is.
    const mode_t umaskBits = ::umask(0);
    ::umask(umaskBits);
    if (folder && out.open(folder->get(), file.filename().string(), notes, file.parent_path()) &&
        orvane::platform::writeAll(out.fd(), text.data(), text.size()) &&
        out.commit(0644 & ~umaskBits, file.parent_path(), made))
        return true;
    // Without a folder, openFolder() has already filled error; otherwise the reason is in errno
    // from the step that failed, so nothing that could change errno may come in between.
    if (!folder)
        error = "Can not write the INI file " + file.string() + ": " + error + ".";
    else
        error = "Can not write the INI file " + file.string() + ": " +
                (errno == EISDIR ? std::string("a folder of that name is in the way") : std::strerror(errno)) + ".";
    return false;
}

} // namespace ovsetup
