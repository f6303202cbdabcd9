/*
 * Edits a width and a height as text and hands them back the same way. setSize() fills the boxes
 * before the dialog is shown, sizeRule() corrects a box when its editing finishes, and the caller
 * reads widthText() and heightText() once OKPressed is true.
 */
#include "editor/ui/design/DlgDesWindowAbsSize.h"

#include "ui_DlgDesWindowAbsSize.h"

#include "editor/design/DesignDialogRules.h"
#include "editor/project/ProjectStateData.h"
#include "editor/ui/project/EditorFontHandling.h"

namespace ov::ui {

DlgDesWindowAbsSize::DlgDesWindowAbsSize(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DlgDesWindowAbsSize>())
{
    m_ui->setupUi(this);
    EditorFontHandling::ApplyEditorFont(*this);
    OKPressed = false;
    connect(m_ui->tWidth, &QLineEdit::editingFinished, this, [this] { sizeRule(m_ui->tWidth); });
    connect(m_ui->tHeight, &QLineEdit::editingFinished, this, [this] { sizeRule(m_ui->tHeight); });
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &DlgDesWindowAbsSize::cmdOK_Click);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &DlgDesWindowAbsSize::reject);
}

DlgDesWindowAbsSize::~DlgDesWindowAbsSize() = default;

void DlgDesWindowAbsSize::setSize(const QString& width, const QString& height)
{
    m_ui->tWidth->setText(width);
    m_ui->tHeight->setText(height);
}

QString DlgDesWindowAbsSize::widthText() const { return m_ui->tWidth->text(); }

QString DlgDesWindowAbsSize::heightText() const { return m_ui->tHeight->text(); }

void DlgDesWindowAbsSize::sizeRule(QLineEdit* box)
{
    const QString ruled = ov::DlgDesWindowAbsSize::SizeRule(box->text());
    // Written back only on a change, because setText() moves the cursor to the end and drops the
    // undo history.
    if (ruled != box->text()) box->setText(ruled);
}

void DlgDesWindowAbsSize::cmdOK_Click()
{
    // The box left last has had no lost focus yet.
    sizeRule(m_ui->tWidth);
    sizeRule(m_ui->tHeight);
    // Trimmed after the rule has run, so the caller reads text without outer blanks.
    m_ui->tWidth->setText(m_ui->tWidth->text().trimmed());
    m_ui->tHeight->setText(m_ui->tHeight->text().trimmed());
    stateData().bProjectChanged = true;
    OKPressed = true;
    accept();
}

void DlgDesWindowAbsSize::reject()
{
    // Forgets an earlier OK when the same dialog object is shown again.
    OKPressed = false;
    QDialog::reject();
}

} // namespace ov::ui
