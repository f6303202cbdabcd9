// KORB2000X: the library frame and its ten exports.
#include "Korb2000x.h"

#include "CodeSigner.h"
#include "Machine.h"

#include "platform/Ansi.h"
#include "platform/WinPath.h"

#include <cstring>

ORVANE_DEFINE_EXPORT_TABLE()

namespace {

// True has all bits set, so the callers' tests against -1 hold; a C++ true would convert to 1.
constexpr std::int32_t True = -1;
constexpr std::int32_t False = 0;
constexpr std::size_t SignerBufferSize = 256;

// Copies at most size - 1 bytes and always terminates; with 256, a longer text is cut to 255.
// `size` must not be 0, or size - 1 would wrap.
void copyOut(char* buffer, const std::string& text, std::size_t size)
{
    std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

// Both signer exports run the same inspection and copy out one of its two names.
template <class Pick> std::int32_t signerText(const char* path, char* buffer, Pick pick)
{
    // Cleared before anything can fail, so a result of False leaves an empty text and never an
    // older one.
    if (buffer) buffer[0] = '\0';
    return orvane::guard(False, [&] {
        if (!path) return False;
        auto signer = korbx::readCodeSigner(orvane::platform::toNativePath(path));
        if (!signer) return False;
        const std::string& text = pick(*signer);
        // A signer without the wanted name counts as a failure, though the other export may still
        // succeed on the same file.
        if (text.empty()) return False;
        // A null buffer is allowed and merely asks whether there is a name.
        if (buffer) copyOut(buffer, text, SignerBufferSize);
        return True;
    });
}

template <class Pick> std::uint64_t memoryFigure(Pick pick)
{
    // Each call takes a new snapshot, so figures from two exports may belong to slightly different
    // moments.
    return orvane::guard(std::uint64_t{0}, [&] { return pick(korbx::memoryStatus()); });
}

bool usbFlashDrive(char letter)
{
    unsigned char upper = orvane::ansi::toUpper(static_cast<unsigned char>(letter));
    // Also turns away the '\0' of an empty root string.
    if (upper < 'A' || upper > 'Z') return false;
    return orvane::guard(false, [&] { return korbx::isUsbFlashDriveLetter(static_cast<char>(upper)); });
}

} // namespace

ORVANE_EXPORT(double, KORBXGetVersion, ()) { return 12.0; }

ORVANE_EXPORT(std::int32_t, CSGetPublisherName, (const char* path, char* buffer))
{
    return signerText(path, buffer, [](const korbx::SignerNames& s) -> const std::string& { return s.displayName; });
}

ORVANE_EXPORT(std::int32_t, CSGetPublisherEMailAddr, (const char* path, char* buffer))
{
    return signerText(path, buffer, [](const korbx::SignerNames& s) -> const std::string& { return s.email; });
}

ORVANE_EXPORT(std::int32_t, IsRunningInHyperV, ())
{
    return orvane::guard(False, [] {
        auto setting = korbx::hypervisorSetting();
        // An explicit setting wins, even when it says no; the processor is asked only if there is
        // none.
        return (setting ? *setting : korbx::processorReportsHypervisor()) ? True : False;
    });
}

ORVANE_EXPORT(std::uint64_t, GetMemoryTotalPhys64, ())
{
    return memoryFigure([](const korbx::MemoryStatus& m) { return m.totalPhys; });
}

ORVANE_EXPORT(std::uint64_t, GetMemoryAvailPhys64, ())
{
    return memoryFigure([](const korbx::MemoryStatus& m) { return m.availPhys; });
}

ORVANE_EXPORT(std::uint64_t, GetMemoryTotalVirtual64, ())
{
    return memoryFigure([](const korbx::MemoryStatus& m) { return m.totalVirtual; });
}

ORVANE_EXPORT(std::uint64_t, GetMemoryAvailVirtual64, ())
{
    return memoryFigure([](const korbx::MemoryStatus& m) { return m.availVirtual; });
}

ORVANE_EXPORT(std::int32_t, IsUsbFlashDrive, (const char* root))
{
    // Only the first character counts, so "E:\", "e:" and "E" ask about the same drive.
    return root && usbFlashDrive(root[0]) ? True : False;
}

// The buffer must hold 4 bytes, for a root such as "E:\" and its terminator. The search goes from
// A to Z, so the lowest letter wins.
ORVANE_EXPORT(void, GetFirstUsbFlashDrive, (char* buffer))
{
    if (!buffer) return;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const char root[] = {letter, ':', '\\', '\0'};
        // Written before the test, so a hit can return at once; without a hit, the line after the
        // loop empties the text.
        std::memcpy(buffer, root, sizeof root);
        if (usbFlashDrive(letter)) return;
    }
    buffer[0] = '\0';
}
