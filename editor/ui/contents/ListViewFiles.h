#pragma once
// The file list of tab 0: a tree view over the rows of mainForm().ListViewFiles with the
// seventeen headers, their widths in twips, row colours, icons and the selection marks.
// The view follows the model's announced changes of the file list (ov::ModelChanges).

#include <QAbstractTableModel>
#include <QIcon>
#include <QTreeView>

#include <array>
#include <optional>

namespace ov::ui {

class FileListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The rows changed in the model: everything is read again.
    void reload();
    // True once the row pictures were asked of the current style.
    bool rowIconsLoaded() const;
    // While held, rows show no picture and the style is not asked.
    void holdRowIcons(bool held) { m_rowIconsHeld = held; }

private:
    // The row pictures by kind, asked of the style once: each ask searches the icon theme.
    QIcon rowIcon(qint16 kind) const;
    mutable std::array<std::optional<QIcon>, 5> m_rowIcons;
    mutable const QStyle* m_rowIconStyle = nullptr;
    bool m_rowIconsHeld = false;
};

class ListViewFiles : public QTreeView {
    Q_OBJECT
public:
    explicit ListViewFiles(QWidget* parent = nullptr);

    FileListModel* fileListModel() const { return m_model; }
    // Reads rows, column widths, selection and current row from the model.
    void readModel();
    // Shows the columns the model gives a width and hides the others.
    void applyColumnWidths();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void selectionToModel();

    FileListModel* m_model;
    bool m_reading = false;
    bool m_rowIconsDeferred = false; // the first paint with rows went without their pictures
};

} // namespace ov::ui
