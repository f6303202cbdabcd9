#pragma once
// The command record handed to the compression engine, byte for byte as the engine reads it
// (little-endian, 220 bytes, every field 32-bit except the 16-bit disk-spanning control).
//
// The record was laid out for a 32-bit process whose pointers fit its 4-byte fields. Here a
// pointer is 8 bytes, so every field that holds an address holds an address handle instead:
// the number of a slot in a per-thread table of addresses (bindAddress / addressOf below),
// 0 standing for null. The layout, the sizes and every other value stay as the engine expects.

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace zipbridge {

struct ZipCommandRecord {
    std::uint32_t recordSize;       // 0: 220
    std::uint32_t functionCode;     // 4: 4 just before each engine call
    std::uint32_t archivePath;      // 8: handle of the archive-path text
    std::uint32_t itemList;         // 12: handle of the file list text
    std::uint32_t unused16[6];      // 16-39
    std::int32_t compressionLevel;  // 40: 0 stores only, 1-9 deflate
    std::uint32_t unused44;         // 44
    std::uint32_t tempFolderSwitch; // 48: 1 when tempFolder is given
    std::uint32_t tempFolder;       // 52: handle of the temporary-folder text, or 0
    std::uint32_t unused56[5];      // 56-75
    std::uint32_t optionA;          // 76: 1 stores bare file names (no folders)
    std::uint32_t unused80[10];     // 80-119
    std::uint32_t optionB;          // 120: 1 writes no folder entries
    std::uint32_t optionC;          // 124: 1 takes hidden and system files too
    std::uint32_t storeSwitch;      // 128: 1 when storeSuffixes applies
    std::uint32_t storeSuffixes;    // 132: handle of the stored-extension list ".JPG:.ZIP:..."
    std::int32_t logSwitch;         // 136
    std::uint32_t encryptSwitch;    // 140: 1 when password is given
    std::uint32_t password;         // 144: handle of the password text, or 0
    std::uint32_t messageCallback;  // 148: handle of the disk-prompt callback
    std::uint32_t unused152;        // 152
    std::uint16_t spanControl;      // 156: 0x9000 spans disks, 0 writes one file
    std::uint16_t unused158;        // 158
    std::uint32_t unused160[15];    // 160-219
};

static_assert(std::is_standard_layout_v<ZipCommandRecord> && std::is_trivially_copyable_v<ZipCommandRecord>);
static_assert(sizeof(ZipCommandRecord) == 220);
static_assert(offsetof(ZipCommandRecord, recordSize) == 0);
static_assert(offsetof(ZipCommandRecord, functionCode) == 4);
static_assert(offsetof(ZipCommandRecord, archivePath) == 8);
static_assert(offsetof(ZipCommandRecord, itemList) == 12);
static_assert(offsetof(ZipCommandRecord, compressionLevel) == 40);
static_assert(offsetof(ZipCommandRecord, tempFolderSwitch) == 48);
static_assert(offsetof(ZipCommandRecord, tempFolder) == 52);
static_assert(offsetof(ZipCommandRecord, optionA) == 76);
static_assert(offsetof(ZipCommandRecord, optionB) == 120);
static_assert(offsetof(ZipCommandRecord, optionC) == 124);
static_assert(offsetof(ZipCommandRecord, storeSwitch) == 128);
static_assert(offsetof(ZipCommandRecord, storeSuffixes) == 132);
static_assert(offsetof(ZipCommandRecord, logSwitch) == 136);
static_assert(offsetof(ZipCommandRecord, encryptSwitch) == 140);
static_assert(offsetof(ZipCommandRecord, password) == 144);
static_assert(offsetof(ZipCommandRecord, messageCallback) == 148);
static_assert(offsetof(ZipCommandRecord, spanControl) == 156 && sizeof(ZipCommandRecord::spanControl) == 2);
static_assert(offsetof(ZipCommandRecord, unused160) == 160);

constexpr std::uint32_t RecordSize = sizeof(ZipCommandRecord);
constexpr std::uint32_t FunctionAdd = 4;
constexpr std::uint16_t SpanDisks = 0x9000;

// The engine's message callback: event code, (unused), disk number, (unused), text buffer,
// (unused), (unused); returns the answer to the event.
using DiskPromptFunction = std::int32_t (*)(std::int32_t event, std::int32_t, std::int32_t disk, std::int32_t,
                                            char* text, std::int32_t, std::int32_t);

// Slots of the address table; the slot number is the handle stored in the record.
enum AddressSlot : std::uint32_t {
    NoAddress = 0,
    ArchivePathAddress,
    ItemListAddress,
    TempFolderAddress,
    StoreSuffixesAddress,
    PasswordAddress,
    MessageCallbackAddress,
    AddressSlotCount
};

// Stores the address in its slot and returns the handle for the record.
std::uint32_t bindAddress(AddressSlot slot, const void* address);
std::uint32_t bindCallback(DiskPromptFunction function);
// The address behind a handle; null for 0 or an unknown handle.
const void* addressOf(std::uint32_t handle);
const char* textOf(std::uint32_t handle);
DiskPromptFunction callbackOf(std::uint32_t handle);

} // namespace zipbridge
