#pragma once
// "Register files": the files to register, one full path a line, in the order the setup
// registers them; two buttons fill it from the file list. The editor is set up at the first
// activation and then shows the project's sRegisterFileList; the caller copies the text back
// when OKPressed is set.

#include <QDialog>
#include <QTimer>

#include <memory>

namespace Ui {
class DlgRegisterFiles;
}

class QPushButton;

namespace ov::ui {

class SyntaxEditor;

class DlgRegisterFiles final : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool OKPressed MEMBER OKPressed)
    Q_PROPERTY(bool bSyntaxEditIsInitialized MEMBER bSyntaxEditIsInitialized)
    Q_DISABLE_COPY_MOVE(DlgRegisterFiles)
public:
    explicit DlgRegisterFiles(QWidget* parent = nullptr);
    ~DlgRegisterFiles() override;

    SyntaxEditor* tRegFileList;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdGetRFiles;
    QPushButton* cmdGetDllFiles;
    QPushButton* cmdHelp;
    QTimer TimerInitSyntaxEdit;

    bool OKPressed = false;
    bool bSyntaxEditIsInitialized = false;

    void TimerInitSyntaxEdit_Timer();
    void cmdGetRFiles_Click();
    void cmdGetDllFiles_Click();
    void cmdOK_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    bool tRegFileList_KeyDown(int keyCode, int shift);

    std::unique_ptr<::Ui::DlgRegisterFiles> m_ui;
};

// Menu command 122: the dialog modally; on OK its text becomes sRegisterFileList.
void OpenRegisterFilesDialogBox(QWidget* owner);

} // namespace ov::ui
