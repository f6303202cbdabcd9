#pragma once
// Tab 2 of the main window: which dialog boxes the setup shows, their style, colour and common
// picture, and the edit buttons that open the dialog box editors. It shows MainFormState and
// writes every change back at once.

#include "editor/ui/shell/MainTabPage.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class VIDoziza;

namespace Ui {
class DialogBoxesPage;
}

namespace ov::ui {

class DialogBoxesPage final : public QWidget, public MainTabPage {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DialogBoxesPage)
public:
    explicit DialogBoxesPage(QWidget* parent = nullptr);
    ~DialogBoxesPage() override;

    QWidget* widget() override { return this; }
    void readModel() override;
    // The main window's start-up layout: rows spread on tall screens, the uninstall frame placed
    // or hidden, the options frame's height.
    void startupLayout(const ov::shell::LayoutResult& layout) override;

    // An edit button of the tab, for the editors of other areas to connect to.
    VIDoziza* editButton(const QString& name) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectionClicked(QCheckBox* box);
    void styleSelected(bool windowsInstaller);
    void colourSelected(bool white);
    void showPicture();
    void showSelection();

    std::unique_ptr<Ui::DialogBoxesPage> m_ui;
    bool m_reading = false;
};

} // namespace ov::ui
