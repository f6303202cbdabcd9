#pragma once
// The author's own defaults for new projects (OV_DEFAULT_SETTINGS.ini beside the editor
// settings file): eleven values the editor keeps for the whole run, applied as the last step
// of every project reset when the editor settings ask for them.

#include <QString>
#include <QtGlobal>

namespace ov {

// Numbers are the list indexes (or check-box values) of the defaults dialog.
struct ProjectDefaults {
    qint16 iDefaultOS = 0;                  // minimum Windows: 0 none, 1 Windows 2000 ... 7 Windows 11
    qint16 iDefaultOSAction = 0;            // 0 warn, 1 stop
    qint16 iDefaultNET = 0;                 // minimum .NET Framework: 0 none, 1 version 1.1 ... 15 version 4.8
    qint16 iDefaultNETAction = 0;           // 0 warn, 1 stop, 2 download
    qint16 iDefaultUsers = 0;               // program group for 0 the active user, 1 all users, 2 the user's choice
    qint16 iDefaultDlgStyle = 0;            // 0 own style, 1 Windows Installer
    qint16 iDefaultDlgBColor = 0;           // 0 standard, 1 white
    qint16 iDefaultActivateCodeSigning = 0; // 1 = on
    qint16 iDefaultUSBToken = 0;            // 1 = the certificate is on a USB token
    qint16 iDefaultTimeStamp = 0;           // time-stamp service, 0 none
    QString sDefaultLanguageFile;           // "" = none

    bool operator==(const ProjectDefaults&) const = default;
};

// The single instance.
ProjectDefaults& projectDefaults();

namespace ProjectDefaultSettings {

// The folder of the editor settings file + "\OV_DEFAULT_SETTINGS.ini"; "" when that path or
// its folder is empty.
QString GetDefaultSettingsFilePath();

// The eleven values to 0 and "".
void ClearDefaultSettings();

// Writes the whole file from the values; reports nothing.
void WriteDefaultSettingsFile();

// Reads the file into the values. A missing file or one written by another application leaves
// them as they were; missing keys read as 0 and "", a number outside the 16-bit range as 0.
// May throw ov::BindingError.
void ReadDefaultSettingsFile();

// Applies the author's defaults to the freshly reset project when the editor settings ask
// for them, reading the file again first.
void ApplyDefaultSettings();

} // namespace ProjectDefaultSettings

} // namespace ov
