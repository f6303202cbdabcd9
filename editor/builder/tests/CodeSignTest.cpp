/*
 * Checks how a signing tool is searched for on disk, how a tool path is classified, and what three
 * message boxes show. The search tests create and delete files below the Program Files folder and
 * compare the full path that comes back. The classification test passes path text alone, and the
 * message test captures each box in a scripted recorder.
 */
#include "editor/builder/CodeSign.h"
#include "editor/builder/CodeSignValidations.h"

#include "editor/builder/ErrorMessageWithLog.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/Text.h"

#include "testsupport/ScriptedMessages.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

namespace V = ov::CodeSignValidations;

QString q(const char* utf8) { return QString::fromUtf8(utf8); }

// The order is the search priority, and the tests use it by index: an entry must win over those
// after it, so SIGNCODE.EXE is found when nothing above it exists.
const char* const Tools[] = {"\\Windows Kits\\10\\bin\\10.0.22621.0\\x86\\signtool.exe",
                             "\\Windows Kits\\10\\bin\\x86\\signtool.exe",
                             "\\Windows Kits\\8.1\\bin\\x86\\signtool.exe",
                             "\\Microsoft SDKs\\Windows\\v7.1A\\bin\\signtool.exe",
                             "\\Microsoft SDKs\\Windows\\v7.0A\\bin\\signtool.exe",
                             "\\Microsoft SDKs\\Windows\\v6.0A\\bin\\signtool.exe",
                             "\\Microsoft Visual Studio\\Common\\IDE\\IDE98\\SIGNCODE.EXE"};

TEST(CodeSignTest, FindSignToolTakesTheFirstThatExistsBelowProgramFiles)
{
    const QString programFiles = ov::KORB2000::GetProgramFilesDir();
    ASSERT_FALSE(programFiles.isEmpty());
    EXPECT_EQ(ov::CodeSign::FindSignTool(), programFiles + q(Tools[0])) << "a new prefix has the stand-ins";
    // With this tree gone no tool may be left, so each hit in the loop below comes from a file the
    // loop wrote itself.
    std::filesystem::remove_all(ov::text::nativeOf(programFiles + q("\\Windows Kits")));
    EXPECT_EQ(ov::CodeSign::FindSignTool(), QString()) << "nothing installed";

    // Installed from the oldest up: each new one is the newest and is found.
    for (int i = int(std::size(Tools)) - 1; i >= 0; --i) {
        SCOPED_TRACE(Tools[i]);
        const QString path = programFiles + q(Tools[i]);
        // Files from earlier rounds stay: at i = 3 the v7.1A tool competes with entries 4 to 6 and
        // must win.
        orvane::test::writeFile(ov::text::nativeOf(path), "MZ");
        EXPECT_EQ(ov::CodeSign::FindSignTool(), path);
    }
}

TEST(CodeSignTest, FindSignToolSkipsAFolderNamedLikeATool)
{
    const QString programFiles = ov::KORB2000::GetProgramFilesDir();
    // The file has to go first, because create_directories cannot make a folder where a regular
    // file stands.
    std::filesystem::remove_all(ov::text::nativeOf(programFiles + q(Tools[0])));
    std::filesystem::create_directories(ov::text::nativeOf(programFiles + q(Tools[0])));
    const QString sdk = programFiles + q(Tools[3]);
    orvane::test::writeFile(ov::text::nativeOf(sdk), "MZ");
    EXPECT_EQ(ov::CodeSign::FindSignTool(), sdk);
}

TEST(CodeSignValidationsTest, ToolKindsByPath)
{
    // Matching ignores case and looks inside the text, so a folder called signcode.exe.bak counts
    // as SignCode and a trailing /PAUSE changes nothing. Dual sign is denied for the v6.0A, v7.0A
    // and v7.1A folders and granted to the other paths here, including v7.1 without the A,
    // SignCode and an empty path.
    const struct {
        const char* path;
        bool signCode, dualSign;
    } cases[] = {
        {"C:\\Program Files\\Windows Kits\\10\\bin\\x86\\signtool.exe", false, true},
        {"C:\\Program Files\\Windows Kits\\8.1\\bin\\x86\\SignTool.exe", false, true},
        {"C:\\PROGRAM FILES\\MICROSOFT SDKS\\WINDOWS\\V7.1A\\BIN\\SIGNTOOL.EXE", false, false},
        {"C:\\Program Files\\Microsoft SDKs\\Windows\\v7.0A\\bin\\signtool.exe /PAUSE", false, false},
        {"D:\\x\\Microsoft SDKs\\Windows\\v6.0A\\bin\\signtool.exe", false, false},
        {"C:\\Program Files\\Microsoft SDKs\\Windows\\v7.1\\bin\\signtool.exe", false, true},
        {"C:\\Tools\\signcode.exe", true, true},
        {"C:\\Tools\\SignCode.EXE", true, true},
        {"C:\\Tools\\signcode.exe.bak\\signtool.exe", true, true},
        {"", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(V::IsSignCodeTool(q(c.path)), c.signCode);
        EXPECT_EQ(V::SignToolSupportsDualSign(q(c.path)), c.dualSign);
    }
}

TEST(CodeSignValidationsTest, EachMessageIsAnInformationBox)
{
    const struct {
        std::function<void()> show;
        const char* start;
    } cases[] = {
        {V::ShowSha2NeedsSignToolMessage, "You have selected the SHA-2 hash algorithm together with the old"},
        {V::ShowDualSignNeedsSignToolMessage, "You have chosen dual sign together with the old SignCode.exe tool."},
        {V::ShowDualSignNeedsNewSignToolMessage, "You have chosen dual sign and an old version of the SignTool.exe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        uitest::ScriptedMessages messages;
        c.show();
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].title, "Information");
        EXPECT_EQ(messages.messages[0].flags, unsigned(ov::MbIconInformation));
        // rfind from position 0 can match at index 0 only, which makes this a test for the start
        // of the text.
        EXPECT_EQ(messages.messages[0].text.rfind(c.start, 0), 0u) << messages.messages[0].text;
    }
}

} // namespace
