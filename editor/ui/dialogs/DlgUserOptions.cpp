/*
 * Edits the user options dialog box: title, text, nine options, picture and the kind of buttons.
 * setBoxes fills the form and boxes reads it back, while the controls of an option are found by
 * name and number. The defaults of the options and the choice between check boxes and radio
 * buttons are kept in dialogsData instead and are written as soon as their own small dialogs close
 * with OK. OK here runs CheckOK, which can refuse and keep the dialog open. The preview uses the
 * current boxes together with dialogsData.
 */
#include "editor/ui/dialogs/DlgUserOptions.h"

#include "editor/dialogs/DialogPictures.h"
#include "editor/dialogs/DialogSelection.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectDialogsData.h"
#include "editor/project/ProjectStateData.h"
#include "editor/project/Text.h"
#include "editor/ui/dialogs/DialogBoxesCommands.h"
#include "editor/ui/dialogs/DlgUserOptions_MainSettings.h"
#include "editor/ui/dialogs/DlgUserOptions_Options.h"
#include "editor/ui/dialogs/EditorHelp.h"
#include "editor/ui/dialogs/PreviewLook.h"
#include "editor/ui/dialogs/TextBoxes.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/EditorFontHandling.h"
#include "platform/Prefix.h"
#include "setup-engine/dialogs/InstDlgUserOptions.h"
#include "setup-engine/dialogs/InstDlgUserOptions_RB.h"

#include "ui_DlgUserOptions.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace ov::ui {

namespace U = ::ov::DlgUserOptions;

namespace {

// Finds a numbered control by its object name: "tText" and 3 give "tText3". The form must hold all
// nine controls of each kind under these names and with type W, since findChild returns null
// otherwise. setupUi has to run first.
template <typename W> W* nth(const QWidget& form, const char* prefix, int n)
{
    return form.findChild<W*>(QString::fromLatin1(prefix) + QString::number(n));
}

} // namespace

DlgUserOptions::DlgUserOptions(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::DlgUserOptions>())
{
    m_ui->setupUi(this);
    EditorFontHandling::ApplyEditorFont(*this);
    EditorHelp::setUpFixedDialog(*this, HelpContextID);
    DialogBoxesCommands::installPictureProbe();
    m_ui->PanelInfo->setAutoFillBackground(true);
    connect(m_ui->tDialogText, &QPlainTextEdit::textChanged, this,
            [this] { TextBoxes::limitTyping(*m_ui->tDialogText, DialogBoxes::UserOptionsTextMax); });
    // Options count from 1 to 9, in the control names as well as in the arrays, so index 0 is not
    // used here.
    for (int n = 1; n <= 9; ++n) {
        auto* text = nth<QLineEdit>(*this, "tText", n);
        auto* option = nth<QCheckBox>(*this, "cOption", n);
        // A text typed into an option ticks it; emptying the text keeps the tick.
        connect(text, &QLineEdit::textChanged, this, [option](const QString& t) {
            if (!t.isEmpty()) option->setChecked(true);
        });
        // toggled also fires when the code sets the tick, so typing a text enables the option's
        // button too.
        connect(option, &QCheckBox::toggled, this, &DlgUserOptions::UpdateOptionButtons);
        // n is captured by value, because the loop variable is gone by the time of the click.
        connect(nth<QPushButton>(*this, "cmdOptionData", n), &QPushButton::clicked, this,
                [this, n] { cmdOptionData_Click(n); });
    }
    // The dialog is the timer's parent and deletes it. From the first show on, the timer repeats
    // UpdateOptionButtons every 100 ms, besides the toggled signals.
    TimerButtonEnabler = new QTimer(this);
    TimerButtonEnabler->setObjectName(QStringLiteral("TimerButtonEnabler"));
    TimerButtonEnabler->setInterval(100);
    connect(TimerButtonEnabler, &QTimer::timeout, this, &DlgUserOptions::UpdateOptionButtons);
    connect(m_ui->cmdSelectBitmap, &QPushButton::clicked, this, [this] {
        QString label = m_ui->sBitmapFilename->text();
        if (DialogBoxes::AcceptChosenPicture(DialogBoxesCommands::ShowPictureOpenDialog(this), label))
            m_ui->sBitmapFilename->setText(label);
    });
    connect(m_ui->cmdStdBitmap, &QPushButton::clicked, this,
            [this] { m_ui->sBitmapFilename->setText(mainForm().sDlgBitmapFilename); });
    connect(m_ui->cmdSettings, &QPushButton::clicked, this, &DlgUserOptions::cmdSettings_Click);
    connect(m_ui->cmdTest, &QPushButton::clicked, this, [this] {
        // The mode is read at the click, so a change made in the settings dialog shows in the next
        // preview.
        if (dialogsData().bUseRadioButtons)
            ShowRadioButtonPreview();
        else
            ShowCheckBoxPreview();
    });
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &DlgUserOptions::cmdOK_Click);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, [this] {
        OKPressed = false;
        reject();
    });
}

DlgUserOptions::~DlgUserOptions() = default;

void DlgUserOptions::setBoxes(const U::Boxes& b, const QString& bitmap)
{
    m_ui->tDialogTitle->setText(b.tDialogTitle);
    m_ui->tDialogText->setPlainText(TextBoxes::toBox(b.tDialogText));
    for (int n = 1; n <= 9; ++n) {
        // The text must be set before the tick. A text that isn't empty ticks its option through
        // textChanged, so for an option with the text "Manual" and a stored false, setText ticks
        // it and setChecked then restores the false. In the reverse order the stored state would
        // be lost.
        nth<QLineEdit>(*this, "tText", n)->setText(b.tText[std::size_t(n)]);
        nth<QCheckBox>(*this, "cOption", n)->setChecked(b.cOption[std::size_t(n)]);
    }
    m_ui->sBitmapFilename->setText(bitmap);
    UpdateOptionButtons();
}

