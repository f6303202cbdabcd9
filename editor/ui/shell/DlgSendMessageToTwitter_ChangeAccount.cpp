#include "editor/ui/shell/DlgSendMessageToTwitter_ChangeAccount.h"

#include "ui_DlgSendMessageToTwitter_ChangeAccount.h"

#include "editor/ui/project/EditorFontHandling.h"

namespace ov::ui {

DlgSendMessageToTwitter_ChangeAccount::DlgSendMessageToTwitter_ChangeAccount(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::DlgSendMessageToTwitter_ChangeAccount>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    EditorFontHandling::ApplyEditorFont(*this);
    connect(ui->OKButton, &QPushButton::clicked, this, [this] {
        OKPressed = true;
        accept();
    });
    connect(ui->CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

DlgSendMessageToTwitter_ChangeAccount::~DlgSendMessageToTwitter_ChangeAccount() = default;

QLineEdit* DlgSendMessageToTwitter_ChangeAccount::tTwitterUsername() const { return ui->tTwitterUsername; }
QLineEdit* DlgSendMessageToTwitter_ChangeAccount::tTwitterPassword() const { return ui->tTwitterPassword; }

} // namespace ov::ui
