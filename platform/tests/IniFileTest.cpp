/*
 * Checks how ini text is parsed and how the platform's own ini file is followed while the program
 * runs. An IniFile answers by section and key without regard to case, and a file that is missing
 * reads as one without sections. platformIni has to show a rewrite, a removal or another
 * ORVANE_PREFIX at the very next call.
 */
#include "platform/IniFile.h"
#include "platform/PlatformIni.h"
#include "platform/Prefix.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using orvane::platform::IniFile;

TEST(IniFile, WindowsReadingRules)
{
    IniFile ini = IniFile::parse("[Main]\r\n"
                                 "  Key = value with = sign  \r\n"
                                 "Quoted=\"  padded  \"\r\n"
                                 "key=second\r\n"
                                 "NoEquals\r\n"
                                 "[main]\n"
                                 "Other=1\n"
                                 "[Empty]\n");
    // The key ends at the first "=", blanks around both parts are dropped, and the first of two
    // equal keys wins, so "second" is passed over.
    EXPECT_EQ(ini.value("MAIN", "key").value_or("-"), "value with = sign");
    // Blanks outside the quotes are dropped, then the quotes themselves; the blanks inside stay.
    EXPECT_EQ(ini.value("Main", "Quoted").value_or("-"), "  padded  ");
    EXPECT_FALSE(ini.value("Main", "Other").has_value()); // first section of the name wins
    EXPECT_FALSE(ini.value("Main", "NoEquals").has_value());
    EXPECT_FALSE(ini.value("Missing", "Key").has_value());
    EXPECT_EQ(ini.value("Empty", "x", "fallback"), "fallback");
    // Main, main and Empty: a repeated section is still listed, although lookups stop at the
    // first.
    EXPECT_EQ(ini.sections().size(), 3u);
    EXPECT_EQ(ini.keys("main").size(), 3u);
}

TEST(IniFile, MissingFileReadsEmpty)
{
    IniFile ini = IniFile::load("/nonexistent/file.ini");
    EXPECT_TRUE(ini.sections().empty());
}

TEST(IniFile, PlatformIniIsReadAgainWhenItChanges)
{
    using orvane::platform::platformIni;
    using orvane::platform::platformIniPath;
    using orvane::test::writeFile;
    EXPECT_FALSE(platformIni()->value("Build", "Threads").has_value()); // no file yet
    // Rewrites of the same size within one tick of the file clock, in place and by a new file.
    for (const char* threads : {"1", "2", "3"}) {
        // One digit takes the place of another, so the file's size gives no hint of the change.
        writeFile(platformIniPath(), std::string("[Build]\nThreads = ") + threads + "\n");
        EXPECT_EQ(platformIni()->value("Build", "Threads", "-"), threads);
    }
    {
        // Truncating keeps the same file instead of making a new one. The block closes the stream,
        // so the text is written out before the next read.
        std::ofstream out(platformIniPath(), std::ios::binary | std::ios::trunc);
        out << "[Build]\nThreads = 4\n";
    }
    EXPECT_EQ(platformIni()->value("Build", "Threads", "-"), "4");
    // An unchanged file gives what was read, whoever asks.
    EXPECT_EQ(platformIni()->value("Build", "Threads", "-"), "4");
    std::filesystem::remove(platformIniPath());
    EXPECT_FALSE(platformIni()->value("Build", "Threads").has_value());
}

TEST(IniFile, PlatformIniOfAnotherPrefix)
{
    using orvane::platform::platformIni;
    using orvane::platform::platformIniPath;
    using orvane::test::testDir;
    using orvane::test::writeFile;
    writeFile(platformIniPath(), "[Locale]\nName = de-DE\n");
    EXPECT_EQ(platformIni()->value("Locale", "Name", "-"), "de-DE");
    const std::string before = orvane::platform::prefixDir().string();
    ::setenv("ORVANE_PREFIX", (testDir() / "other").c_str(), 1);
    // platformIniPath() now leads into the other prefix, so this makes a second file and the first
    // still says de-DE.
    writeFile(platformIniPath(), "[Locale]\nName = fr-FR\n");
    EXPECT_EQ(platformIni()->value("Locale", "Name", "-"), "fr-FR");
    ::setenv("ORVANE_PREFIX", before.c_str(), 1);
    EXPECT_EQ(platformIni()->value("Locale", "Name", "-"), "de-DE");
}
