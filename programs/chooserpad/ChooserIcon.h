#pragma once
// Chooserpad's window icon, drawn here in its two sizes (32 and 16 pixels).

#include <QIcon>

namespace chooserpad {

QIcon chooserIcon();

} // namespace chooserpad
