#pragma once
// The test installation: the setup engine's files are written into a test folder with every
// listed file and design object named by its path here, and the engine is started with /TEST,
// which shows the setup but copies nothing. No archive is made.

#include <QString>

namespace ov::DlgTest {

// The folder the test run uses: the temporary folder + "\OVTEST" from Windows Vista on, the
// editor's own "\Test" folder before (it comes with the editor and holds the engine).
QString TestFolder();

// Checks the project, writes FILELIST.INF and OVSETUP.INF (media 2, test run) into the test
// folder, copies the language file, licence, manifest and (Vista on) the full engine beside
// them and starts the engine with "/TEST" without waiting. Every failure shows one message and
// starts nothing. The project's media is left as it was.
void StartSimulation();

// The process id of the engine the last StartSimulation started; 0 when it started none.
int LastEnginePid();

} // namespace ov::DlgTest
