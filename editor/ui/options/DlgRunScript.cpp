/*
 * Edits two scripts in plain text editors with syntax colouring. Showing the dialog starts a short
 * timer, whose handler loads the highlighter configuration and then copies the scripts from
 * optionsData() into the editors. Until that has run, bSyntaxEditIsInitialized is false and the
 * editors do not hold the project's scripts. OK only sets the changed flag and OKPressed; the
 * edited texts are left to be read through scriptBefore() and scriptAfter().
 */
#include "editor/ui/options/DlgRunScript.h"

#include "ui_DlgRunScript.h"

#include "editor/options/AfterInstallation.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/ProjectOptionsData.h"
#include "editor/project/ProjectStateData.h"
#include "editor/project/Text.h"
#include "editor/ui/options/ScriptHighlighter.h"
#include "editor/ui/options/TextBoxes.h"
#include "editor/ui/project/EditorFontHandling.h"

#include "platform/Prefix.h"

#include <QKeyEvent>

namespace ov::ui {

namespace RunScript = ::ov::DlgRunScript;

// The highlighters are created without a Qt parent, so the unique pointers are their only owners;
// setDocument() attaches each to its editor without passing ownership.
DlgRunScript::DlgRunScript(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DlgRunScript>()),
      m_before(std::make_unique<ScriptHighlighter>(nullptr)), m_after(std::make_unique<ScriptHighlighter>(nullptr))
{
    m_ui->setupUi(this);
    EditorFontHandling::ApplyEditorFont(*this);
    m_before->setDocument(m_ui->tRunScriptBefore->document());
    m_after->setDocument(m_ui->tRunScriptAfter->document());
    m_timerInitSyntaxEdit.setObjectName(QStringLiteral("TimerInitSyntaxEdit"));
    m_timerInitSyntaxEdit.setSingleShot(true);
    m_timerInitSyntaxEdit.setInterval(10);
    connect(&m_timerInitSyntaxEdit, &QTimer::timeout, this, &DlgRunScript::TimerInitSyntaxEdit_Timer);
    // Tab changes before the set-up are ignored, as the one made by showEvent() would otherwise
    // move the focus early.
    connect(m_ui->ScriptTab, &QTabWidget::currentChanged, this, [this](int tab) {
        if (bSyntaxEditIsInitialized) editor(tab)->setFocus();
    });
    for (QPlainTextEdit* e : {m_ui->tRunScriptBefore, m_ui->tRunScriptAfter})
        e->installEventFilter(this);
    connect(m_ui->cmdHelpButton, &QPushButton::clicked, this, [this] { openHelp(153); });
    connect(m_ui->cmdScriptReference, &QPushButton::clicked, this, [this] { openHelp(301); });
    connect(m_ui->cmdVarReference, &QPushButton::clicked, this, [this] { openHelp(302); });
    connect(m_ui->cmdOK, &QPushButton::clicked, this, [this] {
        stateData().bProjectChanged = true;
        OKPressed = true;
        accept();
    });
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &DlgRunScript::reject);
}

DlgRunScript::~DlgRunScript() = default;

// Tab 0 is the script before the installation; every other index, including -1, gives the one
// after it. highlighter() follows the same rule.
QPlainTextEdit* DlgRunScript::editor(int tab) const
{
    return tab == 0 ? m_ui->tRunScriptBefore : m_ui->tRunScriptAfter;
}

const ScriptHighlighter& DlgRunScript::highlighter(int tab) const { return tab == 0 ? *m_before : *m_after; }

QString DlgRunScript::scriptBefore() const { return TextBoxes::textWithCrLf(*m_ui->tRunScriptBefore); }

QString DlgRunScript::scriptAfter() const { return TextBoxes::textWithCrLf(*m_ui->tRunScriptAfter); }

void DlgRunScript::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can be shown more than once. Running the set-up again would replace what the user
    // has typed with the project's texts, so only the first set-up counts.
    if (bSyntaxEditIsInitialized) return;
    m_ui->ScriptTab->setCurrentIndex(0);
    m_ui->tRunScriptBefore->setFocus();
    m_timerInitSyntaxEdit.start();
}

void DlgRunScript::TimerInitSyntaxEdit_Timer()
{
    // The timer fires once anyway; stopping it matters when this public method is called directly
    // while the timer is still pending, which would fill the editors twice.
    m_timerInitSyntaxEdit.stop();
    bool vista = true;
    try {
        vista = KORB2000::IsWindowsVista() != 0;
    } catch (const BindingError&) {
        // Without the library the editors take the newer configuration.
    }
    // The folder that holds HtmlScriptEd.
    const QString folder = text::windowsPathOf(orvane::platform::editorFolder("HtmlScriptEd").parent_path());
    const QString config = RunScript::SyntaxEditConfigFile(folder, vista);
    // A highlighter that already has this configuration is not loaded again. The comparison
    // ignores case, as Windows paths do.
    for (ScriptHighlighter* h : {m_before.get(), m_after.get()})
        if (QString::compare(h->configFile(), config, Qt::CaseInsensitive) != 0)
            h->load(config, RunScript::SyntaxSchema());
    bSyntaxEditIsInitialized = true;
    m_ui->tRunScriptBefore->setFocus();
    m_ui->tRunScriptBefore->clear();
    m_ui->tRunScriptAfter->clear();
    // The texts go in after the configuration is loaded. They come with CR LF breaks, which the
    // helper converts, and textWithCrLf() is the way back.
    TextBoxes::setTextFromCrLf(*m_ui->tRunScriptBefore, optionsData().sRunScriptBefore);
    TextBoxes::setTextFromCrLf(*m_ui->tRunScriptAfter, optionsData().sRunScriptAfter);
}

// Sees the keys of both editors before they do. Returning true ends the handling of a key, so the
// editor does not act on it a second time.
bool DlgRunScript::eventFilter(QObject* watched, QEvent* event)
{
    auto* e = qobject_cast<QPlainTextEdit*>(watched);
    if (e && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        const bool shift = key->modifiers() & Qt::ShiftModifier;
        // The editing keys of the script editors, Ctrl+Insert and Shift+Insert among them.
        if (ctrl && key->key() == Qt::Key_Insert) {
            e->copy();
            return true;
        }
        if (shift && key->key() == Qt::Key_Insert) {
            e->paste();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The topics 153, 301 and 302 passed by the three buttons all lead to the same call.
void DlgRunScript::openHelp(int topic)
{
    try {
        KORB2000::ShellExecuteOpen(text::editorFolderOf(QStringLiteral("OV.CHM")));
    } catch (const BindingError&) {
        // No help without the library; the dialog stays open.
    }
    Q_UNUSED(topic) // the help file opens at its start until the editor's help call takes topics
}

// Leaves the project's scripts and its changed flag as they were; edits in the two editors are
// dropped.
void DlgRunScript::reject()
{
    OKPressed = false;
    QDialog::reject();
}

} // namespace ov::ui
