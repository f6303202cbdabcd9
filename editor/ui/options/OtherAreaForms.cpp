/*
 * Keeps one table of form makers, keyed by form name, and reads and fills the forms they build
 * through object names, so a caller needs no form's class. The path is make, the setters,
 * showForOk, then the getters while the caller still holds the form. The getters and setters pass
 * over a control that is missing, so a misspelt name shows up as an empty or false value and not
 * as an error.
 */
#include "editor/ui/options/OtherAreaForms.h"

#include "editor/ui/options/TextBoxes.h"
#include "editor/ui/project/DialogSeam.h"

#include <QAbstractButton>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace ov::ui::OtherAreaForms {

namespace {

QHash<QString, Maker>& makers()
{
    // Built on first use, so a maker registered during another file's static initialisation
    // already finds a table.
    static QHash<QString, Maker> all;
    return all;
}

QObject* child(const QDialog& form, const char* control)
{
    return form.findChild<QObject*>(QString::fromLatin1(control));
}

} // namespace

Maker setMaker(const QString& form, Maker maker)
{
    Maker before = makers().value(form);
    if (maker)
        makers().insert(form, std::move(maker));
    else
        makers().remove(form);
    return before;
}

std::unique_ptr<QDialog> make(const QString& form, QWidget* owner)
{
    const Maker maker = makers().value(form);
    return maker ? maker(owner) : nullptr;
}

bool showForOk(QDialog& form)
{
    const int result = DialogSeam::showModal(form);
    // A valid property outranks the dialog's result: a form that was accepted but holds a false
    // OKPressed counts as cancelled.
    const QVariant okPressed = form.property("OKPressed");
    return okPressed.isValid() ? okPressed.toBool() : result == QDialog::Accepted;
}

QString text(const QDialog& form, const char* control)
{
    QObject* c = child(form, control);
    if (!c) return QString();
    // A plain-text editor has no "text" property, so the generic read below would give an empty
    // string for it.
    if (auto* editor = qobject_cast<QPlainTextEdit*>(c)) return TextBoxes::textWithCrLf(*editor);
    return c->property("text").toString();
}

void setText(QDialog& form, const char* control, const QString& value)
{
    QObject* c = child(form, control);
    if (!c) return;
    if (auto* editor = qobject_cast<QPlainTextEdit*>(c))
        TextBoxes::setTextFromCrLf(*editor, value);
    else
        c->setProperty("text", value);
}

bool isChecked(const QDialog& form, const char* control)
{
    auto* button = qobject_cast<QAbstractButton*>(child(form, control));
    return button && button->isChecked();
}

void setChecked(QDialog& form, const char* control, bool checked)
{
    if (auto* button = qobject_cast<QAbstractButton*>(child(form, control)))
        TextBoxes::setButtonState(*button, checked);
}

} // namespace ov::ui::OtherAreaForms
