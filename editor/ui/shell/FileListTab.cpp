#include "editor/ui/shell/FileListTab.h"

#include "editor/project/MainFormState.h"
#include "ui_FileListTab.h"

#include "editor/ui/project/FormParts.h"

#include <QHeaderView>

namespace ov::ui {

FileListTab::FileListTab(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::FileListTab>())
{
    ui->setupUi(this);
    ui->ListViewFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(ui->ListViewFiles, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem*> selected = ui->ListViewFiles->selectedItems();
        mainForm().ListViewFiles.selectedRow =
            selected.isEmpty() ? -1 : ui->ListViewFiles->indexOfTopLevelItem(selected.front());
        emit selectionChanged();
    });
    // The settings file keeps the widths the user gave the two columns.
    connect(ui->ListViewFiles->header(), &QHeaderView::sectionResized, this, [](int section, int, int size) {
        if (section != 0 && section != 1) return;
        qint32& width = mainForm().ListViewFiles.columnWidth[static_cast<std::size_t>(section + 1)];
        if (twips(width) != size) width = size * 15; // a width the model gave keeps its twips
    });
}

FileListTab::~FileListTab() = default;

void FileListTab::setPageWidget(QWidget* page)
{
    if (m_page) {
        ui->pageHostLayout->removeWidget(m_page);
        m_page->hide();
    }
    m_page = page;
    if (page) {
        ui->ListViewFiles->hide();
        // The area's list takes the name; the read-only one stays out of the way.
        ui->ListViewFiles->setObjectName(QStringLiteral("ListViewFilesPlaceholder"));
        ui->pageHostLayout->addWidget(page);
        page->show();
    } else {
        ui->ListViewFiles->show();
    }
}

void FileListTab::readModel()
{
    const MainFormState& m = mainForm();
    ui->tProjectName->setText(m.tProjectName);
    ui->tDestinationDirectory->setText(m.tDestinationDirectory);
    QString notes = m.tNotes;
    ui->tNotes->setPlainText(notes.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    const QSignalBlocker block(ui->ListViewFiles);
    ui->ListViewFiles->clear();
    QList<QTreeWidgetItem*> items;
    for (const FileListRow& row : m.ListViewFiles.rows)
        items.push_back(new QTreeWidgetItem(QStringList{row.text, row.at(FileColumn::Destination)}));
    ui->ListViewFiles->addTopLevelItems(items);
    const int selected = m.ListViewFiles.selectedRow;
    if (selected >= 0 && selected < items.size()) items[selected]->setSelected(true);
    for (int column = 0; column < 2; ++column) {
        const int width = m.ListViewFiles.columnWidth[static_cast<std::size_t>(column + 1)];
        if (width > 0) ui->ListViewFiles->setColumnWidth(column, twips(width));
    }
}

void FileListTab::setNotesShown(bool shown, int heightTwips)
{
    ui->tNotes->setFixedHeight(twips(heightTwips));
    ui->tNotes->setVisible(shown);
}

void FileListTab::setColumnWidths(int column1, int column2)
{
    if (column1 > 0) ui->ListViewFiles->setColumnWidth(0, twips(column1));
    if (column2 > 0) ui->ListViewFiles->setColumnWidth(1, twips(column2));
}

QLineEdit* FileListTab::tProjectName() const { return ui->tProjectName; }
QLineEdit* FileListTab::tDestinationDirectory() const { return ui->tDestinationDirectory; }
QPushButton* FileListTab::CmdMainFolderSuggestions() const { return ui->CmdMainFolderSuggestions; }
QTreeWidget* FileListTab::ListViewFiles() const { return ui->ListViewFiles; }
QPlainTextEdit* FileListTab::tNotes() const { return ui->tNotes; }

} // namespace ov::ui
