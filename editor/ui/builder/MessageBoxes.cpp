/*
 * Translates between Windows message-box styles and Qt message boxes. The flags are split into a
 * button set and an icon to build the box, and the clicked button is mapped back to a Windows
 * answer. Once installMessageBoxHandler has run, messages sent through the platform layer take
 * this path.
 */
#include "editor/ui/builder/MessageBoxes.h"

#include "editor/project/Text.h"
#include "platform/Ansi.h"

#include <QAbstractButton>
#include <QString>

namespace ov::ui {

namespace {

using orvane::platform::MessageAnswer;
namespace P = orvane::platform;

// One style's buttons, the one that acts as default and fallback answer, and whether Cancel is
// among them.
struct ButtonSet {
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton first;
    bool hasCancel;
};

ButtonSet buttonsFor(unsigned flags)
{
    using B = QMessageBox;
    // The low four bits select the buttons; a value not listed gets a lone OK.
    switch (flags & 0x0Fu) {
    case P::MbOkCancel:
        return {B::Ok | B::Cancel, B::Ok, true};
    case P::MbAbortRetryIgnore:
        return {B::Abort | B::Retry | B::Ignore, B::Abort, false};
    case P::MbYesNoCancel:
        return {B::Yes | B::No | B::Cancel, B::Yes, true};
    case P::MbYesNo:
        return {B::Yes | B::No, B::Yes, false};
    case P::MbRetryCancel:
        return {B::Retry | B::Cancel, B::Retry, true};
    default:
        return {B::Ok, B::Ok, false};
    }
}

QMessageBox::Icon iconFor(unsigned flags)
{
    switch (flags & P::MbIconMask) {
    case P::MbIconCritical:
        return QMessageBox::Critical;
    case P::MbIconQuestion:
        return QMessageBox::Question;
    case P::MbIconExclamation:
        return QMessageBox::Warning;
    case P::MbIconInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

int answerFor(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok:
        return P::IdOk;
    case QMessageBox::Cancel:
        return P::IdCancel;
    case QMessageBox::Abort:
        return P::IdAbort;
    case QMessageBox::Retry:
        return P::IdRetry;
    case QMessageBox::Ignore:
        return P::IdIgnore;
    case QMessageBox::Yes:
        return P::IdYes;
    case QMessageBox::No:
        return P::IdNo;
    default:
        // Zero means no matching answer, and messageAnswer then uses its fallback.
        return 0;
    }
}

using text::fromAnsi;

} // namespace

std::unique_ptr<QMessageBox> makeMessageBox(std::string_view text, std::string_view title, unsigned flags,
                                            QWidget* parent)
{
    const ButtonSet set = buttonsFor(flags);
    auto box = std::make_unique<QMessageBox>(iconFor(flags), fromAnsi(title), fromAnsi(text), set.buttons, parent);
    // The first button is always the default; default-button bits in the flags are not consulted.
    box->setDefaultButton(set.first);
    // Yes/No and Abort/Retry/Ignore get no explicit escape button, which leaves the choice to Qt's
    // own rules.
    if (set.hasCancel)
        box->setEscapeButton(QMessageBox::Cancel);
    else if (set.buttons == QMessageBox::Ok)
        box->setEscapeButton(QMessageBox::Ok);
    return box;
}

int messageAnswer(const QMessageBox& box, unsigned flags)
{
    // The set is worked out again from the flags, so they must be the ones the box was made with.
    const ButtonSet set = buttonsFor(flags);
    if (QAbstractButton* clicked = box.clickedButton()) {
        const int answer = answerFor(box.standardButton(clicked));
        if (answer != 0) return answer;
    }
    // With no button clicked, MbOkCancel gives IdCancel and MbYesNo gives IdYes.
    return set.hasCancel ? int(P::IdCancel) : answerFor(set.first);
}

int showMessageBox(std::string_view text, std::string_view title, unsigned flags, QWidget* parent)
{
    std::unique_ptr<QMessageBox> box = makeMessageBox(text, title, flags, parent);
    box->exec();
    // Read while the box still exists, since the clicked button belongs to it.
    return messageAnswer(*box, flags);
}

orvane::platform::MessageHandler installMessageBoxHandler()
{
    // No parent is passed, so these boxes have no owner window.
    return orvane::platform::setMessageHandler([](std::string_view text, std::string_view title, unsigned flags) {
        return showMessageBox(text, title, flags);
    });
}

} // namespace ov::ui
