#pragma once
// The setup screen's title: text, colour, font, alignment, shadow and interspace; the subtitle through its own dialog.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgDesTitle;
}

namespace ov {
struct ProjectDesignData;
}

namespace ov::ui {

class CommonDialogs;

class DlgDesTitle final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgDesTitle)
public:
    explicit DlgDesTitle(QWidget* parent = nullptr);
    ~DlgDesTitle() override;

    QString SubTitle;
    bool OKPressed = false;
    // The project's title and subtitle into the controls, and back after OK.
    void load(const ProjectDesignData& d);
    void store(ProjectDesignData& d) const;
    CommonDialogs* commonDialogs = nullptr;
    void interSpaceCheck();
    void setInterSpaceRange(int value);

protected:
    void reject() override;

private:
    CommonDialogs& pickers();
    void cmdTitleFont_Click();
    void showFontDescription();
    std::unique_ptr<CommonDialogs> m_own;
    std::unique_ptr<Ui::DlgDesTitle> m_ui;
};

} // namespace ov::ui
