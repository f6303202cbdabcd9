#pragma once
// The main window's pictures, all drawn here: the command icons (16 x 16, one per icon id that
// has one), the page pictures of the main tabs (Res\tab1.bmp ... , 16 x 14) and the service
// icons of the Information page (48 x 48).

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace ov::ui {

// The icon of a command's icon id; a null icon for an id without a picture.
QIcon commandIcon(int iconId);

// Page picture k (1..7) of the main tabs, and its file name in Res ("tab1.bmp" ... "tab7.bmp";
// tabs 4 to 6 are GIF pictures).
QImage tabPicture(int k);
QString tabPictureName(int k);
// Writes a picture with at most 16 colours as a GIF file; false when it cannot be written.
bool writeGif(const QImage& image, const QString& file);

enum class SocialService { Facebook, X, YouTube, Instagram };
QPixmap socialPicture(SocialService service);

} // namespace ov::ui
