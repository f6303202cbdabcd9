#pragma once
// The preview of the five text dialog boxes: title, text beside the picture, and the buttons of
// the dialog type.

#include "setup-engine/dialogs/InstDlgBase.h"
#include "setup-engine/dialogs/PreviewData.h"

#include <memory>
#include <optional>

namespace Ui {
class InstDlgGeneral;
}

namespace ov::ui {

class InstDlgGeneral final : public InstDlgBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InstDlgGeneral)
public:
    explicit InstDlgGeneral(DialogBoxes::DialogLook look, QWidget* parent = nullptr);
    ~InstDlgGeneral() override;

    void setTexts(const QString& title, const QString& text);
    bool setPicture(const QString& path) { return loadPicture(path); }
    void setButtons(const DialogBoxes::PreviewButtons& buttons);
    // The closing box's tick: set, and as the end user left it (nothing when it is not shown).
    void setTicked(bool ticked);
    std::optional<bool> ticked() const;

private:
    std::unique_ptr<Ui::InstDlgGeneral> m_ui;
};

} // namespace ov::ui
