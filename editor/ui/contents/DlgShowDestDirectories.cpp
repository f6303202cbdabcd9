/*
 * Lists the destination folders in use by the main form's file list, with their number. It is
 * filled once while being constructed and changes nothing in the project.
 */
#include "editor/ui/contents/DlgShowDestDirectories.h"

#include "editor/project/MainFormState.h"
#include "ui_DlgShowDestDirectories.h"

#include "editor/contents/DestinationFolders.h"
#include "editor/ui/contents/DialogBase.h"

namespace ov::ui {

DlgShowDestDirectories::DlgShowDestDirectories(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<::Ui::DlgShowDestDirectories>())
{
    m_ui->setupUi(this);
    lbDirectories = m_ui->lbDirectories;
    sNrDirs = m_ui->sNrDirs;
    cmdOK = m_ui->cmdOK;
    loadFixedDialog(*this);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    FillListboxWithDirectories();
}

DlgShowDestDirectories::~DlgShowDestDirectories() = default;

// Clearing first lets this be called again without doubling entries, and the number is taken from
// the filled list box so that the two agree.
void DlgShowDestDirectories::FillListboxWithDirectories()
{
    lbDirectories->clear();
    lbDirectories->addItems(DestinationFolders::UsedFolders(mainForm().ListViewFiles));
    sNrDirs->setText(QString::number(lbDirectories->count()));
}

} // namespace ov::ui
