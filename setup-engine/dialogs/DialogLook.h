#pragma once
// How the setup dialog windows look and speak: the program that makes a window hands it this
// value. The editor fills it from its project and settings while it previews; the setup engine
// from the package it installs. Left as made, a window has the engine's defaults (own style,
// system colours, its controls' own fonts, the drive "C:", the built-in texts).

#include "setup-engine/dialogs/RunTexts.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace ov::DialogBoxes {

// Values that live only while a preview is built: set before a window is made, read while it loads.
inline bool bShowRegionAndZipInPreview = false;
inline bool bPreviewNetworkDrives = false;

struct DialogLook {
    bool windowsInstaller = false;
    bool whiteBackground = false;
    // The buttons', labels' and messages' texts: the language file's.
    RunTexts texts{};
    // The font rules the windows follow; left empty, each control keeps its own.
    std::function<void(QWidget& window)> applyFont{};
    // The drive list of the drive box: "C: - 'SYSTEM'" or "C:" a drive, network drives when asked.
    std::function<QStringList(bool networkDrives)> driveList = [](bool) { return QStringList{QStringLiteral("C:")}; };
};

} // namespace ov::DialogBoxes
