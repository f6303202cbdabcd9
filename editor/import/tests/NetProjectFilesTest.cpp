/*
 * Checks the functions that turn project and solution text into COM references, module lines,
 * library DLL names and project paths. Most tests pass literal lines straight to one function;
 * those at the end go through real files to cover encodings, unreadable paths and the search for
 * modules in a folder. Module lines come back in capitals, and LibraryFilesOf is given them in
 * that form. Many cases hold malformed input, because the readers go line by line and their
 * handling of odd lines is part of what is fixed here.
 */
#include "editor/import/NetProjectFiles.h"

#include "tests/NetImportFixture.h"

namespace {

using namespace netimporttest;
namespace F = ov::NetProjectFiles;
using Ref = F::ComReference;

// Splits at line feeds only, so the literals must not contain carriage returns. A final line feed
// adds an empty last line, and empty text gives one empty line rather than an empty list.
QStringList lines(const char* text) { return QString::fromUtf8(text).split(u'\n'); }

// Classic projects are read by position, SDK projects by element name. Expected values are GUID,
// major and minor version in that order.
TEST(NetProjectFiles, ComReferencesOfBothVisualStudio2005Forms)
{
    struct Case {
        const char* what;
        const char* text;
        QList<Ref> expected;
    };
    // In the second case the line after A is B's opening tag. It is used up in the check for A's
    // Guid, so B is lost as well, and C fails because WrapperTool stands where its Guid should be.
    // In the third, Lcid lands in the major version with its tags, since only the expected tags
    // are stripped. In the SDK case with NoMinor, the next opening tag ends the unfinished
    // reference, and only Ok is kept, with braces added to EE.
    const Case cases[] = {
        {"classic order",
         "<Project>\n<ItemGroup>\n<COMReference Include=\"Grid\">\n<Guid>{AA11}</Guid>\n"
         "<VersionMajor>1</VersionMajor>\n<VersionMinor>0</VersionMinor>\n</COMReference>\n</ItemGroup>",
         {{q("{AA11}"), q("1"), q("0")}}},
        {"classic: no <Guid> on the next line drops it and goes on after that line",
         "<ItemGroup>\n<COMReference Include=\"A\">\n<COMReference Include=\"B\">\n<Guid>{BB}</Guid>\n"
         "<VersionMajor>2</VersionMajor>\n<VersionMinor>5</VersionMinor>\n"
         "<COMReference Include=\"C\">\n<WrapperTool>tlbimp</WrapperTool>\n<Guid>{CC}</Guid>\n",
         {}},
        {"classic: the version lines are taken as they come",
         "<ItemGroup>\n<COMReference Include=\"A\">\n<Guid>{AA}</Guid>\n<Lcid>0</Lcid>\n"
         "<VersionMajor>1</VersionMajor>\n",
         {{q("{AA}"), q("<Lcid>0</Lcid>"), q("<VersionMajor>1</VersionMajor>")}}},
        {"classic: references before <ItemGroup> are not read",
         "<COMReference Include=\"A\">\n<Guid>{AA}</Guid>\n<VersionMajor>1</VersionMajor>\n"
         "<VersionMinor>0</VersionMinor>\n<ItemGroup>\n",
         {}},
        {"SDK: any order, no braces",
         "<Project Sdk=\"Microsoft.NET.Sdk\">\n<ItemGroup>\n<COMReference Include=\"Grid\">\n"
         "<WrapperTool>tlbimp</WrapperTool>\n<VersionMinor>3</VersionMinor>\n<VersionMajor>2</VersionMajor>\n"
         "<Guid>aa11-bb22</Guid>\n<Lcid>0</Lcid>\n</COMReference>\n"
         "<COMReference Include=\"Other\">\n<Guid>{CC33}</Guid>\n<VersionMajor>1</VersionMajor>\n"
         "<VersionMinor>0</VersionMinor>\n</COMReference>\n</ItemGroup>\n</Project>",
         {{q("{aa11-bb22}"), q("2"), q("3")}, {q("{CC33}"), q("1"), q("0")}}},
        {"SDK: without a GUID or a version it is dropped; an empty element ends at once",
         "<Project Sdk=\"Microsoft.NET.Sdk\">\n<ItemGroup>\n<COMReference Include=\"NoGuid\">\n"
         "<VersionMajor>1</VersionMajor>\n<VersionMinor>0</VersionMinor>\n</COMReference>\n"
         "<COMReference Include=\"Empty\" />\n<COMReference Include=\"NoMinor\">\n<Guid>{DD}</Guid>\n"
         "<VersionMajor>1</VersionMajor>\n<COMReference Include=\"Ok\">\n<Guid>EE</Guid>\n"
         "<VersionMajor>4</VersionMajor>\n<VersionMinor>1</VersionMinor>\n</COMReference>\n",
         {{q("{EE}"), q("4"), q("1")}}},
        {"SDK without <ItemGroup>", "<Project Sdk=\"Microsoft.NET.Sdk\">\n</Project>", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(F::ComReferences2005(lines(c.text)), c.expected);
    }
}

// The Sdk attribute is enough to make a file a 2005 project, even without <ItemGroup>.
TEST(NetProjectFiles, RecognitionOfTheFormats)
{
    struct Case {
        const char* text;
        bool vbproj2005;
        bool sdk;
        bool references2002;
    };
    const Case cases[] = {
        {"<Project>\n  <ItemGroup>\n", true, false, false},
        {"<Project Sdk=\"Microsoft.NET.Sdk\">\n<PropertyGroup/>\n</Project>", true, true, false},
        {"<itemgroup>\n<project sdk=\"x\">", false, false, false}, // markers are case-sensitive
        {"<VisualStudioProject>\n<Build>\n<References>\n", false, false, true},
        {"", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(F::IsVbproj2005(lines(c.text)), c.vbproj2005);
        EXPECT_EQ(F::IsSdkStyle(lines(c.text)), c.sdk);
        // FirstReferences gives a line index, so 0 is a hit and only a negative value means that
        // there is no such line.
        EXPECT_EQ(F::FirstReferences(lines(c.text)) >= 0, c.references2002);
    }
}

TEST(NetProjectFiles, LibraryModulesOfEachFormat)
{
    // Only two of the five lines qualify: the first stands before <ItemGroup>, KorbNet.vb has no
    // quotes, and the last is a None item.
    const QStringList compile = F::CompileLines2005(lines(
        "<Compile Include=\"before.vb\" />\n<ItemGroup>\n<Compile Include=\"Modules\\korb2000.vb\" />\n"
        "<Compile Include=\"Korb2000X.vb\" />\n<Compile Include=KorbNet.vb />\n<None Include=\"KORBDLGS32.VB\" />"));
    EXPECT_EQ(compile, QStringList({q("<COMPILE INCLUDE=\"MODULES\\KORB2000.VB\" />"),
                                    q("<COMPILE INCLUDE=\"KORB2000X.VB\" />")}));
    // KORB2000X.VB does not contain KORB2000.VB: each module gives its own file only.
    EXPECT_EQ(F::LibraryFilesOf(compile), QStringList({q("KORB2000.DLL"), q("KORB2000X.DLL")}));
    // A line may name more than one module, and a folder in front of the name does not hinder the
    // match.
    EXPECT_EQ(F::LibraryFilesOf({q("KORBFORMULA32.VB"), q("X\\KORBDLGS32.VB KORBNET.VB")}),
              QStringList({q("KORBFORMULA32.DLL"), q("KORBDLGS32.DLL"), q("KORBNET.DLL")}));

    // The 2002 form counts RelPath lines only after <Include> and only with a quoted value, so
    // Early.vb and Korb2000.vb drop out.
    const QStringList old = F::RelPathLines2002(
        lines("RelPath = \"Early.vb\"\n<Include>\n<File\nRelPath = \"KorbNet.vb\"\nRelPath = Korb2000.vb\n"));
    EXPECT_EQ(old, QStringList({q("RELPATH = \"KORBNET.VB\"")}));
    EXPECT_TRUE(F::RelPathLines2002(lines("RelPath = \"KorbNet.vb\"\n")).isEmpty());
}

TEST(NetProjectFiles, ComReferencesOfVisualStudio2002)
{
    // The GUID before <References> and the unquoted {NO} are ignored. The two lines after a GUID
    // are taken as major and minor version by position: {EF} gets "tlbimp" from the WrapperTool
    // line, and an empty minor version from the empty line at the end.
    const QList<Ref> refs =
        F::ComReferences2002(lines("Guid = \"{00}\"\n<References>\n<Reference\nName = \"Grid\"\nGuid = \"{AB-CD}\"\n"
                                   "VersionMajor = \"1\"\nVersionMinor = \"2\"\nLcid = \"0\"\nGuid = {NO}\n"
                                   "Guid = \"{EF}\"\nWrapperTool = \"tlbimp\"\n"));
    EXPECT_EQ(refs, QList<Ref>({{q("{AB-CD}"), q("1"), q("2")}, {q("{EF}"), q("tlbimp"), QString()}}));
    EXPECT_TRUE(F::ComReferences2002(lines("<ItemGroup>\nGuid = \"{AB}\"\n")).isEmpty());
}

TEST(NetProjectFiles, SolutionPaths)
{
    struct Case {
        const char* path;
        const char* resolved;
    };
    // Paths are resolved against C:\Work\App. One "..\" removes App, a leading backslash keeps
    // only the drive, and everything else is appended without asking whether it names a project.
    const Case cases[] = {
        {"..\\Lib\\Lib.vbproj", "C:\\Work\\Lib\\Lib.vbproj"},
        {"\\Other\\X.vbproj", "C:\\Other\\X.vbproj"},
        {"App\\App.vbproj", "C:\\Work\\App\\App\\App.vbproj"},
        {"Solution Items", "C:\\Work\\App\\Solution Items"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(F::ResolveSolutionPath(q(c.path), q("C:\\Work\\App")), q(c.resolved));
    }

    QString sln = q("Microsoft Visual Studio Solution File, Format Version 12.00\n");
    // This line lacks the closing quote of its path and the next one has no second field. Both are
    // skipped, so P1 is the first result.
    sln += q("Project(\"{F184B08F}\") = \"NoSecond\", \"Broken.vbproj\n");
    sln += q("Project(\"{F184B08F}\") = \"NoSeparators\"\n");
    // Two more projects than the 20 that are returned, so P21 and P22 fall away. The blanks around
    // each path must be trimmed, and one arg() call fills in every %1 of the line.
    for (int i = 1; i <= 22; ++i)
        sln +=
            QStringLiteral("Project(\"{F184B08F}\") = \"P%1\", \" P%1\\P%1.vbproj \", \"{00%1}\"\nEndProject\n").arg(i);
    const QStringList paths = F::SolutionProjectPaths(sln.split(u'\n'), q("C:\\Work\\App"));
    // Stops the test on a wrong size, because first() and last() must not be called on an empty
    // list.
    ASSERT_EQ(paths.size(), 20);
    EXPECT_EQ(paths.first(), q("C:\\Work\\App\\P1\\P1.vbproj"));
    EXPECT_EQ(paths.last(), q("C:\\Work\\App\\P20\\P20.vbproj"));
    EXPECT_TRUE(F::SolutionProjectPaths(lines("Global\nEndGlobal"), q("C:\\Work")).isEmpty());
}

// Adds nothing but a suite name: gtest does not allow TEST and TEST_F in the same suite, and these
// tests need file().
class NetProjectFilesDiskTest : public NetImportTest {};

TEST_F(NetProjectFilesDiskTest, EncodingsGiveTheSameLinesOrNone)
{
    // Holds the one line that leads to a library. Each readable case adds a second Compile line
    // with a non-ASCII name, so two lines but only one DLL are expected whatever the encoding.
    const std::string body = "<Project>\r\n<ItemGroup>\r\n<Compile Include=\"Korb2000.vb\" />\r\n";
    // Byte order mark first, then each byte followed by a zero byte, which is UTF-16LE. The zero
    // bytes must not make this file count as binary.
    std::string utf16 = "\xFF\xFE";
    for (char c : body + "<Compile Include=\"\xC3\xA9.vb\" />") {
        utf16 += c;
        utf16 += '\0';
    }
    std::string binary = "MZ";
    binary += '\0';
    binary += "<ItemGroup>";
    struct Case {
        const char* what;
        std::string bytes;
        F::ReadStatus status;
        int compileLines;
    };
    // An empty file is read with status Ok and has no Compile lines. Its refusal in the import
    // comes later, from the format check.
    const Case cases[] = {
        {"Windows-1252", body + "<Compile Include=\"\xE9t\xE9.vb\" />", F::ReadStatus::Ok, 2},
        {"Windows-1251 bytes", body + "<Compile Include=\"\xCC\xEE\xE4.vb\" />", F::ReadStatus::Ok, 2},
        {"UTF-8 with mark", "\xEF\xBB\xBF" + body + "<Compile Include=\"\xC3\xA9.vb\" />", F::ReadStatus::Ok, 2},
        {"UTF-16LE with mark", utf16, F::ReadStatus::Ok, 2},
        {"binary", binary, F::ReadStatus::NotText, 0},
        {"empty", "", F::ReadStatus::Ok, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const F::Lines read = F::ReadLines(file("enc/App.vbproj", c.bytes));
        EXPECT_EQ(read.status, c.status);
        const QStringList compile = F::CompileLines2005(read.lines);
        EXPECT_EQ(compile.size(), c.compileLines);
        if (c.compileLines > 0) {
            EXPECT_EQ(F::LibraryFilesOf(compile), QStringList({q("KORB2000.DLL")}));
        }
    }
    // A missing file and a null path are reported through the status alike.
    EXPECT_EQ(F::ReadLines(q("C:\\Nowhere\\App.vbproj")).status, F::ReadStatus::Unreadable);
    EXPECT_EQ(F::ReadLines(QString()).status, F::ReadStatus::Unreadable);
}

// Only bin and obj directly below the project folder are left out, in any case: OBJ is skipped but
// Docs/bin is kept. The extension is matched without regard to case, and the paths come back
// relative to the folder, in capitals and sorted.
TEST_F(NetProjectFilesDiskTest, DefaultCompileFilesLeaveOutBinAndObj)
{
    const QString project = file("sdk/App/App.vbproj", "<Project Sdk=\"Microsoft.NET.Sdk\">");
    file("sdk/App/Main.vb");
    file("sdk/App/Modules/Korb2000.VB");
    file("sdk/App/Modules/KorbNet.Vb");
    file("sdk/App/bin/Debug/KorbNet.vb");
    file("sdk/App/OBJ/KorbDlgs32.vb");
    file("sdk/App/Docs/bin/KorbFormula32.vb");
    file("sdk/App/readme.txt");
    EXPECT_EQ(F::DefaultCompileFiles(ov::KORB2000::ExtractDirectory(project)),
              QStringList({q("DOCS\\BIN\\KORBFORMULA32.VB"), q("MAIN.VB"), q("MODULES\\KORB2000.VB"),
                           q("MODULES\\KORBNET.VB")}));
}

} // namespace
