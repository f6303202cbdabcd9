#pragma once
// The probe's window icon, drawn here in its two sizes (32 and 16 pixels).

#include <QIcon>

namespace probeapp {

QIcon probeIcon();

} // namespace probeapp
