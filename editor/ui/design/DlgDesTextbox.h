#pragma once
// The text box of the setup screen: title and text with their fonts, background and size.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgDesTextbox;
}

namespace ov {
struct ProjectDesignData;
}

namespace ov::ui {

class CommonDialogs;

class DlgDesTextbox final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgDesTextbox)
public:
    explicit DlgDesTextbox(QWidget* parent = nullptr);
    ~DlgDesTextbox() override;

    bool OKPressed = false;
    CommonDialogs* commonDialogs = nullptr;
    // The project's values into the controls, and back after OK.
    void load(const ProjectDesignData& d);
    void store(ProjectDesignData& d) const;
    // The design canvas in pixels, the size boxes' upper bounds.
    double canvasWidthPixels = 2000;
    double canvasHeightPixels = 2000;
    void showFontDescriptions();

protected:
    void reject() override;

private:
    CommonDialogs& pickers();
    void chooseFont(bool title);
    std::unique_ptr<CommonDialogs> m_own;
    std::unique_ptr<Ui::DlgDesTextbox> m_ui;
};

} // namespace ov::ui
