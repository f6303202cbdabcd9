#pragma once
// Chooserpad's window: the author picks what Selector decides by, types the command lines and
// saves a selector file, with Selector's program beside it and optionally an AUTORUN.INF.

#include <QMainWindow>
#include <QString>

#include <memory>

namespace Ui {
class MainForm;
}

namespace chooserpad {

struct SelectorSettings;

class MainForm : public QMainWindow {
    Q_OBJECT

public:
    // appFolder: the Windows path of Chooserpad's own folder (Release\Selector.exe and
    // SELECTOR.CHM lie there); empty for the folder of the running program.
    explicit MainForm(const QString& appFolder = QString(), QWidget* parent = nullptr);
    ~MainForm() override;

    // The running Windows version's name; nothing reads it, and without a version library to
    // ask it stays empty.
    QString sWinVersion;

    const QString& appFolder() const { return m_appFolder; }
    QString helpFile() const;

    void CmdNew_Click();
    void CmdCreateDataFile_Click();
    void CmdHelp_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillDefaultValues();
    void DisableAllFields();
    void EnableOsFields();
    void EnableCountryField();
    void EnableLanguageField();
    void setOsFieldsEnabled(bool enabled);
    SelectorSettings settings() const;
    void showError(const QString& text);
    void showSaveError(int number, const QString& otherText);

    std::unique_ptr<Ui::MainForm> m_ui;
    QString m_appFolder;
    bool m_centred = false;
};

} // namespace chooserpad
