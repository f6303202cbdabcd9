#pragma once
// The preview of the licence agreement typed into the project: the text, the footer and the
// buttons by which the end user accepts or refuses.

#include "setup-engine/dialogs/InstDlgBase.h"

#include <memory>

namespace Ui {
class InstDlgLicenseInfo;
}

namespace ov::ui {

class InstDlgLicenseInfo final : public InstDlgBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InstDlgLicenseInfo)
public:
    explicit InstDlgLicenseInfo(DialogBoxes::DialogLook look, QWidget* parent = nullptr);
    ~InstDlgLicenseInfo() override;

    // The texts as the editor holds them (LF line breaks).
    void setTexts(const QString& title, const QString& licenseText, const QString& footText);

private:
    std::unique_ptr<Ui::InstDlgLicenseInfo> m_ui;
};

} // namespace ov::ui
