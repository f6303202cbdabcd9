/*
 * Wraps a plain text editor whose text goes in and out with CR LF and is kept inside with LF. A
 * key press passes the installed hook, then the Windows-1252 check, then reaches Qt; pasted and
 * input-method text meet the same check at their own entry points. Characters left out there are
 * reported through refused(). Text set by the program goes straight into the document, and the
 * highlighter colours it by the scheme chosen here.
 */
#include "editor/ui/contents/SyntaxEditor.h"

#include "editor/contents/SyntaxEditorSchemes.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/StatusBar.h"
#include "editor/project/Text.h"
#include "editor/ui/contents/SyntaxEditorHighlighter.h"
#include "platform/Prefix.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>

namespace ov::ui {

namespace S = SyntaxEditorSchemes;

namespace {

// CR LF is replaced first: if the lone CR went before it, "a\r\nb" would become "a\n\nb" and gain
// an empty line.
QString withLf(const QString& sText)
{
    QString plain = sText;
    return plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

} // namespace

SyntaxEditor::SyntaxEditor(QWidget* parent)
    : QPlainTextEdit(parent), m_highlighter(std::make_unique<SyntaxEditorHighlighter>(document()))
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::Monospace);
    mono.setPointSize(10);
    setFont(mono);
    setProperty("flatEdit", true); // keeps its own font when the editor font is applied
}

SyntaxEditor::~SyntaxEditor() = default;

QString SyntaxEditor::text() const
{
    QString plain = toPlainText();
    return plain.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void SyntaxEditor::setText(const QString& sText) { setPlainText(withLf(sText)); }

void SyntaxEditor::appendText(const QString& sTail)
{
    if (sTail.isEmpty()) return;
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(withLf(sTail));
}

void SyntaxEditor::followText(const QString& sText)
{
    const QString current = text();
    if (sText == current) return;
    // Both sides have CR LF here. With "a\r\n" shown and "a\r\nb" wanted, just "b" is appended; a
    // text changed in the middle or made shorter goes through setText, which drops the undo
    // history.
    if (sText.startsWith(current))
        appendText(sText.mid(current.size()));
    else
        setText(sText);
}

// An empty document still has one block, so the count is at least 1.
int SyntaxEditor::lineCount() const { return document()->blockCount(); }

QString SyntaxEditor::line(int n) const
{
    if (n < 1 || n > lineCount()) return {};
    return document()->findBlockByNumber(n - 1).text();
}

void SyntaxEditor::setScheme(const QString& sExtension)
{
    m_scheme = sExtension;
    m_highlighter->setScheme(S::SchemeOfExtension(sExtension));
}

void SyntaxEditor::setUp(const QString& sExtension)
{
    bool vista = true;
    try {
        vista = KORB2000::IsWindowsVista() != 0;
    } catch (const BindingError&) {
        // Without the library the editors take the newer configuration.
    }
    const QString config =
        S::ConfigFileFor(text::windowsPathOf(orvane::platform::editorFolder("HtmlScriptEd").parent_path()), vista);
    if (QString::compare(m_configFile, config, Qt::CaseInsensitive) != 0) m_configFile = config;
    setScheme(sExtension);
}

int SyntaxEditor::windowsKeyCode(const QKeyEvent& event)
{
    const int key = event.key();
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_CapsLock:
        return 20;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    default:
        break;
    }
    // Qt's codes for these keys are the ASCII codes that Windows uses too, 65 for A, and a letter
    // has the same key code with or without Shift.
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) return key;
    // F1 gives 112 and F5 gives 112 + 4 = 116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
    return key & 0xFF;
}

int SyntaxEditor::shiftState(Qt::KeyboardModifiers modifiers)
{
    // The bits add up, Shift with Ctrl giving 3, so a hook that compares with 2 means Ctrl alone.
    return (modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0) | (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0) |
           (modifiers.testFlag(Qt::AltModifier) ? 4 : 0);
}

void SyntaxEditor::keyPressEvent(QKeyEvent* event)
{
    if (m_keyDown && m_keyDown(windowsKeyCode(*event), shiftState(event->modifiers()))) {
        event->accept();
        return;
    }
    // Keys without text, such as the arrows, skip the check. A refused key is accepted all the
    // same, so that it does not travel on to the parent widget.
    if (!event->text().isEmpty() && !S::IsAnsiText(event->text())) {
        event->accept();
        refused();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void SyntaxEditor::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText()) return;
    qsizetype dropped = 0;
    const QString kept = S::AnsiOnly(source->text(), &dropped);
    if (dropped > 0) refused();
    // When nothing is left after filtering, nothing is inserted, since inserting an empty text
    // would still delete the selection.
    if (!kept.isEmpty()) textCursor().insertText(kept);
}

void SyntaxEditor::inputMethodEvent(QInputMethodEvent* event)
{
    if (S::IsAnsiText(event->commitString())) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // A new event takes the place of the old one, with the same preedit text, attributes and
    // replacement range; only the commit string is filtered, so the composition goes on normally.
    QInputMethodEvent kept(event->preeditString(), event->attributes());
    kept.setCommitString(S::AnsiOnly(event->commitString()), event->replacementStart(), event->replacementLength());
    refused();
    QPlainTextEdit::inputMethodEvent(&kept);
}

void SyntaxEditor::refused()
{
    CreateStatusBar::SetStatusBarText(S::NonAnsiRefusedText());
    emit charactersRefused();
}

} // namespace ov::ui