U::Boxes DlgUserOptions::boxes() const
{
    U::Boxes b;
    b.tDialogTitle = m_ui->tDialogTitle->text();
    // Undoes the toBox conversion of setBoxes, so that the model gets its own form of the text
    // back.
    b.tDialogText = TextBoxes::toModel(m_ui->tDialogText->toPlainText());
    for (int n = 1; n <= 9; ++n) {
        b.tText[std::size_t(n)] = nth<QLineEdit>(*this, "tText", n)->text();
        b.cOption[std::size_t(n)] = nth<QCheckBox>(*this, "cOption", n)->isChecked();
    }
    return b;
}

QString DlgUserOptions::bitmap() const { return m_ui->sBitmapFilename->text(); }

// An option's settings button is enabled exactly while the option is ticked.
void DlgUserOptions::UpdateOptionButtons()
{
    for (int n = 1; n <= 9; ++n)
        nth<QPushButton>(*this, "cmdOptionData", n)->setEnabled(nth<QCheckBox>(*this, "cOption", n)->isChecked());
}

void DlgUserOptions::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    UpdateOptionButtons();
    TimerButtonEnabler->start();
}

void DlgUserOptions::keyPressEvent(QKeyEvent* event)
{
    // Alt alone with 1 to 9 of the main keyboard: the option texts.
    const int key = event->key();
    // The modifiers must be Alt and nothing else; digits of the numeric keypad also carry
    // KeypadModifier and so don't match. Alt+3 gives Key_3 - Key_0 = 3 and moves the focus to
    // tText3.
    if (event->modifiers() == Qt::AltModifier && key >= Qt::Key_1 && key <= Qt::Key_9) {
        nth<QLineEdit>(*this, "tText", key - Qt::Key_0)->setFocus();
        return;
    }
    QDialog::keyPressEvent(event);
}

void DlgUserOptions::cmdOptionData_Click(int n)
{
    DlgUserOptions_Options dlg(this);
    // The array holds numbers: anything but 0 counts as ticked by default, and OK stores 1 or 0.
    dlg.setDefault(dialogsData().aOptionChecked[std::size_t(n)] != 0);
    DialogSeam::showModal(dlg);
    // Written at once: a later Cancel of this dialog keeps it.
    if (dlg.OKPressed) dialogsData().aOptionChecked[std::size_t(n)] = dlg.isDefault() ? 1 : 0;
}

void DlgUserOptions::cmdSettings_Click()
{
    DlgUserOptions_MainSettings dlg(this);
    dlg.setRadioButtons(dialogsData().bUseRadioButtons);
    DialogSeam::showModal(dlg);
    // Like the option defaults, this is written at once and outlasts a Cancel of the main dialog.
    if (dlg.OKPressed) dialogsData().bUseRadioButtons = dlg.radioButtons();
}

void DlgUserOptions::cmdOK_Click()
{
    U::Boxes b = boxes();
    const auto refusal = U::CheckOK(b);
    // The boxes are written back from b before the refusal is looked at, so they show the values
    // as CheckOK left them in both cases.
    m_ui->tDialogTitle->setText(b.tDialogTitle);
    m_ui->tDialogText->setPlainText(TextBoxes::toBox(b.tDialogText));
    for (int n = 1; n <= 9; ++n)
        nth<QLineEdit>(*this, "tText", n)->setText(b.tText[std::size_t(n)]);
    if (refusal) {
        showNotice(refusal->notice);
        // focusOption 0 means the title; 1 to 9 name the option whose text needs attention.
        if (refusal->focusOption == 0)
            m_ui->tDialogTitle->setFocus();
        else
            nth<QLineEdit>(*this, "tText", refusal->focusOption)->setFocus();
        return;
    }
    stateData().bProjectChanged = true;
    OKPressed = true;
    TimerButtonEnabler->stop();
    accept();
}

// Shared by both kinds of preview, which need the same constructor, fill, look and setPicture. Its
// body is in this source file, so it can be instantiated only here, as the two methods below do.
template <typename Preview> void DlgUserOptions::showPreview()
{
    Preview preview(previewLook(), this);
    // Derived from the preview type, so the options always fit the dialog being shown, whatever
    // dialogsData says.
    const bool radio = std::is_same_v<Preview, InstDlgUserOptions_RB>;
    const U::Boxes b = boxes();
    preview.fill(U::PreviewCaption(b.tDialogTitle), m_ui->tDialogText->toPlainText(),
                 U::PreviewOptions(b, dialogsData(), preview.look().windowsInstaller, radio));
    // Without a picture of its own the preview falls back to SetupDef-1.bmp in the editor's Res
    // folder; the box itself stays empty.
    const QString picture = m_ui->sBitmapFilename->text().isEmpty()
                                ? text::editorFolderOf(QStringLiteral("Res")) + QStringLiteral("\\SetupDef-1.bmp")
                                : m_ui->sBitmapFilename->text();
    preview.setPicture(picture);
    DialogSeam::showModal(preview);
}

void DlgUserOptions::ShowCheckBoxPreview() { showPreview<InstDlgUserOptions>(); }
void DlgUserOptions::ShowRadioButtonPreview() { showPreview<InstDlgUserOptions_RB>(); }

} // namespace ov::ui
