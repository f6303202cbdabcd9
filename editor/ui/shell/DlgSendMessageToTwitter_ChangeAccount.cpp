/*
 * Lets the user edit a Twitter user name and password in two line edits; it neither checks nor
 * stores them, which is left to the caller.
 */
#include "editor/ui/shell/DlgSendMessageToTwitter_ChangeAccount.h"

#include "ui_DlgSendMessageToTwitter_ChangeAccount.h"

#include "editor/ui/project/EditorFontHandling.h"

namespace ov::ui {

DlgSendMessageToTwitter_ChangeAccount::DlgSendMessageToTwitter_ChangeAccount(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DlgSendMessageToTwitter_ChangeAccount>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    EditorFontHandling::ApplyEditorFont(*this);
    // OKPressed is set on this path only, so Cancel, Escape and the close box all leave it false
    // and the caller drops the edited text.
    connect(m_ui->OKButton, &QPushButton::clicked, this, [this] {
        OKPressed = true;
        accept();
    });
    connect(m_ui->CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

DlgSendMessageToTwitter_ChangeAccount::~DlgSendMessageToTwitter_ChangeAccount() = default;

QLineEdit* DlgSendMessageToTwitter_ChangeAccount::tTwitterUsername() const { return m_ui->tTwitterUsername; }
QLineEdit* DlgSendMessageToTwitter_ChangeAccount::tTwitterPassword() const { return m_ui->tTwitterPassword; }

} // namespace ov::ui
