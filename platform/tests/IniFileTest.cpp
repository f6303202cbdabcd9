#include "platform/IniFile.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(ini.value("MAIN", "key").value_or("-"), "value with = sign");
    EXPECT_EQ(ini.value("Main", "Quoted").value_or("-"), "  padded  ");
    EXPECT_FALSE(ini.value("Main", "Other").has_value()); // first section of the name wins
    EXPECT_FALSE(ini.value("Main", "NoEquals").has_value());
    EXPECT_FALSE(ini.value("Missing", "Key").has_value());
    EXPECT_EQ(ini.value("Empty", "x", "fallback"), "fallback");
    EXPECT_EQ(ini.sections().size(), 3u);
    EXPECT_EQ(ini.keys("main").size(), 3u);
}

TEST(IniFile, MissingFileReadsEmpty)
{
    IniFile ini = IniFile::load("/nonexistent/file.ini");
    EXPECT_TRUE(ini.sections().empty());
}
