#pragma once
// The preview of the user options dialog box with its options as radio buttons.

#include "setup-engine/dialogs/InstDlgBase.h"
#include "setup-engine/dialogs/PreviewData.h"

#include <array>
#include <memory>

class QRadioButton;

namespace Ui {
class InstDlgUserOptions_RB;
}

namespace ov::ui {

class InstDlgUserOptions_RB final : public InstDlgBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InstDlgUserOptions_RB)
public:
    explicit InstDlgUserOptions_RB(DialogBoxes::DialogLook look, QWidget* parent = nullptr);
    ~InstDlgUserOptions_RB() override;

    void fill(const QString& caption, const QString& text,
              const std::array<::ov::DlgUserOptions::PreviewOption, 10>& options);
    // The options 1 to 9 as the end user left them.
    std::array<bool, 10> chosen() const;
    bool setPicture(const QString& path) { return loadPicture(path); }

private:
    std::array<QRadioButton*, 10> options_() const;
    std::unique_ptr<Ui::InstDlgUserOptions_RB> m_ui;
};

} // namespace ov::ui
