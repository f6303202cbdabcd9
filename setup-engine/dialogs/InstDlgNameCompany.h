#pragma once
// The preview of the registration dialog box: name and company, with address, phone, fax and
// e-mail when asked for, and region and zip code in the Windows Installer style.

#include "setup-engine/dialogs/InstDlgBase.h"

#include <memory>

namespace Ui {
class InstDlgNameCompany;
}

namespace ov::ui {

class InstDlgNameCompany final : public InstDlgBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InstDlgNameCompany)
public:
    // Loads with bShowRegionAndZipInPreview as it stands.
    explicit InstDlgNameCompany(DialogBoxes::DialogLook look, QWidget* parent = nullptr);
    ~InstDlgNameCompany() override;

    // Without extended information only name and company stay.
    void showExtendedInfo(bool extended);
    void setNameAndCompany(const QString& name, const QString& company);
    QString name() const;
    QString company() const;
    bool setPicture(const QString& path) { return loadPicture(path); }

private:
    std::unique_ptr<Ui::InstDlgNameCompany> m_ui;
};

} // namespace ov::ui
