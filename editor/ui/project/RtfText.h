#pragma once
// The editor's RTF reader and writer are the setup screen's: the engine shows the RTF box
// through the same reader.

#include "setup-engine/screen/RtfText.h"

namespace ov::ui {
namespace RtfText = ovscreen::RtfText;
} // namespace ov::ui
