/*
 * Sets up a small dialog with two check boxes and stores neither choice: the opener fills the
 * boxes beforehand and reads them back when OKPressed is true.
 */
#include "editor/ui/contents/RecursiveCollectAdvanced.h"

#include "ui_RecursiveCollectAdvanced.h"

#include "editor/ui/contents/DialogBase.h"

namespace ov::ui {

RecursiveCollectAdvanced::RecursiveCollectAdvanced(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<::Ui::RecursiveCollectAdvanced>())
{
    m_ui->setupUi(this);
    cKeepCase = m_ui->cKeepCase;
    cOnlyFolders = m_ui->cOnlyFolders;
    cmdOK = m_ui->cmdOK;
    cmdCancel = m_ui->cmdCancel;
    loadFixedDialog(*this);
    connectOkCancel(*this, cmdOK, cmdCancel, OKPressed, OkMarksProject::No);
}

RecursiveCollectAdvanced::~RecursiveCollectAdvanced() = default;

} // namespace ov::ui
