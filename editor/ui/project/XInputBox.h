#pragma once
// The editor's one-line input box: a caption, a prompt, one text field, OK and Cancel. The
// caller sets caption, prompt, maximum length and start text after constructing it, shows it
// modally and reads tInputData (and OKPressed where an empty entry must differ from Cancel).

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ov::ui {

class XInputBox final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(XInputBox)
public:
    // Construction is the load step: OKPressed no, an empty text.
    explicit XInputBox(QWidget* parent = nullptr);

    QLabel* InfoText;
    QLineEdit* tInputData;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    bool OKPressed = false;

    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void reject() override;
    void showEvent(QShowEvent* event) override;
};

// Shows the box modally and returns the text entered, "" when cancelled. maxLength 0 leaves
// the length free; okPressed (optional) receives OKPressed; F1 opens helpTopic when not 0. A
// handler of the dialog seam answers in its place.
QString inputBox(QWidget* owner, const QString& caption, const QString& prompt, const QString& start, int maxLength = 0,
                 bool* okPressed = nullptr, int helpTopic = 0);

} // namespace ov::ui
