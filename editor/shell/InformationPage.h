#pragma once

#include <QList>
#include <QString>

// The Information tab: its items, texts, links and the rule that hides items on narrow windows.
namespace ov::shell {

enum class InfoKind { Panel, Label, Heading, Link, Button, Icon };

struct InfoItem {
    const char* name;
    InfoKind kind;
    QString text;                 // as a caption stores it: an ampersand doubled ("Tips && Tricks"); the page shows one
    int left, top, width, height; // width and height 0: sized to the text
    int shownAbove;               // window width (twips) the item needs to show; 0 = always
    QString toolTip;
};

// Table order.
const QList<InfoItem>& informationItems();
// True when the item shows at this window width (width > threshold).
bool isInformationItemShown(const InfoItem& item, int windowWidthTwips);
// The order the width rule visits the items in.
QList<const char*> widthRuleOrder();

QString versionLabelText(); // "Version: 12.1.1  "
// Where the editor's installer records the installation (HKLM, text value "InstallationCreated").
inline constexpr char EditorInstallationKey[] = "SOFTWARE\\Tarnwick\\Orvane\\12.1\\Installation";
inline constexpr char EditorInstallationValue[] = "InstallationCreated";
// "Date: ..." from EditorInstallationKey (HKLM), read through the library bindings.
QString dateLabelText();

enum class LinkKind { Web, LocalFile, HelpTopic, SupportBox };
struct LinkTarget {
    LinkKind kind;
    QString target;
    int helpContext = 0;
};
// Web addresses live under https://www.tarnwick.example/.
// An item that reacts to nothing (a heading, label or panel) gives a Web target with no address.
LinkTarget informationLinkTarget(const QString& itemName);

} // namespace ov::shell
