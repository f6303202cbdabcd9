#pragma once
// The switchable pictures: up to 20 files taking turns, the interval and the rectangle's size.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgDesPicturesAnim;
}

namespace ov {
struct ProjectDesignData;
}

namespace ov::ui {

class CommonDialogs;

class DlgDesPicturesAnim final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgDesPicturesAnim)
public:
    explicit DlgDesPicturesAnim(QWidget* parent = nullptr);
    ~DlgDesPicturesAnim() override;

    bool OKPressed = false;
    CommonDialogs* commonDialogs = nullptr;
    // The project's values into the controls, and back after OK.
    void load(const ProjectDesignData& d);
    void store(ProjectDesignData& d) const;

protected:
    void reject() override;

private:
    CommonDialogs& pickers();
    void cmdAddPicture_Click();
    std::unique_ptr<CommonDialogs> m_own;
    std::unique_ptr<Ui::DlgDesPicturesAnim> m_ui;
};

} // namespace ov::ui
