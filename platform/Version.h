#pragma once
// The system's version, shared by the editor (which writes it into projects and packages) and
// every program that reports it.

namespace orvane {

inline constexpr int VersionMajor = 12;
inline constexpr int VersionMinor = 1;
inline constexpr int VersionRevision = 1;

} // namespace orvane
