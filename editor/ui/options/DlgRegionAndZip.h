#pragma once
// "Region and Zip Code": the two licence values the setup asks for when it asks for region and
// zip code. Its OK stores them in the project at once.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgRegionAndZip;
}

namespace ov::ui {

class DlgRegionAndZip final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgRegionAndZip)
public:
    explicit DlgRegionAndZip(QWidget* parent = nullptr);
    ~DlgRegionAndZip() override;

    bool OKPressed = false;
    void setValues(const QString& region, const QString& zipCode);

protected:
    void reject() override;

private:
    std::unique_ptr<Ui::DlgRegionAndZip> m_ui;
};

} // namespace ov::ui
