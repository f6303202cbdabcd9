/*
 * Checks the information page from its data alone: the item table, the rule that hides items on
 * narrow windows, the version and date labels, and what each link opens. The item table drives
 * most of it, since names found there are fed to the width rule and to the link lookup, and the
 * results are compared with fixed rows or with the table itself. The date test is the exception,
 * as it writes to the registry through the platform layer and reads the result back through the
 * label. Its rows therefore share state and must clear it first.
 */
#include "editor/shell/InformationPage.h"

#include "editor/project/Text.h"
#include "editor/shell/WebAddresses.h"
#include "platform/Prefix.h"
#include "platform/Registry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <set>
#include <string>

namespace {

using namespace ov::shell;
namespace reg = orvane::platform::registry;

// Decodes as UTF-8, so that the acute accent in the user's guide caption arrives as one character
// instead of one per byte.
QString q(const char* s) { return QString::fromUtf8(s); }

// Linear search by exact, case-sensitive name. The result points into the list that
// informationItems() yields, so that list has to outlive the call; an unknown name gives null,
// which callers must test before use.
const InfoItem* findItem(const char* name)
{
    for (const InfoItem& item : informationItems())
        if (std::strcmp(item.name, name) == 0) return &item;
    return nullptr;
}

// Runs the width rule over the whole table and collects the names that pass. Being a set, the
// result ignores table order and would merge two items of the same name.
std::set<std::string> shownAt(int width)
{
    std::set<std::string> shown;
    for (const InfoItem& item : informationItems())
        if (isInformationItemShown(item, width)) shown.insert(item.name);
    return shown;
}

TEST(InformationPage, ItemsTextsAndTooltips)
{
    // A sample of the table with at least one row for each kind used here. shownAbove is the width
    // an item must exceed to appear, with 0 for items that have no threshold; the blanks around
    // the icon tooltips are part of the expected text.
    const struct {
        const char* name;
        InfoKind kind;
        const char* text;
        int left, top, shownAbove;
        const char* toolTip;
    } cases[] = {
        {"labProductName", InfoKind::Label, "Orvane 2025 / Enterprise", 495, 450, 3795, ""},
        {"CmdDownloadPage", InfoKind::Button, "Update", 9600, 1020, 4470, ""},
        {"linkUsersGuide", InfoKind::Link, "User\u00b4s Guide (PDF)", 495, 2490, 3795, ""},
        {"labTipsTricks", InfoKind::Heading, "Tips && Tricks", 3960, 2055, 5745, ""},
        {"labSupport", InfoKind::Heading, "Support && Questions", 495, 5115, 5745, ""},
        {"linkScriptCommands", InfoKind::Link, "Script Commands", 7305, 3330, 9300, ""},
        {"Label1", InfoKind::Heading, "Newsletters", 495, 4245, 0, ""},
        {"shMoreInformationArea2", InfoKind::Panel, "", 240, 4065, 0, ""},
        {"plinkFacebook", InfoKind::Icon, "", 7350, 4695, 8610, " Visit our Facebook page "},
        {"plinkTwitter", InfoKind::Icon, "", 8220, 4695, 9480, " Follow us on X "},
        {"plinkYoutube", InfoKind::Icon, "", 9090, 4695, 11220, " Visit our video channel on YouTube "},
        {"plinkInstagram", InfoKind::Icon, "", 9960, 4695, 10350, " Visit our Instagram account "},
    };
    EXPECT_EQ(informationItems().size(), 32);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const InfoItem* item = findItem(c.name);
        // Has to stop the test here, because the lines below dereference the pointer.
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->kind, c.kind);
        EXPECT_EQ(item->text, q(c.text));
        EXPECT_EQ(item->left, c.left);
        EXPECT_EQ(item->top, c.top);
        EXPECT_EQ(item->shownAbove, c.shownAbove);
        EXPECT_EQ(item->toolTip, q(c.toolTip));
    }
    // The acute accent is one ANSI byte, 0xB4.
    EXPECT_EQ(ov::text::ansi(findItem("linkUsersGuide")->text), std::string("User\xB4s Guide (PDF)"));
}

