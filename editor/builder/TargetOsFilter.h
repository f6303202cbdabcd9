#pragma once
// Which listed files go into a package for the chosen target operating system. The file-list
// writer, the archives and the total size all leave out the same rows.

#include <QString>

namespace ov::CreateSetupFile {

// False for the seven old run-time files (OLEAUT32.DLL, OLEPRO32.DLL, ASYCFILT.DLL, COMCAT.DLL,
// MSVCRT.DLL, MFC42.DLL, STDOLE2.TLB; compared in upper case), true for every other name.
bool IsNotOldRuntimeFile(const QString& sName);

// With projectData().iTargetOperatingSystem 1 (Windows 2000 and later) the old run-time files
// are left out, since every such Windows has its own; with any other target every file is kept.
bool IncludeFileForTargetOS(const QString& sName);

} // namespace ov::CreateSetupFile
