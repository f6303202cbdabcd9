/*
 * Edits the picture of the uninstall dialog box and previews the box with its texts. The path in
 * sBitmapFilename is the one value that the caller sets and reads back; an empty path stands for
 * the classic picture. The picture buttons change only this path, and the test button builds the
 * preview from whatever the boxes hold at that moment. Title and text are read on the first show.
 * OK marks the project as changed, and the caller learns the outcome from OKPressed.
 */
#include "editor/ui/dialogs/DlgUninstall.h"

#include "editor/dialogs/DialogPictures.h"
#include "editor/dialogs/UninstallTexts.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectStateData.h"
#include "editor/project/Text.h"
#include "editor/ui/dialogs/DialogBoxesCommands.h"
#include "editor/ui/dialogs/DlgUninstall_RemovePicture.h"
#include "editor/ui/dialogs/PreviewLook.h"
#include "editor/ui/dialogs/TextBoxes.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/EditorFontHandling.h"
#include "editor/ui/project/HelpTopic.h"
#include "platform/Messages.h"
#include "platform/Prefix.h"
#include "setup-engine/dialogs/InstDlgUninstall.h"

#include "ui_DlgUninstall.h"

#include <QKeyEvent>

namespace ov::ui {

namespace D = ::ov::DialogBoxes;

DlgUninstall::DlgUninstall(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::DlgUninstall>())
{
    m_ui->setupUi(this);
    setHelpTopic(*this, HelpContextID);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    EditorFontHandling::ApplyEditorFont(*this);
    DialogBoxesCommands::installPictureProbe();
    connect(m_ui->cmdStandardBitmap, &QPushButton::clicked, this, &DlgUninstall::cmdStandardBitmap_Click);
    connect(m_ui->cmdSelectBitmap, &QPushButton::clicked, this, &DlgUninstall::cmdSelectBitmap_Click);
    connect(m_ui->cmdRemoveBitmap, &QPushButton::clicked, this, &DlgUninstall::cmdRemoveBitmap_Click);
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &DlgUninstall::cmdOK_Click);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &DlgUninstall::cmdCancel_Click);
    connect(m_ui->cmdTest, &QPushButton::clicked, this, &DlgUninstall::cmdTest_Click);
}

DlgUninstall::~DlgUninstall() = default;

void DlgUninstall::setBitmap(const QString& path) { m_ui->sBitmapFilename->setText(path); }
QString DlgUninstall::bitmap() const { return m_ui->sBitmapFilename->text(); }

void DlgUninstall::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first show reads the texts and resets the flag; showing the dialog again leaves the
    // boxes alone.
    if (m_activated) return;
    m_activated = true;
    // Escape closes through QDialog and not through cmdCancel_Click, so the flag must be false
    // beforehand.
    OKPressed = false;
    // The language file is read once, when the editor first shows.
    const D::UninstallTexts texts = D::ReadUninstallTexts();
    m_ui->tDialogTitle->setText(texts.title);
    m_ui->tDialogText->setPlainText(TextBoxes::toBox(texts.text));
    m_ui->cmdSelectBitmap->setFocus();
}

void DlgUninstall::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        try {
            // If the help can't be opened, the BindingError ends here and the dialog simply stays
            // open. F1 is not passed on to QDialog in either case.
            KORB2000::ShellExecuteOpen(text::editorFolderOf(QStringLiteral("OV.CHM")));
        } catch (const BindingError&) {
        }
        return;
    }
    QDialog::keyPressEvent(event);
}

// Copies the path as it is now; a later change of the main form's picture does not follow into
// this box.
void DlgUninstall::cmdStandardBitmap_Click() { m_ui->sBitmapFilename->setText(mainForm().sDlgBitmapFilename); }

void DlgUninstall::cmdSelectBitmap_Click()
{
    QString label = m_ui->sBitmapFilename->text();
    // label carries the current path in and the accepted one out. It is copied to the box only on
    // true, so a refused choice keeps the old path.
    if (D::AcceptChosenPicture(DialogBoxesCommands::ShowPictureOpenDialog(this), label))
        m_ui->sBitmapFilename->setText(label);
}

void DlgUninstall::cmdRemoveBitmap_Click()
{
    DlgUninstall_RemovePicture choice(this);
    // The preset mirrors the current state. With an empty path the classic picture is preselected,
    // and OK leaves the path empty; with a path set, the standard picture is preselected, and OK
    // replaces the path with the main form's.
    choice.setClassicSelected(m_ui->sBitmapFilename->text().isEmpty());
    DialogSeam::showModal(choice);
    if (!choice.OKPressed) return;
    if (choice.classicSelected())
        m_ui->sBitmapFilename->clear();
    else
        m_ui->sBitmapFilename->setText(mainForm().sDlgBitmapFilename);
}

void DlgUninstall::cmdOK_Click()
{
    stateData().bProjectChanged = true;
    OKPressed = true;
    accept();
}

void DlgUninstall::cmdCancel_Click()
{
    OKPressed = false;
    reject();
}

void DlgUninstall::cmdTest_Click()
{
    const QString picture = D::previewPicture(m_ui->sBitmapFilename->text());
    // The check comes before the preview is built, so an unusable picture ends the test early.
    if (!D::CheckPreviewPicture(picture)) return;
    InstDlgUninstall preview(previewLook(), this);
    // The project name is passed along because the preview shows an application name beside the
    // text.
    const D::UninstallPreviewTexts t =
        D::uninstallPreviewTexts(m_ui->tDialogText->toPlainText(), mainForm().tProjectName);
    preview.setTexts(m_ui->tDialogTitle->text(), t.labAppName, t.sText);
    // The preview is shown only after the picture has been taken; a failure gives the message
    // instead.
    if (!preview.setPicture(picture)) {
        orvane::platform::showMessage("Unexpected error! Can not preview.", "Error",
                                      orvane::platform::MbOk | orvane::platform::MbIconCritical);
        return;
    }
    DialogSeam::showModal(preview);
}

} // namespace ov::ui
