/*
 * Checks the logic behind three option pages by calling their functions directly: the .NET version
 * test, the dialog for a missing .NET Framework, and the registration marks kept in a row's text.
 * In the first two groups, data runs from the project into a control struct, through rules or
 * click handlers that edit the struct in place, and back to the project. The third group works on
 * strings alone, reading choices from a row and writing them back. Structs are compared whole and
 * built by position, so the order of values in each braced list matters.
 */
#include "editor/options/NetFramework.h"
#include "editor/options/NetAssemblyRegistration.h"
#include "editor/project/ProjectOptionsData.h"

#include "editor/project/NetDownloadUrl.h"

#include <gtest/gtest.h>

namespace {

namespace T = ov::DlgTestNETFramework;
namespace G = ov::DlgGetNETFramework;
namespace R = ov::NetAssemblyRegistration;
namespace Url = ov::NETFramework_DownloadURL;

QString q(const char* utf8) { return QString::fromUtf8(utf8); }

// Gives each test its own project with 2.0 as the chosen version, the warning as the action and no
// stored language (-1). Tests change their copy freely, and expectations such as index 1 depend on
// these values.
ov::ProjectOptionsData resetNet()
{
    ov::ProjectOptionsData d;
    d.bNET_TestIfInstalled = false;
    d.bNET_ver20 = true;
    d.bNET_WarnIfNoNET = true;
    d.bNET_StopIfNoNET = d.bNET_DownloadAndInstallIfNoNET = false;
    d.iNET_Language = -1;
    d.sLanguageFile = q("ENGLISH.LNG");
    return d;
}

TEST(NetCheckTest, TransferSelectsTheLastFlagAndWritesExactlyOne)
{
    ov::ProjectOptionsData d = resetNet();
    // The values stand for the test box, the index in the version list, then warn, stop and
    // download. Index 0 is 1.1 and index 1 is 2.0.
    EXPECT_EQ(T::FromProject(d), (T::Controls{false, 1, true, false, false}));
    d.bNET_ver35 = d.bNET_ver46_1 = true; // several set: the list shows the last
    d.bNET_TestIfInstalled = true;
    EXPECT_EQ(T::FromProject(d).cbNETVersion, 9);
    d.bNET_ver20 = d.bNET_ver35 = d.bNET_ver46_1 = false;
    EXPECT_EQ(T::FromProject(d).cbNETVersion, 1); // none set keeps 2.0

    // Index 14 is 4.8. The warning was still set from resetNet(), so its being off afterwards
    // shows that storing clears the actions not chosen as well as setting the new one.
    T::ToProject({true, 14, false, false, true}, d);
    EXPECT_TRUE(d.bNET_ver48);
    EXPECT_FALSE(d.bNET_ver20 || d.bNET_ver11 || d.bNET_ver47_2);
    EXPECT_TRUE(d.bNET_DownloadAndInstallIfNoNET && !d.bNET_WarnIfNoNET && d.bNET_TestIfInstalled);
}

// Two rules run on the same starting state: one only reports what is enabled, the other also
// corrects the controls. For 1.1 with download, {true, 0, false, false, true} becomes {true, 0,
// false, true, false}, so the choice moves from download to stop. With no selection (-1) the
// enabling is the same as for 1.1, but a warning stays a warning. With the test box off, a chosen
// download is left alone.
TEST(NetCheckTest, VersionRuleWithdrawsTheDownloadFromVersion11)
{
    const struct {
        const char* name;
        T::Controls before;
        T::Enabling ruleA;
        T::Enabling ruleB;
        T::Controls after;
    } cases[] = {
        {"reset",
         {false, 1, true, false, false},
         {false, false, false},
         {false, false, false},
         {false, 1, true, false, false}},
        {"1.1 with download",
         {true, 0, false, false, true},
         {true, true, true},
         {true, false, false},
         {true, 0, false, true, false}},
        {"no selection",
         {true, -1, true, false, false},
         {true, true, true},
         {true, false, false},
         {true, -1, true, false, false}},
        {"2.0 keeps download",
         {true, 1, false, false, true},
         {true, true, true},
         {true, true, true},
         {true, 1, false, false, true}},
        {"3.0 unchecked",
         {false, 2, false, false, true},
         {false, false, false},
         {false, false, false},
         {false, 2, false, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(T::UpdateNETControls(c.before), c.ruleA);
        // The rule edits its argument, so it gets a copy and the table row stays usable for the
        // first rule.
        T::Controls controls = c.before;
        EXPECT_EQ(T::ApplyNETVersionRule(controls), c.ruleB);
        EXPECT_EQ(controls, c.after);
    }
}

TEST(NetDownloadDialogTest, OpeningChoosesLanguageActionAndPage)
{
    // Must not be empty, or the German case below would pass by comparing one empty string with
    // another.
    const QString german461 = Url::GetDownloadPage(461, 1);
    ASSERT_FALSE(german461.isEmpty());
    // A stored language from 0 to 3 is used as it is; -1 and 7 fall back to the start of the
    // language file name, and an unmatched name gives 3. An empty address is filled with the
    // built-in page for that version and language, and a built-in page in another language is
    // swapped for the right one. Other web addresses are only trimmed, while a file path selects
    // the install action.
    const struct {
        const char* name;
        int version;
        qint16 language;
        const char* languageFile;
        QString url;
        int expectedLanguage;
        bool download;
        QString path;
    } cases[] = {
        {"4.6.1 German file", 461, -1, "GERMAN.LNG", {}, 1, true, german461},
        {"english prefix", 48, -1, "english.lng", {}, 0, true, Url::GetDownloadPage(48, 0)},
        {"spanish prefix", 40, -1, "SPANISH.LNG", {}, 2, true, Url::GetDownloadPage(40, 2)},
        {"swedish prefix", 40, -1, "SWE.LNG", {}, 3, true, Url::GetDownloadPage(40, 3)},
        {"other name", 40, -1, "FRENCH.LNG", {}, 3, true, Url::GetDownloadPage(40, 3)},
        {"stored language wins", 40, 0, "GERMAN.LNG", {}, 0, true, Url::GetDownloadPage(40, 0)},
        {"stored out of range", 40, 7, "GERMAN.LNG", {}, 1, true, Url::GetDownloadPage(40, 1)},
        {"2.0 has no page", 20, -1, "GERMAN.LNG", {}, 1, true, {}},
        {"own address stays", 461, -1, "GERMAN.LNG", q("  HTTPS://example.com/x  "), 1, true,
         q("HTTPS://example.com/x")},
        {"built-in page follows language", 461, 0, "GERMAN.LNG", Url::GetDownloadPage(461, 2), 0, true,
         Url::GetDownloadPage(461, 0)},
        {"file path", 461, -1, "GERMAN.LNG", q("\\dotnet\\setup.exe"), 1, false, q("\\dotnet\\setup.exe")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ov::ProjectOptionsData d = resetNet();
        d.iNET_Language = c.language;
        d.sLanguageFile = q(c.languageFile);
        d.sNET_DownloadURL = c.url;
        d.sNET_Parameters = q(" /q ");
        const G::Controls g = G::Open(d, c.version);
        EXPECT_EQ(g.cbLanguage, c.expectedLanguage);
        EXPECT_EQ(g.oDownload, c.download);
        EXPECT_EQ(g.oInstall, !c.download);
        EXPECT_EQ(g.tPath, c.path);
        EXPECT_EQ(g.tParameters, q("/q"));
        // The path box is wide only while the parameters box is hidden, so both expectations hang
        // on the same flag.
        EXPECT_EQ(G::PathWidthTwips(g), c.download ? 11445 : 5685);
        EXPECT_EQ(G::ParametersVisible(g), !c.download);
        EXPECT_EQ(G::SetPathLabel(g), c.download ? q("&Download page:") : q("&File path (setup):"));
    }
    // The version number is split into digits, so 461 reads 4.6.1 and 11 reads 1.1, while 0 leaves
    // the version out.
    EXPECT_EQ(G::Title(461), q("If .NET Framework 4.6.1 is missing"));
    EXPECT_EQ(G::Title(11), q("If .NET Framework 1.1 is missing"));
    EXPECT_EQ(G::Title(0), q("If .NET Framework is missing"));
    EXPECT_FALSE(G::EnableStandardButton(30));
    EXPECT_TRUE(G::EnableStandardButton(35));
}

TEST(NetDownloadDialogTest, SwitchingActionsAndStandard)
{
    const QString page40 = Url::GetDownloadPage(40, 0);
    // Order of the values: download, install, language, path, parameters. The handlers change this
    // one struct in turn, so each step starts from the result of the one before until c is
    // assigned again.
    G::Controls c{true, false, 0, page40, {}};
    G::InstallClicked(c, 40);
    EXPECT_EQ(c.tPath, QString()); // a web address goes when the install action is chosen
    c.tPath = q("\\net\\setup.exe");
    G::DownloadClicked(c, 40);
    EXPECT_EQ(c.tPath, q("\\net\\setup.exe")); // a file path stays
    G::StandardClicked(c, 40);
    EXPECT_EQ(c.tPath, page40);
    c = {false, true, 0, q("\\x.exe"), q("/q")};
    G::StandardClicked(c, 40);
    EXPECT_EQ(c, (G::Controls{false, true, 0, {}, {}})); // install: emptied, nothing filled in
    c = {true, false, 0, page40, {}};
    // The assignment yields c itself, so the handler edits c. Language is already 3 while the path
    // still holds the page for language 0, which is recognised as built-in and replaced.
    G::LanguageClicked(c = {true, false, 3, page40, {}}, 40);
    EXPECT_EQ(c.tPath, Url::GetDownloadPage(40, 3));
    G::ClearWebAddress(c, true);
    EXPECT_EQ(c.tPath, Url::GetDownloadPage(40, 3)); // not while loading
}

TEST(NetDownloadDialogTest, OkValidation)
{
    const struct {
        bool download;
        const char* path;
        const char* message; // "" = accepted
    } cases[] = {
        {true, "  HTTPS://EXAMPLE.COM/NET  ", ""},
        {true, "see http://example.com", ""},
        {true, "", "protocol"},
        {true, "www.example.com", "protocol"},
        {true, "\\net\\setup.exe", "protocol"},
        {true, "@anything", ""},
        {false, "@D:relative", ""},
        {false, "\\net\\setup.exe", ""},
        {false, "D:\\net\\setup.exe", "The file path can not contain a drive letter!"},
        {false, "net\\setup.exe", "The file path must be absolute and start with a backslash ('\\')!"},
        {false, "", "The file path must be absolute and start with a backslash ('\\')!"},
        {false, "http://example.com", "The file path must be absolute and start with a backslash ('\\')!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        G::Controls g{c.download, !c.download, 2, q(c.path), q("  /q  ")};
        // Trimming happens in the struct even when the input is refused, which is why the next two
        // checks come before the branch.
        const auto refusal = G::ValidateOK(g);
        EXPECT_EQ(g.tPath, q(c.path).trimmed());
        EXPECT_EQ(g.tParameters, q("/q"));
        if (!*c.message) {
            EXPECT_FALSE(refusal);
            ov::ProjectOptionsData d = resetNet();
            G::ToProject(g, d);
            EXPECT_EQ(d.sNET_DownloadURL, q(c.path).trimmed());
            EXPECT_EQ(d.iNET_Language, 2); // stored for both actions
        } else {
            ASSERT_TRUE(refusal);
            EXPECT_TRUE(refusal->text.contains(q(c.message))) << refusal->text.toStdString();
            EXPECT_EQ(refusal->title, q("Information"));
        }
    }
}

// Five bits give 32 combinations of the choices that follow the registered flag, each applied to a
// row without marks, a row with all of them and a row with other letters.
TEST(NetAssemblyRegistrationTest, EveryChoiceRoundTripsThroughTheRowText)
{
    for (int bits = 0; bits < 32; ++bits) {
        const R::Choices c{true, (bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0, (bits & 16) != 0};
        for (const char* start : {"VA", "VRA:[NET4][Any][crt]5", "D+"}) {
            SCOPED_TRACE(std::to_string(bits) + " " + start);
            const QString row = R::ApplyChoices(q(start), c);
            EXPECT_EQ(R::ReadChoices(row), c) << row.toStdString();
            EXPECT_EQ(R::ReadChoices(R::ApplyChoices(row, R::Choices{})), R::Choices{});
        }
    }
    EXPECT_EQ(R::ReadChoices(q("VRA:[NET4][Any][cr]")), (R::Choices{true, true, true, true, true, false}));
    EXPECT_EQ(R::ReadChoices(q("VA:[NET4][Any][cr]")), R::Choices{}); // no R: not registered
}

TEST(NetAssemblyRegistrationTest, RowTextKeepsLettersAndMarks)
{
    // Choices hold registered, NET4, Any, two flags that together give "cr", and t. "VA" gets its
    // R in the middle, "DA" and "DV+" at the end. Text after the brackets, such as 5 or 6+,
    // survives. Withdrawing the registration removes the bracket block but leaves the R, so "VRA"
    // alone remains.
    const struct {
        const char* before;
        R::Choices choices;
        const char* after;
    } cases[] = {
        {"VRA:[NET]5", {true, true, false, false, false, true}, "VRA:[NET4][t]5"},
        {"DA", {true, false, false, true, true, false}, "DAR:[NET][cr]"},
        {"VA", {true, false, false, false, false, false}, "VRA:[NET]"},
        {"VRA:[NET4][Any][crt]", {}, "VRA"},
        {"VRA:[NET4][Any]6+", {true, true, true, false, false, false}, "VRA:[NET4][Any]6+"},
        {"DV+:[NET]", {true, false, true, false, false, false}, "DV+R:[NET][Any]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        EXPECT_EQ(R::ApplyChoices(q(c.before), c.choices), q(c.after));
    }
}

} // namespace
