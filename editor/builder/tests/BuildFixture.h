/*
 * Supplies the googletest fixture and helpers that build tests start from. SetUp redirects message
 * boxes into a list and calls reset(), which rebuilds the global project state and the files on
 * disk; addFile then keeps the two in step by writing a source and listing it. A test changes that
 * state, runs build code and looks at messages or at the package folder. TearDown puts the message
 * handler back and clears the batch flags, because these are globals that outlive the test.
 */
#pragma once
// A small project ready to build, on the test's own C: drive: an editor folder with a Release
// folder and a language file, two listed source files, an empty package folder, and every
// message box recorded and answered from a queue.

#include "editor/builder/BatchBuild.h"
#include "editor/builder/BuildJob.h"
#include "editor/builder/ErrorMessageWithLog.h"
#include "editor/project/EditorSettings.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectData.h"
#include "editor/project/Text.h"
#include "platform/Ansi.h"
#include "platform/Messages.h"
#include "platform/WinPath.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace buildtest {

namespace fs = std::filesystem;
using orvane::test::filesBelow;

// The C string ends at its first NUL, so a test that needs one inside a name has to append it as a
// QChar.
inline QString q(const char* utf8) { return QString::fromUtf8(utf8); }
inline std::string u(const QString& s) { return s.toStdString(); }

// Takes forward slashes and no drive: "Src/readme.txt" stands for C:\Src\readme.txt.
inline fs::path cPath(const std::string& relative) { return orvane::platform::driveCRoot() / relative; }
inline void writeC(const std::string& relative, std::string_view bytes)
{
    orvane::test::writeFile(cPath(relative), bytes);
}

// Every runtime file of the Release folder, holding its own relative name.
inline const std::vector<std::string>& releaseFiles()
{
    // Built once and shared by reference. The contents tell files of the same name apart: a
    // packaged OVS32X.EXE shows whether it came from Full32 or Small32.
    static const std::vector<std::string> files{"SETUP32.EXE",
                                                "Manifest/SETUP.EXE.manifest",
                                                "Full32/OVS32X.EXE",
                                                "Small32/OVS32X.EXE",
                                                "Manifest/W5-OVS32X.EXE.manifest",
                                                "Manifest/W6-OVS32X.EXE.manifest",
                                                "DUNZIP32.DLL",
                                                "OVREG32.EXE",
                                                "OVXREG2.EXE",
                                                "OVXUNIN.EXE",
                                                "Manifest/W5-OVXUNIN.EXE.manifest",
                                                "Manifest/W6-OVXUNIN.EXE.manifest",
                                                "OVSFX.BIN"};
    return files;
}

// Entry names of a zip archive, one a line, as unzip lists them.
inline std::set<std::string> zipEntries(const fs::path& archive)
{
    std::set<std::string> names;
    // Error output is dropped, so an archive that can not be read gives an empty set and no
    // failure of its own.
    std::string out = orvane::test::runCommand("unzip -Z1 '" + archive.string() + "' 2>/dev/null");
    std::size_t start = 0;
    // Takes each piece that ends in a line feed: "a\nb\n" gives a and b. Text after the last line
    // feed would be left out.
    for (std::size_t nl; (nl = out.find('\n', start)) != std::string::npos; start = nl + 1)
        names.insert(out.substr(start, nl - start));
    return names;
}

struct Message {
    std::string text;
    std::string title;
    unsigned flags = 0;
};

class BuildTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The handler captures this object, so it must be removed again before the fixture is
        // destroyed. The one it replaces is kept for TearDown.
        m_previous =
            orvane::platform::setMessageHandler([this](std::string_view text, std::string_view title, unsigned flags) {
                // Texts arrive in the ANSI code page and are stored as UTF-8, so tests can compare
                // them with plain literals.
                messages.push_back({orvane::ansi::toUtf8(text), orvane::ansi::toUtf8(title), flags});
                // With no answer queued a box is closed with OK, so a test of a yes/no question
                // has to queue its answer first.
                if (answers.empty()) return int(orvane::platform::IdOk);
                const int answer = answers.front();
                answers.pop_front();
                return answer;
            });
        reset();
    }

    // A fresh project, editor folder and empty package folder; messages and answers cleared.
    void reset()
    {
        messages.clear();
        answers.clear();
        // Only these three folders are emptied; other files on C:, such as a build log, survive a
        // reset.
        fs::remove_all(cPath("Package"));
        fs::remove_all(cPath("Src"));
        fs::remove_all(cPath("Editor"));
        ov::bBatchBuildMode = false;
        ov::bBatchBuildError = false;
        ov::BatchBuild::setCommandLine({});
        ov::resetEditorSettings();
        ov::MainForm::ResetProjectToDefaults();

        ov::BuildEnvironment& env = ov::buildEnvironment();
        // Assigning a new object returns the fields not set below to their defaults.
        env = ov::BuildEnvironment{};
        env.sEditorFolder = q("C:\\Editor");
        env.sLanguageFilesDir = q("C:\\Editor\\Language");
        env.sTempZipPath = q("C:\\Temp\\ZipTemp");
        for (const std::string& f : releaseFiles())
            writeC("Editor/Release/" + f, f);
        writeC("Editor/Language/ENGLISH.LNG", "[Language]\r\nName=English\r\n");
        fs::create_directories(cPath("Package"));

        ov::ProjectData& p = ov::projectData();
        ov::MainFormState& m = ov::mainForm();
        // Name, main folder and file list are what the project needs to count as ready; tests take
        // one away to provoke a message.
        m.tProjectName = q("Hello");
        m.tDestinationDirectory = q("%PROGRAMFILES\\Hello");
        p.sLanguageFile = q("ENGLISH.LNG");
        // No dialog pictures of the editor's own (the test has no Res folder).
        for (QString* s : {&p.sWelcomeDlgBitmap, &p.sGeneralDlgBitmap, &p.sGeneralDlgBitmap2, &p.sStartInstallDlgBitmap,
                           &p.sInstallCompleteDlgBitmap, &p.sNameCompanyDlgBitmap, &p.sUserOptionsDlgBitmap,
                           &p.sUninstallDlgBitmap, &m.sDlgBitmapFilename})
            s->clear();
        // The order is relied on: tests reach these files as row 0 and row 1.
        addFile("readme.txt", "%DESTDIR", "Src/readme.txt", "Read me first.\r\n");
        addFile("app.exe", "%DESTDIR\\Bin", "Src/Bin/app.exe", std::string(5000, 'x'));
    }

    void TearDown() override
    {
        // Ends the use of the handler that points into this object.
        orvane::platform::setMessageHandler(m_previous);
        ov::bBatchBuildMode = false;
        ov::bBatchBuildError = false;
    }

    // A listed file whose source lies on C: at sourceRelative ("" for an empty-folder row).
    ov::FileListRow& addFile(const char* name, const char* destination, const std::string& sourceRelative,
                             std::string_view content = "data", const char* flags = "")
    {
        ov::FileListRow row;
        row.text = q(name);
        row.at(ov::FileColumn::Destination) = q(destination);
        row.at(ov::FileColumn::InstallFlags) = q(flags);
        // An empty-folder row gets no file on disk and keeps an empty source path.
        if (!sourceRelative.empty()) {
            writeC(sourceRelative, content);
            QString windows = q("C:\\") + QString::fromStdString(sourceRelative);
            // The disk helper wants forward slashes and the row a Windows path: "Src/Bin/app.exe"
            // is listed as C:\Src\Bin\app.exe.
            windows.replace(QLatin1Char('/'), QLatin1Char('\\'));
            row.at(ov::FileColumn::SourcePath) = windows;
        }
        ov::mainForm().ListViewFiles.rows.append(row);
        // Refers to the stored copy, so changes reach the project. Adding another file may make
        // the reference invalid.
        return ov::mainForm().ListViewFiles.rows.last();
    }

    static ov::DlgCreate::BuildSettings settingsFor(qint16 media, qint16 keepApart = 0)
    {
        ov::DlgCreate::BuildSettings s;
        s.iSelectedMedia = media;
        // The package folder that reset() leaves empty, and the one packageFiles() lists.
        s.tDestinationDir = q("C:\\Package\\");
        s.iUseCompression = 1;
        s.iKeepCompressedFilesOneAndOne = keepApart;
        return s;
    }

    std::set<std::string> packageFiles() const { return filesBelow(cPath("Package")); }

    // Needs the whole text to match; title and flags are ignored.
    bool sawMessage(const std::string& text) const
    {
        for (const Message& m : messages)
            if (m.text == text) return true;
        return false;
    }

    std::vector<Message> messages;
    // Used from the front, one for each box shown.
    std::deque<int> answers;

private:
    orvane::platform::MessageHandler m_previous;
};

} // namespace buildtest
