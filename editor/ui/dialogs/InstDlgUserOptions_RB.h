#pragma once
// The preview of the user options dialog box with its options as radio buttons.

#include "editor/dialogs/AskDialogs.h"
#include "editor/ui/dialogs/InstDlgBase.h"

#include <array>
#include <memory>

namespace Ui {
class InstDlgUserOptions_RB;
}

namespace ov::ui {

class InstDlgUserOptions_RB : public InstDlgBase {
    Q_OBJECT
public:
    explicit InstDlgUserOptions_RB(QWidget* parent = nullptr);
    ~InstDlgUserOptions_RB() override;

    void fill(const QString& caption, const QString& text,
              const std::array<::ov::DlgUserOptions::PreviewOption, 10>& options);
    bool setPicture(const QString& path) { return loadPicture(path); }

private:
    std::unique_ptr<Ui::InstDlgUserOptions_RB> ui;
};

} // namespace ov::ui
