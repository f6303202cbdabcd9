#pragma once
// The dialog layout the three .NET importers share: project and program pickers, the .NET
// check status with its settings button, the DEP check box (not in the C# dialog), Import and
// Cancel. The member's rules are in editor/import (NetImportFamily); each importer's window is
// a subclass with its own form.

#include "editor/import/NetImport.h"

#include <QDialog>
#include <QString>

#include <memory>

class QCheckBox;
class QLabel;
class VIDoziza;

namespace ov::ui {

class CommonDialogs;

class NetImportDialog : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NetImportDialog)
public:
    ~NetImportDialog() override;

    // The controls every member has (the project button and label are the member's own).
    VIDoziza* cmdSelectEXE = nullptr;
    QLabel* sEXEfile = nullptr;
    VIDoziza* CmdTestNETFramework = nullptr;
    QLabel* labStatus = nullptr;
    QLabel* labNETtestStatus = nullptr;
    VIDoziza* cmdImport = nullptr;
    VIDoziza* cmdClose = nullptr;

    // The destination folder chosen for the program in the current import.
    QString sProgramDestinationDirectory;

    void cmdSelectProject_Click();
    void cmdSelectEXE_Click();
    void CmdTestNETFramework_Click();
    void cmdImport_Click();
    void cmdClose_Click();
    void ShowNetCheckStatus();

protected:
    // dialogs is the main window's common-dialog control (one of its own when null).
    NetImportDialog(NetImportFamily::Member member, QWidget* parent, CommonDialogs* dialogs);
    // The load, once the subclass has set up its form: the editor font, the project's .NET
    // check turned on, both paths empty, DEP analysis ticked, the status line.
    template <class Form>
    void Form_Load(Form& form, VIDoziza* cmdSelectProject, QLabel* sProjectFile, QCheckBox* cUseDepFile)
    {
        cmdSelectEXE = form.cmdSelectEXE;
        sEXEfile = form.sEXEfile;
        CmdTestNETFramework = form.CmdTestNETFramework;
        labStatus = form.labStatus;
        labNETtestStatus = form.labNETtestStatus;
        cmdImport = form.cmdImport;
        cmdClose = form.cmdClose;
        load(cmdSelectProject, sProjectFile, cUseDepFile);
    }

private:
    void load(VIDoziza* cmdSelectProject, QLabel* sProjectFile, QCheckBox* cUseDepFile);

    NetImportFamily::Member m_member;
    QLabel* m_sProjectFile = nullptr;
    QCheckBox* m_cUseDepFile = nullptr; // none in the C# dialog
    std::unique_ptr<CommonDialogs> m_ownDialogs;
    CommonDialogs* m_dialogs;
};

// The two Visual Basic members: the project is sVBPfile, and DEP analysis can be switched off.
class VBNetImportDialog : public NetImportDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VBNetImportDialog)
public:
    VIDoziza* cmdSelectVBP = nullptr;
    QLabel* sVBPfile = nullptr;
    QCheckBox* cUseDepFile = nullptr;

protected:
    using NetImportDialog::NetImportDialog;
    template <class Form> void Form_Load(Form& form)
    {
        cmdSelectVBP = form.cmdSelectVBP;
        sVBPfile = form.sVBPfile;
        cUseDepFile = form.cUseDepFile;
        NetImportDialog::Form_Load(form, cmdSelectVBP, sVBPfile, cUseDepFile);
    }
};

} // namespace ov::ui
