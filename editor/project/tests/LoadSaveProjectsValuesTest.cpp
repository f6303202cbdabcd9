/*
 * Tests the small conversions between values in the editor and values in a project file: line
 * breaks packed into one line, texts split at a line break or colon, the decimal separator, and
 * the paths of source files and dialog pictures. Several are run in both directions, because what
 * is written must be readable again. The source-path rules also depend on two shared values, the
 * relative-path option and the path of the open project, which a fixture saves and restores around
 * the tests that set them.
 */
#include "editor/project/LoadSaveProjects.h"

#include "editor/project/EditorSettings.h"
#include "editor/project/General.h"
#include "editor/project/ProjectStateData.h"
#include "editor/project/Text.h"
#include "platform/Ansi.h"
#include "platform/Prefix.h"
#include "platform/WinPath.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using namespace ov::LoadSaveProjects;

QString q(const char* s) { return QString::fromUtf8(s); }

using ov::text::windowsPathOf;

const QString Encoded = QString(EncodedLineBreak1) + EncodedLineBreak2;

// The editor option and the project path the source-path rules read; both put back afterwards.
class LoadSaveProjectsValuesPaths : public testing::Test {
protected:
    void SetUp() override
    {
        // Both values belong to the whole process, so without the restore in TearDown they would
        // leak into tests that run later.
        m_option = ov::editorSettings().bUseRelativePathsInOVPFile;
        m_project = ov::stateData().sProjectFilePath;
    }
    void TearDown() override
    {
        ov::editorSettings().bUseRelativePathsInOVPFile = m_option;
        ov::stateData().sProjectFilePath = m_project;
    }

private:
    bool m_option = false;
    QString m_project;
};

QString editorRes()
{
    return ov::General::CapitalizePathParts(windowsPathOf(orvane::platform::editorDir())) + q("\\Res\\");
}

} // namespace

