/*
 * Fills the page's labels and buttons from the table of information items and opens an item's
 * target when it is clicked. The table's item names double as the object names of the widgets,
 * which is how the constructor, the width rule and the click handling match the two. Links and
 * icons are watched through the event filter, the download button through its clicked signal, and
 * both ways end in openItem.
 */
#include "editor/ui/shell/InformationTab.h"

#include "ui_InformationTab.h"

#include "editor/project/Text.h"
#include "editor/ui/project/FormParts.h"
#include "editor/ui/shell/DlgSupportBox.h"
#include "editor/ui/shell/ShellOpen.h"
#include "editor/ui/shell/ShellPictures.h"
#include "platform/Prefix.h"

#include <QMouseEvent>
#include <QPushButton>

namespace ov::ui {

namespace {

using ov::shell::LinkKind;
using ov::shell::LinkTarget;

// A colon marks a drive or a scheme and a leading backslash a rooted or network path; such targets
// pass through unchanged.
QString editorFolderFile(const QString& target)
{
    // Targets beside the editor may come relative to its folder ("OV.pdf", "OV.CHM").
    if (target.contains(QLatin1Char(':')) || target.startsWith(QLatin1Char('\\'))) return target;
    return text::editorFolderOf(target);
}

} // namespace

InformationTab::InformationTab(QWidget* parent) : QWidget(parent), m_ui(std::make_unique<Ui::InformationTab>())
{
    m_ui->setupUi(this);
    for (const ov::shell::InfoItem& item : ov::shell::informationItems()) {
        QWidget* w = findChild<QWidget*>(QLatin1String(item.name));
        if (!w) continue;
        // The table keeps access-key ampersands doubled; the page shows one.
        QString caption = item.text;
        caption.replace(QStringLiteral("&&"), QStringLiteral("&"));
        // An icon item's text stays out of the label, because a QLabel shows either text or a
        // pixmap and the pictures are set below.
        if (auto* label = qobject_cast<QLabel*>(w); label && item.kind != ov::shell::InfoKind::Icon) {
            label->setText(caption);
            label->adjustSize();
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            // The button gets the doubled ampersand as it stands: Qt draws "&&" on a button as one
            // "&".
            button->setText(item.text);
        }
        if (!item.toolTip.isEmpty()) w->setToolTip(item.toolTip);
        if (item.kind == ov::shell::InfoKind::Link || item.kind == ov::shell::InfoKind::Icon)
            w->installEventFilter(this);
    }
    m_ui->plinkFacebook->setPixmap(socialPicture(SocialService::Facebook));
    m_ui->plinkTwitter->setPixmap(socialPicture(SocialService::X));
    m_ui->plinkYoutube->setPixmap(socialPicture(SocialService::YouTube));
    m_ui->plinkInstagram->setPixmap(socialPicture(SocialService::Instagram));
    connect(m_ui->CmdDownloadPage, &QPushButton::clicked, this,
            [this] { openItem(QStringLiteral("CmdDownloadPage")); });
}

InformationTab::~InformationTab() = default;

void InformationTab::ShowVersionAndInstallDate()
{
    m_ui->labVersion->setText(ov::shell::versionLabelText());
    m_ui->labVersion->adjustSize();
    m_ui->labDate->setText(ov::shell::dateLabelText());
    m_ui->labDate->adjustSize();
}

void InformationTab::ShowInformationItemsByWidth(int windowWidthTwips)
{
    const QList<ov::shell::InfoItem>& items = ov::shell::informationItems();
    // Items are handled in the rule's order; a name without a table row or widget changes nothing,
    // and rows the order does not name keep their visibility.
    for (const char* name : ov::shell::widthRuleOrder()) {
        for (const ov::shell::InfoItem& item : items) {
            if (qstrcmp(item.name, name) != 0) continue;
            if (QWidget* w = findChild<QWidget*>(QLatin1String(name)))
                w->setVisible(ov::shell::isInformationItemShown(item, windowWidthTwips));
        }
    }
}

void InformationTab::setPanelWidth(int widthTwips)
{
    if (widthTwips <= 0) return;
    const int width = twips(widthTwips);
    for (QWidget* panel :
         {static_cast<QWidget*>(m_ui->shVersionInformationArea), static_cast<QWidget*>(m_ui->shMoreInformationArea),
          static_cast<QWidget*>(m_ui->shMoreInformationArea2)})
        panel->resize(width, panel->height());
    const QRect area = m_ui->shVersionInformationArea->geometry();
    // 1800 twips are 120 pixels at 15 twips each: with the panel at x 10 and 500 wide, the
    // button's left edge goes to 390.
    m_ui->CmdDownloadPage->move(area.x() + area.width() - twips(1800), m_ui->CmdDownloadPage->y());
}

void InformationTab::openItem(const QString& itemName)
{
    const LinkTarget target = ov::shell::informationLinkTarget(itemName);
    switch (target.kind) {
    case LinkKind::Web:
        shellOpen(target.target);
        break;
    case LinkKind::LocalFile:
    case LinkKind::HelpTopic:
        // The help file opens with the desktop's handler for it, at its start.
        shellOpen(editorFolderFile(target.target));
        break;
    case LinkKind::SupportBox:
        ShowSupportBox(window());
        break;
    }
}

bool InformationTab::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* w = qobject_cast<QWidget*>(watched);
        // The release goes to the widget that was pressed even when the pointer has left it, so a
        // press dragged off the item opens nothing.
        if (w && mouse->button() == Qt::LeftButton && w->rect().contains(mouse->position().toPoint())) {
            openItem(w->objectName());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ov::ui
