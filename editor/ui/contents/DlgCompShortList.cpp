/*
 * Offers the components in a list and turns the picked entry into a folder variable and a
 * component number. chooseComponent runs the whole exchange: it skips the list when no component
 * is in use, and otherwise shows the dialog and reads the current entry after OK.
 */
#include "editor/ui/contents/DlgCompShortList.h"

#include "editor/project/MainFormCore.h"
#include "ui_DlgCompShortList.h"

#include "editor/contents/DestinationFolders.h"
#include "editor/ui/contents/DialogBase.h"
#include "editor/ui/project/DialogSeam.h"

namespace ov::ui {

DlgCompShortList::DlgCompShortList(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<::Ui::DlgCompShortList>())
{
    m_ui->setupUi(this);
    lbCompList = m_ui->lbCompList;
    cmdOK = m_ui->cmdOK;
    cmdCancel = m_ui->cmdCancel;
    loadFixedDialog(*this);
    lbCompList->addItems(ov::MainForm::ComponentShortListEntries());
    // Preselects the first entry, so OK works without a click. In an empty list no row becomes
    // current, and selectedEntry returns an empty string.
    lbCompList->setCurrentRow(0);
    connect(cmdOK, &QPushButton::clicked, this, &DlgCompShortList::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &DlgCompShortList::cmdCancel_Click);
    connect(lbCompList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // selectedEntry reads the current row, so the double-clicked one is made current before
        // OK.
        lbCompList->setCurrentItem(item);
        cmdOK_Click();
    });
}

DlgCompShortList::~DlgCompShortList() = default;

QString DlgCompShortList::selectedEntry() const
{
    const QListWidgetItem* item = lbCompList->currentItem();
    return item ? item->text() : QString();
}

void DlgCompShortList::cmdOK_Click()
{
    OKPressed = true;
    accept();
}

void DlgCompShortList::cmdCancel_Click()
{
    OKPressed = false;
    reject();
}

std::optional<ComponentChoice> chooseComponent(QWidget* owner)
{
    // An empty number here means that there are no components to choose from; a cancelled dialog
    // gives nullopt instead, so callers must keep the two apart.
    if (!ov::MainForm::IsAnyComponentInUse()) return ComponentChoice{QStringLiteral("%DESTDIR"), QString()};
    DlgCompShortList dialog(owner);
    DialogSeam::showModal(dialog);
    if (!dialog.OKPressed) return std::nullopt;
    const QString entry = dialog.selectedEntry();
    return ComponentChoice{ov::MainForm::GetComponentDirVariable(entry), ov::MainForm::GetComponentNumber(entry)};
}

} // namespace ov::ui
