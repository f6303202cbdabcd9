/*
 * Describes the information page as a table of placed items and answers what shows at a given
 * window width, what the version and date labels say, and where a click leads. The item name ties
 * these together: informationItems(), widthRuleOrder() and informationLinkTarget() each spell it
 * out as a string. Renaming an item therefore means changing it in each of them, as the compiler
 * won't notice a mismatch.
 */
#include "editor/shell/InformationPage.h"

#include "editor/project/EditorSettings.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/Text.h"
#include "editor/shell/WebAddresses.h"
#include "platform/Prefix.h"

#include <cstring>

namespace ov::shell {

namespace {

QString fromUtf8(const char* utf8) { return QString::fromUtf8(utf8); }

// A marker rather than a width: isInformationItemShown() tests for it first, so such items show
// even at width 0.
constexpr int Always = 0;

// shownAbove stands before the sizes here, though InfoItem takes it after them, so that labels and
// links can leave width and height at 0. An item with a tool tip has to give both sizes.
InfoItem info(const char* name, InfoKind kind, const char* text, int left, int top, int shownAbove, int width = 0,
              int height = 0, const char* toolTip = "")
{
    return {name, kind, fromUtf8(text), left, top, width, height, shownAbove, fromUtf8(toolTip)};
}

QString trimBlanks(const QString& text)
{
    // Only the plain space is removed; tabs and line ends stay, unlike with QString::trimmed().
    // For " ab " first stops at 1 and last at 3, so mid(1, 2) gives "ab". A text of blanks alone
    // ends with first equal to last and gives an empty one.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

QString editorFile(const char* name) { return text::editorFolderOf(QString::fromLatin1(name)); }

} // namespace

const QList<InfoItem>& informationItems()
{
    using enum InfoKind;
    // Width limits belong to single items, not to columns: at 8650 twips linkVariables (8610) and
    // linkRegistry (8520) show, while labReference (8700) is still hidden.
    static const QList<InfoItem> items{
        info("shVersionInformationArea", Panel, "", 240, 255, Always, 11160, 1350),
        info("labProductName", Label, "Orvane 2025 / Enterprise", 495, 450, 3795),
        info("labVersion", Label, "Version: 12.1.1", 495, 810, 3795),
        info("labDate", Label, "Date: 2022-01-01", 495, 1155, 3795),
        info("CmdDownloadPage", Button, "Update", 9600, 1020, 4470, 1575, 375),
        info("shMoreInformationArea", Panel, "", 240, 1860, Always, 11160, 1950),
        info("labDocumentation", Heading, "Documentation", 495, 2055, 3795),
        info("linkUsersGuide", Link, "User\u00b4s Guide (PDF)", 495, 2490, 3795),
        info("linkHelp", Link, "Help Documentation", 495, 2910, 3795),
        info("linkFAQ", Link, "FAQ", 495, 3330, Always),
        info("labTipsTricks", Heading, "Tips && Tricks", 3960, 2055, 5745),
        info("linkGettingStarted", Link, "Getting Started", 3960, 2490, 5745),
        info("linkBasicTips", Link, "Basic Tips", 3960, 2910, 5745),
        info("linkAdvTips", Link, "Advanced Tips", 3960, 3330, 5745),
        info("labReference", Heading, "Reference", 7305, 2055, 8700),
        info("linkVariables", Link, "Variables", 7305, 2490, 8610),
        info("linkRegistry", Link, "Registry", 7305, 2910, 8520),
        info("linkScriptCommands", Link, "Script Commands", 7305, 3330, 9300),
        info("shMoreInformationArea2", Panel, "", 240, 4065, Always, 11160, 1950),
        info("Label1", Heading, "Newsletters", 495, 4245, Always),
        info("linkNewsletter100Tips", Link, "100 tips", 495, 4680, Always),
        info("labSupport", Heading, "Support && Questions", 495, 5115, 5745),
        info("linkContact", Link, "Contact us", 495, 5520, 5745),
        info("labOtherResources", Heading, "Other Resources", 3960, 4245, 3795),
        info("linkArticles", Link, "Articles", 3960, 4680, 3795),
        info("linkBlog", Link, "Blog", 3960, 5100, 3795),
        info("linkYoutube", Link, "YouTube", 3960, 5520, 3795),
        info("labSeeAlso", Heading, "See also", 7305, 4245, 8565),
        info("plinkFacebook", Icon, "", 7350, 4695, 8610, 720, 720, " Visit our Facebook page "),
        info("plinkTwitter", Icon, "", 8220, 4695, 9480, 720, 720, " Follow us on X "),
        info("plinkYoutube", Icon, "", 9090, 4695, 11220, 720, 720, " Visit our video channel on YouTube "),
        info("plinkInstagram", Icon, "", 9960, 4695, 10350, 720, 720, " Visit our Instagram account "),
    };
    return items;
}

bool isInformationItemShown(const InfoItem& item, int windowWidthTwips)
{
    // The limit itself is excluded: an item with 3795 is hidden at 3795 and appears at 3796.
    return item.shownAbove == Always || windowWidthTwips > item.shownAbove;
}

QList<const char*> widthRuleOrder()
{
    // These are exactly the items whose shownAbove isn't Always. The panels, linkFAQ, Label1 and
    // linkNewsletter100Tips have no width rule and are therefore absent.
    return {"plinkYoutube",    "plinkInstagram",     "plinkTwitter",
            "plinkFacebook",   "labSeeAlso",         "labReference",
            "linkVariables",   "linkRegistry",       "linkScriptCommands",
            "labTipsTricks",   "linkGettingStarted", "linkBasicTips",
            "linkAdvTips",     "labSupport",         "linkContact",
            "CmdDownloadPage", "labProductName",     "labVersion",
            "labDate",         "labDocumentation",   "linkUsersGuide",
            "linkHelp",        "labOtherResources",  "linkArticles",
            "linkBlog",        "linkYoutube"};
}

// The two blanks at the end are part of the result, so a comparison has to allow for them.
QString versionLabelText() { return QStringLiteral("Version: ") + AppVersionText() + QStringLiteral("  "); }

QString dateLabelText()
{
    // A return value of 0, an empty value and a BindingError all end in "Date: -"; other
    // exceptions pass through to the caller.
    QString stored;
    try {
        const qint16 found = KORB2000::GetRegKeyStr(3, QString::fromLatin1(EditorInstallationKey),
                                                    QString::fromLatin1(EditorInstallationValue), stored);
        if (found != 0 && !stored.isEmpty()) return QStringLiteral("Date: ") + trimBlanks(stored);
    } catch (const BindingError&) {
        // Without the library the date is unknown, as when the key is missing.
    }
    return QStringLiteral("Date: -");
}

// Names are matched exactly, including case. A name not listed gives kind Web with an empty
// address, so a caller must look at the address as well as the kind before opening anything.
LinkTarget informationLinkTarget(const QString& itemName)
{
    // The fragment is appended unchanged, so it must bring its own "#" and be percent-encoded
    // already, as in "Script%20commands".
    const auto web = [](WebPage page, const char* fragment = "") {
        return LinkTarget{LinkKind::Web, webAddress(page) + QString::fromLatin1(fragment)};
    };
    // As a std::string the name is compared by content with the literals below, not by pointer.
    const std::string name = itemName.toStdString();
    const auto is = [&name](const char* n) { return name == n; };
    if (is("CmdDownloadPage")) return web(WebPage::Download);
    if (is("linkUsersGuide")) return {LinkKind::LocalFile, editorFile("OV.pdf")};
    if (is("linkHelp")) return {LinkKind::HelpTopic, editorFile("OV.CHM"), 1};
    if (is("linkFAQ")) return web(WebPage::Faq);
    if (is("linkGettingStarted")) return web(WebPage::GettingStarted);
    if (is("linkBasicTips")) return web(WebPage::Tips);
    if (is("linkAdvTips")) return web(WebPage::TipsPage2);
    if (is("linkVariables")) return web(WebPage::UsersGuidePdf, "#nameddest=Variables");
    if (is("linkRegistry")) return web(WebPage::UsersGuidePdf, "#nameddest=Registry");
    if (is("linkScriptCommands")) return web(WebPage::UsersGuidePdf, "#nameddest=Script%20commands");
    if (is("linkNewsletter100Tips")) return web(WebPage::Newsletter100Tips);
    // The kind alone says what to do here; the address stays empty.
    if (is("linkContact")) return {LinkKind::SupportBox, {}};
    if (is("linkArticles")) return web(WebPage::Articles);
    if (is("linkBlog")) return web(WebPage::Blog);
    // The text link and the icon are separate items that share one target.
    if (is("linkYoutube") || is("plinkYoutube")) return web(WebPage::VideoChannel);
    if (is("plinkFacebook")) return web(WebPage::Facebook);
    if (is("plinkTwitter")) return web(WebPage::Twitter);
    if (is("plinkInstagram")) return web(WebPage::Instagram);
    // Headings, labels and panels react to nothing.
    return {LinkKind::Web, {}};
}

} // namespace ov::shell
