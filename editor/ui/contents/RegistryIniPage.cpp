#include "editor/ui/contents/RegistryIniPage.h"

#include "editor/project/ProjectStateData.h"
#include "editor/ui/contents/SyntaxEditor.h"
#include "editor/ui/options/DlgVariables.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopedValueRollback>

namespace ov::ui {

RegistryIniPage::RegistryIniPage(QWidget* parent, QString& model, ModelPart part)
    : QWidget(parent), m_model(&model), m_part(part)
{
    // A command changed the text: the editor follows (an appended line is appended, so the
    // caret and the undo steps stay).
    connect(&ModelChanges::instance(), &ModelChanges::changed, this, [this](ModelPart changed) {
        if (changed == m_part && m_editor && !m_writing) m_editor->followText(*m_model);
    });
}

RegistryIniPage::~RegistryIniPage()
{
    // The editor goes with the page's children; its last signals must not reach the model.
    if (m_editor) m_editor->disconnect(this);
}

void RegistryIniPage::attach(SyntaxEditor* editor, QList<QPushButton*> leftButtons, QList<QPushButton*> rightButtons)
{
    m_editor = editor;
    m_design = size();
    m_editorDesign = editor->geometry();
    for (QPushButton* b : leftButtons)
        m_buttons.append({b, b->geometry(), false});
    for (QPushButton* b : rightButtons)
        m_buttons.append({b, b->geometry(), true});
    editor->setKeyDownHook([this](int keyCode, int shift) { return editorKeyDown(keyCode, shift); });
    // Every change of the text counts, also the Edit menu's and the mouse's: a load or refresh
    // from the model brings the same text and changes nothing.
    connect(editor, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_editor->text();
        if (text == *m_model) return;
        *m_model = text;
        const QScopedValueRollback writing(m_writing, true);
        announceChange(m_part, MarksProject::Yes);
    });
    readModel();
}

void RegistryIniPage::readModel() { m_editor->setText(*m_model); }

void RegistryIniPage::cut() { m_editor->cut(); }
void RegistryIniPage::copy() { m_editor->copy(); }
void RegistryIniPage::paste() { m_editor->paste(); }
void RegistryIniPage::undo() { m_editor->undo(); }
void RegistryIniPage::redo() { m_editor->redo(); }

bool RegistryIniPage::editorKeyDown(int keyCode, int shift)
{
    constexpr int Shift = 1, Ctrl = 2, Insert = 45;
    if (keyCode >= 33 && keyCode <= 40) return false;
    bool consumed = false;
    if (shift == Ctrl && keyCode == Insert) {
        m_editor->copy();
        consumed = true;
    } else if (shift == Shift && keyCode == Insert) {
        m_editor->paste();
        consumed = true;
    }
    stateData().bProjectChanged = true;
    return consumed;
}

void RegistryIniPage::insertVariable()
{
    const QString variable = PickVariable(this);
    if (variable.isEmpty()) return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(variable);
    m_editor->paste();
    stateData().bProjectChanged = true;
}

void RegistryIniPage::changeText(const std::function<void(QString&)>& change)
{
    QString text = m_editor->text();
    change(text);
    m_editor->followText(text);
    stateData().bProjectChanged = true;
}

void RegistryIniPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!m_editor || m_design.isEmpty()) return;
    // The editor grows with the page; the button row keeps its distance from the bottom, the
    // right-hand buttons theirs from the right edge.
    const int dx = qMax(width() - m_design.width(), -m_editorDesign.width() / 2);
    const int dy = qMax(height() - m_design.height(), -m_editorDesign.height() / 2);
    m_editor->setGeometry(m_editorDesign.adjusted(0, 0, dx, dy));
    for (const Anchored& a : std::as_const(m_buttons))
        a.widget->setGeometry(a.design.translated(a.right ? dx : 0, dy));
}

} // namespace ov::ui
