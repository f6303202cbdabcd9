#pragma once
// The user's last FTP settings, kept in the registry across projects (FtpLastSettingsKey), and
// the project side of the "FTP settings..." button of the Setup options dialog.

#include <QString>
#include <QtGlobal>

namespace ov {

struct ProjectOptionsData;

// What the FTP settings dialog holds: its four boxes and its port.
struct FtpSettings {
    QString server;
    QString username;
    QString password;
    QString serverPath;
    qint32 port = 21;
    bool operator==(const FtpSettings&) const = default;
};

} // namespace ov

namespace ov::FtpLastSettingsKey {

// Below HKEY_CURRENT_USER.
inline constexpr const char* KeyPath = "Software\\Tarnwick\\Orvane\\FTPTransfer";

// Creates the key (and the one above it) and writes every value: texts as "-" when empty, the
// password protected for the current user as binary, the port as a DWORD. Failures are passed
// over; a password that cannot be protected is removed rather than kept in an older form.
void Write(const FtpSettings& settings);

// Reads what the key holds into `settings`: each text value present replaces its field ("-"
// gives ""); a missing value leaves it. A binary password that does not unprotect for this user
// counts as missing; a text password (an older version's clear text) is taken as it is. The port
// is taken only when present and above 0.
void ReadInto(FtpSettings& settings);

} // namespace ov::FtpLastSettingsKey

namespace ov::DlgInstallOptions {

// The project's FTP fields as the FTP settings dialog starts.
FtpSettings FtpSettingsOfProject(const ProjectOptionsData& d);
// The OK of the FTP settings dialog: the fields into the project at once (the folder path
// normalised, bProjectChanged left alone) and the key rewritten.
void StoreFtpSettings(const FtpSettings& fromDialog, ProjectOptionsData& d);

} // namespace ov::DlgInstallOptions
