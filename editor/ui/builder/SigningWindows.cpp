/*
 * Connects the editor's windows to the signing and upload code, which reaches them through
 * registered callbacks. InstallSigningAndUpload first deletes leftover signing secrets, then
 * supplies a message pump if none is set, and registers the password box, the upgrade offer and
 * the upload window.
 */
#include "editor/ui/builder/SigningWindows.h"

#include "editor/builder/CodeSign.h"
#include "editor/builder/CodeSignUpgradeTool.h"
#include "editor/ui/builder/DlgFTPTransfer.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/XInputBox.h"
#include "platform/Process.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace ov::ui {

namespace {

QString askSigningPassword()
{
    XInputBox box(QApplication::activeWindow());
    box.setWindowTitle(QStringLiteral("Code signing - Password"));
    box.InfoText->setText(QStringLiteral("&Enter the password for the key file:"));
    box.tInputData->setMaxLength(200);
    // The typed characters are masked on screen.
    box.tInputData->setEchoMode(QLineEdit::Password);
    DialogSeam::showModal(box);
    // Used for this run only.
    return box.OKPressed ? box.tInputData->text() : QString();
}

} // namespace

void InstallSigningAndUpload()
{
    CodeSign::DeleteSigningSecrets();
    // The build dialog stays alive (and its Cancel reachable) while the signing tool runs.
    if (!orvane::platform::hasMessagePump())
        orvane::platform::setMessagePump([] { QCoreApplication::processEvents(QEventLoop::AllEvents, 20); });
    // Only registers the function; no password box opens at this point.
    CodeSign::setPasswordAsker(askSigningPassword);
    CodeSignUpgradeTool::InstallOfferAfterProjectLoad();
    InstallUploadWindow();
}

} // namespace ov::ui
