#pragma once
// "Language": the setup language files of the language folder; Select makes one the project's,
// "&Add language..." copies the English file under a new name, "&Edit text..." opens one in the
// text editor.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgLanguage;
}

namespace ov::ui {

class DlgLanguage final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgLanguage)
public:
    explicit DlgLanguage(QWidget* parent = nullptr);
    ~DlgLanguage() override;

private:
    void fillFileList();
    void SelectProjectLanguageFile();
    QString selectedFile() const;
    void cmdOK_Click();
    void cmdAddLanguage_Click();
    void cmdEditLanguage_Click();

    std::unique_ptr<Ui::DlgLanguage> m_ui;
};

// Command 139.
void OpenLanguageDialogBox(QWidget* owner);

} // namespace ov::ui
