/*
 * Parses INI text into sections and entries in file order and answers lookups by scanning them
 * from the front. Repeated sections and keys are kept as they come, so sections() and keys() list
 * them while value() sees just the first match. The cached loads compare a stamp of the file's
 * identity, size and times with the stored one and parse again when it differs or is too recent to
 * rely on.
 */
#include "IniFile.h"

#include "Ansi.h"
#include "PlatformIni.h"
#include "Prefix.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <mutex>

#include <fstream>
#include <sstream>

namespace orvane::platform {

namespace {
std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    // The '\r' goes too, because parse() splits at '\n' and a CRLF file leaves one at the end of
    // each line.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}
} // namespace

IniFile IniFile::load(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return IniFile{};
    std::ostringstream ss;
    ss << in.rdbuf();
    return parse(ss.str());
}

IniFile IniFile::parse(std::string_view text)
{
    IniFile ini;
    Section* current = nullptr;
    size_t pos = 0;
    // Position text.size() is still a valid start for substr() and gives an empty last line;
    // setting pos to end + 1 then ends the loop.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = trim(text.substr(pos, end - pos));
        pos = end + 1;
        if (line.empty()) continue;
        if (line.front() == '[') {
            size_t close = line.find(']');
            // For "[Build]" the bracket is at 6, so five characters from 1 give "Build". Without a
            // closing bracket the rest of the line is the name; text after the bracket is ignored.
            std::string_view name =
                line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
            ini.m_sections.push_back(Section{std::string(trim(name)), {}});
            // Taken anew after each push_back(), which may move the sections and leave an older
            // pointer dangling.
            current = &ini.m_sections.back();
            continue;
        }
        // Entries ahead of the first section header belong nowhere and are dropped.
        if (!current) continue;
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        std::string_view key = trim(line.substr(0, eq));
        std::string_view value = trim(line.substr(eq + 1));
        // Runs after the trim, so blanks inside the quotes survive. The size check leaves a single
        // quote character alone instead of treating it as both ends of a pair.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        current->entries.push_back(Entry{std::string(key), std::string(value)});
    }
    return ini;
}

const IniFile::Section* IniFile::findSection(std::string_view name) const
{
    for (const Section& s : m_sections)
        if (ansi::equalNoCase(s.name, name)) return &s;
    return nullptr;
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const
{
    const Section* s = findSection(section);
    if (!s) return std::nullopt;
    for (const Entry& e : s->entries)
        if (ansi::equalNoCase(e.key, key)) return e.value;
    return std::nullopt;
}

std::string IniFile::value(std::string_view section, std::string_view key, std::string_view fallback) const
{
    auto v = value(section, key);
    return v ? *v : std::string(fallback);
}

std::vector<std::string> IniFile::sections() const
{
    std::vector<std::string> names;
    for (const Section& s : m_sections)
        names.push_back(s.name);
    return names;
}

std::vector<std::string> IniFile::keys(std::string_view section) const
{
    std::vector<std::string> names;
    if (const Section* s = findSection(section))
        for (const Entry& e : s->entries)
            names.push_back(e.key);
    return names;
}

namespace {

// What says whether the file is still the one that was read.
struct FileStamp {
    // Device and inode tell apart a file renamed over the old one, even when size and times agree.
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1; // -1: no file
    timespec modified{};
    timespec changed{};

    bool operator==(const FileStamp& o) const
    {
        return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
               modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
               changed.tv_nsec == o.changed.tv_nsec;
    }
};

FileStamp stampOf(const std::filesystem::path& file)
{
    FileStamp stamp;
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return stamp;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.modified = st.st_mtim;
    stamp.changed = st.st_ctim;
    return stamp;
}

// File times advance in coarse steps: two writes of the same size within one step look alike.
// A file changed this recently is read again at every call until it has settled.
bool settled(const FileStamp& stamp)
{
    // A missing file has no times to wait for, so its empty result can be served from the cache at
    // once.
    if (stamp.size < 0) return true;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const std::time_t newest = std::max(stamp.modified.tv_sec, stamp.changed.tv_sec);
    // Compares whole seconds: a file stamped in second 100 is unsettled at 101 and settled at 102.
    // A time in the future gives a negative difference and counts as unsettled.
    return now.tv_sec - newest >= 2;
}

} // namespace

namespace {

struct CachedFile {
    std::mutex mutex;
    std::filesystem::path path;
    FileStamp stamp;
    std::shared_ptr<const IniFile> ini;
};

std::shared_ptr<const IniFile> loadInto(CachedFile& slot, const std::filesystem::path& file)
{
    // Stamped before reading: if the file changes in between, the older stamp is stored with the
    // newer text and the next call reads again. Stamping afterwards could tie old text to a new
    // stamp for good.
    const FileStamp stamp = stampOf(file);
    std::lock_guard lock(slot.mutex);
    if (slot.ini && file == slot.path && stamp == slot.stamp && settled(stamp)) return slot.ini;
    auto ini = std::make_shared<const IniFile>(stamp.size < 0 ? IniFile{} : IniFile::load(file));
    slot.path = file;
    slot.stamp = stamp;
    slot.ini = ini;
    // Callers share ownership, so a result handed out earlier stays valid and unchanged when the
    // slot takes a newer one.
    return ini;
}

} // namespace

std::shared_ptr<const IniFile> platformIni()
{
    // A slot of its own, so files read through loadCached() do not push platform.ini out.
    static CachedFile slot;
    return loadInto(slot, platformIniPath());
}

std::shared_ptr<const IniFile> IniFile::loadCached(const std::filesystem::path& file)
{
    static CachedFile slot;
    return loadInto(slot, file);
}

} // namespace orvane::platform
