#pragma once
// The setup screen's background: a blend of two colours in one of six patterns, or a picture.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgDesBackground;
}

namespace ov {
struct ProjectDesignData;
}

namespace ov::ui {

class CommonDialogs;

class DlgDesBackground final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgDesBackground)
public:
    explicit DlgDesBackground(QWidget* parent = nullptr);
    ~DlgDesBackground() override;

    bool OKPressed = false;
    // The project's values into the controls, and back after OK.
    void load(const ProjectDesignData& d);
    void store(ProjectDesignData& d) const;
    // From the load until the dialog is first shown: a direction set then is no change.
    bool bIsLoading = false;
    // The picker of the colour and picture buttons (the main window's); an own one when null.
    CommonDialogs* commonDialogs = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    CommonDialogs& pickers();
    void depthRule();
    void chooseColor(QWidget* swatch);
    void cmdSelectPicture_Click();
    void cmdOK_Click();

    std::unique_ptr<CommonDialogs> m_ownCommonDialogs;
    std::unique_ptr<Ui::DlgDesBackground> m_ui;
};

} // namespace ov::ui
