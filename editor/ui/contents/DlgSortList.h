#pragma once
// The Sort command's dialog: one of six columns to sort the file list by.

#include "editor/contents/FileListSort.h"

#include <QDialog>

#include <memory>

namespace Ui {
class DlgSortList;
}

class QPushButton;
class QRadioButton;

namespace ov::ui {

class DlgSortList final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgSortList)
public:
    explicit DlgSortList(QWidget* parent = nullptr);
    ~DlgSortList() override;

    QRadioButton* oFilename;
    QRadioButton* oExtension;
    QRadioButton* oDirectory;
    QRadioButton* oDate;
    QRadioButton* oTime;
    QRadioButton* oComponents;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    bool OKPressed = false;

    // The key of the selected option.
    ov::FileListSort::SortKey chosenKey() const;

private:
    std::unique_ptr<::Ui::DlgSortList> m_ui;
};

} // namespace ov::ui
