/*
 * Asks for one line of text, either in a small modal window or through a handler installed in the
 * dialog seam. inputBox() tries the handler first and builds an XInputBox when there is none. The
 * buttons record the outcome in OKPressed and hide the box, after which inputBox() reads the flag
 * and the field while the box still exists on its stack.
 */
#include "editor/ui/project/XInputBox.h"

#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/EditorFontHandling.h"
#include "editor/ui/project/FormParts.h"
#include "editor/ui/project/HelpTopic.h"

#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <optional>

namespace ov::ui {

XInputBox::XInputBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("XInputBox"));
    setWindowTitle(QStringLiteral("Title"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    InfoText = named(new QLabel(this), "InfoText");
    tInputData = named(new QLineEdit(this), "tInputData");
    tInputData->setMinimumWidth(320);
    // The prompt's access key ("&Section:") leads to the field.
    InfoText->setBuddy(tInputData);
    cmdOK = named(new QPushButton(QStringLiteral("OK"), this), "cmdOK");
    cmdOK->setDefault(true);
    cmdCancel = named(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel");

    auto* buttons = buttonRow({cmdOK, cmdCancel});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(InfoText);
    layout->addWidget(tInputData);
    layout->addLayout(buttons);
    // The window follows its layout's size hint, so it grows with a longer prompt and cannot be
    // resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, &XInputBox::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &XInputBox::cmdCancel_Click);

    // Built in code, so it has no designed font: it takes the forms' one like the other windows.
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    EditorFontHandling::ApplyEditorFont(*this);

    OKPressed = false;
    tInputData->clear();
}

void XInputBox::cmdOK_Click()
{
    // OKPressed carries the answer; the dialog's result code is not set here.
    OKPressed = true;
    hide();
}

void XInputBox::cmdCancel_Click()
{
    OKPressed = false;
    // inputBox() returns the field's text whatever button was used, so clearing it is what makes a
    // cancelled box return an empty string.
    tInputData->clear();
    hide();
}

// Escape and the title-bar button leave what a cancelled box leaves.
void XInputBox::reject()
{
    // Runs first so that flag and text are settled before the base class finishes the dialog as
    // rejected.
    cmdCancel_Click();
    QDialog::reject();
}

void XInputBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centres on the screen area left free by task bars and the like, measuring the whole frame
    // including the title bar.
    if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

QString inputBox(QWidget* owner, const QString& caption, const QString& prompt, const QString& start, int maxLength,
                 bool* okPressed, int helpTopic)
{
    if (const DialogSeam::InputHandler& handler = DialogSeam::inputHandler()) {
        std::optional<QString> answer = handler(owner, caption, prompt, start);
        if (okPressed) *okPressed = answer.has_value();
        // An absent value means Cancel; a present but empty string counts as OK.
        if (!answer) return QString();
        // A handler does not receive the limit, so it is applied here: "abcdef" with maxLength 3
        // returns "abc".
        return maxLength > 0 ? answer->left(maxLength) : *answer;
    }
    XInputBox box(owner);
    box.setWindowTitle(caption);
    box.InfoText->setText(prompt);
    // Set before the start text, so an overlong start text is cut to the limit too.
    if (maxLength > 0) box.tInputData->setMaxLength(maxLength);
    box.tInputData->setText(start);
    if (helpTopic > 0) setHelpTopic(box, helpTopic);
    DialogSeam::showModal(box);
    if (okPressed) *okPressed = box.OKPressed;
    return box.tInputData->text();
}

} // namespace ov::ui
