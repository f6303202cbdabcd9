#pragma once
// The library frame: its version number.
#include "platform/ExportTable.h"

// The library's version number.
ORVANE_DECLARE(double, KORBGetVersion, ());
