/*
 * Checks the library's exports, its memory figures, and its hypervisor and USB answers, partly
 * against the running machine and partly against made-up settings. The frame tests load the
 * library by its DLL name, while the others call the functions directly. Several tests rewrite
 * platform.ini or remove folders and expect the next call to notice, so the library must not hold
 * on to earlier answers. The mount table test bypasses the exports and passes its own table and
 * sysfs tree, so it needs no real stick.
 */
#include "korb2000x/Korb2000x.h"

#include "korb2000x/Machine.h"

#include "platform/Loader.h"
#include "platform/Prefix.h"
#include "testsupport/LibraryChecks.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/sysinfo.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>

namespace fs = std::filesystem;
using orvane::platform::Library;
using orvane::platform::platformIniPath;
using orvane::test::runCommand;
using orvane::test::testDir;
using orvane::test::writeFile;

namespace {

std::unique_ptr<Library> korb2000xLibrary() { return orvane::test::loadLibrary("KORB2000X.DLL"); }

// The function may write 4 bytes, just enough for "F:\" and its terminator. The larger buffer full
// of 'x' makes a fifth written byte visible, and strnlen stops at 4 if the terminator is missing.
std::string firstUsbFlashDrive()
{
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    GetFirstUsbFlashDrive(buffer);
    EXPECT_EQ(buffer[4], 'x') << "written past 4 bytes";
    return std::string(buffer, strnlen(buffer, 4));
}

} // namespace

TEST(Korb2000xFrame, EveryExportResolvesByBothNames)
{
    auto lib = korb2000xLibrary();
    ASSERT_TRUE(lib);
    const std::set<std::string> names = orvane::test::expectExportsResolveByBothNames(*lib);
    // Comparing whole sets makes an unexpected export fail just like a missing one, so a new
    // export has to be added here.
    EXPECT_EQ(names,
              (std::set<std::string>{"KORBXGetVersion", "IsRunningInHyperV", "IsUsbFlashDrive", "GetFirstUsbFlashDrive",
                                     "GetMemoryTotalVirtual64", "GetMemoryTotalPhys64", "GetMemoryAvailVirtual64",
                                     "GetMemoryAvailPhys64", "CSGetPublisherEMailAddr", "CSGetPublisherName"}));
    // The decorated names follow 32-bit stdcall, where the number is the bytes of arguments: two
    // 4-byte pointers make @8, none make @0.
    EXPECT_NE(lib->resolve("_CSGetPublisherName@8"), nullptr);
    EXPECT_NE(lib->resolve("_GetMemoryTotalPhys64@0"), nullptr);

    auto version = lib->bind<double()>("_KORBXGetVersion@0");
    ASSERT_TRUE(version);
    EXPECT_EQ(version(), 12.0);
    const std::string korbcall = (orvane::test::binDir() / "korbcall").string();
    EXPECT_EQ(runCommand(korbcall + " --lib KORB2000X KORBXGetVersion"), "12\n");
}

TEST(Korb2000xFrame, ExportTableAndDynamicSymbolsAgree)
{
    auto lib = korb2000xLibrary();
    ASSERT_TRUE(lib);
    orvane::test::expectOnlyExportsVisible(*lib);
}

