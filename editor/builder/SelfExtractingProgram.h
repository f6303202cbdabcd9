#pragma once
// The self-extracting program of Internet and USB builds: the whole package folder becomes one
// program (the self-extractor component ActiveDelivery packs and writes it), the intermediate
// files go, then the version information is handed to Verstamp and code signing is asked for.

#include <QString>

#include <chrono>

namespace ov {
class SelfExtractor;
}

namespace ov::DlgCreate {

class BuildJob;

// The self-extractor instance of the build dialog.
SelfExtractor& ActiveDelivery();

// Builds sPackageFolder\sSelfExtractFilename (an empty name becomes "MYFILES-setup.exe" in the
// project). bUSB only adds a status line. False when the program was not built; the driver then
// names the program in its failure line. A program that should be signed and is not sets
// bBuildError: the build ends "Aborting!" without the package.
bool CreateSelfExtractingProgram(BuildJob& dlg, bool bUSB);

// Verstamp stamps the program where it was built: waits while it runs, at most `limit` (it
// may hang), and ends at once on the author's Cancel.
void WaitForVersionStamp(const BuildJob& dlg, std::chrono::milliseconds limit = std::chrono::minutes(1));

// Signs the program with the algorithm text ("SHA-1", "SHA-2", "SHA-1|SHA-2"): writes the
// batch file, runs it and waits at most signRunLimit(). False, with the reason in the status
// list, when signing was refused, failed, did not end in time or was cancelled.
bool SignSelfExtractingProgram(BuildJob& dlg, const QString& sAlgorithm, const QString& sFilePath);
// Ten minutes unless changed.
std::chrono::milliseconds& signRunLimit();

} // namespace ov::DlgCreate
