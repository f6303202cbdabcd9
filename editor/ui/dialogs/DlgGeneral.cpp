/*
 * Edits the title, text and picture of one setup dialog box and previews the result. The caller
 * fills the fields, shows the dialog, then checks OKPressed before reading the fields back. Enter
 * in the text box is caught by an event filter and ends in a line break or the OK path; OK and
 * Cancel both finish in close(), which also marks the project as changed on OK.
 */
#include "editor/ui/dialogs/DlgGeneral.h"

#include "editor/dialogs/DialogPictures.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectData.h"
#include "editor/project/Text.h"
#include "editor/ui/dialogs/DialogBoxesCommands.h"
#include "editor/ui/dialogs/DlgGeneral_EnterWasPressed.h"
#include "editor/ui/dialogs/PreviewLook.h"
#include "editor/ui/dialogs/TextBoxes.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/EditorFontHandling.h"
#include "platform/Messages.h"
#include "setup-engine/dialogs/InstDlgGeneral.h"

#include "ui_DlgGeneral.h"

#include <QKeyEvent>

namespace ov::ui {

namespace D = ::ov::DialogBoxes;

namespace {
// Caps what can be typed into the text box; the title gets no limit here.
constexpr qsizetype TextLimit = 698;
}

DlgGeneral::DlgGeneral(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::DlgGeneral>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    EditorFontHandling::ApplyEditorFont(*this);
    DialogBoxesCommands::installPictureProbe();
    TextBoxes::limitTyping(*m_ui->tDialogText, TextLimit);
    // A multi-line box takes Enter for itself as a line break, so the filter has to see the key
    // before the box does.
    m_ui->tDialogText->installEventFilter(this);
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &DlgGeneral::cmdOK_Click);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &DlgGeneral::cmdCancel_Click);
    connect(m_ui->cmdSelectBitmap, &QPushButton::clicked, this, &DlgGeneral::cmdSelectBitmap_Click);
    connect(m_ui->cmdStdBitmap, &QPushButton::clicked, this, &DlgGeneral::cmdStdBitmap_Click);
    connect(m_ui->cmdTest, &QPushButton::clicked, this, &DlgGeneral::cmdTest_Click);
}

DlgGeneral::~DlgGeneral() = default;

// toBox() turns the stored line breaks into the box's form and text() goes back through toModel(),
// so the caller deals with the model's form alone.
void DlgGeneral::setFields(const QString& title, const QString& text, const QString& bitmap)
{
    m_ui->tDialogTitle->setText(title);
    m_ui->tDialogText->setPlainText(TextBoxes::toBox(text));
    m_ui->sBitmapFilename->setText(bitmap);
}

QString DlgGeneral::title() const { return m_ui->tDialogTitle->text(); }
QString DlgGeneral::text() const { return TextBoxes::toModel(m_ui->tDialogText->toPlainText()); }
QString DlgGeneral::bitmap() const { return m_ui->sBitmapFilename->text(); }

void DlgGeneral::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs for the first show only: a later show of the same object keeps OKPressed and the focus
    // as they are.
    if (m_activated) return;
    m_activated = true;
    OKPressed = false;
    m_ui->tDialogTitle->setFocus();
}

bool DlgGeneral::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->tDialogText && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ShiftModifier)
                insertLineBreak();
            else
                cmdOK_EnterInText(); // the default button takes Enter, also here
            // Eats the key. Passed on, it would also put a line break into the text.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void DlgGeneral::insertLineBreak() { m_ui->tDialogText->insertPlainText(QStringLiteral("\n")); }

void DlgGeneral::close(bool ok)
{
    // Set on OK even if no field differs from before; Cancel leaves the flag alone.
    if (ok) projectData().bProjectChanged = true;
    OKPressed = ok;
    ok ? accept() : reject();
}

void DlgGeneral::cmdOK_Click() { close(true); }

// Asks before closing, since Enter may have been meant as a line break. Answering No returns to
// the text unchanged; choosing the line feed in the older question inserts it at the cursor and
// keeps the editor open.
void DlgGeneral::cmdOK_EnterInText()
{
    namespace P = orvane::platform;
    bool windows10 = false;
    try {
        windows10 = KORB2000::IsWindows10() != 0;
    } catch (const BindingError&) {
        windows10 = true; // the question is the safe way
    }
    if (windows10) {
        if (P::showMessage("Do you want to close the dialog box? (If you need to insert a line feed, press Shift + "
                           "Enter)",
                           "Close dialog box?", P::MbYesNo | P::MbIconQuestion) != P::IdYes)
            return;
    } else {
        DlgGeneral_EnterWasPressed question(this);
        DialogSeam::showModal(question);
        if (question.OKPressed && question.insertLineFeedSelected()) {
            insertLineBreak();
            return;
        }
    }
    close(true);
}

void DlgGeneral::cmdCancel_Click() { close(false); }

void DlgGeneral::cmdSelectBitmap_Click()
{
    QString label = m_ui->sBitmapFilename->text();
    // The label goes in as the current name and may be replaced by the call; the field is written
    // only when the choice is accepted.
    if (D::AcceptChosenPicture(DialogBoxesCommands::ShowPictureOpenDialog(this), label))
        m_ui->sBitmapFilename->setText(label);
}

void DlgGeneral::cmdStdBitmap_Click() { m_ui->sBitmapFilename->setText(mainForm().sDlgBitmapFilename); }

void DlgGeneral::cmdTest_Click()
{
    const QString picture = D::previewPicture(m_ui->sBitmapFilename->text());
    // Checked before the preview is built, so a rejected picture opens no dialog box.
    if (!D::CheckPreviewPicture(picture)) return;
    InstDlgGeneral preview(previewLook(), this);
    preview.setTexts(m_ui->tDialogTitle->text(), m_ui->tDialogText->toPlainText());
    if (!preview.setPicture(picture)) {
        orvane::platform::showMessage("Unexpected error! Can not preview.", "Error",
                                      orvane::platform::MbOk | orvane::platform::MbIconCritical);
        return;
    }
    // The buttons depend on DlgType, so the caller must set it before the dialog is shown;
    // otherwise the preview uses the welcome type.
    preview.setButtons(D::previewButtons(DlgType, projectData()));
    DialogSeam::showModal(preview);
}

} // namespace ov::ui
