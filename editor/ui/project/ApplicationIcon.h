#pragma once
// Window icons from the editor's icon resources.

#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

namespace ov::ApplicationIcon {

// Sets the icon named by resource ("AAA" is the editor's own) on window, and on its top-level
// window too when alsoOwner is set.
void SetWindowIcons(QWidget& window, const QString& resource, bool alsoOwner);

// The images of an icon resource, as its icon group holds them; none for an unknown name.
// "AAA": 32 x 32 and 16 x 16 in 16 colours, then 48 x 48, 32 x 32 and 16 x 16 in 256 colours.
QList<QImage> iconGroup(const QString& resource);

// The editor's picture at size x size: a package box under a download arrow on a blue tile.
QImage editorIcon(int size);

} // namespace ov::ApplicationIcon
