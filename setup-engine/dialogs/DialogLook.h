#pragma once
// What the setup dialog windows ask of the program that shows them: the editor answers from its
// project and settings while it previews; the setup engine from the package it installs.
// Each answer can be replaced; until then the windows use the engine's defaults (own style,
// system colours, the system font, no drives, failures said on a message box).

#include "setup-engine/dialogs/RunTexts.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace ov::DialogBoxes {

// The style and colour as every part reads them.
bool isWindowsInstallerStyle();
bool isWhiteBackground();
RunTexts runTexts();

// Values that live only while a preview is built: set before a window is made, read while it loads.
inline bool bShowRegionAndZipInPreview = false;
inline bool bPreviewNetworkDrives = false;

struct DialogLook {
    std::function<bool()> windowsInstaller{};
    std::function<bool()> whiteBackground{};
    // The drive list of the drive box: "C: - 'SYSTEM'" or "C:" a drive, network drives when asked.
    // The font rules the windows follow; nothing keeps each control's own.
    std::function<void(QWidget& window)> applyFont{};
    std::function<QStringList(bool networkDrives)> driveList{};
    // The buttons', labels' and messages' texts: the language file's.
    std::function<RunTexts()> texts{};
};
// The answers in use; a member left empty keeps the one before.
const DialogLook& dialogLook();
void setDialogLook(DialogLook look);

} // namespace ov::DialogBoxes