TEST(Korb2000x, MemoryFigures)
{
    struct sysinfo si {};
    ASSERT_EQ(sysinfo(&si), 0);
    // The raw count is in units of mem_unit, so it has to be multiplied to compare with bytes.
    EXPECT_EQ(GetMemoryTotalPhys64(), std::uint64_t{si.totalram} * si.mem_unit);
    EXPECT_GT(GetMemoryAvailPhys64(), 0u);
    EXPECT_LE(GetMemoryAvailPhys64(), GetMemoryTotalPhys64());

    const std::uint64_t total = GetMemoryTotalVirtual64();
    // More than 4 GiB, a figure that 32 bits could not hold.
    EXPECT_GT(total, std::uint64_t{1} << 32) << "a 64-bit process";
    const std::uint64_t before = GetMemoryAvailVirtual64();
    // The program's own code, libraries and stacks are already mapped, so the free part must be
    // smaller than the total.
    EXPECT_LT(before, total);
    // Reserving address space (no memory behind it) takes it from the available part.
    constexpr std::size_t Reserve = std::size_t{1} << 32;
    // Maps 4 GiB with no access rights and no swap reservation, so only address space is used up.
    void* p = mmap(nullptr, Reserve, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(p, MAP_FAILED);
    const std::uint64_t during = GetMemoryAvailVirtual64();
    munmap(p, Reserve);
    // Adding the reserve back should give the earlier figure. The 64 MiB margin on either side
    // allows for other mappings that come or go between the two calls.
    EXPECT_LE(during + Reserve, before + (std::uint64_t{64} << 20));
    EXPECT_GE(during + Reserve, before - (std::uint64_t{64} << 20));
}

TEST(Korb2000x, HypervisorFromTheProcessorOrTheSetting)
{
    // The kernel's flag list serves as the reference for the processor's bit; -w keeps a longer
    // word from matching.
    const bool flag = runCommand("grep -qw hypervisor /proc/cpuinfo && echo yes") == "yes\n";
    EXPECT_EQ(IsRunningInHyperV(), flag ? -1 : 0) << "the processor's own answer";
    // The words are matched without regard to case, and "maybe" is no valid answer, so the
    // processor's own one must come through again.
    struct Case {
        const char* setting;
        std::int32_t expected;
    } cases[] = {{"1", -1}, {"yes", -1}, {"0", 0}, {"No", 0}, {"maybe", flag ? -1 : 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        // Each round replaces the whole file, and the call after it must read the new value.
        writeFile(platformIniPath(), std::string("[System]\r\nHypervisor = ") + c.setting + "\r\n");
        EXPECT_EQ(IsRunningInHyperV(), c.expected);
    }
}

TEST(Korb2000x, UsbFlashDrivesFromTheDriveTable)
{
    EXPECT_EQ(firstUsbFlashDrive(), "") << "no drives configured";
    // No folder is made for J, which stands for a stick that is configured but not plugged in.
    for (const char* folder : {"e", "f", "g", "h", "k"})
        fs::create_directories(testDir() / folder);
    const std::string t = testDir().string();
    // G comes before F in the file, so the "first" drive has to be the lowest letter and not the
    // first line. G also tests a key with a colon and a marker in capitals, while E has no fifth
    // field at all.
    writeFile(platformIniPath(), "[Drives]\r\n"
                                 "E = " +
                                     t +
                                     "/e, removable, CARD, 1\r\n"
                                     "G: = " +
                                     t +
                                     "/g, removable, STICK2, 3, USB\r\n"
                                     "F = " +
                                     t +
                                     "/f, removable, STICK1, 2, usb\r\n"
                                     "H = " +
                                     t +
                                     "/h, fixed, USBDISK, 4, usb\r\n"
                                     "J = " +
                                     t +
                                     "/missing, removable, GONE, 5, usb\r\n"
                                     "K = " +
                                     t + "/k, removable, READER, 6, system\r\n");
    struct Case {
        const char* root;
        std::int32_t expected;
    } cases[] = {
        {"E:\\", 0},  // removable, not on USB
        {"F:\\", -1}, // removable USB stick
        {"g:", -1},   // lower case, no backslash
        {"H:\\", 0},  // a USB hard disk reports a fixed drive
        {"J:\\", 0},  // not plugged in
        {"K:\\", 0},  // the mount table puts the test folder on no USB device
        {"C:\\", 0},  {"Z:\\", 0}, {"Q:\\", 0}, {"", 0}, {"?", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        EXPECT_EQ(IsUsbFlashDrive(c.root), c.expected);
    }
    EXPECT_EQ(IsUsbFlashDrive(nullptr), 0);
    EXPECT_EQ(firstUsbFlashDrive(), "F:\\");
    // Passes when the call returns without writing anywhere.
    GetFirstUsbFlashDrive(nullptr);

    // Only the folder goes; the line in platform.ini stays. F then counts as absent and G is next.
    fs::remove(testDir() / "f");
    EXPECT_EQ(firstUsbFlashDrive(), "G:\\");
}

TEST(Korb2000x, MountTableFindsTheDevicesBus)
{
    // A sysfs of our own: sdb hangs below a USB controller, sda below SATA.
    const fs::path sys = testDir() / "sys";
    // The bus is recognised by the component "usb2" in this path. The test folder's own path must
    // have no such component, or the SATA disk would be taken for a USB one as well.
    const fs::path usb = sys / "devices/pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6/target6:0:0/6:0:0:0/block/sdzb";
    const fs::path sata = sys / "devices/pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/sdza";
    fs::create_directories(usb / "sdzb1");
    fs::create_directories(sata / "sdza2");
    fs::create_directories(sys / "class/block");
    // As in the real sysfs, class/block holds links named after the partition, which lead into the
    // device tree.
    fs::create_directory_symlink(usb / "sdzb1", sys / "class/block/sdzb1");
    fs::create_directory_symlink(sata / "sdza2", sys / "class/block/sdza2");
    fs::create_directories(testDir() / "media/My Stick/sub");
    fs::create_directories(testDir() / "media/My Stick2");
    const std::string t = testDir().string();
    // The doubled backslash puts a literal \040 into the table, the kernel's spelling of a blank.
    // The test folder's path must be free of links, because the folder asked about is resolved
    // before it is compared with these mount points.
    const std::string mounts = "/dev/sdza2 / ext4 rw 0 0\n"
                               "proc /proc proc rw 0 0\n"
                               "/dev/sdzb1 " +
                               t + "/media/My\\040Stick vfat rw 0 0\n";
    // "My Stick2" shares its leading text with the mount point but is another folder, so it falls
    // to the entry for "/" and its SATA disk. "/proc" has a source that is no device under /dev.
    struct Case {
        std::string folder;
        bool usbBus;
    } cases[] = {
        {t + "/media/My Stick", true},
        {t + "/media/My Stick/sub", true},
        {t + "/media/My Stick2", false},
        {t, false},
        {"/proc", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(korbx::mountIsOnUsb(c.folder, mounts, sys), c.usbBus);
    }
    // The stick mounted over by another file system is no longer what the folder shows.
    EXPECT_FALSE(
        korbx::mountIsOnUsb(t + "/media/My Stick", mounts + "tmpfs " + t + "/media/My\\040Stick tmpfs rw 0 0\n", sys));
}
