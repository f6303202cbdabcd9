/*
 * Takes a minimum width as text and lets OK through only when the rules accept it. The dialog does
 * not touch the project: the caller presets the box with setMinWidth() and reads minWidth() after
 * an OK.
 */
#include "editor/ui/design/DlgDesWindowMore.h"

#include "ui_DlgDesWindowMore.h"

#include "editor/design/DesignDialogRules.h"
#include "editor/project/Text.h"
#include "editor/ui/project/EditorFontHandling.h"

#include "platform/Messages.h"

namespace ov::ui {

DlgDesWindowMore::DlgDesWindowMore(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::DlgDesWindowMore>())
{
    m_ui->setupUi(this);
    OKPressed = false;
    EditorFontHandling::ApplyEditorFont(*this);
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &DlgDesWindowMore::cmdOK_Click);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &DlgDesWindowMore::reject);
}

DlgDesWindowMore::~DlgDesWindowMore() = default;

void DlgDesWindowMore::setMinWidth(const QString& text) { m_ui->tMinWidth->setText(text); }

QString DlgDesWindowMore::minWidth() const { return m_ui->tMinWidth->text(); }

void DlgDesWindowMore::cmdOK_Click()
{
    // Trimmed in the box itself before the check, so the text that is tested is the text
    // minWidth() returns: " 640 " is tested as "640".
    m_ui->tMinWidth->setText(m_ui->tMinWidth->text().trimmed());
    if (!ov::DlgDesWindowMore::IsAcceptedMinWidth(m_ui->tMinWidth->text())) {
        const MessageText m = ov::DlgDesWindowMore::BadFormatMessage();
        orvane::platform::showMessage(text::ansi(m.text), text::ansi(m.title),
                                      orvane::platform::MbOk | orvane::platform::MbIconExclamation);
        return; // stays open with the text as typed
    }
    // Reached with accepted text alone; a refused one leaves the flag as it was.
    OKPressed = true;
    accept();
}

void DlgDesWindowMore::reject()
{
    OKPressed = false;
    QDialog::reject();
}

} // namespace ov::ui
