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
    // The control that holds the banner's title in the Windows Installer style, empty in the own
    // style. BannerTitle is a label the preview adds, showing its caption.
    QString bannerTitle;
    // The place of a control; an invalid rectangle for a name not in the layout.
    QRect place(const QString& name) const;
};
// The registration preview also follows bShowRegionAndZipInPreview (DialogLook.h).
PreviewLayout previewLayout(Preview preview, bool windowsInstaller);

// The outer size the Windows Installer style sets (7545 x 5895 twips) and the frame it holds.
inline constexpr int MsiOuterWidth = 503, MsiOuterHeight = 393, MsiFrame = 3, MsiCaption = 22;
inline constexpr QSize MsiClientSize{MsiOuterWidth - 2 * MsiFrame, MsiOuterHeight - 2 * MsiFrame - MsiCaption};

// The Windows Installer style's banner: the band at the top that the picture fills. Its title
// and text stand inside it; the body keeps the banner's left margin on both sides and starts a
// gap below it.
inline constexpr QRect MsiBanner{1, 1, MsiClientSize.width() - 2, 58};
inline constexpr int MsiMargin = 12;
inline constexpr int MsiBodyTop = MsiBanner.bottom() + 12;
inline constexpr const char* BannerTitle = "labBannerTitle";

} // namespace ov::DialogBoxes
