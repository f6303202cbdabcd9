/*
 * Shows the support mail address as a clickable label and closes on OK. An event filter on the
 * label turns a left click into a mailto address handed to the shell.
 */
#include "editor/ui/shell/DlgSupportBox.h"

#include "ui_DlgSupportBox.h"

#include "editor/shell/WebAddresses.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/shell/ShellOpen.h"

#include <QMouseEvent>

namespace ov::ui {

DlgSupportBox::DlgSupportBox(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::DlgSupportBox>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    m_ui->linkEMailAddress->setText(QString::fromLatin1(ov::shell::sSupportEMailAddress));
    m_ui->linkEMailAddress->installEventFilter(this);
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &DlgSupportBox::cmdOK_Click);
}

DlgSupportBox::~DlgSupportBox() = default;

void DlgSupportBox::cmdOK_Click() { accept(); }

void DlgSupportBox::linkEMailAddress_Click()
{
    shellOpen(QStringLiteral("mailto:") + QString::fromLatin1(ov::shell::sSupportEMailAddress));
}

// The filter sees every event of the label, so the type is tested before the cast to QMouseEvent,
// which holds for mouse events only. A release of another button goes on to QDialog.
bool DlgSupportBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->linkEMailAddress && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        linkEMailAddress_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ShowSupportBox(QWidget* owner)
{
    // The box lives on the stack, so it is destroyed when showModal returns.
    DlgSupportBox box(owner);
    DialogSeam::showModal(box);
}

} // namespace ov::ui
