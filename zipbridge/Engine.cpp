#include "Engine.h"

#include "Bridge.h"
#include "EntryNames.h"
#include "Threads.h"
#include "ZipWriter.h"

#include "platform/Ansi.h"
#include "platform/ExportTable.h"
#include "platform/FileIo.h"
#include "platform/PathCache.h"
#include "platform/WinPath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace fs = std::filesystem;

namespace zipbridge {

namespace {

// Each thread writes its own archives (Zipbridge.cpp): a cancel through cancelEngine is the
// calling thread's; the caller's cancel callback stops every archive.
thread_local std::atomic<bool> g_cancel{false};
// What the calling thread's last archive left to ask about: by list item, its size and CRC as
// read (unknown for an item not read); the errno of the archive write that failed.
struct ReadItem {
    PackedItem packed;
    bool known = false;
};
thread_local std::vector<ReadItem> g_readItems;
thread_local int g_systemError = 0;
std::atomic<CancelCallback> g_cancelCallback{nullptr};
// The level the calling thread's next archive is deflated ahead at (0: not), and the blocks
// its last archive was deflated ahead into, for the archive after it.
thread_local int g_aheadLevel = 0;
thread_local std::shared_ptr<DeflateAhead> g_ahead;
// The files deflated before the calling thread's next archive of them is written.
thread_local std::shared_ptr<SourcesAhead> g_sources;
// Where the calling thread's archive call writes when not into a file of its own: an open
// file it goes on, and the length written there.
thread_local int g_appendFd = -1;
thread_local std::uint64_t g_appendLength = 0;
unsigned g_threads = 0;
std::size_t g_blockSize = 0;

struct Item {
    std::string nativePath;
    std::string name; // ANSI
    bool stored = false;
    std::size_t listIndex = 0;
};

std::vector<std::string_view> parseItems(std::string_view list)
{
    std::vector<std::string_view> items;
    std::size_t i = 0;
    while (i < list.size()) {
        if (list[i] == ' ') {
            ++i;
            continue;
        }
        std::size_t end;
        std::string_view item;
        if (list[i] == '"') {
            end = list.find('"', i + 1);
            if (end == std::string_view::npos) end = list.size();
            item = list.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            end = list.find(' ', i);
            if (end == std::string_view::npos) end = list.size();
            item = list.substr(i, end - i);
            i = end;
        }
        if (!item.empty()) items.push_back(item);
    }
    return items;
}

std::vector<std::string> splitSuffixes(std::string_view list)
{
    std::vector<std::string> suffixes;
    while (!list.empty()) {
        std::size_t colon = list.find(':');
        std::string_view s = list.substr(0, colon);
        if (!s.empty()) suffixes.push_back(orvane::ansi::upper(s));
        if (colon == std::string_view::npos) break;
        list.remove_prefix(colon + 1);
    }
    return suffixes;
}

bool endsWithAny(const std::string& upperName, const std::vector<std::string>& suffixes)
{
    for (const std::string& s : suffixes)
        if (upperName.size() >= s.size() && upperName.compare(upperName.size() - s.size(), s.size(), s) == 0)
            return true;
    return false;
}

// A file the writer may open: it says the same again when it opens it (nothing is opened here).
bool regularFile(const std::string& nativePath)
{
    struct stat st {};
    return !nativePath.empty() && ::stat(nativePath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The native paths of the listed files. A package's files lie in a few folders, and each
// folder is resolved once: a folder whose case differs from the disk's (short paths are lower
// case) costs a listing of its parent for every file otherwise. A name that is not found as
// given in its resolved folder goes the whole way, as it would alone.
class NativePaths {
public:
    std::string of(std::string_view path)
    {
        const std::size_t cut = path.find_last_of("\\/");
        if (cut == std::string_view::npos) return orvane::platform::toNativePath(path);
        const std::string_view name = path.substr(cut + 1);
        if (name.empty() || name == "." || name == "..") return orvane::platform::toNativePath(path);
        const auto [folder, added] = m_folders.try_emplace(std::string(path.substr(0, cut + 1)));
        if (added) folder->second = orvane::platform::toNativePath(folder->first);
        if (!folder->second.empty()) {
            std::string candidate = folder->second;
            if (candidate.back() != '/') candidate += '/';
            candidate += orvane::ansi::toUtf8(name);
            struct stat st {};
            if (::lstat(candidate.c_str(), &st) == 0) return candidate;
        }
        return orvane::platform::toNativePath(path);
    }

private:
    std::unordered_map<std::string, std::string> m_folders;
};

// A private folder below the temporary folder, removed with everything in it.
class WorkFolder {
public:
    bool create(const fs::path& parent)
    {
        std::string pattern = (parent / "ovzipXXXXXX").string();
        if (!::mkdtemp(pattern.data())) return false;
        m_path = pattern;
        return true;
    }
    ~WorkFolder()
    {
        std::error_code ec;
        if (!m_path.empty()) fs::remove_all(m_path, ec);
    }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

// Moves the finished archive over the target; across file systems through a copy beside the
// target, so the target is replaced in one step either way. The archive keeps the
// permissions it was made with, as a plain move would.
std::int32_t moveIntoPlace(const fs::path& work, const fs::path& target)
{
    std::error_code ec;
    fs::rename(work, target, ec);
    if (!ec) return EngineOk;
    orvane::platform::UniqueFd in(::open(work.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    if (!in || ::fstat(in.get(), &st) != 0) return EngineWriteError;
    const auto failed = [](std::int32_t result) {
        g_systemError = errno;
        return result;
    };
    orvane::platform::AtomicFile out;
    if (!out.open(target)) return failed(EngineCannotCreate);
    std::vector<char> buffer(65536);
    for (;;) {
        ssize_t n = orvane::platform::readUpTo(in.get(), buffer.data(), buffer.size());
        if (n < 0) return EngineWriteError;
        if (n == 0) break;
        if (!out.write(buffer.data(), static_cast<std::size_t>(n))) return failed(EngineWriteError);
    }
    out.setMode(st.st_mode);
    return out.commit() ? EngineOk : failed(EngineWriteError);
}

// `archive` is the path to write, or empty to go on in the open file g_appendFd.
std::int32_t writeArchive(const std::string& archive, const std::vector<Item>& items, int level,
                          const std::string& password, std::shared_ptr<SourcesAhead> sources = nullptr)
{
    ZipJob job;
    job.items.reserve(items.size());
    for (const Item& item : items)
        job.items.push_back({item.nativePath, orvane::ansi::toUtf8(item.name), item.stored});
    job.level = level;
    job.password = password;
    const WipeOnReturn wipePassword(job.password.data(), job.password.size());
    job.threads = g_threads ? g_threads : buildThreads();
    job.blockSize = g_blockSize;
    job.cancelled = [flag = &g_cancel] {
        const CancelCallback callback = g_cancelCallback.load();
        return flag->load() || (callback && callback() != 0);
    };
    // With one thread nothing runs beside the writing: the later archive deflates as well itself.
    job.reuse = std::move(g_ahead);
    if (g_aheadLevel > 0 && job.threads > 1)
        job.ahead = std::make_shared<DeflateAhead>(g_aheadLevel, job.threads, job.blockSize);
    job.durable = g_aheadLevel == 0;
    job.sources = std::move(sources);
    g_aheadLevel = 0;
    ZipReport report;
    const ZipOutcome outcome =
        archive.empty() ? appendZip(g_appendFd, job, g_appendLength, &report) : writeZip(archive, job, &report);
    job.reuse.reset();
    if (outcome == ZipOutcome::Ok) g_ahead = std::move(job.ahead);
    g_systemError = report.systemError;
    switch (outcome) {
    case ZipOutcome::Ok:
        for (std::size_t i = 0; i < items.size(); ++i)
            g_readItems[items[i].listIndex] = {report.packed[i], true};
        return EngineOk;
    case ZipOutcome::CannotOpen:
        return EngineCannotOpenFile;
    case ZipOutcome::ReadFailed:
        return EngineReadError;
    case ZipOutcome::WriteFailed:
        return EngineWriteError;
    case ZipOutcome::CannotCreate:
        return EngineCannotCreate;
    case ZipOutcome::Cancelled:
        return EngineCancelled;
    case ZipOutcome::NoMemory:
        return EngineNoMemory;
    }
    return EngineInternalError;
}

std::int32_t run(ZipCommandRecord* record)
{
    if (!record || record->recordSize != RecordSize || record->functionCode != FunctionAdd) return EngineBadParameters;
    const char* archiveText = textOf(record->archivePath);
    if (!archiveText) return EngineBadParameters;
    const char* listText = textOf(record->itemList);
    std::vector<std::string_view> paths = parseItems(listText ? std::string_view(listText) : std::string_view());
    if (paths.empty()) return EngineNothingToDo;

    int level = record->compressionLevel < 0 ? 0 : record->compressionLevel > 9 ? 9 : record->compressionLevel;
    std::vector<std::string> storedSuffixes;
    if (record->storeSwitch) {
        const char* suffixes = textOf(record->storeSuffixes);
        if (suffixes) storedSuffixes = splitSuffixes(suffixes);
    }
    std::string password;
    password.reserve(TextBufferSize); // one buffer, so no copy is left behind by a regrowth
    const WipeOnReturn wipePassword(password.data(), password.capacity());
    if (record->encryptSwitch) {
        const char* text = textOf(record->password);
        if (text) password = text;
    }
    const bool keepFolders = record->optionA == 0;
    // The files the items were listed with, where given: read from there, named by the item.
    const std::vector<std::string>* sources = itemSources(listText);
    if (sources && sources->size() != paths.size()) return EngineBadParameters;
    g_readItems.assign(paths.size(), ReadItem{});

    // The listed files lie in a few folders: each is looked up once (the caller's cache where it has one).
    std::optional<orvane::platform::PathCache> folders;
    std::optional<orvane::platform::PathCacheUse> useFolders;
    if (!orvane::platform::pathCacheInUse()) {
        folders.emplace();
        useFolders.emplace(*folders);
    }
    std::vector<Item> items;
    items.reserve(paths.size());
    std::unordered_set<std::string> seen;
    NativePaths natives;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::string_view path = paths[i];
        const std::string* source = sources && !(*sources)[i].empty() ? &(*sources)[i] : nullptr;
        Item item;
        item.name = archiveEntryName(path, keepFolders);
        item.nativePath = source ? orvane::platform::toNativePath(*source) : natives.of(path);
        item.listIndex = i;
        if (item.name.empty() || !regularFile(item.nativePath)) return EngineCannotOpenFile;
        std::string key = orvane::ansi::upper(item.name);
        if (!seen.insert(key).second) continue;
        item.stored = level == 0 || endsWithAny(key, storedSuffixes);
        items.push_back(std::move(item));
    }

    // The archive of the files deflated before it takes what was done; the rest is not needed after it.
    std::shared_ptr<SourcesAhead> sourcesAhead;
    if (g_sources && sources &&
        std::any_of(sources->begin(), sources->end(), [](const std::string& s) { return g_sources->lists(s); }))
        sourcesAhead = std::move(g_sources);
    if (g_appendFd >= 0) return writeArchive(std::string(), items, level, password, std::move(sourcesAhead));
    std::string archive = orvane::platform::toNativePath(archiveText);
    if (archive.empty()) return EngineCannotCreate;
    const char* tempText = record->tempFolderSwitch ? textOf(record->tempFolder) : nullptr;
    if (!tempText || !*tempText) return writeArchive(archive, items, level, password, std::move(sourcesAhead));

    std::string tempFolder = orvane::platform::toNativePath(tempText);
    WorkFolder work;
    if (tempFolder.empty() || !work.create(tempFolder)) return EngineTempFolderError;
    fs::path workArchive = work.path() / "archive.zip";
    std::int32_t result = writeArchive(workArchive.string(), items, level, password, std::move(sourcesAhead));
    if (result == EngineCannotCreate) result = EngineTempFolderError;
    if (result != EngineOk) return result;
    return moveIntoPlace(workArchive, archive);
}

} // namespace

void resetEngineReport() noexcept
{
    g_readItems.clear();
    g_systemError = 0;
}

int lastSystemError() noexcept { return g_systemError; }

bool packedItem(std::size_t index, PackedItem& item) noexcept
{
    if (index >= g_readItems.size() || !g_readItems[index].known) return false;
    item = g_readItems[index].packed;
    return true;
}

void deflateAhead(int level) noexcept
{
    g_aheadLevel = std::clamp(level, 0, 9);
    if (level <= 0) g_ahead.reset();
}

void dropDeflateAheadRequest() noexcept { g_aheadLevel = 0; }

void deflateSourcesAhead(std::vector<std::string> paths, int level) noexcept
{
    g_sources.reset();
    const unsigned threads = g_threads ? g_threads : buildThreads();
    // With one thread the archive deflates on the caller's alone.
    if (level <= 0 || paths.empty() || threads <= 1) return;
    try {
        // Files of the kinds a files archive stores are not deflated here.
        const std::vector<std::string> stored = splitSuffixes(PackedFilesStoredExtensions);
        std::erase_if(paths, [&](const std::string& path) { return endsWithAny(orvane::ansi::upper(path), stored); });
        if (paths.empty()) return;
        // One core stays with the caller, who goes on checking meanwhile.
        g_sources = std::make_shared<SourcesAhead>(
            std::move(paths), [](const std::string& path) { return orvane::platform::toNativePath(path); },
            std::clamp(level, 1, 9), threads - 1, g_blockSize);
    } catch (...) {
        // Nothing deflated before: the archive deflates it all.
        g_sources.reset();
    }
}

std::int32_t appendArchive(int fd, ZipCommandRecord* record, std::uint64_t& length) noexcept
{
    g_appendFd = fd;
    g_appendLength = 0;
    const std::int32_t result = dzip(record);
    g_appendFd = -1;
    length = result == EngineOk ? g_appendLength : 0;
    return result;
}

void cancelEngine() noexcept { g_cancel.store(true); }
void resetEngineCancel() noexcept { g_cancel.store(false); }
void setCancelCallback(CancelCallback callback) noexcept { g_cancelCallback.store(callback); }

void setEngineTuning(unsigned threads, std::size_t blockSize) noexcept
{
    g_threads = threads;
    g_blockSize = blockSize;
}

std::int32_t dzip(ZipCommandRecord* record) noexcept
{
    resetEngineReport();
    try {
        return run(record);
    } catch (const std::bad_alloc&) {
        return EngineNoMemory;
    } catch (...) {
        return EngineInternalError;
    }
}

} // namespace zipbridge
