#pragma once
// The batch build as a script runs it: the real ov as a child process, no display, the example
// project copied onto the test's C: drive. Shared by the batch-build tests and the tests of
// damaged and hostile projects, which also keep sentinel files beside the folders a build may
// write, to show that nothing outside them changed.
#include "editor/project/EditorSettings.h"
#include "editor/project/LoadSaveProjects.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectStateData.h"
#include "platform/WinPath.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

namespace orvane::test {

namespace fs = std::filesystem;

inline const char* const ProjectPath = "C:\\Hello\\Hello.ovp";

inline std::set<std::string> plus(std::set<std::string> base, std::initializer_list<const char*> more)
{
    for (const char* m : more)
        base.insert(m);
    return base;
}

inline const std::set<std::string> EveryPackage{"SETUP.EXE", "SETUP.EXE.manifest", "OVS32X.BIN",  "W5.man",
                                                "W6.man",    "DUNZIP32.DLL",       "OVXUNIN.BIN", "W5U.man",
                                                "W6U.man",   "FILELIST.INF",       "OVSETUP.INF", "ENGLISH.LNG",
                                                "DESOBJ.DAT"};

inline int exitCodeOf(const std::string& command)
{
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What a program run said: exit code, standard output and standard error apart.
struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs a shell command line in the test's folder with no display, its output kept apart.
inline Outcome runWithoutDisplay(const std::string& commandLine)
{
    const fs::path out = testDir() / "run.out";
    const fs::path err = testDir() / "run.err";
    Outcome r;
    r.exitCode =
        exitCodeOf("cd " + shellQuoted(testDir()) + " && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " +
                   commandLine + " >" + shellQuoted(out) + " 2>" + shellQuoted(err));
    r.out = readFile(out);
    r.err = readFile(err);
    fs::remove(out);
    fs::remove(err);
    return r;
}

class BatchFixture : public testing::Test {
public:
    void SetUp() override
    {
        m_example = orvane::test::sourceDir() / "examples/hello";
        restoreExample();
    }

    // A fresh copy of the example project on C:, no package, no log, default settings.
    void restoreExample()
    {
        fs::current_path(testDir()); // reading a project moves into its folder
        fs::remove_all(cDrive() / "Hello");
        fs::copy(m_example, cDrive() / "Hello", fs::copy_options::recursive);
        fs::remove_all(package());
        fs::remove(log());
        fs::remove_all(testDir() / "editor");
        writeEditorSettings(true, false);
        writeSentinels();
    }

    static fs::path cDrive() { return orvane::platform::driveCRoot(); }
    static fs::path projectFile() { return cDrive() / "Hello/Hello.ovp"; }
    static fs::path package() { return testDir() / "pkg"; }
    static fs::path log() { return testDir() / "b.log"; }

    // ov with no display; the switches follow the project path.
    int build(const std::string& switches, const fs::path& ov = binDir() / "ov", const char* project = ProjectPath)
    {
        return exitCodeOf("env -u DISPLAY -u WAYLAND_DISPLAY '" + ov.string() + "' '" + project + "' /BUILD " +
                          switches + " '/BUILDFOLDER:" + package().string() + "' '/LOG:" + log().string() +
                          "' >/dev/null 2>&1");
    }

    // Opens the copied project, changes it and saves it again.
    static void changeProject(const std::function<void()>& change)
    {
        ov::MainForm::ResetProjectToDefaults();
        ov::stateData().sProjectFilePath = QString::fromUtf8(ProjectPath);
        ov::mainForm().ListViewFiles.rows.clear();
        ov::LoadSaveProjects::ReadProjectFile();
        change();
        ASSERT_TRUE(ov::LoadSaveProjects::WriteProjectFile());
    }

    // Sets one "key = value" line of a section in the copied project's text, as a person with a
    // text editor would (the value is taken as the file's own bytes).
    static void setProjectLine(const std::string& section, const std::string& key, const std::string& value)
    {
        std::string text = readFile(projectFile());
        const std::string head = "[" + section + "]\r\n";
        const std::size_t at = text.find(head);
        ASSERT_NE(at, std::string::npos) << section;
        const std::size_t end = text.find("\r\n[", at + head.size());
        const std::size_t line = text.find("\r\n" + key + " = ", at + head.size() - 2);
        ASSERT_TRUE(line != std::string::npos && line < end) << section << " " << key;
        const std::size_t lineEnd = text.find("\r\n", line + 2);
        text.replace(line + 2, lineEnd - line - 2, key + " = " + value);
        writeFile(projectFile(), text);
    }

    // The editor settings file the child reads.
    static void writeEditorSettings(bool setupFilesFolder, bool folderStructure)
    {
        ov::MainForm::setEditorIniFilePaths();
        ov::editorSettings().bPlaceCompressedFilesInFolderSetupFiles = setupFilesFolder;
        ov::editorSettings().bCreateFolderStructureInFolderSetupFiles = folderStructure;
        ov::MainForm::WriteDataToIniFile();
    }

    // Files with known contents beside the package folder and the project, and one a hostile
    // project aims at (victim/a.txt, reached as ..\victim\a.txt from the package folder).
    static std::vector<fs::path> sentinels()
    {
        return {testDir() / "victim/a.txt", testDir() / "sentinel.txt", cDrive() / "sentinel.txt",
                cDrive() / "Hello/sentinel.txt"};
    }
    static std::string sentinelText(const fs::path& file) { return "sentinel " + file.filename().string() + "\r\n"; }
    static void writeSentinels()
    {
        for (const fs::path& file : sentinels()) {
            fs::create_directories(file.parent_path());
            writeFile(file, sentinelText(file));
        }
    }
    // Every sentinel is there with its contents, and nothing new appeared beside the victim.
    static void expectSentinelsIntact()
    {
        for (const fs::path& file : sentinels()) {
            ASSERT_TRUE(fs::is_regular_file(file)) << file;
            EXPECT_EQ(readFile(file), sentinelText(file)) << file;
        }
        EXPECT_EQ(namesIn(testDir() / "victim"), std::vector<std::string>{"a.txt"});
    }

    // A copy of the program's tree (bin/ov, bin/Release, bin/Language, lib) whose Release and
    // lib folders hold links to the real files, so a test can take one away.
    static fs::path editorTree()
    {
        const fs::path root = testDir() / "editor";
        fs::create_directories(root / "bin");
        fs::copy_file(binDir() / "ov", root / "bin/ov");
        fs::copy(binDir() / "Language", root / "bin/Language", fs::copy_options::recursive);
        for (const char* folder : {"bin/Release", "lib"}) {
            const fs::path from = binDir().parent_path() / folder;
            fs::create_directories(root / folder);
            for (const auto& entry : fs::recursive_directory_iterator(from)) {
                const fs::path to = root / folder / fs::relative(entry.path(), from);
                if (entry.is_directory())
                    fs::create_directories(to);
                else
                    fs::create_symlink(entry.path(), to);
            }
        }
        return root;
    }

protected:
    fs::path m_example;
};

} // namespace orvane::test
