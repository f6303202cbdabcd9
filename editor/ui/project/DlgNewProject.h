#pragma once
// The new-project wizard: the kind of setup package and two initial settings. The caller presets
// it, shows it through the dialog seam and reads bNewProject, the options and the check boxes.

#include <QDialog>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QFrame;
class QRadioButton;

namespace Ui {
class DlgNewProject;
}

namespace ov::ui {

// What the setup-window settings dialog (DlgNewProjectSettings) shows and gives back.
struct SetupWindowSettings {
    bool oMaximized = false;
    bool oSetupScreenUserValue = false;
    qint16 iCurrentSetupWinUserValue = 0; // percent of the screen
    qint16 iScreenPosition = 0;           // position list index
};

class DlgNewProject final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgNewProject)
public:
    explicit DlgNewProject(QWidget* parent = nullptr);
    ~DlgNewProject() override;

    bool bNewProject = false;

    // The settings dialog lives with the setup screen's windows: it is installed here and
    // answers OK with its values, or nothing for Cancel. Returns the one before.
    using SettingsDialog =
        std::function<std::optional<SetupWindowSettings>(QWidget* owner, const SetupWindowSettings&)>;
    static SettingsDialog setSettingsDialog(SettingsDialog dialog);

    // Preset from the caller: media 2..5 selects its option (any other none), and the boxes.
    void preset(int media, bool useSetupScreen, bool useWindowsInstallerDialogBoxes);
    // The selected media 2..5, 0 with none selected.
    int selectedMedia() const;
    bool useSetupScreen() const;
    bool useWindowsInstallerDialogBoxes() const;

    void HidePictureFrames();
    void UpdateSettingsButton();
    void CmdSettings_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    struct Media {
        QLabel* picture;
        QRadioButton* option;
        QFrame* shape;
    };
    std::unique_ptr<Ui::DlgNewProject> m_ui;
    QList<Media> m_media;
};

} // namespace ov::ui