TEST(LoadSaveProjectsValues, LineBreaksInOneLineValues)
{
    // Encoding and decoding have separate columns because one does not always undo the other. In a
    // CR b the b is taken as the second half of the break, so the text decodes to a CR LF. A lone
    // LF is no break and passes through both.
    const struct {
        QString text;
        QString encoded;
        QString decoded;
    } cases[] = {
        {q(""), q(""), q("")},
        {q("one line"), q("one line"), q("one line")},
        {q("a\r\nb\r\nc"), q("a") + Encoded + q("b") + Encoded + q("c"), q("a\r\nb\r\nc")},
        {q("\r\n\r\n"), Encoded + Encoded, q("\r\n\r\n")},
        // The character after a CR goes with it, whatever it is; a CR at the end still
        // becomes a whole line break.
        {q("a\rb"), q("a") + Encoded, q("a\r\n")},
        {q("a\r"), q("a") + Encoded, q("a\r\n")},
        {q("a\nb"), q("a\nb"), q("a\nb")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(EncodeCrLf(c.text), c.encoded);
        EXPECT_EQ(DecodeCrLf(c.encoded), c.decoded);
    }
    // The first of the two characters alone marks a line break when reading.
    EXPECT_EQ(DecodeCrLf(q("a") + EncodedLineBreak1 + q("xb")), q("a\r\nb"));
    EXPECT_EQ(DecodeCrLf(q("a") + EncodedLineBreak1), q("a\r\n"));
}

TEST(LoadSaveProjectsValues, EncodedLineBreaksAreBytes9D9EInTheFile)
{
    const QString notes = q("First line \xC3\xA5\xC3\xA4\xC3\xB6\r\nSecond \xE2\x82\xAC line");
    const std::string bytes = ov::text::ansi(EncodeCrLf(notes));
    // A hex escape in C++ runs on as long as hex digits follow, so \x9E ends here only because S
    // is not one. A next word starting with A to F would need the literal split.
    EXPECT_EQ(bytes, "First line \xE5\xE4\xF6\x9D\x9ESecond \x80 line");
    const QString readBack = ov::text::fromAnsi(bytes);
    EXPECT_EQ(DecodeCrLf(readBack), notes);
}

TEST(LoadSaveProjectsValues, FirstLineAndColonSplit)
{
    EXPECT_EQ(GetFirstLine(q("one\r\ntwo\r\nthree")), q("one"));
    EXPECT_EQ(GetFirstLine(q("no break")), q("no break"));
    EXPECT_EQ(GetFirstLine(q("lone\rcr\nlf")), q("lone\rcr\nlf"));
    EXPECT_EQ(GetFirstLine(q("\r\nafter")), q(""));

    // The first colon splits and stays with the second part, so the two results joined give the
    // text again: a and :b:c. Without a colon the second part is empty.
    const struct {
        const char* text;
        const char* before;
        const char* from;
    } cases[] = {
        {"RS:NET40x64", "RS", ":NET40x64"}, {"RS", "RS", ""}, {":x", "", ":x"}, {"a:b:c", "a", ":b:c"}, {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GetTextBeforeColon(q(c.text)), q(c.before));
        EXPECT_EQ(GetTextFromColon(q(c.text)), q(c.from));
    }
}

TEST(LoadSaveProjectsValues, DecimalSeparatorOfTheLocale)
{
    // A text that already holds the locale's separator is left alone, such as 1,234.5 for en-US.
    // Otherwise only the first separator is replaced: 1.2.3 for sv-SE gives 1,2.3.
    const struct {
        const char* locale;
        const char* in;
        const char* out;
    } cases[] = {
        {"sv-SE", "1.5", "1,5"},     {"sv-SE", "1,5", "1,5"}, {"sv-SE", "12", "12"},
        {"sv-SE", "1.2.3", "1,2.3"}, {"sv-SE", "", ""},       {"de-DE", "0.25", "0,25"},
        {"en-US", "1,5", "1.5"},     {"en-US", "1.5", "1.5"}, {"en-US", "1,234.5", "1,234.5"},
        {"en-US", "7", "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.in);
        // Written before the call, since the locale in force is the one this file names.
        orvane::test::writeFile(orvane::platform::platformIniPath(),
                                std::string("[Locale]\r\nName = ") + c.locale + "\r\n");
        EXPECT_EQ(FixDecimalSeparator(q(c.in)), q(c.out));
    }
}

TEST_F(LoadSaveProjectsValuesPaths, RelativePathsOnlyWhileTheOptionIsOn)
{
    ov::stateData().sProjectFilePath = q("C:\\Projects\\My\\app.ovp");
    // System32 and SysWOW64 stay absolute in either case of letters, while Fonts is made relative
    // like other folders: two steps up from C:\Projects\My reach the root. Paths that are already
    // relative, and empty ones, are stored as they come.
    const struct {
        const char* path;
        const char* stored;
    } cases[] = {
        {"C:\\Projects\\My\\Files\\a.txt", ".\\Files\\a.txt"},
        {"C:\\Projects\\My\\a.txt", ".\\a.txt"},
        {"C:\\Projects\\Other\\a.txt", "..\\Other\\a.txt"},
        {"c:\\projects\\my\\b.txt", ".\\b.txt"},
        {"C:\\WINDOWS\\System32\\x.dll", "C:\\WINDOWS\\System32\\x.dll"},
        {"c:\\windows\\syswow64\\x.dll", "c:\\windows\\syswow64\\x.dll"},
        {"C:\\Windows\\Fonts\\x.ttf", "..\\..\\Windows\\Fonts\\x.ttf"},
        {"D:\\Data\\a.txt", "D:\\Data\\a.txt"}, // no relative path to another drive
        {"Files\\a.txt", "Files\\a.txt"},
        {"", ""},
    };
    ov::editorSettings().bUseRelativePathsInOVPFile = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("off: ") + c.path);
        EXPECT_EQ(MakeRelativeSourcePath(q(c.path)), q(c.path));
    }
    ov::editorSettings().bUseRelativePathsInOVPFile = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("on: ") + c.path);
        EXPECT_EQ(MakeRelativeSourcePath(q(c.path)), q(c.stored));
    }
}

