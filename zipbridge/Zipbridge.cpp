// Zipbridge: the file list, the command record and the archive calls.
#include "Zipbridge.h"

#include "Bridge.h"
#include "Engine.h"

#include "platform/Messages.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

ORVANE_DEFINE_EXPORT_TABLE()

namespace zipbridge {

namespace {

// One list, one record and one set of buffers for each thread, so that several threads can
// each write an archive at the same time; a caller uses them from one thread, one archive at
// a time.
thread_local ZipCommandRecord g_record{};
thread_local char g_archivePath[TextBufferSize] = {};
thread_local char g_password[TextBufferSize] = {};
thread_local char g_tempFolder[TextBufferSize] = {};

// The file list: items of the form "path" followed by one blank. Null when there is none. A
// thread that ends without freeing its list does not leak it.
struct FileList {
    char* text = nullptr;
    std::size_t capacity = 0;
    std::size_t length = 0;
    FileList() = default;
    FileList(const FileList&) = delete;
    FileList& operator=(const FileList&) = delete;
    ~FileList() { std::free(text); }
};
thread_local FileList g_list;
// Beside the list, by item: the path each file is read from ("" reads the item's own path).
thread_local std::vector<std::string> g_sources;

thread_local std::int32_t g_diskCount = 0;
thread_local std::int32_t g_firstDiskPrompt = 0;
CompressionEngine g_engine = &dzip;

constexpr std::size_t NewListSize = 512;
constexpr std::size_t MaxItemLength = 256;

constexpr unsigned MbRetryCancel = 5;

constexpr char WriteProtectedText[] = "Disketten du stoppade i \xE4r skrivskyddad eller skadad! Kan ej skriva data!";
static_assert(sizeof WriteProtectedText <= CallbackTextSize);

std::size_t textLength(const char* text, std::size_t limit)
{
    if (!text) return 0;
    const void* zero = std::memchr(text, 0, limit);
    return zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - text) : limit;
}

// Copies a text into one of the 352-byte buffers; false (buffer untouched) when it does not fit.
bool fitsTextBuffer(const char* text) { return textLength(text, TextBufferSize) < TextBufferSize; }
void copyText(char (&buffer)[TextBufferSize], const char* text)
{
    std::size_t n = textLength(text, TextBufferSize - 1);
    if (n) std::memcpy(buffer, text, n);
    buffer[n] = '\0';
}

void freeList()
{
    std::free(g_list.text);
    g_list.text = nullptr;
    g_list.capacity = g_list.length = 0;
    std::vector<std::string>().swap(g_sources);
}

std::int32_t addItem(const char* path)
{
    if (!g_list.text || !path) return 0;
    std::size_t n = textLength(path, MaxItemLength + 1);
    // A quote would end the item early and hand the engine another path.
    if (n == 0 || n > MaxItemLength || std::memchr(path, '"', n)) return 0;
    std::size_t needed = g_list.length + n + 513;
    if (needed > g_list.capacity) {
        std::size_t capacity = needed > 2 * g_list.capacity ? needed : 2 * g_list.capacity;
        char* grown = static_cast<char*>(std::realloc(g_list.text, capacity));
        if (!grown) return 0;
        g_list.text = grown;
        g_list.capacity = capacity;
    }
    char* end = g_list.text + g_list.length;
    *end++ = '"';
    std::memcpy(end, path, n);
    end += n;
    *end++ = '"';
    *end++ = ' ';
    *end = '\0';
    g_list.length += n + 3;
    return 1;
}

// Adds the item with its source; nothing is added when the source cannot be kept. The room for
// the source is made first, so the list never holds an item without its source.
std::int32_t addItemWithSource(const char* path, const char* source)
{
    try {
        g_sources.reserve(g_sources.size() + 1);
        std::string kept = source ? source : "";
        if (!addItem(path)) return 0;
        g_sources.push_back(std::move(kept)); // into the room reserved: cannot throw
        return 1;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

// The list as the engine reads it: the blank after the last item becomes the end mark. Only a
// trailing blank goes, so a second archive call on the same list packs the same files.
void closeListText()
{
    if (g_list.length > 0 && g_list.text[g_list.length - 1] == ' ') g_list.text[--g_list.length] = '\0';
}

std::int32_t callEngine()
{
    resetEngineReport();
    g_record.functionCode = FunctionAdd;
    return g_engine ? g_engine(&g_record) : EngineInternalError;
}

} // namespace

const ZipCommandRecord& commandRecord() { return g_record; }

const std::vector<std::string>* itemSources(const char* listText)
{
    return listText && listText == g_list.text ? &g_sources : nullptr;
}

CompressionEngine setCompressionEngine(CompressionEngine engine)
{
    CompressionEngine before = g_engine;
    g_engine = engine ? engine : &dzip;
    return before;
}

std::int32_t DiskPromptCallback(std::int32_t event, std::int32_t, std::int32_t disk, std::int32_t, char* text,
                                std::int32_t, std::int32_t)
{
    using orvane::platform::showMessage;
    char box[TextBufferSize];
    switch (event) {
    case 0:
        if (disk == -1) {
            bool first = g_firstDiskPrompt != 0;
            g_firstDiskPrompt = 0;
            if (!first)
                showMessage("Stoppa in diskett nr 1 igen!", "Diskett",
                            orvane::platform::MbOk | orvane::platform::MbIconInformation);
            return 1;
        }
        if (disk > 1) g_diskCount = disk;
        std::snprintf(box, sizeof box, "Stoppa in diskett nr %d!", static_cast<int>(disk));
        return showMessage(box, "Ny diskett", orvane::platform::MbOkCancel | orvane::platform::MbIconInformation);
    case 10:
        return showMessage("Detta \xE4r ej diskett nr 1!", "Fel diskett",
                           MbRetryCancel | orvane::platform::MbIconInformation);
    case 12:
        if (!text) return 1;
        if (std::strncmp(text, WriteProtectedText, CallbackTextSize) == 0)
            return showMessage(WriteProtectedText, "Kan ej skriva",
                               MbRetryCancel | orvane::platform::MbIconInformation);
        std::memcpy(text, WriteProtectedText, sizeof WriteProtectedText);
        return 1;
    default:
        return 1;
    }
}

} // namespace zipbridge

using namespace zipbridge;

ORVANE_EXPORT(void, IfcInitDynaZipStruct, (const char* tempFolder, std::int32_t logFlag, std::int32_t level))
{
    g_record = ZipCommandRecord{};
    resetEngineCancel();
    dropDeflateAheadRequest();
    g_record.recordSize = RecordSize;
    g_record.compressionLevel = level;
    g_record.logSwitch = logFlag;
    g_record.messageCallback = bindCallback(&DiskPromptCallback);
    g_record.optionC = 1;
    // A folder longer than the buffer is not used: the engine then works beside the archive.
    if (tempFolder && *tempFolder && fitsTextBuffer(tempFolder)) {
        copyText(g_tempFolder, tempFolder);
        g_record.tempFolderSwitch = 1;
        g_record.tempFolder = bindAddress(TempFolderAddress, g_tempFolder);
    }
}

ORVANE_EXPORT(void, IfcResetFileList, ())
{
    freeList();
    g_list.text = static_cast<char*>(std::malloc(NewListSize));
    if (g_list.text) {
        g_list.text[0] = '\0';
        g_list.capacity = NewListSize;
    }
    g_diskCount = 0;
}

ORVANE_EXPORT(std::int32_t, IfcAddFileListItem, (const char* path)) { return addItemWithSource(path, nullptr); }

ORVANE_EXPORT(std::int32_t, IfcAddFileListSource, (const char* path, const char* sourcePath))
{
    if (!sourcePath || !*sourcePath) return 0;
    return addItemWithSource(path, sourcePath);
}

ORVANE_EXPORT(void, IfcFreeFileList, ()) { freeList(); }

ORVANE_EXPORT(std::int32_t, IfcCreateZipFile, (const char* archivePath, std::int32_t spanFlag, const char* password))
{
    if (!g_list.text || g_list.length == 0) return EngineNothingToDo;
    if (!fitsTextBuffer(archivePath) || !fitsTextBuffer(password)) return EngineBadParameters;
    closeListText();
    g_record.spanControl = spanFlag ? SpanDisks : 0;
    g_record.optionB = 0;
    g_record.optionA = 0;
    g_record.encryptSwitch = 0;
    g_record.password = NoAddress;
    g_record.storeSwitch = 1;
    g_record.storeSuffixes = bindAddress(StoreSuffixesAddress, PackedFilesStoredExtensions);
    // The password stays in memory for this call only.
    const WipeOnReturn wipePassword(g_password, sizeof g_password);
    if (password && *password) {
        copyText(g_password, password);
        g_record.encryptSwitch = 1;
        g_record.password = bindAddress(PasswordAddress, g_password);
    }
    g_record.itemList = bindAddress(ItemListAddress, g_list.text);
    copyText(g_archivePath, archivePath);
    g_record.archivePath = bindAddress(ArchivePathAddress, g_archivePath);
    g_firstDiskPrompt = 1;
    g_diskCount = 1;
    return callEngine();
}

namespace {

// The record of a design archive of the list: bare names, no password.
void prepareDesignArchive(const char* archivePath)
{
    closeListText();
    g_record.spanControl = 0;
    g_record.encryptSwitch = 0;
    g_record.password = NoAddress;
    g_record.itemList = bindAddress(ItemListAddress, g_list.text);
    g_record.optionB = 1;
    g_record.optionA = 1;
    g_record.storeSwitch = 1;
    g_record.storeSuffixes = bindAddress(StoreSuffixesAddress, DesignStoredExtensions);
    copyText(g_archivePath, archivePath);
    g_record.archivePath = bindAddress(ArchivePathAddress, g_archivePath);
    g_firstDiskPrompt = 1;
}

} // namespace

ORVANE_EXPORT(std::int32_t, IfcCreateDesignZipFile, (const char* archivePath))
{
    if (!g_list.text) return EngineNothingToDo;
    if (!fitsTextBuffer(archivePath)) return EngineBadParameters;
    prepareDesignArchive(archivePath);
    return callEngine();
}

ORVANE_EXPORT(std::int32_t, IfcAppendDesignZip, (std::int32_t fd, std::uint64_t* length))
{
    if (length) *length = 0;
    if (!g_list.text) return EngineNothingToDo;
    if (fd < 0 || !length) return EngineBadParameters;
    prepareDesignArchive("");
    g_record.functionCode = FunctionAdd;
    return appendArchive(fd, &g_record, *length);
}

ORVANE_EXPORT(std::int32_t, IfcGetNrFloppiesUsed, ()) { return g_diskCount; }

ORVANE_EXPORT(std::int32_t, IfcGetPackedItem, (std::int32_t index, std::uint64_t* size, std::uint32_t* crc))
{
    PackedItem item;
    if (index < 0 || !packedItem(static_cast<std::size_t>(index), item)) return 0;
    if (size) *size = item.size;
    if (crc) *crc = item.crc;
    return 1;
}

ORVANE_EXPORT(std::int32_t, IfcGetLastSystemError, ()) { return lastSystemError(); }

ORVANE_EXPORT(void, IfcDeflateAhead, (std::int32_t level)) { deflateAhead(level); }

ORVANE_EXPORT(void, IfcDeflateSourcesAhead, (const char* paths, std::int32_t level))
{
    std::vector<std::string> list;
    try {
        for (std::string_view rest = paths ? paths : ""; !rest.empty();) {
            const std::size_t end = std::min(rest.find('\n'), rest.size());
            if (end > 0) list.emplace_back(rest.substr(0, end));
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
    } catch (const std::bad_alloc&) {
        list.clear();
    }
    deflateSourcesAhead(std::move(list), level);
}

ORVANE_EXPORT(void, IfcSetCancelCallback, (std::int32_t(*callback)() noexcept)) { setCancelCallback(callback); }
