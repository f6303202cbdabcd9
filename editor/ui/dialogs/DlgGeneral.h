#pragma once
// The editor of the five text dialog boxes (welcome, two general information boxes, start and
// completion): title, text and an own picture; the caller fills and copies back.

#include "editor/dialogs/GeneralDialogs.h"

#include <QDialog>

#include <memory>

namespace Ui {
class DlgGeneral;
}

namespace ov::ui {

class DlgGeneral final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgGeneral)
public:
    explicit DlgGeneral(QWidget* parent = nullptr);
    ~DlgGeneral() override;

    bool OKPressed = false;
    DialogBoxes::GeneralDialogType DlgType = DialogBoxes::DlgWelcome;

    // The fields as the model holds them (CR LF).
    void setFields(const QString& title, const QString& text, const QString& bitmap);
    QString title() const;
    QString text() const;
    QString bitmap() const;

    void cmdOK_Click();
    // OK pressed by Enter while the text box has the focus.
    void cmdOK_EnterInText();
    void cmdCancel_Click();
    void cmdSelectBitmap_Click();
    void cmdStdBitmap_Click();
    void cmdTest_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void insertLineBreak();
    void close(bool ok);
    std::unique_ptr<Ui::DlgGeneral> m_ui;
    bool m_activated = false;
};

} // namespace ov::ui
