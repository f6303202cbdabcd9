#pragma once
// The text editor of the registry, INI and register-files texts (and of the scripts): a plain
// text editor with a colouring scheme chosen by extension. Its text goes in and out with CR LF
// line breaks (LF inside the widget); lines are counted and read by 1-based number. It takes
// only characters that Windows-1252 has, typed or pasted, and says so in the status bar. A
// key-down hook sees every key first with its Windows key code and shift state (1 Shift, 2 Ctrl,
// 4 Alt) and may consume it.

#include <QPlainTextEdit>
#include <QString>

#include <functional>
#include <memory>

class QKeyEvent;

namespace ov::ui {

class SyntaxEditorHighlighter;

class SyntaxEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit SyntaxEditor(QWidget* parent = nullptr);
    ~SyntaxEditor() override;

    // The whole text with CR LF between lines; setting it starts a new undo history.
    QString text() const;
    void setText(const QString& sText);
    // Adds a CR LF text at the very end as one undo step, wherever the caret is.
    void appendText(const QString& sTail);
    // Shows the model's text: only the new tail is added when the model grew at the end.
    void followText(const QString& sText);

    int lineCount() const;
    QString line(int n) const; // 1-based; "" outside the text

    // The configuration file is kept and otherwise unused; the scheme colours the text.
    const QString& configFile() const { return m_configFile; }
    void setScheme(const QString& sExtension);
    const QString& scheme() const { return m_scheme; }
    // The start-up set-up: the configuration file for this Windows (set only when it differs,
    // case ignored) and the scheme of the extension.
    void setUp(const QString& sExtension);
    SyntaxEditorHighlighter& highlighter() { return *m_highlighter; }

    // True from the hook consumes the key.
    using KeyDownHook = std::function<bool(int keyCode, int shift)>;
    void setKeyDownHook(KeyDownHook hook) { m_keyDown = std::move(hook); }
    static int windowsKeyCode(const QKeyEvent& event);
    static int shiftState(Qt::KeyboardModifiers modifiers);

signals:
    // Characters Windows-1252 lacks were left out of typed or pasted text.
    void charactersRefused();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void refused();

    std::unique_ptr<SyntaxEditorHighlighter> m_highlighter;
    QString m_configFile;
    QString m_scheme;
    KeyDownHook m_keyDown;
};

} // namespace ov::ui
