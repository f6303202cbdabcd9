// The library frame: the export table and the interface version.
#include "Frame.h"
#include "Korb2000.h"

#include "platform/WinPath.h"

ORVANE_DEFINE_EXPORT_TABLE()

namespace korb {
std::string nativePath(const char* path) { return path ? orvane::platform::toNativePath(path) : std::string(); }
} // namespace korb

ORVANE_EXPORT(double, KORBGetVersion, ()) { return 12.3; }
