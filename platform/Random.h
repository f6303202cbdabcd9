#pragma once
// The C run-time pseudo-random generator the libraries use: the classic 15-bit one,
// one state per process.

#include <cstdint>

namespace orvane::platform {

void crtSrand(std::uint32_t seed);
int crtRand(); // 0 .. 32767

} // namespace orvane::platform
