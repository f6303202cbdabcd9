#include "editor/ui/dialogs/DlgGeneral_EnterWasPressed.h"

#include "editor/ui/project/EditorFontHandling.h"

#include "ui_DlgGeneral_EnterWasPressed.h"

namespace ov::ui {

DlgGeneral_EnterWasPressed::DlgGeneral_EnterWasPressed(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::DlgGeneral_EnterWasPressed>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    EditorFontHandling::ApplyEditorFont(*this);
    ui->oInsertLineFeed->setChecked(true);
    connect(ui->CmdOK, &QPushButton::clicked, this, &DlgGeneral_EnterWasPressed::CmdOK_Click);
}

DlgGeneral_EnterWasPressed::~DlgGeneral_EnterWasPressed() = default;

bool DlgGeneral_EnterWasPressed::insertLineFeedSelected() const { return ui->oInsertLineFeed->isChecked(); }

void DlgGeneral_EnterWasPressed::CmdOK_Click()
{
    OKPressed = true;
    accept();
}

} // namespace ov::ui
