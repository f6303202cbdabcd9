#pragma once
// "Preview Registry keys and values": the value lines of the registry text as a registry
// editor shows them, a key tree under the six roots and the values of the chosen key. It only
// reads the text; the rules are the core's ov::DlgRegistryViewer::Model.

#include "editor/contents/RegistryViewerModel.h"

#include <QDialog>
#include <QHash>
#include <QIcon>

#include <memory>

namespace Ui {
class DlgRegistryViewer;
}

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace ov::ui {

class DlgRegistryViewer final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgRegistryViewer)
public:
    // The load: the top node and the six roots; the text is read at the first activation.
    explicit DlgRegistryViewer(const QString& sRegistryText, QWidget* parent = nullptr);
    ~DlgRegistryViewer() override;

    QTreeWidget* TreeViewX;
    QTreeWidget* ListViewData;
    QTreeWidget* ListViewTemp; // stays empty: the value table is the model's
    QLabel* LabelKeyPath;
    QPushButton* CmdClose;

    // The node pictures, keyed "closed" and "open".
    QHash<QString, QIcon> ImageListNodePictures;

    void AddRootNodes();
    void GetAllFullOVRegistryLinesAndAddThemToRegistryViewer();
    const ::ov::DlgRegistryViewer::Model& model() const { return m_model; }
    QTreeWidgetItem* nodeItem(const QString& key) const { return m_items.value(key); }
    QTreeWidgetItem* currentNode() const { return m_current; }

    void TreeViewX_Expand(QTreeWidgetItem* node);
    void TreeViewX_Collapse(QTreeWidgetItem* node);
    void TreeViewX_NodeClick(QTreeWidgetItem* node);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void addItem(const ::ov::DlgRegistryViewer::Node& node);
    QString keyOf(const QTreeWidgetItem* node) const;
    void setPicture(QTreeWidgetItem* node, const char* picture);

    std::unique_ptr<::Ui::DlgRegistryViewer> m_ui;
    QString m_text;
    ::ov::DlgRegistryViewer::Model m_model;
    QHash<QString, QTreeWidgetItem*> m_items;
    QTreeWidgetItem* m_current = nullptr;
    bool m_linesLoaded = false;
};

} // namespace ov::ui
