#pragma once
// The pictures of the build dialog's media options, drawn rather than loaded.

#include <QPixmap>

namespace ov::ui {

// The picture of media option `index` in the dialog's order: 0 a disc, 1 a disc with a folder
// tree, 2 a globe, 3 (and above) a flash drive; 720 twips square on a transparent ground.
QPixmap mediaPicture(int index);

} // namespace ov::ui
