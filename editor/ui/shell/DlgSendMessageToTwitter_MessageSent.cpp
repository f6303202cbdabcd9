/*
 * Reports a sent message and opens the user's profile page when the link label is clicked. The
 * label's mouse events reach the dialog through an event filter installed in the constructor.
 */
#include "editor/ui/shell/DlgSendMessageToTwitter_MessageSent.h"

#include "ui_DlgSendMessageToTwitter_MessageSent.h"

#include "editor/shell/TwitterPoster.h"
#include "editor/ui/project/EditorFontHandling.h"
#include "editor/ui/shell/ShellOpen.h"

#include <QMouseEvent>

namespace ov::ui {

DlgSendMessageToTwitter_MessageSent::DlgSendMessageToTwitter_MessageSent(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DlgSendMessageToTwitter_MessageSent>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    EditorFontHandling::ApplyEditorFont(*this);
    m_ui->labView->installEventFilter(this);
    connect(m_ui->CloseButton, &QPushButton::clicked, this, &QDialog::accept);
}

DlgSendMessageToTwitter_MessageSent::~DlgSendMessageToTwitter_MessageSent() = default;

bool DlgSendMessageToTwitter_MessageSent::eventFilter(QObject* watched, QEvent* event)
{
    // Only the release of the left button counts as a click. Returning true ends the event here;
    // everything else goes on to QDialog. The name is read at click time, so the caller can set it
    // after construction.
    if (watched == m_ui->labView && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        shellOpen(QString::fromLatin1(ov::shell::TwitterProfileBaseAddress) + sTwitterMessage_Username);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace ov::ui
