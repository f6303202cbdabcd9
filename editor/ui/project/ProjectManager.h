#pragma once
// The project manager: the author's list of project files with a summary of each, kept in
// OVPROJMAN.INI. Close and Open write the list; the title-bar close forgets the visit's changes.
// The caller reads ClickedProjektFilename (empty when no project was chosen).

#include "editor/project/ProjectManagerList.h"

#include <QDialog>
#include <QString>

#include <memory>

class QMenu;
class QTreeWidgetItem;

namespace Ui {
class ProjectManager;
}

namespace ov::ui {

class ProjectManager final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProjectManager)
public:
    // The load handler: editor font, placed below the top left of the owner, the list read.
    explicit ProjectManager(QWidget* parent = nullptr);
    ~ProjectManager() override;

    QString ClickedProjektFilename;

    QMenu* popupMenu() const { return m_popup; }
    // The rows in their present display order.
    QList<ov::ProjectManager::ProjectRow> rows() const;

    void cmdAddProject_Click();
    void cmdDeleteProject_Click();
    void cmdMoreInfo_Click();
    void cmdOK_Click();
    void cmdOpen_Click();
    void ListViewProjects_ColumnClick(int column);

private:
    void addRow(const ov::ProjectManager::ProjectRow& row);
    void setRows(const QList<ov::ProjectManager::ProjectRow>& rows);

    std::unique_ptr<Ui::ProjectManager> m_ui;
    QMenu* m_popup = nullptr;
};

} // namespace ov::ui
