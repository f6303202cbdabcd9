#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectDialogsData.h"
#include "editor/project/ProjectOptionsData.h"
#include "tests/HelloExample.h"
#include "tests/ProjectFileTestSupport.h"

#include <filesystem>
#include <functional>

namespace {

using namespace ovtest;
namespace fs = std::filesystem;

using ProjectFileRoundTrip = ProjectFileTest;

// A copy of the example folder in the test folder.
fs::path copyOfExample()
{
    const fs::path to = orvane::test::testDir() / "hello";
    fs::copy(examplesDir() / "hello", to, fs::copy_options::recursive);
    return to;
}

} // namespace

// Write, read, write: from the second save on the file stays the same, for every kind of
// project. (The first save may still change: a new project's standard dialog pictures come back
// with the names the editor's picture folder gives them, and a picture that cannot be found
// falls back to the one the project had before the read.)
TEST_F(ProjectFileRoundTrip, WriteReadWriteGivesTheSameFile)
{
    const struct {
        const char* name;
        std::function<void()> load;
    } cases[] = {
        {"new project", [] {}},
        {"version 3", [this] { open(windowsPathOf(testDataDir() / "version3.ovp")); }},
        {"version 4", [this] { open(windowsPathOf(testDataDir() / "version4.ovp")); }},
        {"every optional section", [this] { open(windowsPathOf(testDataDir() / "every-optional.ovp")); }},
        {"example",
         [this] {
             ov::editorSettings().bUseRelativePathsInOVPFile = true;
             open(windowsPathOf(copyOfExample() / "Hello.ovp"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ov::MainForm::ResetProjectToDefaults();
        c.load();
        const QString path = useProjectPath(c.name == std::string("example") ? "hello/Saved.ovp" : "Saved.ovp");
        const std::string first = save(path);

        ov::MainForm::ResetProjectToDefaults();
        open(path);
        const std::string second = save(path);
        if (c.name != std::string("new project") && c.name != std::string("version 4")) {
            EXPECT_EQ(second, first);
        }

        ov::MainForm::ResetProjectToDefaults();
        open(path);
        EXPECT_EQ(save(path), second);
        ov::editorSettings().bUseRelativePathsInOVPFile = false;
    }
}

// The example reads without a message from wherever it lies and saves back to its own bytes.
TEST_F(ProjectFileRoundTrip, ExampleOpensAndSavesUnchanged)
{
    const fs::path folder = copyOfExample();
    const std::string original = orvane::test::readFile(folder / "Hello.ovp");
    ov::editorSettings().bUseRelativePathsInOVPFile = true;
    open(windowsPathOf(folder / "Hello.ovp"));
    EXPECT_TRUE(messages.empty());

    const ov::MainFormState& m = ov::mainForm();
    EXPECT_EQ(m.tProjectName, q("Hello"));
    ASSERT_EQ(m.ListViewFiles.rows.size(), 5);
    // Source paths come back absolute, inside the folder the example was opened from.
    const QString source = m.ListViewFiles.rows[0].at(ov::FileColumn::SourcePath);
    EXPECT_TRUE(fs::exists(nativeOf(source))) << source.toStdString();
    EXPECT_TRUE(fs::equivalent(nativeOf(source), folder / "files" / "hello.cmd"));
    EXPECT_TRUE(fs::equivalent(nativeOf(m.sDlgBitmapFilename), folder / "files" / "logo.bmp"));
    EXPECT_EQ(m.PictureDlgBitmap, m.sDlgBitmapFilename);
    EXPECT_EQ(ov::dialogsData().sWelcomeDlgText,
              q("Welcome to the Hello example.\r\nThis setup installs a few small files."));
    EXPECT_EQ(m.editINIList, q("-- %DESTDIR\\HELLO.INI --\r\n[Greeting]\r\nText=Hello, world\r\n"));
    EXPECT_EQ(m.cComp[1], 1);
    EXPECT_EQ(m.cComp[2], 1);
    EXPECT_EQ(m.ListViewFiles.rows[1].at(ov::FileColumn::Comment), q("Shown at the end of the installation"));

    EXPECT_EQ(save(windowsPathOf(folder / "Hello.ovp")), original);
}

// The checked-in example is what its generator writes (ov_make_hello_example).
TEST_F(ProjectFileRoundTrip, ExampleIsWhatTheGeneratorWrites)
{
    const fs::path folder = copyOfExample();
    const std::string original = orvane::test::readFile(folder / "Hello.ovp");
    fs::remove(folder / "Hello.ovp");
    ovexample::fillHelloProject(windowsPathOf(folder / "Hello.ovp"));
    ASSERT_TRUE(ov::LoadSaveProjects::WriteProjectFile());
    EXPECT_EQ(orvane::test::readFile(folder / "Hello.ovp"), original);
}

// A line "...." ends a block for every reader: the writer leaves such lines out (they carry no
// entry), so every other line of the text and every section after it come back.
TEST_F(ProjectFileRoundTrip, BlockEndLineInsideATextIsLeftOut)
{
    const struct {
        const char* name;
        QString* field;
    } cases[] = {
        {"registry", &ov::mainForm().editRegistryList},
        {"register list", &ov::optionsData().sRegisterFileList},
        {"script", &ov::optionsData().sRunScriptBefore},
    };
    const QString text = q("first\r\n....\r\n  ....\r\n.....\r\n....\r\nlast\r\n....");
    const QString expected = q("first\r\n  ....\r\n.....\r\nlast");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ov::MainForm::ResetProjectToDefaults();
        *c.field = text;
        ov::mainForm().editINIList = q("[After]\r\nk=v\r\n");
        ov::mainForm().tProjectName = q("Dots");
        const QString path = useProjectPath("Dots.ovp");
        save(path);

        ov::MainForm::ResetProjectToDefaults();
        messages.clear();
        open(path);
        for (const auto& m : messages) // the new project's standard picture may be missing here; no damage
            EXPECT_EQ(m.text.find("...."), std::string::npos) << m.text;
        EXPECT_EQ(*c.field, expected);
        EXPECT_EQ(ov::mainForm().editINIList, q("[After]\r\nk=v\r\n"));
        EXPECT_EQ(ov::mainForm().tProjectName, q("Dots"));
    }
}
