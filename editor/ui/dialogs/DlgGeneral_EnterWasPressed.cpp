/*
 * Asks whether Enter in a dialog text meant a line feed, and hands the answer back through
 * OKPressed and the option's state.
 */
#include "editor/ui/dialogs/DlgGeneral_EnterWasPressed.h"

#include "editor/ui/project/EditorFontHandling.h"

#include "ui_DlgGeneral_EnterWasPressed.h"

namespace ov::ui {

DlgGeneral_EnterWasPressed::DlgGeneral_EnterWasPressed(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DlgGeneral_EnterWasPressed>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    EditorFontHandling::ApplyEditorFont(*this);
    // Preselected, so confirming at once keeps the editor open.
    m_ui->oInsertLineFeed->setChecked(true);
    connect(m_ui->CmdOK, &QPushButton::clicked, this, &DlgGeneral_EnterWasPressed::CmdOK_Click);
}

DlgGeneral_EnterWasPressed::~DlgGeneral_EnterWasPressed() = default;

bool DlgGeneral_EnterWasPressed::insertLineFeedSelected() const { return m_ui->oInsertLineFeed->isChecked(); }

// Without this click OKPressed stays false, so the caller tests it before trusting the option.
void DlgGeneral_EnterWasPressed::CmdOK_Click()
{
    OKPressed = true;
    accept();
}

} // namespace ov::ui
