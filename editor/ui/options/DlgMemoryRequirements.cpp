/*
 * Carries a memory choice and a warn-or-stop choice between a Values struct and the form. The
 * caller fills it with setValues(), shows it and reads values() if OKPressed is true; nothing is
 * stored in the project here.
 */
#include "editor/ui/options/DlgMemoryRequirements.h"

#include "ui_DlgMemoryRequirements.h"

#include "editor/ui/project/EditorFontHandling.h"

namespace ov::ui {

DlgMemoryRequirements::DlgMemoryRequirements(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DlgMemoryRequirements>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    EditorFontHandling::ApplyEditorFont(*this);
    // The entries must be in place before setValues(), which selects by row number; their order
    // therefore gives the stored index its meaning.
    m_ui->cbRequiredMemory->addItems(::ov::DlgMemoryRequirements::MemoryEntries());
    connect(m_ui->cmdOK, &QPushButton::clicked, this, [this] {
        OKPressed = true;
        accept();
    });
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &DlgMemoryRequirements::reject);
}

DlgMemoryRequirements::~DlgMemoryRequirements() = default;

::ov::DlgMemoryRequirements::Values DlgMemoryRequirements::values() const
{
    return {m_ui->cbRequiredMemory->currentIndex(), m_ui->op1_warn->isChecked(), m_ui->op2_stop->isChecked()};
}

// Only op2_stop decides between the two options, so a struct with both flags false still shows
// op1_warn checked.
void DlgMemoryRequirements::setValues(const ::ov::DlgMemoryRequirements::Values& v)
{
    m_ui->cbRequiredMemory->setCurrentIndex(v.cbRequiredMemory);
    (v.op2_stop ? m_ui->op2_stop : m_ui->op1_warn)->setChecked(true);
}

// Cancel, Esc and the window's close button all end here.
void DlgMemoryRequirements::reject()
{
    OKPressed = false;
    QDialog::reject();
}

} // namespace ov::ui
