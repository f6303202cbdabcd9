#pragma once
// Where the preview windows put their controls in the two dialog styles, in pixels of the
// window's inside. The own style is the designed layout (twips / 15); the Windows Installer
// layout is set at load. A width or height of -1 keeps the control's own (a picture's size).

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

namespace ov::DialogBoxes {

enum class Preview {
    General,
    LicenseInfo,
    LicenseInfoRtf,
    Uninstall,
    Password,
    NameCompany,
    UserOptions,
    DestDir,
    DestDrive,
    DestDirUsers
};

struct ControlPlace {
    QString name;
    QRect rect;
};
struct PreviewLayout {
    QSize client;
    QList<ControlPlace> controls;
    // The place of a control; an invalid rectangle for a name not in the layout.
    QRect place(const QString& name) const;
};
// The registration preview also follows bShowRegionAndZipInPreview (DialogLook.h).
PreviewLayout previewLayout(Preview preview, bool windowsInstaller);

// The outer size the Windows Installer style sets (7545 x 5895 twips) and the frame it holds.
inline constexpr int MsiOuterWidth = 503, MsiOuterHeight = 393, MsiFrame = 3, MsiCaption = 22;
inline constexpr QSize MsiClientSize{MsiOuterWidth - 2 * MsiFrame, MsiOuterHeight - 2 * MsiFrame - MsiCaption};

} // namespace ov::DialogBoxes
