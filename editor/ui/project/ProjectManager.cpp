/*
 * Keeps the project list in the rows of a tree widget, which are its only working copy while the
 * dialog is open. The constructor reads the stored list into rows, the commands add, delete and
 * reorder those rows, and rows() rebuilds the records from the cell texts whenever they are
 * needed. Nothing is stored before cmdOK_Click, which writes the paths in display order. Opening a
 * project first notes its path in ClickedProjektFilename and then takes that same way out, so
 * pending changes are stored as well.
 */
#include "editor/ui/project/ProjectManager.h"

#include "ui_ProjectManager.h"

#include "editor/project/Text.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/EditorFontHandling.h"
#include "editor/ui/project/FormParts.h"
#include "editor/ui/project/PMMoreInfo.h"
#include "platform/Messages.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QMenu>

#include <algorithm>

namespace ov::ui {

namespace PM = ov::ProjectManager;
namespace P = orvane::platform;

namespace {

// Widths of the columns before the path, so that a whole date shows without scrolling; the path
// takes what is left.
void sizeColumns(QTreeWidget& list)
{
    QHeaderView& header = *list.header();
    const QFontMetrics metrics(list.font());
    // Two digit widths of air, so that the widest sample does not touch the next column.
    const int margin = 2 * metrics.horizontalAdvance(u'0');
    const auto fit = [&](int column, QStringList samples) {
        int width = 0;
        // The heading counts as one more sample, so a column is never narrower than its own title
        // needs.
        samples << list.headerItem()->text(column);
        for (const QString& sample : samples)
            width = std::max(width, metrics.horizontalAdvance(sample));
        header.resizeSection(column, width + margin);
    };
    fit(PM::ColName, {QStringLiteral("Picture viewer")});
    fit(PM::ColSystem, {QStringLiteral("Win32")});
    fit(PM::ColMedia, {PM::MediaText(2), PM::MediaText(4), PM::MediaText(5)});
    fit(PM::ColFiles, {QStringLiteral("0000")});
    fit(PM::ColSize, {QStringLiteral("000.0")});
    fit(PM::ColProjectFile, {QStringLiteral("Picture viewer.ovp")});
    fit(PM::ColDate, {QStringLiteral("0000-00-00")});
}

} // namespace

ProjectManager::ProjectManager(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::ProjectManager>())
{
    m_ui->setupUi(this);
    // The header reports sectionClicked only while its sections are clickable. The sorting itself
    // is done by PM::SortByColumn, not by Qt, hence no sort indicator.
    m_ui->ListViewProjects->header()->setSectionsClickable(true);
    m_ui->ListViewProjects->header()->setSortIndicatorShown(false);

    m_popup = new QMenu(this);
    QAction* open = m_popup->addAction(QStringLiteral("&Öppna projekt"));
    open->setObjectName(QStringLiteral("mPMOpenProject"));
    QAction* remove = m_popup->addAction(QStringLiteral("&Avlägsna projekt..."));
    remove->setObjectName(QStringLiteral("mPMDeleteProject"));
    m_popup->addSeparator();
    QAction* more = m_popup->addAction(QStringLiteral("&Mer information..."));
    more->setObjectName(QStringLiteral("mPMMoreInfo"));
    connect(open, &QAction::triggered, this, &ProjectManager::cmdOpen_Click);
    connect(remove, &QAction::triggered, this, &ProjectManager::cmdDeleteProject_Click);
    connect(more, &QAction::triggered, this, &ProjectManager::cmdMoreInfo_Click);

    connect(m_ui->cmdOpen, &QPushButton::clicked, this, &ProjectManager::cmdOpen_Click);
    connect(m_ui->cmdAddProject, &QPushButton::clicked, this, &ProjectManager::cmdAddProject_Click);
    connect(m_ui->cmdDeleteProject, &QPushButton::clicked, this, &ProjectManager::cmdDeleteProject_Click);
    connect(m_ui->cmdMoreInfo, &QPushButton::clicked, this, &ProjectManager::cmdMoreInfo_Click);
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &ProjectManager::cmdOK_Click);
    // Qt drops the item and column of the signal. cmdOpen_Click works on the current row, which
    // the first press of the double click has already set.
    connect(m_ui->ListViewProjects, &QTreeWidget::itemDoubleClicked, this, &ProjectManager::cmdOpen_Click);
    connect(m_ui->ListViewProjects->header(), &QHeaderView::sectionClicked, this,
            &ProjectManager::ListViewProjects_ColumnClick);
    // A scroll area gives this position relative to its viewport; mapping it from the tree widget
    // itself would shift the menu by the height of the header.
    connect(m_ui->ListViewProjects, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_popup->popup(m_ui->ListViewProjects->viewport()->mapToGlobal(at)); });

    // The font must be set before sizeColumns, which measures its samples with the list's font.
    EditorFontHandling::ApplyEditorFont(*this);
    sizeColumns(*m_ui->ListViewProjects);
    if (parent) {
        // The parent may be a widget inside a window, so the offsets count from its top-level
        // window.
        const QWidget* owner = parent->window();
        move(owner->x() + twips(100), owner->y() + twips(1600));
    }
    ClickedProjektFilename.clear();
    const PM::ListContents list = PM::ReadProjectList();
    setRows(list.rows);
    // The first row is preselected only when the list has rows and the reader did not set
    // endedAtEmptyEntry. Otherwise no row is current, and Open then closes without choosing a
    // project.
    if (!list.endedAtEmptyEntry && !list.rows.isEmpty()) {
        QTreeWidgetItem* first = m_ui->ListViewProjects->topLevelItem(0);
        m_ui->ListViewProjects->setCurrentItem(first);
        m_ui->ListViewProjects->scrollToItem(first);
    } else {
        // Qt keeps the current item and the selection apart. The commands test one or both, so
        // both are reset.
        m_ui->ListViewProjects->setCurrentItem(nullptr);
        m_ui->ListViewProjects->clearSelection();
    }
}

