#pragma once
// The Visual Basic 6.0 import dialog: the project and program files, the options and the
// database runtimes; its Import button replaces the file list with what the project needs.

#include "editor/import/DlgImportVB6Project.h"

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class DlgImportVB6Project;
}

class QCheckBox;
class QLabel;
class QLineEdit;
class VIDoziza;

namespace ov::ui {

class CommonDialogs;

class DlgImportVB6Project final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgImportVB6Project)
public:
    // The load: both paths empty, shortcut and DEP analysis ticked, the registered folder.
    // dialogs is the main window's common-dialog control (one of its own when null).
    explicit DlgImportVB6Project(QWidget* parent = nullptr, CommonDialogs* dialogs = nullptr);
    ~DlgImportVB6Project() override;

    VIDoziza* cmdSelectVBP;
    QLabel* sVBPfile;
    VIDoziza* cmdSelectEXE;
    QLabel* sEXEfile;
    QCheckBox* cImportActiveXSysFiles;
    QCheckBox* cUseDepFile;
    QCheckBox* cAddIcon;
    QCheckBox* cImportDAO35;
    QCheckBox* cImportDAO36;
    QCheckBox* cImportADO;
    QCheckBox* cImportRDO;
    QCheckBox* cInstallMDA;
    VIDoziza* cmdMDADetails;
    QLineEdit* tVBDirectory;
    VIDoziza* cmdImport;
    VIDoziza* cmdClose;

    bool bMDA_Added = false;

    void cmdSelectVBP_Click();
    void cmdSelectEXE_Click();
    void cmdImport_Click();
    void cmdMDADetails_Click();

private:
    ::ov::DlgImportVB6Project::Form form() const;
    void setForm(const ::ov::DlgImportVB6Project::Form& form);

    std::unique_ptr<::Ui::DlgImportVB6Project> m_ui;
    std::unique_ptr<CommonDialogs> m_ownDialogs;
    CommonDialogs* m_dialogs;
};

} // namespace ov::ui
