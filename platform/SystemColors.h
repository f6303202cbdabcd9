#pragma once
// The system colours the reported Windows shows in its default scheme, and OLE colours (as
// hosts hand them to controls) translated to RGB values.

#include <cstdint>

namespace orvane::platform {

// 0x00BBGGRR; 0x80000000 | index for a system colour; 0x01 in the high byte for a palette
// index, 0x02 for a palette-relative colour.
using OleColor = std::uint32_t;
// A resolved colour, 0x00BBGGRR.
using ColorRef = std::uint32_t;

// System-colour indexes run from the scroll bar (0) to the menu bar (30).
inline constexpr std::uint32_t SystemColorCount = 31;

// The colour of a system-colour index; black for an index that names no colour.
ColorRef systemColor(std::uint32_t index);

// A plain colour stays as it is; a system colour comes from the scheme; a palette-relative
// colour is its red, green and blue without a palette. A palette index names no colour
// without a palette and gives black, as does any other form and an unknown system colour.
ColorRef translateColor(OleColor color);

} // namespace orvane::platform
