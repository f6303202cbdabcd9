#pragma once
// "Execute script commands": the scripts the setup runs before and after the installation, in
// two coloured editors that are set up by a 10 ms timer once the dialog is on the screen.

#include <QDialog>
#include <QTimer>

#include <memory>

class QPlainTextEdit;

namespace Ui {
class DlgRunScript;
}

namespace ov::ui {

class ScriptHighlighter;

class DlgRunScript final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgRunScript)
public:
    explicit DlgRunScript(QWidget* parent = nullptr);
    ~DlgRunScript() override;

    bool OKPressed = false;
    bool bSyntaxEditIsInitialized = false;

    // The editors' texts with CR LF line breaks.
    QString scriptBefore() const;
    QString scriptAfter() const;
    const ScriptHighlighter& highlighter(int tab) const;

    void TimerInitSyntaxEdit_Timer();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    QPlainTextEdit* editor(int tab) const;
    void openHelp(int topic);

    std::unique_ptr<Ui::DlgRunScript> m_ui;
    std::unique_ptr<ScriptHighlighter> m_before;
    std::unique_ptr<ScriptHighlighter> m_after;
    QTimer m_timerInitSyntaxEdit;
};

} // namespace ov::ui
