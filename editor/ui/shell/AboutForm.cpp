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

AboutForm::AboutForm(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::AboutForm>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    setMouseTracking(true);
    TimerX.setObjectName(QStringLiteral("TimerX"));
    TimerX.setSingleShot(true);
    TimerX.setInterval(500);
    connect(&TimerX, &QTimer::timeout, this, &AboutForm::TimerX_Timer);
    connect(ui->CmdOK, &QPushButton::clicked, this, &QDialog::accept);
    for (QWidget* w : {static_cast<QWidget*>(ui->LabelDomainName), static_cast<QWidget*>(ui->LabelAppName),
                       static_cast<QWidget*>(ui->PictureAbout)})
        w->installEventFilter(this);
    ui->FrameInfo->setMouseTracking(true);
    ui->FrameInfo->installEventFilter(this);
    Form_Load();
}

AboutForm::~AboutForm() = default;

QColor AboutForm::linkColour() { return {0, 0, 0xC0}; }
QColor AboutForm::linkHoverColour() { return {0x80, 0, 0x80}; }

void AboutForm::Form_Load()
{
    EditorFontHandling::ApplyEditorFont(*this);
    const QList<QImage> pictures = ApplicationIcon::iconGroup(QStringLiteral("AAA"));
    if (pictures.size() > 2) ui->PictureAbout->setPixmap(QPixmap::fromImage(pictures[2]));
    ui->LabelVersion->setText(QStringLiteral("Version %1.%2.%3  ").arg(AppMajor).arg(AppMinor).arg(AppRevision));
    ui->LabelDomainName->setText(QString::fromLatin1(ov::shell::sMakerWebSiteAddress));
    setLinkColour(linkColour());
    setHelpTopic(*this, AboutHelpTopic);
    TimerX.stop();
    // Large fonts: the etched line would cut through the bigger text.
    if (KORB2000::GetDisplayCharSize() > 100) {
        ui->Line1->hide();
        ui->Line2->hide();
    }
}

void AboutForm::setLinkColour(const QColor& colour)
{
    ui->LabelDomainName->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
}

void AboutForm::LabelDomainName_Click()
{
    shellOpen(QString::fromLatin1(ov::shell::sMakerWebSiteAddress));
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

bool AboutForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->LabelDomainName && event->type() == QEvent::MouseMove) {
        // Consumed: the box's own move handler would set the resting colour again.
        setLinkColour(linkHoverColour());
        return true;
    }
    if (watched == ui->FrameInfo && event->type() == QEvent::MouseMove) setLinkColour(linkColour());
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == ui->LabelDomainName) {
            LabelDomainName_Click();
            return true;
        }
        if (watched == ui->LabelAppName || watched == ui->PictureAbout) {
            showHelpTopic(this, AboutHelpTopic);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ShowAboutBox(QWidget* owner)
{
    AboutForm* box = owner ? owner->findChild<AboutForm*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!box) box = new AboutForm(owner);
    DialogSeam::showModal(*box);
}

} // namespace ov::ui
