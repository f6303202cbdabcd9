#pragma once
// The self-extracting program of Internet and USB builds: the whole package folder becomes one
// program (the self-extractor component ActiveDelivery packs and writes it), the intermediate
// files go, then the version information is handed to Verstamp and code signing is asked for.

#include <QString>

namespace ov {
class SelfExtractor;
}

namespace ov::DlgCreate {

class BuildJob;

// The self-extractor instance of the build dialog.
SelfExtractor& ActiveDelivery();

// Builds sPackageFolder\sSelfExtractFilename (an empty name becomes "MYFILES-setup.exe" in the
// project). bUSB only adds a status line. False when the program was not built; the driver then
// names the program in its failure line. Version hand-off and signing never change the result.
bool CreateSelfExtractingProgram(BuildJob& dlg, bool bUSB);

// Verstamp stamps the program where it was built: waits while it runs, at most a minute (it
// may hang), and ends at once on the author's Cancel.
void WaitForVersionStamp(const BuildJob& dlg);

// Signs the program with the algorithm text ("SHA-1", "SHA-2", "SHA-1|SHA-2"); a refusal is
// reported in the status list only.
void SignSelfExtractingProgram(BuildJob& dlg, const QString& sAlgorithm, const QString& sFilePath);

} // namespace ov::DlgCreate
