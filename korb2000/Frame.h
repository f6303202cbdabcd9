#pragma once
#include "platform/ExportTable.h"

ORVANE_DECLARE(double, KORBGetVersion, ());
