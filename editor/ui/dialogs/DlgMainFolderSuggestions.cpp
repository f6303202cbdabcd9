#include "editor/ui/dialogs/DlgMainFolderSuggestions.h"

#include "editor/dialogs/AskDialogs.h"
#include "editor/project/ProjectStateData.h"
#include "editor/ui/dialogs/EditorHelp.h"
#include "editor/ui/project/EditorFontHandling.h"

#include "ui_DlgMainFolderSuggestions.h"

namespace ov::ui {

DlgMainFolderSuggestions::DlgMainFolderSuggestions(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DlgMainFolderSuggestions>())
{
    m_ui->setupUi(this);
    EditorFontHandling::ApplyEditorFont(*this);
    EditorHelp::setUpFixedDialog(*this);
    m_ui->PanelInfo->setAutoFillBackground(true);
    connect(m_ui->OKButton, &QPushButton::clicked, this, &DlgMainFolderSuggestions::select);
    connect(m_ui->ListVariables, &QListWidget::itemDoubleClicked, this, &DlgMainFolderSuggestions::select);
    connect(m_ui->CancelButton, &QPushButton::clicked, this, [this] {
        OKPressed = false;
        reject();
    });
}

DlgMainFolderSuggestions::~DlgMainFolderSuggestions() = default;

QString DlgMainFolderSuggestions::selectedEntry() const
{
    const QListWidgetItem* item = m_ui->ListVariables->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void DlgMainFolderSuggestions::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Refilled at every activation; the item views draw the tab as a tab stop.
    m_ui->ListVariables->clear();
    m_ui->ListVariables->addItems(::ov::DlgMainFolderSuggestions::Entries());
    // The first row is current and shown as such: selected, so Select takes what is shown.
    m_ui->ListVariables->setCurrentRow(0);
}

void DlgMainFolderSuggestions::select()
{
    stateData().bProjectChanged = true;
    OKPressed = true;
    accept();
}

} // namespace ov::ui
