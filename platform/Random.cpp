/*
 * Steps one shared 32-bit state per draw; seed 1 gives 41 first.
 */
#include "Random.h"

namespace orvane::platform {

namespace {
std::uint32_t g_state = 1;
}

void crtSrand(std::uint32_t seed) { g_state = seed; }

int crtRand()
{
    g_state = g_state * 214013u + 2531011u;
    return static_cast<int>((g_state >> 16) & 0x7FFF);
}

} // namespace orvane::platform
