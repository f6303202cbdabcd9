/*
 * Checks how files that a program depends on reach the file list. One path finds the
 * redistribution folder through the registered Visual Basic command, and the filter uses it to
 * drop or redirect old runtime files. The other path reads the Uses keys of a DEP file, adds a row
 * for each file found and stops with a message at the first one that is missing. The tests share
 * the project's file list and the recorded messages, so loops that reuse them clear them before
 * each case.
 */
#include "editor/contents/DependencyFiles.h"
#include "editor/project/MainFormState.h"

#include "editor/builder/BuildChecks.h"
#include "platform/Registry.h"
#include "tests/ContentsFixture.h"

namespace {

using namespace contentstest;
namespace A = ov::AddDataToFileListView;

class DependencyFilesTest : public ContentsTest {
protected:
    // Registers the open command of Visual Basic projects as the key's default value. The text
    // goes through a registry import, where a backslash or quote inside a value must be escaped:
    // C:\VB98 is sent as C:\\VB98. A later call replaces the command of the call before.
    static void registerDevelopmentEnvironment(const std::string& command)
    {
        std::string value;
        for (char c : command)
            value += (c == '\\' || c == '"') ? std::string("\\") + c : std::string(1, c);
        ASSERT_TRUE(orvane::platform::registry::importRegText(
            "REGEDIT4\n\n[HKEY_CLASSES_ROOT\\VisualBasic.Project\\shell\\open\\command]\n@=\"" + value + "\"\n"));
    }
    // Sorted, so that the comparison does not depend on the order in which rows were added.
    static QStringList sources()
    {
        QStringList out;
        for (const auto& r : rows())
            out << r.at(ov::FileColumn::SourcePath);
        out.sort();
        return out;
    }
};

TEST_F(DependencyFilesTest, RedistributionFolderKeepsTheDriveOfAnUnquotedCommand)
{
    // Nothing is registered yet, which gives an empty folder just as the empty command in the last
    // case does.
    EXPECT_EQ(ov::MainForm::GetDirectoryToVB6RedistDir(), QString());
    struct Case {
        const char* command;
        const char* folder;
    };
    // The folder is the program's own folder plus a fixed tail. Both the quoted and the bare
    // command must lose the program name and the %1 argument, and the bare one must still begin
    // with C: and not lose its first character to quote handling.
    const Case cases[] = {
        {"\"C:\\VB98\\VB6.EXE\" \"%1\"", "C:\\VB98\\Wizards\\PDWizard\\Redist"},
        {"C:\\VB98\\VB6.EXE %1", "C:\\VB98\\Wizards\\PDWizard\\Redist"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        registerDevelopmentEnvironment(c.command);
        EXPECT_EQ(str(ov::MainForm::GetDirectoryToVB6RedistDir()), c.folder);
    }
}

TEST_F(DependencyFilesTest, TheFilterLeavesOutOrRedirectsOldRuntimeFiles)
{
    const QString local = file("app/OLEAUT32.DLL");
    const QString shdocvw = file("app/shdocvw.dll");
    struct Case {
        const char* what;
        QString name;
        QString src;
        bool redist;
        const char* expectedSource; // nullptr: no row
    };
    // The shdocvw case has a development environment registered, so its missing row comes from the
    // name alone and not from a missing redistribution folder.
    const Case cases[] = {
        {"never shdocvw", QStringLiteral("SHDOCVW.DLL"), shdocvw, true, nullptr},
        {"no development environment", QStringLiteral("oleaut32.dll"), local, false, nullptr},
        {"from the redistribution folder", QStringLiteral("oleaut32.dll"), local, true,
         "c:\\vb98\\wizards\\pdwizard\\redist\\oleaut32.dll"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rows().clear();
        registerDevelopmentEnvironment(c.redist ? "\"C:\\VB98\\VB6.EXE\" \"%1\"" : "");
        fs::create_directories(native(QStringLiteral("C:\\VB98\\Wizards\\PDWizard\\Redist")));
        // The runtime file is written even for the case without a development environment. Its
        // presence on disk is therefore not enough: the registered command decides whether the
        // folder is used.
        orvane::test::writeFile(native(QStringLiteral("C:\\VB98\\Wizards\\PDWizard\\Redist")) / "OLEAUT32.dll", "o");
        QString src = c.src;
        ov::MainForm::AddFileToFileListView_UseFilter(c.name, src, QStringLiteral("%SYSDIR"), false, true, false,
                                                      QString(), true);
        ASSERT_EQ(rows().size(), c.expectedSource ? 1 : 0);
        if (c.expectedSource) {
            // The row points to the redistribution copy instead of the local file that was passed
            // in, and its path is in lower case although the file on disk is named OLEAUT32.dll.
            EXPECT_EQ(str(rows()[0].at(ov::FileColumn::SourcePath)), c.expectedSource);
        }
    }
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(DependencyFilesTest, ReadsUsesKeysUpToTheSixteenthGapAndOneLevelDown)
{
    file("app/bin/a.dll");
    file("app/bin/b.ocx");
    file("app/common/x.dll");
    file("app/bin/late.dll");
    file("app/bin/inner.dll");
    const QString bin = folder("app/bin");
    // In the main section the dotless Uses3 is passed over and Uses4 still read, while Uses5 is
    // commented out. Uses24 follows nineteen missing numbers, 5 to 23, so it lies beyond the
    // sixteenth gap. In the section of a.dll nothing after the dotless Uses2 is taken, so late.dll
    // is added from neither place.
    std::string dep = "[Main.exe]\nUses1=a.dll\nUses2=..\\common\\X.DLL\nUses3=nodot\nUses4=B.OCX\n"
                      ";Uses5=missing.dll\nUses24=late.dll\n\n[a.dll]\nUses1=inner.dll\nUses2=nodot\nUses3=late.dll\n";
    orvane::test::writeFile(native(bin) / "main.dep", dep);
    EXPECT_TRUE(ov::MainForm::AddFilesToFileListViaDepFile(
        bin + QStringLiteral("\\main.dep"), QStringLiteral("main.exe"), bin, QStringLiteral("%DESTDIR")));
    const QString lowerBin = ov::text::ansiLower(bin);
    // inner.dll is there only through the section of a.dll, and x.dll stands under app/common
    // because the ".." of its entry was resolved against the bin folder.
    EXPECT_EQ(sources(), (QStringList{lowerBin + QStringLiteral("\\a.dll"), lowerBin + QStringLiteral("\\b.ocx"),
                                      lowerBin + QStringLiteral("\\inner.dll"),
                                      ov::text::ansiLower(folder("app/common")) + QStringLiteral("\\x.dll")}));
    EXPECT_EQ(names().contains(QStringLiteral("x.dll")), true); // the row name is in lower case
    EXPECT_EQ(str(ov::mainForm().statusBarText), "Adding files...");
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(DependencyFilesTest, AMissingUsedFileStopsWithItsKeyNumber)
{
    file("app/bin/a.dll");
    const QString bin = folder("app/bin");
    struct Case {
        const char* dep;
        const char* expectedStart;
    };
    // The first case has the folder but not the file, the second not even the folder, and each has
    // its own message. In the second, reading stops inside the section of a.dll, so the equally
    // missing b.dll adds no second message.
    const Case cases[] = {
        {"[main.exe]\nUses1=a.dll\n\nUses2=gone.dll\n",
         "The file 'gone.dll' (that is specified at 'Uses2=' in the DEP file) can not be found on the hard disk! If"},
        // An entry of the inner reading names the key of the main section being read.
        {"[main.exe]\nUses1=a.dll\nUses2=b.dll\n[a.dll]\nUses1=..\\nofolder\\z.dll\n",
         "The folder path that is specified for the file 'z.dll' (that is specified at 'Uses1=' in the DEP file) "
         "can not be found on the hard disk!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dep);
        rows().clear();
        messages.messages.clear();
        orvane::test::writeFile(native(bin) / "main.dep", c.dep);
        EXPECT_FALSE(ov::MainForm::AddFilesToFileListViaDepFile(
            bin + QStringLiteral("\\main.dep"), QStringLiteral("main.exe"), bin, QStringLiteral("%DESTDIR")));
        ASSERT_EQ(messages.messages.size(), 1u);
        // rfind with position 0 tests whether the message starts with the expected text, which
        // leaves the rest of the wording open.
        EXPECT_EQ(messages.messages[0].text.rfind(c.expectedStart, 0), 0u) << messages.messages[0].text;
        EXPECT_EQ(messages.messages[0].title, "Error");
        EXPECT_EQ(names(), QStringList{QStringLiteral("a.dll")}); // rows before the failure stay
    }
}

TEST_F(DependencyFilesTest, TheMainFileAndTheOwnDepFilesOfWhatItUses)
{
    file("app/bin/a.dll");
    file("app/bin/b.dll");
    file("app/bin/c.dll");
    const QString bin = folder("app/bin");
    orvane::test::writeFile(native(bin) / "main.dep", "[main.exe]\nUses1=a.dll\nUses2=b.dll\n");
    // main.dep has no section for a.dll, so c.dll can only come from this file. It is found
    // although its extension is in upper case.
    orvane::test::writeFile(native(bin) / "a.DEP", "[a.dll]\nUses1=c.dll\n");
    A::BulkAdd bulk;
    ov::MainForm::AddFilesOfMainFile(bin + QStringLiteral("\\main.dep"), bin + QStringLiteral("\\Main.exe"),
                                     QStringLiteral("%SYSDIR"), bulk);
    QStringList sorted = names();
    sorted.sort();
    // b.dll has no DEP file of its own, which is no error, and the main file itself gets no row
    // here.
    EXPECT_EQ(sorted, (QStringList{QStringLiteral("a.dll"), QStringLiteral("b.dll"), QStringLiteral("c.dll")}));
    EXPECT_TRUE(messages.messages.empty());
}

} // namespace
