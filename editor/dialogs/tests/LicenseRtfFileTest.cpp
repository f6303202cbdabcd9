/*
 * Checks how licence documents are opened, how load failures are worded, and that both licence
 * footers survive a write and a read of the project file. The fixture puts a small script named
 * xdg-open first on PATH, so opening a document leaves a line in a log instead of starting a
 * viewer. The tests then compare that log and the recorded messages with what each case expects.
 */
#include "editor/dialogs/LicenseRtfFile.h"
#include "editor/project/LoadSaveProjects.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/ProjectData.h"
#include "editor/project/Text.h"
#include "testsupport/ScriptedMessages.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

namespace D = ov::DialogBoxes;
namespace fs = std::filesystem;

// A recording xdg-open first on PATH: each call appends its arguments to opened.log.
class RecordingOpener : public testing::Test {
protected:
    // PATH belongs to the whole process, so the old value is kept in m_path for TearDown to put
    // back. The script needs its execute permission, or the search along PATH would pass over it
    // and reach a real opener.
    void SetUp() override
    {
        const fs::path bin = orvane::test::testDir() / "bin";
        m_log = orvane::test::testDir() / "opened.log";
        // "$*" joins the arguments of one call into one line, and ">>" appends, so a second call
        // would show up as a second line.
        orvane::test::writeFile(bin / "xdg-open",
                                "#!/bin/sh\nprintf '%s\\n' \"$*\" >> " + orvane::test::shellQuoted(m_log) + "\n");
        fs::permissions(bin / "xdg-open", fs::perms::owner_all);
        m_path = std::getenv("PATH");
        setenv("PATH", (bin.string() + ":" + m_path).c_str(), 1);
    }
    void TearDown() override { setenv("PATH", m_path.c_str(), 1); }

    // Returns what the opener logged and removes the log, so the next case starts from nothing. A
    // started opener may write after the call has returned, so an expected log is awaited for up
    // to 200 x 25 ms, five seconds. When nothing is expected the log is read at once.
    std::string opened(bool expectSomething)
    {
        for (int i = 0; expectSomething && i < 200 && !fs::exists(m_log); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        std::string log = fs::exists(m_log) ? orvane::test::readFile(m_log) : std::string();
        fs::remove(m_log);
        return log;
    }

    fs::path m_log;
    std::string m_path;
    uitest::ScriptedMessages messages;
};

TEST_F(RecordingOpener, OnlyAnExistingRtfDocumentIsOpened)
{
    const fs::path dir = orvane::test::testDir() / "docs";
    orvane::test::writeFile(dir / "Licence.RTF", "{\\rtf1 Licence}");
    // A program that carries an RTF name is still only a document to the opener.
    orvane::test::writeFile(dir / "run.rtf", "#!/bin/sh\ntouch " + orvane::test::shellQuoted(dir / "ran") + "\n");
    fs::permissions(dir / "run.rtf", fs::perms::owner_all);
    orvane::test::writeFile(dir / "tool.sh", "#!/bin/sh\nexit 0\n");
    // A folder with the right ending shows that the name alone is not enough; the path must lead
    // to a file.
    fs::create_directories(dir / "folder.rtf");
    const struct {
        const char* what;
        QString path;
        bool opens;
    } cases[] = {
        {"an RTF file", ov::text::windowsPathOf(dir / "Licence.RTF"), true},
        {"an executable RTF name", ov::text::windowsPathOf(dir / "run.rtf"), true},
        {"a missing file", ov::text::windowsPathOf(dir / "gone.rtf"), false},
        {"a script", ov::text::windowsPathOf(dir / "tool.sh"), false},
        {"a folder", ov::text::windowsPathOf(dir / "folder.rtf"), false},
        {"a program name", QStringLiteral("sh"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The count of messages is compared below, so those of the previous case must go first.
        messages.messages.clear();
        EXPECT_EQ(D::OpenRtfFile(c.path), c.opens);
        const std::string log = opened(c.opens);
        if (c.opens) {
            // The opener gets the native path, not the Windows path passed in. The exact match,
            // with the one newline from printf, also shows that it was called once.
            EXPECT_EQ(log, ov::text::nativeOf(c.path) + "\n");
            EXPECT_TRUE(messages.messages.empty());
        } else {
            EXPECT_EQ(log, "");
            ASSERT_EQ(messages.messages.size(), 1u);
            EXPECT_EQ(messages.messages[0].text, "Can not open RTF file!");
            EXPECT_EQ(messages.messages[0].title, "Error");
        }
    }
    // Running run.rtf would have created this file; handing it to the opener as a document does
    // not.
    EXPECT_FALSE(fs::exists(dir / "ran")) << "the file was started";
    messages.messages.clear();
    // An empty path also returns false but, unlike a missing file, brings no message.
    EXPECT_FALSE(D::OpenRtfFile(QString()));
    EXPECT_TRUE(messages.messages.empty()) << "an empty label does nothing";
}

TEST(LicenseRtfFile, LoadFailureMessages)
{
    uitest::ScriptedMessages messages;
    // File access has wording of its own; the other code falls into the general sentence that
    // gives its number.
    D::ReportRtfLoadFailure(D::ErrPathFileAccess);
    D::ReportRtfLoadFailure(D::ErrNotRtfOrText);
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[0].text,
              "Can not open the file! It is used by other program. Close the program and try again.");
    EXPECT_EQ(messages.messages[1].text, "Can not open the file! Error #321 occurred.");
    EXPECT_EQ(messages.messages[1].title, "Can not open the file");
    EXPECT_EQ(messages.messages[1].flags, 0x30u);
}

// The footers take 200 typed characters and read back whole.
TEST(LicenseRtfFile, FootersReadBackAllTypedCharacters)
{
    uitest::ScriptedMessages messages;
    ov::MainForm::ResetProjectToDefaults();
    ov::ProjectData& d = ov::projectData();
    const QString path = ov::text::windowsPathOf(orvane::test::testDir() / "footers.ovp");
    d.sProjectFilePath = path;
    // The last of the 200 characters differs from the rest, so a footer cut by even one character
    // fails the comparison.
    d.sLicenseFootText = QString(199, u'a') + u'Z';
    d.sLicenseFootTextRtf = QString(199, u'b') + u'Y';
    ASSERT_TRUE(ov::LoadSaveProjects::WriteProjectFile());
    // Going back to the defaults makes sure that the footers compared below come from the file and
    // not from memory. The path is set again because ReadProjectFile takes no argument.
    ov::MainForm::ResetProjectToDefaults();
    d.sProjectFilePath = path;
    ASSERT_TRUE(ov::LoadSaveProjects::ReadProjectFile());
    EXPECT_EQ(d.sLicenseFootText, QString(199, u'a') + u'Z');
    EXPECT_EQ(d.sLicenseFootTextRtf, QString(199, u'b') + u'Y');
}

} // namespace
