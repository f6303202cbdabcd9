#pragma once
// <prefix>/platform.ini, read once and read again only when it changed (another file, size or
// time stamp, or a time stamp too recent to tell two writes apart). Safe from any thread.

#include "IniFile.h"

#include <memory>

namespace orvane::platform {

std::shared_ptr<const IniFile> platformIni();

} // namespace orvane::platform
