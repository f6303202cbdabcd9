#pragma once
// The preview of the user options dialog box with its options as check boxes.

#include "setup-engine/dialogs/InstDlgBase.h"
#include "setup-engine/dialogs/PreviewData.h"

#include <array>
#include <memory>

class QCheckBox;

namespace Ui {
class InstDlgUserOptions;
}

namespace ov::ui {

class InstDlgUserOptions final : public InstDlgBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InstDlgUserOptions)
public:
    explicit InstDlgUserOptions(DialogBoxes::DialogLook look, QWidget* parent = nullptr);
    ~InstDlgUserOptions() override;

    void fill(const QString& caption, const QString& text,
              const std::array<::ov::DlgUserOptions::PreviewOption, 10>& options);
    // The options 1 to 9 as the end user left them.
    std::array<bool, 10> chosen() const;
    bool setPicture(const QString& path) { return loadPicture(path); }

private:
    std::array<QCheckBox*, 10> options_() const;
    std::unique_ptr<Ui::InstDlgUserOptions> m_ui;
};

} // namespace ov::ui
