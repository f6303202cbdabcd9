/*
 * Shows the file list rows held in mainForm() through an item model that keeps no copy, so each
 * request of the view reads the live rows. Changes run two ways: an announced file list change
 * calls readModel, which resets the model and rebuilds widths, selection and current row, while a
 * selection made in the view goes back to the rows through selectionToModel. The flag m_reading
 * keeps the two apart, so restoring the selection is not taken for a new choice. Row pictures come
 * from the application style and stay cached in the model until the style changes.
 */
#include "editor/ui/contents/ListViewFiles.h"

#include "editor/contents/FileListRows.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ModelChanges.h"
#include "editor/ui/project/FormParts.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>

namespace ov::ui {

namespace R = ::ov::FileListRows;

namespace {

// The position is the column number that headerData and data() receive, so the order has to match
// FileListRow::cell. The count of 17 is repeated in columnCount and applyColumnWidths, and as last
// column 16 in readModel.
const char* const Headers[17] = {"Filename",  "Destination folder",
                                 "Size (kb)", "Date",
                                 "Time",      "Icon",
                                 "Inst",      "K",
                                 "Signed",    "Ext",
                                 "Source",    "IconDesc",
                                 "IconPar",   "IconWorkDir",
                                 "IconFile",  "IconDocReader",
                                 "Comments"};

FileListView& list() { return mainForm().ListViewFiles; }

// The rows are of one height, taken from the first row: every row leaves room for an icon, so
// a list whose first row has none does not squeeze the icons of the others.
class RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // With an icon size of 16, a text height of 13 becomes 18, while a text height of 20 stays
        // 20.
        size.setHeight(std::max(size.height(), option.decorationSize.height() + 2));
        return size;
    }
};

QIcon standardRowIcon(const QStyle& style, qint16 icon)
{
    switch (icon) {
    case 1:
        return style.standardIcon(QStyle::SP_DirIcon);
    case 2:
        return style.standardIcon(QStyle::SP_FileLinkIcon);
    case 3:
        return style.standardIcon(QStyle::SP_ComputerIcon);
    case 4:
        return style.standardIcon(QStyle::SP_FileDialogDetailedView);
    default:
        return {};
    }
}

} // namespace

// One filled slot is enough, but pictures cached from another style do not count.
bool FileListModel::rowIconsLoaded() const
{
    return m_rowIconStyle == QApplication::style() &&
           std::any_of(m_rowIcons.begin(), m_rowIcons.end(), [](const auto& icon) { return icon.has_value(); });
}

QIcon FileListModel::rowIcon(qint16 kind) const
{
    // Kinds 1 to 4 index the array directly and slot 0 stays empty; any other kind gives a null
    // icon.
    if (m_rowIconsHeld || kind < 1 || kind >= static_cast<qint16>(m_rowIcons.size())) return {};
    const QStyle* style = QApplication::style();
    if (style != m_rowIconStyle) {
        m_rowIconStyle = style;
        // The slots filled so far hold pictures of the former style, so all are emptied and filled
        // again on demand.
        m_rowIcons = {};
    }
    std::optional<QIcon>& icon = m_rowIcons[static_cast<std::size_t>(kind)];
    if (!icon) icon = standardRowIcon(*style, kind);
    return *icon;
}

int FileListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a row, and rows have no children: this keeps the tree view a flat list.
    return parent.isValid() ? 0 : static_cast<int>(list().rows.size());
}

int FileListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 17; }

QVariant FileListModel::data(const QModelIndex& index, int role) const
{
    // The rows live outside the model and can shrink before reload() runs, so an index may point
    // past their end.
    if (!index.isValid() || index.row() >= list().rows.size()) return {};
    const FileListRow& row = list().rows[index.row()];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return row.cell(column);
    case Qt::DecorationRole:
        return column == 0 ? rowIcon(row.smallIcon) : QVariant();
    case Qt::ForegroundRole:
        // The colour marks the file name and the source; a missing file its destination too.
        if (row.foreColor == R::ColorDefault) return {};
        // The colour holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0xFF8000
        // gives QColor(255, 128, 0).
        if (column == 0 || column == listColumn(FileColumn::SourcePath) ||
            (column == listColumn(FileColumn::Destination) && row.foreColor == R::ColorMissing))
            return QBrush(QColor((row.foreColor >> 16) & 0xFF, (row.foreColor >> 8) & 0xFF, row.foreColor & 0xFF));
        return {};
    default:
        return {};
    }
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= 17) return {};
    return QString::fromLatin1(Headers[section]);
}

