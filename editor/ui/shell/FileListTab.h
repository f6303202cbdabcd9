#pragma once
// Tab 0 of the main window: the name row (project name, main folder), the file list and the
// project notes. Until the file-list area puts its page in, the list is a read-only view of
// the model's rows.

#include <QWidget>

#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace Ui {
class FileListTab;
}

namespace ov::ui {

class FileListTab final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FileListTab)
public:
    explicit FileListTab(QWidget* parent = nullptr);
    ~FileListTab() override;

    // The area's page takes the place of the read-only list (nullptr brings the list back).
    void setPageWidget(QWidget* page);
    // Name row, notes and the read-only list from the model.
    void readModel();
    // The notes box below the list, shown or hidden (bShowProjectNotesField); its height in
    // twips follows the editor font.
    void setNotesShown(bool shown, int heightTwips);
    // Column widths (twips) of "Filename" and "Destination folder" into the model and the view;
    // 0 leaves a column as it is.
    void setColumnWidths(int column1, int column2);

    QLineEdit* tProjectName() const;
    QLineEdit* tDestinationDirectory() const;
    QPushButton* CmdMainFolderSuggestions() const;
    QTreeWidget* ListViewFiles() const;
    QPlainTextEdit* tNotes() const;

signals:
    // The selected row of the read-only list changed (the model's selectedRow holds it).
    void selectionChanged();

private:
    void fillShellList(); // the read-only list, while no page stands in its place
    std::unique_ptr<Ui::FileListTab> m_ui;
    QWidget* m_page = nullptr;
};

} // namespace ov::ui
