/*
 * Shows the About box and handles its clickable parts, which are plain labels and not buttons. An
 * event filter on those labels and on the frame turns mouse moves into link colours and
 * left-button releases into a web page or a help topic. TimerX puts the resting colour back after
 * a click on the link. ShowAboutBox keeps one box per owner window and reuses it.
 */
#include "editor/ui/shell/AboutForm.h"

#include "ui_AboutForm.h"

#include "editor/project/EditorSettings.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/shell/WebAddresses.h"
#include "editor/ui/project/ApplicationIcon.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/EditorFontHandling.h"
#include "editor/ui/project/HelpTopic.h"
#include "editor/ui/shell/ShellOpen.h"

#include <QMouseEvent>

namespace ov::ui {

namespace {

constexpr int AboutHelpTopic = 99;

} // namespace

AboutForm::AboutForm(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::AboutForm>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    // Without tracking, Qt sends move events only while a button is held down, and the link would
    // keep its hover colour when the mouse moves off it.
    setMouseTracking(true);
    TimerX.setObjectName(QStringLiteral("TimerX"));
    TimerX.setSingleShot(true);
    // Half a second after a click the link goes back to its resting colour.
    TimerX.setInterval(500);
    connect(&TimerX, &QTimer::timeout, this, &AboutForm::TimerX_Timer);
    connect(m_ui->CmdOK, &QPushButton::clicked, this, &QDialog::accept);
    for (QWidget* w : {static_cast<QWidget*>(m_ui->LabelDomainName), static_cast<QWidget*>(m_ui->LabelAppName),
                       static_cast<QWidget*>(m_ui->PictureAbout)})
        w->installEventFilter(this);
    // The frame receives the moves over its own area, so it needs tracking and the filter as well
    // as the dialog.
    m_ui->FrameInfo->setMouseTracking(true);
    m_ui->FrameInfo->installEventFilter(this);
    Form_Load();
}

// Defined here because unique_ptr needs the complete Ui::AboutForm to delete it, and the header
// only declares that class.
AboutForm::~AboutForm() = default;

QColor AboutForm::linkColour() { return {0, 0, 0xC0}; }
QColor AboutForm::linkHoverColour() { return {0x80, 0, 0x80}; }

void AboutForm::Form_Load()
{
    EditorFontHandling::ApplyEditorFont(*this);
    const QList<QImage> pictures = ApplicationIcon::iconGroup(QStringLiteral("AAA"));
    // The third picture of the group is used; with fewer than three the label keeps what the form
    // gave it.
    if (pictures.size() > 2) m_ui->PictureAbout->setPixmap(QPixmap::fromImage(pictures[2]));
    m_ui->LabelVersion->setText(QStringLiteral("Version %1.%2.%3  ").arg(AppMajor).arg(AppMinor).arg(AppRevision));
    m_ui->LabelDomainName->setText(QString::fromLatin1(ov::shell::sMakerWebSiteAddress));
    setLinkColour(linkColour());
    setHelpTopic(*this, AboutHelpTopic);
    TimerX.stop();
    // Large fonts: the etched line would cut through the bigger text.
    if (KORB2000::GetDisplayCharSize() > 100) {
        m_ui->Line1->hide();
        m_ui->Line2->hide();
    }
}

void AboutForm::setLinkColour(const QColor& colour)
{
    // name() gives the colour as hex, so the resting colour becomes "color: #0000c0;".
    m_ui->LabelDomainName->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
}

void AboutForm::LabelDomainName_Click()
{
    shellOpen(QString::fromLatin1(ov::shell::sMakerWebSiteAddress));
    // Starting a timer that is already running restarts it, so a second click begins the half
    // second anew.
    TimerX.start();
}

void AboutForm::TimerX_Timer()
{
    setLinkColour(linkColour());
    TimerX.stop();
}

void AboutForm::mouseMoveEvent(QMouseEvent* event)
{
    setLinkColour(linkColour());
    QDialog::mouseMoveEvent(event);
}

// Returning true ends the handling of an event here; everything else goes on to QDialog.
bool AboutForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->LabelDomainName && event->type() == QEvent::MouseMove) {
        // Consumed: the box's own move handler would set the resting colour again.
        setLinkColour(linkHoverColour());
        return true;
    }
    if (watched == m_ui->FrameInfo && event->type() == QEvent::MouseMove) setLinkColour(linkColour());
    // Acts on the release and only for the left button; the other buttons fall through to the base
    // class.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == m_ui->LabelDomainName) {
            LabelDomainName_Click();
            return true;
        }
        if (watched == m_ui->LabelAppName || watched == m_ui->PictureAbout) {
            showHelpTopic(this, AboutHelpTopic);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ShowAboutBox(QWidget* owner)
{
    // Closing only hides the box, so it is still a child of the owner and is found here next time.
    // Only direct children count, so a box that belongs to a nested window is not taken.
    AboutForm* box = owner ? owner->findChild<AboutForm*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!box) box = new AboutForm(owner);
    DialogSeam::showModal(*box);
}

} // namespace ov::ui
