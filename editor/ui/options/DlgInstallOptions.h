#pragma once
// The Setup options dialog: seven tabs of installation options over the rules of
// editor/options/InstallOptions.h. The command fills it with setControls(), shows it and, when
// OKPressed, reads controls() back. Its sub-dialogs (FTP settings, support information, memory,
// the .NET download page) write the project at their own OK.

#include "editor/options/InstallOptions.h"
#include "editor/ui/project/CommonDialogs.h"

#include <QDialog>

#include <memory>

namespace Ui {
class DlgInstallOptions;
class DlgInstallOptionsGeneral;
class DlgInstallOptionsOperatingSystems;
class DlgInstallOptionsBitness;
class DlgInstallOptionsInternet;
class DlgInstallOptionsCodeSigning;
class DlgInstallOptionsNet;
class DlgInstallOptionsVarious;
} // namespace Ui

namespace ov::ui {

class DlgInstallOptions final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgInstallOptions)
public:
    explicit DlgInstallOptions(QWidget* parent = nullptr);
    ~DlgInstallOptions() override;

    bool OKPressed = false;
    // The help topic F1 opens: that of the current tab.
    int HelpContextID = 0;

    ::ov::DlgInstallOptions::Controls controls() const;
    void setControls(const ::ov::DlgInstallOptions::Controls& c);

    // Handlers the form runs.
    void cmdOK_Click();
    void cmdCancel_Click();
    void tSelfExtractFilename_LostFocus();
    void CmdFTPOptions_Click();
    void UninstallSupportInfo_Click();
    void CmdMemory_Click();
    void CmdNETOptions_Click();
    void browse(int button); // index into BrowseButtons()
    void UpdateSigningControls();
    void UpdateCertificateControls();
    void UpdateNETControls();
    void ApplyNETVersionRule();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void firstActivation();
    void netVersionChanged();
    void applyNetEnabling(const ::ov::DlgInstallOptions::NetEnabling& e);

    std::unique_ptr<Ui::DlgInstallOptions> m_ui;
    std::unique_ptr<Ui::DlgInstallOptionsGeneral> m_general;
    std::unique_ptr<Ui::DlgInstallOptionsOperatingSystems> m_os;
    std::unique_ptr<Ui::DlgInstallOptionsBitness> m_bitness;
    std::unique_ptr<Ui::DlgInstallOptionsInternet> m_internet;
    std::unique_ptr<Ui::DlgInstallOptionsCodeSigning> m_signing;
    std::unique_ptr<Ui::DlgInstallOptionsNet> m_net;
    std::unique_ptr<Ui::DlgInstallOptionsVarious> m_various;
    CommonDialogs m_commonDialogs;
    bool m_firstActivation = true;
    bool m_checkingName = false;
};

} // namespace ov::ui
