#pragma once
// The picker of a folder variable or a destination folder the file list already uses.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgDestDirVars_AndPrevDirs;
}

class QLabel;
class QListWidget;
class QPushButton;

namespace ov::ui {

class DlgDestDirVars_AndPrevDirs final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgDestDirVars_AndPrevDirs)
public:
    // The load: the variables listed; the used folders follow when it is first shown.
    explicit DlgDestDirVars_AndPrevDirs(QWidget* parent = nullptr);
    ~DlgDestDirVars_AndPrevDirs() override;

    QListWidget* ListVariables;
    QListWidget* ListDirectories;
    QPushButton* OKButton;
    QPushButton* CancelButton;

    bool OKPressed = false;
    int ListBoxNr = 0; // 0 none, 1 the variables, 2 the used folders
    bool Listbox2HaveData = false;

    void FillListbox2WithDirectories();
    void OKButton_Click();
    void CancelButton_Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<::Ui::DlgDestDirVars_AndPrevDirs> m_ui;
};

} // namespace ov::ui
