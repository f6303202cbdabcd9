#pragma once
// The destination folders the file list uses, and their number.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgShowDestDirectories;
}

class QLabel;
class QListWidget;
class QPushButton;

namespace ov::ui {

class DlgShowDestDirectories final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgShowDestDirectories)
public:
    // The load fills the list (FillListboxWithDirectories).
    explicit DlgShowDestDirectories(QWidget* parent = nullptr);
    ~DlgShowDestDirectories() override;

    QListWidget* lbDirectories;
    QLabel* sNrDirs;
    QPushButton* cmdOK;

    void FillListboxWithDirectories();

private:
    std::unique_ptr<::Ui::DlgShowDestDirectories> m_ui;
};

} // namespace ov::ui
