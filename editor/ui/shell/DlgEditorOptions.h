#pragma once
// The editor options (command 146): six tabs of the editor's own settings, each tab its own
// form. OpenEditorOptionsDialogBox copies the settings in, shows the dialog and, on OK, copies
// them back and applies theme, button look, font, grid lines, hidden tabs and notes box at once.

#include <QDialog>

#include <memory>

class QButtonGroup;

namespace Ui {
class DlgEditorOptions;
class DlgEditorOptionsEditor;
class DlgEditorOptionsTabs;
class DlgEditorOptionsCompression;
class DlgEditorOptionsMiscellaneous;
class DlgEditorOptionsFont;
class DlgEditorOptionsProjectDefaults;
} // namespace Ui

namespace ov::ui {

class MainForm;

class DlgEditorOptions final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgEditorOptions)
public:
    // The load handler: editor font, the theme list (five or eleven entries), the button looks.
    explicit DlgEditorOptions(QWidget* parent = nullptr);
    ~DlgEditorOptions() override;

    bool OKPressed = false;
    qint16 iCBAppVisualStyle = 0;
    qint16 iButtonStyle = 0;

    void TurnOnOffSetupFilesOpt2();
    void EnableDisableButton_CmdChangeDefaultSettings();

    // The transfers of the command: settings into the controls, and back after OK.
    void readSettings();
    void storeSettings();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void Form_Activate();
    void cmdOK_Click();
    void CmdChangeDefaultSettings_Click();
    int selectedFont() const; // -1 when no option is on

    std::unique_ptr<Ui::DlgEditorOptions> m_ui;
    std::unique_ptr<Ui::DlgEditorOptionsEditor> uiEditor;
    std::unique_ptr<Ui::DlgEditorOptionsTabs> uiTabs;
    std::unique_ptr<Ui::DlgEditorOptionsCompression> uiCompression;
    std::unique_ptr<Ui::DlgEditorOptionsMiscellaneous> uiMisc;
    std::unique_ptr<Ui::DlgEditorOptionsFont> uiFont;
    std::unique_ptr<Ui::DlgEditorOptionsProjectDefaults> uiDefaults;
    QButtonGroup* m_fonts = nullptr;
};

// Command 146.
void OpenEditorOptionsDialogBox(MainForm& window);
// The file list's grid lines, on or off at once.
void ShowFileListGridLines(MainForm& window, bool on);

} // namespace ov::ui
