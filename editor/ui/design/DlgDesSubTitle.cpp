/*
 * Edits one text and hands it back through subtitle, without writing the design record.
 * DlgDesTitle sets the text, shows the dialog modally and takes the result when OKPressed is true,
 * holding it until its own store. OK here already sets the project's changed flag.
 */
#include "editor/ui/design/DlgDesSubTitle.h"

#include "ui_DlgDesSubTitle.h"

#include "editor/project/ProjectStateData.h"
#include "editor/ui/options/DlgVariables.h"
#include "editor/ui/project/EditorFontHandling.h"

namespace ov::ui {

DlgDesSubTitle::DlgDesSubTitle(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::DlgDesSubTitle>())
{
    m_ui->setupUi(this);
    EditorFontHandling::ApplyEditorFont(*this);
    OKPressed = false;
    connect(m_ui->cmdVariables, &QPushButton::clicked, this, &DlgDesSubTitle::cmdVariables_Click);
    connect(m_ui->cmdOK, &QPushButton::clicked, this, [this] {
        stateData().bProjectChanged = true;
        OKPressed = true;
        accept();
    });
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &DlgDesSubTitle::reject);
}

DlgDesSubTitle::~DlgDesSubTitle() = default;

void DlgDesSubTitle::setSubtitle(const QString& text) { m_ui->tSubtitle->setText(text); }

QString DlgDesSubTitle::subtitle() const { return m_ui->tSubtitle->text(); }

void DlgDesSubTitle::cmdVariables_Click()
{
    const QString chosen = PickVariable(this);
    // An empty result counts as no choice, and the text stays as it is.
    if (chosen.isEmpty()) return;
    // Always after the existing text, wherever the caret is.
    m_ui->tSubtitle->setText(m_ui->tSubtitle->text() + chosen);
    m_ui->tSubtitle->setFocus();
}

// Escape and the close button end up here too.
void DlgDesSubTitle::reject()
{
    OKPressed = false;
    QDialog::reject();
}

} // namespace ov::ui
