#pragma once
// The logotype in a lower corner of the setup screen: the file, its side, transparency, and the
// size a metafile is drawn at.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgDesLogotype;
}

namespace ov {
struct ProjectDesignData;
}

namespace ov::ui {

class CommonDialogs;

class DlgDesLogotype final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgDesLogotype)
public:
    explicit DlgDesLogotype(QWidget* parent = nullptr);
    ~DlgDesLogotype() override;

    bool OKPressed = false;
    // The project's values into the controls, and back after OK.
    void load(const ProjectDesignData& d);
    void store(ProjectDesignData& d) const;
    // The picker of the select button (the main window's); an own one when null.
    CommonDialogs* commonDialogs = nullptr;

protected:
    void reject() override;

private:
    void widthRule();
    void heightRule();
    void cmdSelectPicture_Click();
    void cmdReset_Click();
    void cmdOK_Click();

    std::unique_ptr<CommonDialogs> m_ownCommonDialogs;
    std::unique_ptr<Ui::DlgDesLogotype> m_ui;
};

} // namespace ov::ui
