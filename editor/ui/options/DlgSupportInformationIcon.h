#pragma once
// "Icon": picks the uninstall entry's icon among the files of the file list. The list is filled
// 50 ms after the dialog opens, so a long file list does not hold the window back.

#include "editor/options/SupportAndMemory.h"

#include <QDialog>
#include <QTimer>

#include <memory>

namespace Ui {
class DlgSupportInformationIcon;
}

namespace ov::ui {

class DlgSupportInformationIcon final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgSupportInformationIcon)
public:
    explicit DlgSupportInformationIcon(QWidget* parent = nullptr);
    ~DlgSupportInformationIcon() override;

    bool OKPressed = false;
    ::ov::DlgSupportInformationIcon::Selection selection; // sSelectedFile, sSelectedDestination, sIconPath

    void FillFileList();
    void cmdOK_Click(); // "Select", and a double click on the list
    void cmdCancel_Click();

protected:
    void reject() override;

private:
    std::unique_ptr<Ui::DlgSupportInformationIcon> m_ui;
    QTimer m_timerAddItems;
    QList<::ov::DlgSupportInformationIcon::Row> m_rows;
};

} // namespace ov::ui