ProjectManager::~ProjectManager() = default;

// Puts the texts in PM column order, the order in which rows() reads them back. The tree takes
// ownership of the item.
void ProjectManager::addRow(const PM::ProjectRow& row)
{
    QStringList texts;
    for (int c = 0; c < PM::ColumnCount; ++c)
        texts << row.column(c);
    m_ui->ListViewProjects->addTopLevelItem(new QTreeWidgetItem(texts));
}

void ProjectManager::setRows(const QList<PM::ProjectRow>& rows)
{
    // clear() deletes the items, so a QTreeWidgetItem pointer taken before this call must not be
    // used after it.
    m_ui->ListViewProjects->clear();
    for (const PM::ProjectRow& row : rows)
        addRow(row);
}

QList<PM::ProjectRow> ProjectManager::rows() const
{
    QList<PM::ProjectRow> out;
    for (int i = 0; i < m_ui->ListViewProjects->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_ui->ListViewProjects->topLevelItem(i);
        // The values fill ProjectRow by position, so their order here must stay that of its
        // members. Sizes and dates come back as the text shown.
        out.append({item->text(PM::ColName), item->text(PM::ColSystem), item->text(PM::ColMedia),
                    item->text(PM::ColFiles), item->text(PM::ColSize), item->text(PM::ColProjectFile),
                    item->text(PM::ColDate), item->text(PM::ColPath)});
    }
    return out;
}

void ProjectManager::cmdAddProject_Click()
{
    // The check gets the rows as they stand now, including those added or removed since the list
    // was read.
    if (const std::optional<QString> refusal = PM::AddActiveProjectRefusal(rows())) {
        P::showMessage(text::ansi(*refusal), "Information", P::MbOk | P::MbIconInformation);
        return;
    }
    addRow(PM::SummaryOfCurrentProject());
}

void ProjectManager::cmdDeleteProject_Click()
{
    QTreeWidgetItem* selected = m_ui->ListViewProjects->currentItem();
    // An item can be current without being selected, for instance after the selection was cleared;
    // such a row is not removed.
    if (m_ui->ListViewProjects->topLevelItemCount() == 0 || !selected || !selected->isSelected()) return;
    if (P::showMessage("Do you want to remove the selected project file from the project manager list?",
                       text::ansi(selected->text(PM::ColName)), P::MbYesNo | P::MbIconQuestion) != P::IdYes)
        return;
    // Deleting the item also takes it out of the tree. Only the row goes; the stored list follows
    // in cmdOK_Click.
    delete selected;
}

void ProjectManager::cmdMoreInfo_Click()
{
    const QTreeWidgetItem* selected = m_ui->ListViewProjects->currentItem();
    if (m_ui->ListViewProjects->topLevelItemCount() == 0 || !selected) return;
    PMMoreInfo box(this);
    box.show(PM::MoreInfo(selected->text(PM::ColPath)));
    DialogSeam::showModal(box);
}

void ProjectManager::cmdOK_Click()
{
    QStringList paths;
    // The paths go out in display order, so a sort by column lasts beyond this visit. The other
    // columns are not handed over.
    for (const PM::ProjectRow& row : rows())
        paths << row.path;
    PM::WriteProjectList(paths);
    done(QDialog::Accepted);
}

void ProjectManager::cmdOpen_Click()
{
    // With no rows at all the dialog stays open.
    if (m_ui->ListViewProjects->topLevelItemCount() == 0) return;
    const QTreeWidgetItem* selected = m_ui->ListViewProjects->currentItem();
    // A list without a selected row opens nothing but still closes as Close does.
    if (selected) ClickedProjektFilename = selected->text(PM::ColPath);
    cmdOK_Click();
}

void ProjectManager::ListViewProjects_ColumnClick(int column)
{
    QList<PM::ProjectRow> all = rows();
    const QTreeWidgetItem* current = m_ui->ListViewProjects->currentItem();
    // The path is copied before setRows deletes the item. It also finds the row again, since its
    // index changes: a project at row 4 may stand at row 0 after the sort.
    const QString selectedPath = current ? current->text(PM::ColPath) : QString();
    if (!PM::SortByColumn(all, column)) return;
    setRows(all);
    // Without a current row before the sort, none is set after it. If two rows have the same path,
    // the last one becomes current.
    for (int i = 0; i < m_ui->ListViewProjects->topLevelItemCount(); ++i)
        if (!selectedPath.isEmpty() && m_ui->ListViewProjects->topLevelItem(i)->text(PM::ColPath) == selectedPath)
            m_ui->ListViewProjects->setCurrentItem(m_ui->ListViewProjects->topLevelItem(i));
}

} // namespace ov::ui