TEST(InformationPage, WidthRule)
{
    // Items with threshold 0. They are expected even at width 0, so a plain "width greater than
    // threshold" comparison would not be enough for them.
    const std::set<std::string> always{
        "shVersionInformationArea", "shMoreInformationArea", "shMoreInformationArea2", "linkFAQ", "Label1",
        "linkNewsletter100Tips"};
    const std::set<std::string> narrowGroup{"labProductName", "labVersion", "labDate",           "labDocumentation",
                                            "linkUsersGuide", "linkHelp",   "labOtherResources", "linkArticles",
                                            "linkBlog",       "linkYoutube"};
    // Takes the first set by value, so the union is built in a copy and the shared base sets stay
    // unchanged for the next row.
    const auto with = [](std::set<std::string> a, const std::set<std::string>& b) {
        a.insert(b.begin(), b.end());
        return a;
    };
    // Each threshold is tested on both sides, because the comparison is strict: at 3795 the items
    // with threshold 3795 are still hidden, at 3796 they appear. The download button does the same
    // at 4470 and 4471.
    const struct {
        int width;
        std::set<std::string> shown;
    } cases[] = {
        {0, always},
        {3795, always},
        {3796, with(always, narrowGroup)},
        {4470, with(always, narrowGroup)},
        {4471, with(with(always, narrowGroup), {"CmdDownloadPage"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(shownAt(c.width), c.shown);
    }

    // The icons: Instagram needs less width than YouTube although it lies to its right.
    const struct {
        int width;
        bool youtube, instagram, twitter, facebook;
    } icons[] = {
        {8610, false, false, false, false}, {8611, false, false, false, true}, {10350, false, false, true, true},
        {10400, false, true, true, true},   {11220, false, true, true, true},  {11221, true, true, true, true},
    };
    // At 10400 the Instagram icon is past its 10350 while YouTube still waits for 11220, so a rule
    // that hid icons strictly from right to left would fail here.
    for (const auto& c : icons) {
        SCOPED_TRACE(c.width);
        const std::set<std::string> shown = shownAt(c.width);
        EXPECT_EQ(shown.count("plinkYoutube") == 1, c.youtube);
        EXPECT_EQ(shown.count("plinkInstagram") == 1, c.instagram);
        EXPECT_EQ(shown.count("plinkTwitter") == 1, c.twitter);
        EXPECT_EQ(shown.count("plinkFacebook") == 1, c.facebook);
    }
    // With a width above all thresholds everything must show. As the left side is a set, equal
    // sizes also prove that no two items share a name.
    EXPECT_EQ(shownAt(100000).size(), informationItems().size());
}

TEST(InformationPage, WidthRuleVisitsEveryThresholdItemOnce)
{
    // The first entry needs 11220 and the last only 3795, so the two ends pin the direction of the
    // walk.
    const QList<const char*> order = widthRuleOrder();
    ASSERT_FALSE(order.isEmpty());
    EXPECT_STREQ(order.first(), "plinkYoutube");
    EXPECT_STREQ(order.last(), "linkYoutube");
    std::set<std::string> visited;
    for (const char* name : order) {
        const InfoItem* item = findItem(name);
        if (!item) {
            // Reports the unknown name and goes on, so that one wrong entry does not hide others
            // later in the order.
            ADD_FAILURE() << "no item " << name;
            continue;
        }
        EXPECT_NE(item->shownAbove, 0) << name;
        // insert() returns false in second for a name already seen, which is how a duplicate in
        // the order shows up.
        EXPECT_TRUE(visited.insert(name).second) << name;
    }
    // The reverse direction: an item with a threshold that the order leaves out fails here, as
    // does an item without one that was visited.
    for (const InfoItem& item : informationItems())
        EXPECT_EQ(visited.count(item.name) == 1, item.shownAbove != 0) << item.name;
}

TEST(InformationPage, VersionText) { EXPECT_EQ(versionLabelText(), q("Version: 12.1.1  ")); }

// Creates the key and, if given, its value. An empty string is written as a real value, whereas
// nullopt leaves the key without one. A failed ASSERT leaves only this helper, so the caller still
// goes on to its own check.
void seedInstallationDate(const std::optional<std::string>& value)
{
    ASSERT_EQ(reg::createKey(reg::Root::LocalMachine, EditorInstallationKey), reg::ErrorSuccess);
    if (value) {
        ASSERT_EQ(reg::setValue(reg::Root::LocalMachine, EditorInstallationKey, EditorInstallationValue, reg::RegSz,
                                reg::stringData(*value)),
                  reg::ErrorSuccess);
    }
}

TEST(InformationPage, DateFromTheInstallationKey)
{
    // Separates blank from missing. Four blanks are trimmed to nothing and give "Date: ", while an
    // empty or absent value gives "Date: -", so the dash has to be chosen before trimming.
    const struct {
        const char* what;
        bool key;
        std::optional<std::string> value;
        const char* label;
    } cases[] = {
        {"a date", true, "2024-03-05", "Date: 2024-03-05"},
        {"blanks around it", true, "   2024-03-05  ", "Date: 2024-03-05"},
        {"inner blanks stay", true, " 5 March 2024 ", "Date: 5 March 2024"},
        {"only blanks", true, "    ", "Date: "},
        {"empty value", true, "", "Date: -"},
        {"no value", true, std::nullopt, "Date: -"},
        {"no key", false, std::nullopt, "Date: -"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes what the row before wrote. Otherwise the "no value" and "no key" rows could
        // still read an earlier value.
        reg::deleteTree(reg::Root::LocalMachine, "SOFTWARE\\Tarnwick");
        if (c.key) seedInstallationDate(c.value);
        EXPECT_EQ(dateLabelText(), q(c.label));
    }
}

TEST(InformationPage, LinkTargets)
{
    const QString site = QString::fromLatin1(WebSite);
    const QString editor = ov::text::windowsPathOf(orvane::platform::editorDir());
    // The context number matters for the help topic and is 0 elsewhere. Headings, panels and
    // unknown names all give kind Web with an empty target, so the kind alone does not tell
    // whether there is something to open.
    const struct {
        const char* name;
        LinkKind kind;
        QString target;
        int context;
    } cases[] = {
        {"CmdDownloadPage", LinkKind::Web, webAddress(WebPage::Download), 0},
        {"linkUsersGuide", LinkKind::LocalFile, editor + q("\\OV.pdf"), 0},
        {"linkHelp", LinkKind::HelpTopic, editor + q("\\OV.CHM"), 1},
        {"linkVariables", LinkKind::Web, webAddress(WebPage::UsersGuidePdf) + q("#nameddest=Variables"), 0},
        {"linkRegistry", LinkKind::Web, webAddress(WebPage::UsersGuidePdf) + q("#nameddest=Registry"), 0},
        {"linkScriptCommands", LinkKind::Web, webAddress(WebPage::UsersGuidePdf) + q("#nameddest=Script%20commands"),
         0},
        {"linkArticles", LinkKind::Web, site + q("articles/index.htm"), 0},
        {"linkBlog", LinkKind::Web, site + q("blog/"), 0},
        {"linkYoutube", LinkKind::Web, webAddress(WebPage::VideoChannel), 0},
        {"plinkYoutube", LinkKind::Web, webAddress(WebPage::VideoChannel), 0},
        {"linkContact", LinkKind::SupportBox, {}, 0},
        {"labTipsTricks", LinkKind::Web, {}, 0},
        {"shVersionInformationArea", LinkKind::Web, {}, 0},
        {"noSuchItem", LinkKind::Web, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LinkTarget t = informationLinkTarget(q(c.name));
        EXPECT_EQ(t.kind, c.kind);
        EXPECT_EQ(t.target, c.target);
        EXPECT_EQ(t.helpContext, c.context);
    }

    // Every link and icon opens something; the web ones on our own site, each page apart
    // except the two YouTube entries.
    std::set<QString> addresses;
    for (const InfoItem& item : informationItems()) {
        if (item.kind != InfoKind::Link && item.kind != InfoKind::Icon && item.kind != InfoKind::Button) continue;
        SCOPED_TRACE(item.name);
        const LinkTarget t = informationLinkTarget(q(item.name));
        // The support box is opened by its kind and carries an empty target, so the checks below
        // do not apply to it.
        if (t.kind == LinkKind::SupportBox) continue;
        EXPECT_FALSE(t.target.isEmpty());
        if (t.kind != LinkKind::Web) continue;
        EXPECT_TRUE(t.target.startsWith(q("https://www.tarnwick.example/"))) << t.target.toStdString();
        // Skipped because linkYoutube already yields the same address, and a second insert would
        // fail.
        if (std::strcmp(item.name, "plinkYoutube") != 0) {
            EXPECT_TRUE(addresses.insert(t.target).second);
        }
    }
}

} // namespace
