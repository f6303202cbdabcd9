/*
 * Offers the sort columns as radio buttons and turns the ticked one into a SortKey. The dialog
 * sorts nothing itself: a caller checks OKPressed and then asks chosenKey().
 */
#include "editor/ui/contents/DlgSortList.h"

#include "ui_DlgSortList.h"

#include "editor/ui/contents/DialogBase.h"

namespace ov::ui {

using ov::FileListSort::SortKey;

DlgSortList::DlgSortList(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<::Ui::DlgSortList>())
{
    m_ui->setupUi(this);
    oFilename = m_ui->oFilename;
    oExtension = m_ui->oExtension;
    oDirectory = m_ui->oDirectory;
    oDate = m_ui->oDate;
    oTime = m_ui->oTime;
    oComponents = m_ui->oComponents;
    cmdOK = m_ui->cmdOK;
    cmdCancel = m_ui->cmdCancel;
    // The buttons must be looked up from m_ui before this and the connections below use them.
    loadFixedDialog(*this);
    // Sorting is no change of the project.
    connectOkCancel(*this, cmdOK, cmdCancel, OKPressed, OkMarksProject::No);
}

DlgSortList::~DlgSortList() = default;

SortKey DlgSortList::chosenKey() const
{
    // oFilename has no entry because it is the fallback: if none of these is ticked, the loop ends
    // and Filename is returned. A new option needs a row here, or it would sort by file name.
    const std::pair<QRadioButton*, SortKey> options[] = {{oExtension, SortKey::Extension},
                                                         {oDirectory, SortKey::Directory},
                                                         {oDate, SortKey::Date},
                                                         {oTime, SortKey::Time},
                                                         {oComponents, SortKey::Components}};
    for (const auto& [option, key] : options)
        if (option->isChecked()) return key;
    return SortKey::Filename;
}

} // namespace ov::ui
