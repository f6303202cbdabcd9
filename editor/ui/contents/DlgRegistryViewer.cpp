/*
 * Shows registry text as a tree of keys with the values of the clicked key beside it. The
 * constructor creates the root nodes, and the first show has the model read the text and adds the
 * nodes that come from it. Tree signals then update the folder pictures and the path label, and a
 * click looks up the values by that path. m_items maps each model key to its tree item, which the
 * tree widget owns.
 */
#include "editor/ui/contents/DlgRegistryViewer.h"

#include "ui_DlgRegistryViewer.h"

#include "editor/ui/contents/DialogBase.h"

#include <QStyle>

namespace ov::ui {

namespace V = ::ov::DlgRegistryViewer;

DlgRegistryViewer::DlgRegistryViewer(const QString& sRegistryText, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<::Ui::DlgRegistryViewer>()), m_text(sRegistryText)
{
    m_ui->setupUi(this);
    TreeViewX = m_ui->TreeViewX;
    ListViewData = m_ui->ListViewData;
    ListViewTemp = m_ui->ListViewTemp;
    LabelKeyPath = m_ui->LabelKeyPath;
    CmdClose = m_ui->CmdClose;
    loadFixedDialog(*this);

    ImageListNodePictures.insert(QStringLiteral("closed"), style()->standardIcon(QStyle::SP_DirClosedIcon));
    ImageListNodePictures.insert(QStringLiteral("open"), style()->standardIcon(QStyle::SP_DirOpenIcon));
    connect(TreeViewX, &QTreeWidget::itemExpanded, this, &DlgRegistryViewer::TreeViewX_Expand);
    connect(TreeViewX, &QTreeWidget::itemCollapsed, this, &DlgRegistryViewer::TreeViewX_Collapse);
    connect(TreeViewX, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) { TreeViewX_NodeClick(node); });
    connect(CmdClose, &QPushButton::clicked, this, &DlgRegistryViewer::accept);
    AddRootNodes();
}

DlgRegistryViewer::~DlgRegistryViewer() = default;

// A node is hung under the item found for its parentKey, so parents must be added before their
// children; a node whose parent is not found lands at the top level, without a picture.
void DlgRegistryViewer::addItem(const V::Node& node)
{
    QTreeWidgetItem* item = nullptr;
    if (QTreeWidgetItem* parent = m_items.value(node.parentKey)) {
        item = new QTreeWidgetItem(parent);
        setPicture(item, "closed");
    } else {
        item = new QTreeWidgetItem(TreeViewX);
    }
    item->setText(0, node.text);
    item->setData(0, Qt::UserRole, node.key);
    m_items.insert(node.key, item);
}

void DlgRegistryViewer::AddRootNodes()
{
    for (const V::Node& node : m_model.nodes())
        addItem(node);
    // The last root visible (which opens the top node) and current.
    QTreeWidgetItem* last = m_items.value(m_model.nodes().last().key);
    // The model must hold only the root nodes here, because its last node is taken as the last
    // root.
    TreeViewX->scrollToItem(last);
    TreeViewX->expandItem(last->parent());
    m_current = last;
    LabelKeyPath->setText(QStringLiteral("- - -")); // opening the top node named no path yet
}

void DlgRegistryViewer::GetAllFullOVRegistryLinesAndAddThemToRegistryViewer()
{
    // Without this flag, showing the dialog a second time would load the text again and add its
    // nodes twice.
    if (m_linesLoaded) return;
    // Only nodes beyond the old count still need an item. With the top node and six roots in
    // place, before is 7 and the loop starts at index 7.
    const qsizetype before = m_model.nodes().size();
    m_model.LoadText(m_text);
    // Repainting is held back so that a long text does not redraw the tree for each new row.
    TreeViewX->setUpdatesEnabled(false);
    for (qsizetype i = before; i < m_model.nodes().size(); ++i)
        addItem(m_model.nodes()[i]);
    TreeViewX->setUpdatesEnabled(true);
    m_linesLoaded = true;
}

void DlgRegistryViewer::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    GetAllFullOVRegistryLinesAndAddThemToRegistryViewer();
}

QString DlgRegistryViewer::keyOf(const QTreeWidgetItem* node) const
{
    // A null node gives an empty key.
    return node ? node->data(0, Qt::UserRole).toString() : QString();
}

void DlgRegistryViewer::setPicture(QTreeWidgetItem* node, const char* picture)
{
    node->setIcon(0, ImageListNodePictures.value(QLatin1String(picture)));
}

void DlgRegistryViewer::TreeViewX_Expand(QTreeWidgetItem* node)
{
    setPicture(node, "open");
    LabelKeyPath->setText(m_model.ShownPath(keyOf(node)));
}

void DlgRegistryViewer::TreeViewX_Collapse(QTreeWidgetItem* node)
{
    setPicture(node, "closed");
    LabelKeyPath->setText(m_model.ShownPath(keyOf(node)));
}

void DlgRegistryViewer::TreeViewX_NodeClick(QTreeWidgetItem* node)
{
    if (!node) return;
    setPicture(node, "open");
    LabelKeyPath->setText(m_model.ShownPath(keyOf(node)));
    if (node == m_current) return;
    // The node left behind gets the closed picture only if it has no children; one with children
    // keeps the picture its expanding or collapsing gave it.
    if (m_current && m_current->childCount() == 0) setPicture(m_current, "closed");
    m_current = node;
    ListViewData->clear();
    // The values are looked up by the path in the label, so the label has to be set before this.
    for (const V::ValueRow& row : m_model.ShowValuesOfKey(LabelKeyPath->text()))
        new QTreeWidgetItem(ListViewData, {row.name, row.type, row.data});
}

} // namespace ov::ui
