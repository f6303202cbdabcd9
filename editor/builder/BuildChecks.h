#pragma once
// The checks a build runs on the project in memory before anything is written. (The two
// filters for the target Windows, IsNotOldRuntimeFile and IncludeFileForTargetOS, are in
// TargetOsFilter.h; the registry line checks in RegistryValidation.h.)
// A check returns true when the build must stop; it has then shown or logged its message (or
// had its question answered). In batch mode nobody can answer, so the checks that would ask
// either stop with a logged statement or are skipped.

#include "editor/builder/ShortNames.h"
#include "editor/builder/TargetOsFilter.h"

#include <QString>

#include <functional>

namespace ov::CreateSetupFile {

// A name the build joins to one of its folders where one file name is meant: not empty, no
// "\", "/" or ":", not "." or "..", no control character, not a device name (CON, PRN, AUX,
// NUL, COM1-COM9, LPT1-LPT9, with or without extension). Only such a name stays in its folder.
bool IsPlainFileName(const QString& sName);
// The project's names the build joins to its folders are plain file names: sSetupName,
// sLanguageFile, and sSelfExtractFilename for Internet and USB media (iMedia). With files kept
// apart (bKeepFilesApart) in a folder structure on CD/DVD media, each packed row's destination
// must map to a folder inside the package. Stops with a message naming the field.
bool CheckPackageFileNames(qint16 iMedia, bool bKeepFilesApart);
// Every row the package installs: its source file exists (else the missing-file message with
// the row's name), its name is its source's file name, its source has a short form (taken
// into aliases, the build's table), its FILELIST.INF line keeps the setup engine's row rules
// and reads back as written, and its destination holds variables the setup engine knows, by
// the engine's own rule (%REG1 to %REG5 where the project defines them).
bool CheckFileListRows(ShortNames::AliasTable& aliases);

// The file list has rows, the main folder and the project name are filled in. sVerb is
// "create" for a build, "simulate" for a test installation.
bool CheckProjectReady(const QString& sVerb);
// sLanguageFilesDir + "\" + sLanguageFile exists.
bool CheckLanguageFileExists();
// The language file is ANSI text; otherwise asks whether to cancel. Skipped in batch mode.
bool CheckLanguageFileIsAnsi();
// The main folder uses neither %PROGRAMFILES32 nor %PROGRAMFILES64.
bool CheckMainFolderVariables(const QString& sMainFolder);
// The five classic system DLLs go to exactly %SYSDIR (asks, or stops a batch build).
bool CheckSystemFileDestinations();
bool CheckEveryFileHasDestination();
// No row is marked "<File is missing>".
bool CheckNoMissingFiles();
// No source path starts with "\\".
bool CheckNoUncSourcePaths();
// True when a listed file's name (sFound, upper case) is one the package itself uses.
bool FindReservedFileName(QString& sFound);
// SHDOCVW.DLL and the OLE runtime files taken from the Windows system folder; may point the
// latter at the redistributables folder instead (the project then counts as changed).
bool CheckSystemRuntimeFiles();
// With an uninstall icon wanted, some other row must have a shortcut.
bool CheckUninstallIcon();
// No registry line starts with a doubled root key (shows the Registry tab first).
bool CheckRegistryDoubleRoot();
// Neither "[%SYSDIR64\" nor "-- %SYSDIR64\" in the INI text.
bool CheckIniSysDir64();
// Neither "[%PROGRAMFILES64\" nor "-- %PROGRAMFILES64\" in the INI text.
bool CheckIniProgramFiles64();
// No section name, key or value in the INI text that an INI file can not keep (shows the INI
// files tab first).
bool CheckIniEntries();

} // namespace ov::CreateSetupFile

namespace ov::MainForm {

// The redistributables folder of the Visual Basic 6 development environment registered for
// "VisualBasic.Project" files + "\Wizards\PDWizard\Redist"; "" when it is not registered.
QString GetDirectoryToVB6RedistDir();

// Shows main tab `index` (0 file list ... 6 information) when the window has one; the build
// checks select the Registry tab before they name a bad registry line.
void SelectMainTab(int index);
// The window installs what selects a tab; without one (batch build, tests) nothing happens.
using MainTabSelector = std::function<void(int index)>;
void setMainTabSelector(MainTabSelector selector);

} // namespace ov::MainForm
