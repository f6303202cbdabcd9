#pragma once
// Zipbridge's internals, for the engine and the tests: the calling thread's command record, the
// engine behind the archive calls, and the engine's disk-prompt callback.

#include "CommandRecord.h"

#include <cstddef>
#include <cstdint>
#include <string.h> // explicit_bzero
#include <string>
#include <vector>

namespace zipbridge {

// The record as the calling thread's last call left it.
const ZipCommandRecord& commandRecord();

// The source each item of the calling thread's file list was added with, by item index ("" for
// an item added without one); null when `listText` is not that list's text.
const std::vector<std::string>* itemSources(const char* listText);

// The engine the archive calls hand the record to (dzip unless replaced); returns the one before.
using CompressionEngine = std::int32_t (*)(ZipCommandRecord* record);
CompressionEngine setCompressionEngine(CompressionEngine engine);

// Answers the engine's disk-change events with message boxes (texts in Swedish).
std::int32_t DiskPromptCallback(std::int32_t event, std::int32_t, std::int32_t disk, std::int32_t, char* text,
                                std::int32_t, std::int32_t);

// Fixed sizes of the record's text buffers and of the callback's text copy, end mark included.
constexpr std::size_t TextBufferSize = 352;
constexpr std::size_t CallbackTextSize = 74;

// Zeroes a buffer holding a secret when the scope that filled it ends, on every path out;
// explicit_bzero, so the compiler cannot drop the write as dead.
class WipeOnReturn {
public:
    WipeOnReturn(void* data, std::size_t size) : m_data(data), m_size(size) {}
    ~WipeOnReturn() { explicit_bzero(m_data, m_size); }
    WipeOnReturn(const WipeOnReturn&) = delete;
    WipeOnReturn& operator=(const WipeOnReturn&) = delete;

private:
    void* m_data;
    std::size_t m_size;
};

constexpr char PackedFilesStoredExtensions[] = ".JPG:.ZIP:.MPG:.MP3:.MPEG";
constexpr char DesignStoredExtensions[] = ".JPG:.WAV:.MOV:.AVI:.MP3";

} // namespace zipbridge
