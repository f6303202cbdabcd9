#include "editor/ui/shell/WindowBuffer.h"

#include <QBackingStore>
#include <QImage>
#include <QWidget>

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace ov::ui {

void WindowBufferWarmup::start(QWidget& window)
{
    finish();
    QBackingStore* store = window.backingStore();
    if (!store) return;
    store->resize(window.size());
    const auto* image = dynamic_cast<const QImage*>(store->paintDevice());
    if (!image || image->isNull()) return;
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pageSize < static_cast<long>(sizeof(std::uint32_t))) return;
    const auto page = static_cast<std::uintptr_t>(pageSize);
    const auto begin = reinterpret_cast<std::uintptr_t>(image->constBits());
    const auto end = begin + static_cast<std::uintptr_t>(image->sizeInBytes());
    m_thread = std::thread([begin, end, page] {
        const std::uintptr_t firstPage = begin & ~(page - 1);
        // Without the call (kernels before 5.14) the touches below fault the pages in.
        ::madvise(reinterpret_cast<void*>(firstPage), end - firstPage, MADV_POPULATE_WRITE);
        // A write to each page maps it for this process; or-ing 0 keeps the pixel as it is.
        const std::uintptr_t aligned = (begin + alignof(std::uint32_t) - 1) & ~(alignof(std::uint32_t) - 1);
        for (std::uintptr_t at = aligned; at + sizeof(std::uint32_t) <= end; at = (at & ~(page - 1)) + page)
            std::atomic_ref<std::uint32_t>(*reinterpret_cast<std::uint32_t*>(at))
                .fetch_or(0, std::memory_order_relaxed);
    });
}

void WindowBufferWarmup::finish()
{
    if (m_thread.joinable()) m_thread.join();
}

} // namespace ov::ui
