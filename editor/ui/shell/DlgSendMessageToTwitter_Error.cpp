/*
 * Tells the user why a post failed, choosing title and text by the error code. The caller sets
 * nErrorCode after construction, so the choice is made when the window is shown.
 */
#include "editor/ui/shell/DlgSendMessageToTwitter_Error.h"

#include "ui_DlgSendMessageToTwitter_Error.h"

#include "editor/shell/TwitterPoster.h"
#include "editor/ui/project/EditorFontHandling.h"

#include <QStyle>

namespace ov::ui {

DlgSendMessageToTwitter_Error::DlgSendMessageToTwitter_Error(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DlgSendMessageToTwitter_Error>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    EditorFontHandling::ApplyEditorFont(*this);
    m_ui->PictureError->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    connect(m_ui->CloseButton, &QPushButton::clicked, this, &QDialog::accept);
}

DlgSendMessageToTwitter_Error::~DlgSendMessageToTwitter_Error() = default;

void DlgSendMessageToTwitter_Error::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Two codes have texts of their own. With another code, neither branch runs and the labels
    // keep the texts that setupUi gave them, so a new code needs a branch here to get its own
    // wording.
    if (nErrorCode == ov::shell::TwitterAuthenticationFailed) {
        m_ui->labTitle->setText(QStringLiteral("Authentication failed!"));
        m_ui->labInfo->setText(QStringLiteral(
            "Can not login to account. Username or password seems to be invalid. Check these and try again."));
    } else if (nErrorCode == ov::shell::TwitterNotHandedOver) {
        m_ui->labTitle->setText(QStringLiteral("Sending failed!"));
        m_ui->labInfo->setText(QStringLiteral("The message could not be handed to your web browser."));
    }
}

} // namespace ov::ui
