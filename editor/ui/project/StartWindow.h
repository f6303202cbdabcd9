#pragma once
// The start page: New project, Open project, four recent projects, the user's guide and the
// help. It only records the choice (iUserCommand, iExtraInfo) and hides; the main window acts.

#include <QDialog>
#include <QtGlobal>

#include <memory>

class QAction;
class QLabel;
class QMenu;

namespace Ui {
class StartWindow;
}

namespace ov::ui {

class StartWindow final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StartWindow)
public:
    // The load handler: editor font, no choice yet, link colours, the recent list filled.
    explicit StartWindow(QWidget* parent = nullptr);
    ~StartWindow() override;

    qint16 iUserCommand = 0; // 0, 101 new, 102 open, 103 recent project iExtraInfo, 401 guide, 402 help
    qint16 iExtraInfo = 0;   // recent project 1..4 (row + 1)
    qint32 ActiveLinkColor = 40 + 256 * 40 + 65536 * 255;
    qint32 NormalLinkColor = 65536 * 128;

    QMenu* popupMenu() const { return m_popup; }

    void FillRecentProjects();
    void UpdateRemoveProjectItem();
    void ResetLinkColors();

    // The row at a vertical position of the list (pixels): the list shows four rows of a quarter
    // of its height each. -1 below the last row.
    int rowAt(int y) const;
    void ListRecentProjects_MouseMove(int y);
    void ListRecentProjects_MouseUp(Qt::MouseButton button, int y);
    void mpOpenProject_Click();
    void mpRemoveProject_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void choose(qint16 command);
    void paintLink(QLabel* link, qint32 colour);
    QList<QLabel*> links() const;

    std::unique_ptr<Ui::StartWindow> m_ui;
    QMenu* m_popup = nullptr;
    QAction* m_open = nullptr;
    QAction* m_remove = nullptr;
    bool m_activated = false;
};

} // namespace ov::ui
