#include "editor/project/Text.h"

#include "platform/WinPath.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <string>

using namespace ov::text;

TEST(Text, AnsiBytesSurviveTheRoundTrip)
{
    std::string every;
    for (int b = 1; b < 256; ++b)
        every.push_back(static_cast<char>(b));
    const QString text = fromAnsi(every);
    EXPECT_EQ(text.size(), 255);
    EXPECT_EQ(ansi(text), every);
    // The bytes 1252 leaves undefined keep their own characters.
    EXPECT_EQ(fromAnsi("\x81\x8D\x8F\x90\x9D"), QStringLiteral("\u0081\u008D\u008F\u0090\u009D"));
    EXPECT_EQ(fromAnsi("\x80"), QStringLiteral("\u20AC"));
    // A character without a byte becomes "?"; a NUL inside the text stays.
    EXPECT_EQ(ansi(QStringLiteral("a\u4E2Db")), "a?b");
    EXPECT_EQ(fromAnsi(std::string("a\0b", 3)).size(), 3);
}

TEST(Text, CaseByTheAnsiCodePageOneCharacterForOne)
{
    const struct {
        QString text;
        QString upper;
        QString lower;
    } cases[] = {
        {QStringLiteral("C:\\Progra~1\\\u00C5\u00E4\u00D6~1.txt"),
         QStringLiteral("C:\\PROGRA~1\\\u00C5\u00C4\u00D6~1.TXT"),
         QStringLiteral("c:\\progra~1\\\u00E5\u00E4\u00F6~1.txt")},
        // No "SS" for "ß", and the text keeps its length.
        {QStringLiteral("stra\u00DFe"), QStringLiteral("STRA\u00DFE"), QStringLiteral("stra\u00DFe")},
        // Letters the code page pairs beyond Latin-1: Š/š, Œ/œ, Ÿ/ÿ.
        {QStringLiteral("\u0160\u0153\u00FF"), QStringLiteral("\u0160\u0152\u0178"),
         QStringLiteral("\u0161\u0153\u00FF")},
        // A character without a byte stays as it is.
        {QStringLiteral("\u0434\u0414"), QStringLiteral("\u0434\u0414"), QStringLiteral("\u0434\u0414")},
        {QString(), QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(ansiUpper(c.text), c.upper);
        EXPECT_EQ(ansiLower(c.text), c.lower);
    }
}

TEST(Text, WindowsAndNativePaths)
{
    const auto folder = orvane::test::testDir() / "R\xC3\xA9sum\xC3\xA9";
    orvane::test::writeFile(folder / "a.txt", "x");
    const QString windows = windowsPathOf(folder / "a.txt");
    EXPECT_TRUE(windows.endsWith(QStringLiteral("\\R\u00E9sum\u00E9\\a.txt"))) << windows.toStdString();
    EXPECT_EQ(nativeOf(windows), (folder / "a.txt").string());
    EXPECT_EQ(nativeOf(QStringLiteral("Q:\\nowhere")), "");
}