void FileListModel::reload()
{
    // Nothing happens between the two calls because the rows have already changed outside. The
    // reset makes the view drop its indexes, selection and current row, which readModel then
    // restores.
    beginResetModel();
    endResetModel();
}

ListViewFiles::ListViewFiles(QWidget* parent) : QTreeView(parent), m_model(new FileListModel(this))
{
    setObjectName(QStringLiteral("ListViewFiles"));
    // The form's face; the editor font rules replace it by the chosen one.
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setModel(m_model);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setItemDelegate(new RowDelegate(this));
    setItemsExpandable(false);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    // Connected after setModel, which gives the view a new selection model. The current row has
    // its own signal because it can move without the selection changing.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &ListViewFiles::selectionToModel);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &ListViewFiles::selectionToModel);
    // The whole project's change is read by the main window, which reads this view with its page.
    connect(&ModelChanges::instance(), &ModelChanges::changed, this, [this](ModelPart part) {
        // A change announced while readModel runs is ignored, so the method cannot start itself
        // again.
        if (part == ModelPart::FileList && !m_reading) readModel();
    });
    readModel();
}

void ListViewFiles::paintEvent(QPaintEvent* event)
{
    // The style's first row picture reads the icon theme: the list is painted without the
    // pictures first and with them right after, so the window shows without that wait.
    if (m_rowIconsDeferred || m_model->rowIconsLoaded() || m_model->rowCount() == 0) {
        QTreeView::paintEvent(event);
        return;
    }
    // Never cleared again, so a view takes this detour at most once.
    m_rowIconsDeferred = true;
    m_model->holdRowIcons(true);
    QTreeView::paintEvent(event);
    m_model->holdRowIcons(false);
    // The timer fires once control is back in the event loop, and that repaint asks for the
    // pictures.
    QTimer::singleShot(0, viewport(), qOverload<>(&QWidget::update));
}

void ListViewFiles::applyColumnWidths()
{
    for (int c = 0; c < 17; ++c) {
        // Widths are stored one place further on: column 0 has its width at index 1, column 16 at
        // index 17.
        const int width = twips(list().columnWidth[static_cast<std::size_t>(c + 1)]);
        setColumnHidden(c, width <= 0);
        if (width > 0) setColumnWidth(c, width);
    }
}

void ListViewFiles::readModel()
{
    // Set until the end because the selection calls below emit signals. Without it
    // selectionToModel would overwrite selectedRow from the current index, still invalid after the
    // reset, before it is read here.
    m_reading = true;
    R::ensureCurrentRow(list());
    m_model->reload();
    applyColumnWidths();
    QItemSelection selection;
    const int n = static_cast<int>(list().rows.size());
    for (int r = 0; r < n;) {
        if (!list().rows[r].selected) {
            ++r;
            continue;
        }
        // Neighbouring marked rows become one range: marks on 2, 3, 4 and 7 give the ranges 2 to 4
        // and 7 to 7.
        int end = r;
        while (end + 1 < n && list().rows[end + 1].selected)
            ++end;
        selection.select(m_model->index(r, 0), m_model->index(end, 16));
        r = end + 1;
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // NoUpdate moves the current row only and leaves the selection just made.
    if (list().selectedRow >= 0)
        selectionModel()->setCurrentIndex(m_model->index(list().selectedRow, 0), QItemSelectionModel::NoUpdate);
    m_reading = false;
}

void ListViewFiles::selectionToModel()
{
    if (m_reading) return;
    QList<FileListRow>& rows = list().rows;
    for (FileListRow& row : rows)
        row.selected = false;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        if (index.row() < rows.size()) rows[index.row()].selected = true;
    const QModelIndex current = selectionModel()->currentIndex();
    list().selectedRow = current.isValid() ? current.row() : -1;
    R::ensureCurrentRow(list());
}

} // namespace ov::ui
