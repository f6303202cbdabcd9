#pragma once
// The build dialog: media, Windows versions, output folder and compression; Create runs the
// core build job (editor/builder/BuildJob.h) on the open project and lists its status lines
// as they come. While a build runs the dialog cannot be closed and cannot start another.

#include "editor/builder/BuildJob.h"
#include "editor/ui/project/FormParts.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QStringList>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;

namespace ov::ui {
class BuildStatusList;
}
namespace Ui {
class DlgCreate;
}

namespace ov::ui {

class DlgCreate final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgCreate)
public:
    explicit DlgCreate(QWidget* parent = nullptr);
    ~DlgCreate() override;

    // Controls, named (also as objectName) as the form names them.
    QGroupBox* FrameType;
    QLabel* PictureCD;
    QLabel* PictureCD2;
    QLabel* PictureInternet;
    QLabel* PictureUSB;
    QFrame* Shape1; // around the USB picture
    QFrame* Shape2; // around the CD picture
    QFrame* Shape3; // around the CD tree picture
    QFrame* Shape4; // around the Internet picture
    QRadioButton* oCD_Compress;
    QRadioButton* oCD_NoCompress;
    QRadioButton* oInternet;
    QRadioButton* oUSB;
    QLabel* lblOS;
    QComboBox* cbOS;
    QGroupBox* FrameDest;
    QLabel* lblFolder;
    QLineEdit* tDestinationDir;
    QPushButton* CmdSelectDirectory;
    QGroupBox* FrameFTP;
    QCheckBox* cDoFTPTransfer;
    QLabel* lblFTPTo;
    QLineEdit* tFTPpath;
    QGroupBox* FrameStatus;
    QListView* lbStatus;
    QPushButton* cmdCreate;
    QPushButton* cmdOptions;
    QPushButton* cmdCompressOptions;
    QPushButton* cmdClose;

    // Check-box values 0 or 1, read and written by the build command and by the build.
    qint16 iUseCompression = 0;
    qint16 iKeepCompressedFilesOneAndOne = 0;

    // The TargetMedia code of the selected option; 0 when none is selected.
    qint16 selectedMedia() const;
    // The settings a build started now would use.
    ::ov::DlgCreate::BuildSettings currentSettings() const;

    // Runs one build; refused (Stopped) while a build runs.
    ::ov::DlgCreate::BuildOutcome CreateSetup();
    bool isBuilding() const { return m_job != nullptr; }
    // Appends one line to the status list.
    void AddStrToStatusWin(const QString& sText);
    // The lines lbStatus shows, oldest first.
    const QStringList& statusLines() const;
    // How many lines a build's status list holds before it drops its oldest; at most 32767.
    int statusCapacity = 32767;

    // Handlers the form runs.
    void Activate();
    void ArrangeForFtpFrame();
    void ShowFtpTarget();
    void HideMediaHighlights();
    void StoreLastFolder(); // leaving the folder box or the Browse button
    void ShowStatus(const QStringList& lines, const QString& caption);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    using BuildSettings = ::ov::DlgCreate::BuildSettings;
    void optionSelected(qint16 media);
    void lineFromJob(const QString& sLine);
    void syncStatusFromJob();
    void showLastLine();
    void CmdSelectDirectory_Click();
    void cmdCompressOptions_Click();
    void cmdOptions_Click();
    void cmdClose_Click();
    void showHighlight(QFrame* shape);

    std::unique_ptr<Ui::DlgCreate> m_ui;
    ::ov::DlgCreate::BuildJob* m_job = nullptr;
    BuildStatusList* m_status = nullptr;
    // The job's lines not yet shown, and the time since they were last shown.
    QStringList m_pendingLines;
    QElapsedTimer m_sinceShown;
};

// The build command's copying: the project's build settings into a freshly made dialog (the
// project's changed flag is kept), and the dialog's settings back into the project.
void fillCreateDialog(DlgCreate& dlg);
void copyBackFromCreateDialog(const DlgCreate& dlg);
// The build command: fills the dialog, shows it modally and copies its settings back after it
// closes, however it closed. In batch mode it takes folder and media from the command line
// and runs the build without showing the dialog.
void CreateSetupPackage(DlgCreate& dlg);
void CreateSetupPackage(QWidget* owner);

} // namespace ov::ui
