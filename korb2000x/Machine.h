#pragma once
// Memory, hypervisor and USB drive facts of the machine the programs run on.
//
// platform.ini may set what the machine reports:
//   [System]
//   Hypervisor = 1            (or 0) in place of the processor's hypervisor bit
//   [Drives]
//   F = /media/stick, removable, STICK, 1A2B3C4D, usb
// The fifth field of a drive tells its bus: "usb" puts it on the USB bus, "system" asks the
// real mount table and the kernel's device tree whether the folder lies on a USB device.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace korbx {

struct MemoryStatus {
    std::uint64_t totalPhys = 0;
    std::uint64_t availPhys = 0;
    std::uint64_t totalVirtual = 0;
    std::uint64_t availVirtual = 0;
};
// All zero when the system cannot tell.
MemoryStatus memoryStatus();

std::optional<bool> hypervisorSetting();
bool processorReportsHypervisor();

// A removable drive of the drive table, present, and on the USB bus.
bool isUsbFlashDriveLetter(char letter);

// Whether the folder lies on a file system whose device hangs below a USB controller, by a
// mount table (/proc/self/mounts text) and a sysfs root (/sys).
bool mountIsOnUsb(const std::filesystem::path& folder, std::string_view mounts, const std::filesystem::path& sysRoot);

} // namespace korbx