TEST_F(LoadSaveProjectsValuesPaths, AbsolutePathsAgainstTheProjectFolder)
{
    // The folder has to exist on disk, as the last check shows: against a missing one the result
    // is empty.
    std::filesystem::create_directories(orvane::test::testDir() / "proj" / "Files");
    const QString folder = windowsPathOf(orvane::test::testDir() / "proj");
    ov::stateData().sProjectFilePath = folder + q("\\app.ovp");

    EXPECT_EQ(MakeAbsoluteSourcePath(q(".\\Files\\a.txt")), folder + q("\\Files\\a.txt"));
    EXPECT_EQ(MakeAbsoluteSourcePath(q("Files\\a.txt")), folder + q("\\Files\\a.txt"));
    EXPECT_EQ(MakeAbsoluteSourcePath(q("..\\b.txt")), windowsPathOf(orvane::test::testDir()) + q("\\b.txt"));
    EXPECT_EQ(MakeAbsoluteSourcePath(q("C:\\x\\a.txt")), q("C:\\x\\a.txt"));
    EXPECT_EQ(MakeAbsoluteSourcePath(q("")), q(""));

    // What the writer stores relative, the reader finds again.
    ov::editorSettings().bUseRelativePathsInOVPFile = true;
    for (const QString& path : {folder + q("\\Files\\a.txt"), windowsPathOf(orvane::test::testDir()) + q("\\b.txt")}) {
        SCOPED_TRACE(path.toStdString());
        const QString stored = MakeRelativeSourcePath(path);
        // With an absolute path stored, the round trip below would hold by itself. No colon means
        // no drive letter, so the stored form really is relative.
        EXPECT_FALSE(stored.contains(QLatin1Char(':')));
        EXPECT_EQ(MakeAbsoluteSourcePath(stored), path);
    }

    // A path past 255 bytes is resolved too, not lost.
    const QString longName(150, QLatin1Char('n'));
    // 6 + 150 + 1 + 150 + 4 = 311 characters, even before the project folder is added.
    EXPECT_EQ(MakeAbsoluteSourcePath(q("Files\\") + longName + q("\\") + longName + q(".txt")),
              folder + q("\\Files\\") + longName + q("\\") + longName + q(".txt"));

    // A project folder that does not exist resolves nothing.
    ov::stateData().sProjectFilePath = folder + q("\\missing\\app.ovp");
    EXPECT_EQ(MakeAbsoluteSourcePath(q("a.txt")), q(""));
}

TEST(LoadSaveProjectsValues, OldStandardDialogPicturesComeFromThisEditor)
{
    // The folder names decide, without regard to case, and the drive does not matter: OV2004 and
    // OV2008 are remapped, OV2005 is not.
    const struct {
        const char* path;
        bool remapped;
    } cases[] = {
        {"C:\\Program Files\\Tarnwick\\OV2004\\Res\\SetupDef.bmp", true},
        {"D:\\Apps\\TARNWICK\\ov2008\\res\\setupdef.bmp", true},
        {"C:\\Program Files\\Orvane 2000 (4.0)\\Editor\\Res\\SetupDef.bmp", true},
        {"C:\\Program Files\\Tarnwick\\OV2005\\Res\\SetupDef.bmp", false},
        {"C:\\Pictures\\SetupDef.bmp", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(RemapOldDefaultDlgBitmap(q(c.path)), c.remapped ? editorRes() + q("SetupDef-1.bmp") : q(c.path));
    }
}

TEST(LoadSaveProjectsValues, DialogPictureIsFoundWhereItCanBe)
{
    const auto picture = orvane::test::writeFile("Pics/My Picture.BMP", "BM");
    const QString existing = windowsPathOf(picture);

    // A standard name counts only in a Res folder: C:\Old\SetupDef.bmp is treated like any other
    // file. Numbered names keep their number, while plain SetupDef.bmp under OV2006 becomes
    // setupdef-1.bmp. The editor's folder keeps its capitals, as only the name is lowered.
    const struct {
        QString path;
        QString resolved;
    } cases[] = {
        {q(""), q("")},
        // An existing file, in lower case.
        {existing, existing.toLower()},
        // A standard picture that is not there: this editor's own, by the lower-case name.
        {q("C:\\Old\\Res\\SetupDef-MSI-3.bmp"), editorRes() + q("setupdef-msi-3.bmp")},
        {q("C:\\Old\\Res\\SetupDef-2.bmp"), editorRes() + q("setupdef-2.bmp")},
        {q("C:\\Program Files\\Tarnwick\\OV2006\\Res\\SetupDef.bmp"), editorRes() + q("setupdef-1.bmp")},
        // Anything else that is not there, in lower case.
        {q("C:\\Old\\Res\\Mine.bmp"), q("c:\\old\\res\\mine.bmp")},
        {q("C:\\Old\\SetupDef.bmp"), q("c:\\old\\setupdef.bmp")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(ResolveDlgBitmapPath(c.path), c.resolved);
    }
}
