/*
 * Edits the version texts of the package within fixed length limits. OpenVersionInfoDialogBox()
 * loads them from the project, shows the dialog and stores them only after OK. The single-line
 * boxes enforce their limits themselves, while the comments box needs an event filter against
 * Enter and limitComments() after each change. OK sets OKPressed and the project's changed flag
 * before it closes.
 */
#include "editor/ui/options/DlgVersionInfo.h"

#include "editor/project/ProjectData.h"
#include "ui_DlgVersionInfo.h"

#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/EditorFontHandling.h"

#include <QKeyEvent>
#include <QTextCursor>

namespace ov::ui {

DlgVersionInfo::DlgVersionInfo(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::DlgVersionInfo>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    EditorFontHandling::ApplyEditorFont(*this);
    // The limit also applies to texts set by code: a loaded name of 250 characters is cut to 200,
    // and OK would store the short form.
    for (QLineEdit* box : {m_ui->tVerOrganization, m_ui->tVerProductName, m_ui->tVerDescription, m_ui->tVerCopyright})
        box->setMaxLength(200);
    m_ui->tVerProductVersion->setMaxLength(100);
    m_ui->tVerComments->installEventFilter(this);
    // The signal also follows setPlainText(), so comments loaded by setValues() are held to the
    // limit as well.
    connect(m_ui->tVerComments, &QPlainTextEdit::textChanged, this, [this] { limitComments(); });
    connect(m_ui->cmdOK, &QPushButton::clicked, this, [this] {
        OKPressed = true;
        projectData().bProjectChanged = true;
        accept();
    });
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &DlgVersionInfo::reject);
}

DlgVersionInfo::~DlgVersionInfo() = default;

::ov::DlgVersionInfo::Values DlgVersionInfo::values() const
{
    // Values is filled by position; the five line edits come first, then the comments and the
    // check box.
    return {m_ui->tVerOrganization->text(),
            m_ui->tVerProductName->text(),
            m_ui->tVerDescription->text(),
            m_ui->tVerCopyright->text(),
            m_ui->tVerProductVersion->text(),
            m_ui->tVerComments->toPlainText(),
            m_ui->cSaveVerInfoInSetupPackage->isChecked()};
}

void DlgVersionInfo::setValues(const ::ov::DlgVersionInfo::Values& v)
{
    m_ui->tVerOrganization->setText(v.tVerOrganization);
    m_ui->tVerProductName->setText(v.tVerProductName);
    m_ui->tVerDescription->setText(v.tVerDescription);
    m_ui->tVerCopyright->setText(v.tVerCopyright);
    m_ui->tVerProductVersion->setText(v.tVerProductVersion);
    m_ui->tVerComments->setPlainText(v.tVerComments);
    m_ui->cSaveVerInfoInSetupPackage->setChecked(v.cSaveVerInfoInSetupPackage);
}

void DlgVersionInfo::reject()
{
    OKPressed = false;
    QDialog::reject();
}

bool DlgVersionInfo::eventFilter(QObject* watched, QEvent* event)
{
    // The comment stays on one line: Enter and line feed are not typed.
    if (watched == m_ui->tVerComments && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true swallows the key before the box sees it. Return and the keypad's Enter
        // have separate codes, so both are tested.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
        // Catches key combinations that produce a line feed without being one of the two Enter
        // keys.
        if (static_cast<QKeyEvent*>(event)->text() == QStringLiteral("\n")) return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool DlgVersionInfo::event(QEvent* event)
{
    // This happens at each activation, so coming back from another window also puts the focus in
    // the first box.
    if (event->type() == QEvent::WindowActivate) m_ui->tVerOrganization->setFocus();
    return QDialog::event(event);
}

void DlgVersionInfo::limitComments()
{
    // As many characters as the project file gives back, so a saved comment reads back whole.
    QPlainTextEdit* box = m_ui->tVerComments;
    const int limit = ::ov::DlgVersionInfo::CommentsLimit();
    const QString text = box->toPlainText();
    // A text of exactly the limit is kept. With three characters more, the last three of the whole
    // text go, even if the new ones were typed in the middle. size() counts UTF-16 units, so an
    // emoji can count as two.
    if (text.size() <= limit) return;
    // Without the blocker, setPlainText() would send textChanged and enter this method again from
    // within itself.
    const QSignalBlocker block(box);
    box->setPlainText(text.left(limit));
    // setPlainText() puts the cursor at the start; moving it to the end lets typing go on there.
    box->moveCursor(QTextCursor::End);
}

void OpenVersionInfoDialogBox(QWidget* owner)
{
    DlgVersionInfo dialog(owner);
    dialog.setValues(::ov::DlgVersionInfo::FromProject(projectData()));
    DialogSeam::showModal(dialog);
    if (!dialog.OKPressed) return;
    ::ov::DlgVersionInfo::ToProject(dialog.values(), projectData());
}

} // namespace ov::ui
