/*
 * Tests which download page the editor offers for a required .NET Framework version and language.
 * The table of pages is tested by itself first, then GetDefaultDownloadURL, which takes the
 * version flags and the language from the shared project options and can write the language back.
 * The options are therefore set anew before each of its calls.
 */
#include "editor/project/NetDownloadUrl.h"

#include "editor/project/ProjectOptionsData.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace ov::NETFramework_DownloadURL;

QString q(const char* s) { return QString::fromUtf8(s); }

// Clears the fifteen version flags and then sets the one given, or none for a null pointer. A
// version added to the options belongs in this list too, or its flag would carry over into the
// next case.
void requireOnly(bool ov::ProjectOptionsData::*version)
{
    ov::ProjectOptionsData& d = ov::optionsData();
    for (bool ov::ProjectOptionsData::*v :
         {&ov::ProjectOptionsData::bNET_ver11, &ov::ProjectOptionsData::bNET_ver20, &ov::ProjectOptionsData::bNET_ver30,
          &ov::ProjectOptionsData::bNET_ver35, &ov::ProjectOptionsData::bNET_ver40, &ov::ProjectOptionsData::bNET_ver45,
          &ov::ProjectOptionsData::bNET_ver45_1, &ov::ProjectOptionsData::bNET_ver45_2,
          &ov::ProjectOptionsData::bNET_ver46, &ov::ProjectOptionsData::bNET_ver46_1,
          &ov::ProjectOptionsData::bNET_ver46_2, &ov::ProjectOptionsData::bNET_ver47,
          &ov::ProjectOptionsData::bNET_ver47_1, &ov::ProjectOptionsData::bNET_ver47_2,
          &ov::ProjectOptionsData::bNET_ver48})
        d.*v = false;
    if (version) d.*version = true;
}

} // namespace

TEST(NetDownloadUrl, TableOfPages)
{
    // The code is the version's digits, 472 for 4.7.2, and the second argument picks the language,
    // 1 for German and 3 for Swedish. Outside the table the result is an empty text, not a
    // neighbouring page.
    EXPECT_EQ(GetDownloadPage(40, 1), q("https://www.microsoft.com/de-de/download/details.aspx?id=17851"));
    EXPECT_EQ(GetDownloadPage(35, 3), q("https://www.microsoft.com/sv-se/download/details.aspx?id=21"));
    EXPECT_EQ(GetDownloadPage(48, 2), q("https://dotnet.microsoft.com/download/dotnet-framework/net48"));
    EXPECT_EQ(GetDownloadPage(472, 0), q("https://dotnet.microsoft.com/download/dotnet-framework/net472"));
    EXPECT_EQ(GetDownloadPage(20, 0), QString());
    EXPECT_EQ(GetDownloadPage(45, 4), QString());
    EXPECT_EQ(GetDownloadPage(45, -1), QString());

    // Twelve versions in four languages: every cell a page the editor knows as its own, 42 different pages.
    std::set<QString> pages;
    for (int code : {35, 40, 45, 451, 452, 46, 461, 462, 47, 471, 472, 48})
        for (int language = 0; language < 4; ++language) {
            const QString page = GetDownloadPage(code, language);
            ASSERT_FALSE(page.isEmpty()) << code << " " << language;
            EXPECT_TRUE(IsBuiltInDownloadURL(page)) << code << " " << language;
            pages.insert(page);
        }
    // 12 x 4 = 48 cells, but the net472 and net48 addresses name no language: 10 x 4 + 2 = 42.
    EXPECT_EQ(pages.size(), 42u);

    // The whole address is compared without regard to case; one trailing space already makes it
    // foreign.
    EXPECT_TRUE(IsBuiltInDownloadURL(q("HTTPS://WWW.MICROSOFT.COM/ES-ES/download/details.aspx?id=30653")));
    EXPECT_FALSE(IsBuiltInDownloadURL(q("https://www.microsoft.com/es-es/download/details.aspx?id=30653 ")));
    EXPECT_FALSE(IsBuiltInDownloadURL(q("https://example.org/net")));
}

TEST(NetDownloadUrl, DefaultAddress)
{
    // Language -1 means none chosen yet. It becomes 0 only when a page is looked up, so also for
    // 2.0, which has none; with the download off or an address typed it stays -1. A 7 is kept and
    // gives no page.
    const struct {
        const char* name;
        bool download;
        bool ov::ProjectOptionsData::*version;
        qint16 language;
        const char* url;
        const char* result;
        qint16 languageAfter;
    } cases[] = {
        {"4.0, no language yet", true, &ov::ProjectOptionsData::bNET_ver40, -1, "",
         "https://www.microsoft.com/en-us/download/details.aspx?id=17851", 0},
        {"2.0 has no page", true, &ov::ProjectOptionsData::bNET_ver20, -1, "", "", 0},
        {"warn only", false, &ov::ProjectOptionsData::bNET_ver40, -1, "", "", -1},
        {"typed address stays", true, &ov::ProjectOptionsData::bNET_ver40, -1, "https://example.org/x",
         "https://example.org/x", -1},
        {"4.8 in Spanish", true, &ov::ProjectOptionsData::bNET_ver48, 2, "",
         "https://dotnet.microsoft.com/download/dotnet-framework/net48", 2},
        {"language out of range", true, &ov::ProjectOptionsData::bNET_ver45, 7, "", "", 7},
    };
    ov::ProjectOptionsData& d = ov::optionsData();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        requireOnly(c.version);
        d.bNET_DownloadAndInstallIfNoNET = c.download;
        d.iNET_Language = c.language;
        EXPECT_EQ(GetDefaultDownloadURL(q(c.url)), q(c.result));
        EXPECT_EQ(d.iNET_Language, c.languageAfter);
    }

    // The first required version in the fixed order wins.
    requireOnly(&ov::ProjectOptionsData::bNET_ver48);
    // 4.5.2 comes before 4.8 in that order, so its German page is given although 4.8 is required
    // too.
    d.bNET_ver45_2 = true;
    d.iNET_Language = 1;
    d.bNET_DownloadAndInstallIfNoNET = true;
    EXPECT_EQ(GetDefaultDownloadURL(QString()), q("https://www.microsoft.com/de-de/download/details.aspx?id=42643"));
}
