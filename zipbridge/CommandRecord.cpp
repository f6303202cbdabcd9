/*
 * Lets 4-byte record fields stand for 8-byte pointers: binding fills the calling thread's slot,
 * and lookups on that same thread read it back without owning the memory.
 */
#include "CommandRecord.h"

namespace zipbridge {

namespace {
// Per thread, as the records they serve (Zipbridge.cpp).
thread_local const void* g_addresses[AddressSlotCount] = {};
thread_local DiskPromptFunction g_callback = nullptr;
} // namespace

std::uint32_t bindAddress(AddressSlot slot, const void* address)
{
    if (slot == NoAddress || slot >= AddressSlotCount || slot == MessageCallbackAddress) return NoAddress;
    // Null is stored too, so an older handle to this slot stops yielding the previous pointer.
    g_addresses[slot] = address;
    return address ? slot : NoAddress;
}

std::uint32_t bindCallback(DiskPromptFunction function)
{
    g_callback = function;
    return function ? MessageCallbackAddress : NoAddress;
}

const void* addressOf(std::uint32_t handle)
{
    // Handle 6 is the callback, kept apart in g_callback; 7 and above would index past the table.
    if (handle == NoAddress || handle >= AddressSlotCount || handle == MessageCallbackAddress) return nullptr;
    return g_addresses[handle];
}

const char* textOf(std::uint32_t handle) { return static_cast<const char*>(addressOf(handle)); }

DiskPromptFunction callbackOf(std::uint32_t handle) { return handle == MessageCallbackAddress ? g_callback : nullptr; }

} // namespace zipbridge
