/*
 * Checks the order in which the system locale is chosen: the name in the platform ini file, then
 * LC_ALL, then LANG, with en-US for "C" and for names that are not known.
 */
#include "platform/Locale.h"
#include "platform/Prefix.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace orvane::platform;

TEST(Locale, ChosenBySettingThenEnvironment)
{
    setenv("LANG", "C.UTF-8", 1);
    EXPECT_EQ(systemLocale().name, "en-US");
    setenv("LANG", "sv_SE.UTF-8", 1);
    EXPECT_EQ(systemLocale().name, "sv-SE");
    EXPECT_EQ(systemLocale().decimalSep, ",");
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    EXPECT_EQ(systemLocale().name, "de-DE");
    setenv("LANG", "xx_YY", 1);
    unsetenv("LC_ALL");
    EXPECT_EQ(systemLocale().name, "en-US");

    // LANG still holds the unknown xx_YY, so sv-SE can only come from the file.
    orvane::test::writeFile(platformIniPath(), "[Locale]\r\nName = sv-se\r\n");
    EXPECT_EQ(systemLocale().name, "sv-SE");
    EXPECT_EQ(systemLocale().countryName, "Sweden");
}
