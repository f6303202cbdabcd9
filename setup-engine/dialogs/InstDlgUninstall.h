#pragma once
// The preview of the uninstall dialog box: the program's name, the language file's text and the
// picture; "&Uninstall" does nothing, "&Cancel" closes.

#include "setup-engine/dialogs/InstDlgBase.h"

#include <memory>

namespace Ui {
class InstDlgUninstall;
}

namespace ov::ui {

class InstDlgUninstall final : public InstDlgBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InstDlgUninstall)
public:
    explicit InstDlgUninstall(DialogBoxes::DialogLook look, QWidget* parent = nullptr);
    ~InstDlgUninstall() override;

    void setTexts(const QString& caption, const QString& appName, const QString& text);
    bool setPicture(const QString& path) { return loadPicture(path); }

private:
    std::unique_ptr<Ui::InstDlgUninstall> m_ui;
};

} // namespace ov::ui
