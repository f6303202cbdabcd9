/*
 * Offers the rows of the main form's file list and returns the chosen one in selection. The
 * constructor only starts a timer; when it fires, FillFileList() stores the rows in m_rows and
 * shows them in the same order. That shared order lets cmdOK_Click() use the tree position as an
 * index into m_rows. Callers must test OKPressed before they use selection.
 */
#include "editor/ui/options/DlgSupportInformationIcon.h"

#include "editor/project/MainFormState.h"
#include "ui_DlgSupportInformationIcon.h"

#include "editor/ui/project/EditorFontHandling.h"

namespace ov::ui {

namespace I = ::ov::DlgSupportInformationIcon;

DlgSupportInformationIcon::DlgSupportInformationIcon(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DlgSupportInformationIcon>())
{
    m_ui->setupUi(this);
    m_ui->ListViewFiles->setHeaderLabels({QStringLiteral("File"), QStringLiteral("Destination")});
    m_ui->ListViewFiles->setColumnWidth(0, 160);
    EditorFontHandling::ApplyEditorFont(*this);
    m_timerAddItems.setObjectName(QStringLiteral("TimerAddItems"));
    // One shot is enough, as the list is filled once per dialog. The timer is a member, so a
    // dialog destroyed earlier takes the pending call with it.
    m_timerAddItems.setSingleShot(true);
    m_timerAddItems.setInterval(50);
    connect(&m_timerAddItems, &QTimer::timeout, this, [this] {
        m_timerAddItems.stop();
        FillFileList();
    });
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &DlgSupportInformationIcon::cmdOK_Click);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &DlgSupportInformationIcon::cmdCancel_Click);
    // A double click passes through the same check as "Select"; the item and column of the signal
    // are dropped.
    connect(m_ui->ListViewFiles, &QTreeWidget::itemDoubleClicked, this, &DlgSupportInformationIcon::cmdOK_Click);
    m_timerAddItems.start();
}

DlgSupportInformationIcon::~DlgSupportInformationIcon() = default;

void DlgSupportInformationIcon::FillFileList()
{
    m_ui->ListViewFiles->clear();
    m_rows = I::FillFileList(mainForm().ListViewFiles);
    for (const I::Row& row : m_rows)
        m_ui->ListViewFiles->addTopLevelItem(new QTreeWidgetItem(QStringList{row.file, row.destination}));
    // No row is chosen for the author.
    m_ui->ListViewFiles->setCurrentItem(nullptr);
    m_ui->ListViewFiles->clearSelection();
}

void DlgSupportInformationIcon::cmdOK_Click()
{
    QTreeWidgetItem* item = m_ui->ListViewFiles->currentItem();
    // The current item can be unselected, for example after a Ctrl+click, so both states are
    // tested. The third row gives 2; no selection, or a list not filled yet, gives -1.
    const int selected = item && item->isSelected() ? m_ui->ListViewFiles->indexOfTopLevelItem(item) : -1;
    // Without a chosen row "Select" closes like Cancel: the icon box keeps its text.
    OKPressed = I::TakeSelectedFile(m_rows, selected, selection);
    if (OKPressed)
        accept();
    else
        QDialog::reject();
}

void DlgSupportInformationIcon::cmdCancel_Click()
{
    OKPressed = false;
    QDialog::reject();
}

void DlgSupportInformationIcon::reject() { cmdCancel_Click(); }

} // namespace ov::ui
