/*
 * Shows the project's name, main folder, notes and files from the shared mainForm() state and
 * writes the list's selection and dragged column widths back to it. While no page widget is set,
 * fillShellList mirrors the model's rows in the tree; setPageWidget swaps that tree for another
 * widget or brings it back. Edits of the name row and notes are not stored here; callers reach
 * those boxes through the accessors.
 */
#include "editor/ui/shell/FileListTab.h"

#include "editor/project/MainFormState.h"
#include "ui_FileListTab.h"

#include "editor/ui/project/FormParts.h"

#include <QHeaderView>

namespace ov::ui {

FileListTab::FileListTab(QWidget* parent) : QWidget(parent), m_ui(std::make_unique<Ui::FileListTab>())
{
    m_ui->setupUi(this);
    m_ui->ListViewFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_ui->ListViewFiles, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem*> selected = m_ui->ListViewFiles->selectedItems();
        mainForm().ListViewFiles.selectedRow =
            selected.isEmpty() ? -1 : m_ui->ListViewFiles->indexOfTopLevelItem(selected.front());
        emit selectionChanged();
    });
    // The settings file keeps the widths the user gave the two columns.
    connect(m_ui->ListViewFiles->header(), &QHeaderView::sectionResized, this, [](int section, int, int size) {
        if (section != 0 && section != 1) return;
        // The model's widths sit one place higher than the tree's columns: column 0 is kept in
        // columnWidth[1]. A drag to 100 pixels stores 1500 twips.
        qint32& width = mainForm().ListViewFiles.columnWidth[static_cast<std::size_t>(section + 1)];
        if (twips(width) != size) width = size * 15; // a width the model gave keeps its twips
    });
}

FileListTab::~FileListTab() = default;

void FileListTab::setPageWidget(QWidget* page)
{
    // The old page is only taken out of the layout and hidden, not deleted.
    if (m_page) {
        m_ui->pageHostLayout->removeWidget(m_page);
        m_page->hide();
    }
    m_page = page;
    if (page) {
        m_ui->ListViewFiles->hide();
        {
            // Hidden, it holds no rows: a project of thousands of files is read once, into the page.
            const QSignalBlocker block(m_ui->ListViewFiles);
            m_ui->ListViewFiles->clear();
        }
        // The area's list takes the name; the read-only one stays out of the way.
        m_ui->ListViewFiles->setObjectName(QStringLiteral("ListViewFilesPlaceholder"));
        m_ui->pageHostLayout->addWidget(page);
        page->show();
    } else {
        fillShellList();
        m_ui->ListViewFiles->show();
    }
}

void FileListTab::readModel()
{
    const MainFormState& m = mainForm();
    m_ui->tProjectName->setText(m.tProjectName);
    m_ui->tDestinationDirectory->setText(m.tDestinationDirectory);
    // A copy, because replace edits in place; the model keeps CRLF line ends while the box works
    // with LF.
    QString notes = m.tNotes;
    m_ui->tNotes->setPlainText(notes.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    if (!m_page) fillShellList();
}

void FileListTab::fillShellList()
{
    const MainFormState& m = mainForm();
    // Clearing the list could otherwise raise itemSelectionChanged and set the model's selectedRow
    // to -1 before it is read below. The header is a separate object and still reports its
    // resizes.
    const QSignalBlocker block(m_ui->ListViewFiles);
    m_ui->ListViewFiles->clear();
    QList<QTreeWidgetItem*> items;
    for (const FileListRow& row : m.ListViewFiles.rows)
        items.push_back(new QTreeWidgetItem(QStringList{row.text, row.at(FileColumn::Destination)}));
    m_ui->ListViewFiles->addTopLevelItems(items);
    const int selected = m.ListViewFiles.selectedRow;
    // Selection takes effect only once the items belong to the tree; a row beyond the end selects
    // nothing.
    if (selected >= 0 && selected < items.size()) items[selected]->setSelected(true);
    for (int column = 0; column < 2; ++column) {
        const int width = m.ListViewFiles.columnWidth[static_cast<std::size_t>(column + 1)];
        if (width > 0) m_ui->ListViewFiles->setColumnWidth(column, twips(width));
    }
}

void FileListTab::setNotesShown(bool shown, int heightTwips)
{
    m_ui->tNotes->setFixedHeight(twips(heightTwips));
    m_ui->tNotes->setVisible(shown);
}

void FileListTab::setColumnWidths(int column1, int column2)
{
    // A width that changes reaches the model through the header's sectionResized handler.
    if (column1 > 0) m_ui->ListViewFiles->setColumnWidth(0, twips(column1));
    if (column2 > 0) m_ui->ListViewFiles->setColumnWidth(1, twips(column2));
}

QLineEdit* FileListTab::tProjectName() const { return m_ui->tProjectName; }
QLineEdit* FileListTab::tDestinationDirectory() const { return m_ui->tDestinationDirectory; }
QPushButton* FileListTab::CmdMainFolderSuggestions() const { return m_ui->CmdMainFolderSuggestions; }
QTreeWidget* FileListTab::ListViewFiles() const { return m_ui->ListViewFiles; }
QPlainTextEdit* FileListTab::tNotes() const { return m_ui->tNotes; }

} // namespace ov::ui
