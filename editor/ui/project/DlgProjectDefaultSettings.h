#pragma once
// The author's defaults for new projects: eleven values, kept in OV_DEFAULT_SETTINGS.ini. Its
// caller (the editor options) shows it, copies the values back on OKPressed and writes the file.

#include "editor/project/ProjectDefaultSettings.h"

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class DlgProjectDefaultSettings;
}

namespace ov::ui {

class DlgProjectDefaultSettings final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgProjectDefaultSettings)
public:
    // The load handler: editor font, the lists filled, item 0 selected in each.
    explicit DlgProjectDefaultSettings(QWidget* parent = nullptr);
    ~DlgProjectDefaultSettings() override;

    bool OKPressed = false;

    // The controls as the caller copies them back: list indexes, check-box values, the language.
    ov::ProjectDefaults values() const;

    void ListLanguageFiles();
    void FillLanguageList();
    void SelectLanguageFile(const QString& sName);

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void Form_Activate();

    std::unique_ptr<Ui::DlgProjectDefaultSettings> m_ui;
    bool bActivated = false;
};

// The caller's part: shows the dialog through the seam and, on OK, stores its values and writes
// the defaults file. True on OK.
bool EditProjectDefaultSettings(QWidget* owner);

} // namespace ov::ui
