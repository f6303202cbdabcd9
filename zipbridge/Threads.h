#pragma once
// The number of threads a build packs on: [Build] Threads in platform.ini, else the machine's
// cores. 1 packs one block after another on the calling thread, as builds always did. The
// engine deflates one archive on that many threads, and the builder writes that many per-file
// archives at once.

#include "platform/PlatformIni.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

namespace zipbridge {

inline unsigned buildThreads()
{
    const std::string text = orvane::platform::platformIni()->value("Build", "Threads", "");
    char* end = nullptr;
    const long n = std::strtol(text.c_str(), &end, 10);
    if (!text.empty() && end && *end == '\0' && n >= 1) return static_cast<unsigned>(std::min(n, 256L));
    const unsigned cores = std::thread::hardware_concurrency();
    return cores ? cores : 1;
}

} // namespace zipbridge
