/*
 * Offers two lists, folder variables and folders already in use, and reports which of them the
 * choice came from. Focus decides that: the event filter on both lists keeps ListBoxNr up to date
 * and empties the other list's selection. After the dialog closes, the caller checks OKPressed and
 * ListBoxNr, then reads the current item of that list.
 */
#include "editor/ui/contents/DlgDestDirVars_AndPrevDirs.h"

#include "editor/project/MainFormState.h"
#include "editor/project/ProjectOptionsData.h"
#include "editor/project/ProjectStateData.h"
#include "ui_DlgDestDirVars_AndPrevDirs.h"

#include "editor/contents/DestinationFolders.h"
#include "editor/ui/contents/DialogBase.h"

#include <QEvent>

namespace ov::ui {

DlgDestDirVars_AndPrevDirs::DlgDestDirVars_AndPrevDirs(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<::Ui::DlgDestDirVars_AndPrevDirs>())
{
    m_ui->setupUi(this);
    ListVariables = m_ui->ListVariables;
    ListDirectories = m_ui->ListDirectories;
    OKButton = m_ui->OKButton;
    CancelButton = m_ui->CancelButton;
    loadFixedDialog(*this);
    ListVariables->addItems(DestinationFolders::Variables(optionsData().bBitness_Both32And64bitFilesIncluded));
    ListVariables->installEventFilter(this);
    ListDirectories->installEventFilter(this);
    // A double click counts as choosing and confirming, so the list number is set before the OK
    // handler runs.
    connect(ListVariables, &QListWidget::itemDoubleClicked, this, [this] {
        ListBoxNr = 1;
        OKButton_Click();
    });
    connect(ListDirectories, &QListWidget::itemDoubleClicked, this, [this] {
        ListBoxNr = 2;
        OKButton_Click();
    });
    connect(OKButton, &QPushButton::clicked, this, &DlgDestDirVars_AndPrevDirs::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &DlgDestDirVars_AndPrevDirs::CancelButton_Click);
}

DlgDestDirVars_AndPrevDirs::~DlgDestDirVars_AndPrevDirs() = default;

// Rebuilds the list from the file list of the main form; the flag keeps later shows from doing it
// again.
void DlgDestDirVars_AndPrevDirs::FillListbox2WithDirectories()
{
    ListDirectories->clear();
    ListDirectories->addItems(DestinationFolders::UsedFolders(mainForm().ListViewFiles));
    Listbox2HaveData = true;
}

void DlgDestDirVars_AndPrevDirs::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!Listbox2HaveData) FillListbox2WithDirectories();
}

bool DlgDestDirVars_AndPrevDirs::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // The two lists never show a selection at the same time.
        QListWidget* other = watched == ListVariables ? ListDirectories : ListVariables;
        // The current row is dropped along with the selection because the caller reads
        // currentItem(), not the selected items.
        other->setCurrentRow(-1);
        other->clearSelection();
        ListBoxNr = watched == ListVariables ? 1 : 2;
    }
    // The focus event is only observed here and still reaches the list.
    return QDialog::eventFilter(watched, event);
}

void DlgDestDirVars_AndPrevDirs::OKButton_Click()
{
    stateData().bProjectChanged = true;
    OKPressed = true;
    accept();
}

void DlgDestDirVars_AndPrevDirs::CancelButton_Click()
{
    // Zero tells the caller that neither list holds a choice.
    ListBoxNr = 0;
    OKPressed = false;
    reject();
}

} // namespace ov::ui
