#include "editor/ui/shell/DlgSendMessageToTwitter_Error.h"

#include "ui_DlgSendMessageToTwitter_Error.h"

#include "editor/shell/TwitterPoster.h"
#include "editor/ui/project/EditorFontHandling.h"

#include <QStyle>

namespace ov::ui {

DlgSendMessageToTwitter_Error::DlgSendMessageToTwitter_Error(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::DlgSendMessageToTwitter_Error>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    EditorFontHandling::ApplyEditorFont(*this);
    ui->PictureError->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    connect(ui->CloseButton, &QPushButton::clicked, this, &QDialog::accept);
}

DlgSendMessageToTwitter_Error::~DlgSendMessageToTwitter_Error() = default;

void DlgSendMessageToTwitter_Error::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (nErrorCode == ov::shell::TwitterAuthenticationFailed) {
        ui->labTitle->setText(QStringLiteral("Authentication failed!"));
        ui->labInfo->setText(QStringLiteral(
            "Can not login to account. Username or password seems to be invalid. Check these and try again."));
    } else if (nErrorCode == ov::shell::TwitterNotHandedOver) {
        ui->labTitle->setText(QStringLiteral("Sending failed!"));
        ui->labInfo->setText(QStringLiteral("The message could not be handed to your web browser."));
    }
}

} // namespace ov::ui
