#pragma once
// Up to three pictures of the setup screen: file, transparency, stretching and size each.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgDesPictures;
}

namespace ov {
struct ProjectDesignData;
}

namespace ov::ui {

class CommonDialogs;

class DlgDesPictures final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgDesPictures)
public:
    explicit DlgDesPictures(QWidget* parent = nullptr);
    ~DlgDesPictures() override;

    bool OKPressed = false;
    CommonDialogs* commonDialogs = nullptr;
    // The project's values into the controls, and back after OK.
    void load(const ProjectDesignData& d);
    void store(ProjectDesignData& d) const;
    void transparentClicked(int i);
    void sizeCheckAll();

protected:
    void reject() override;

private:
    CommonDialogs& pickers();
    void cmdSelectPicture_Click(int i);
    void cmdReset_Click(int i);
    std::unique_ptr<CommonDialogs> m_own;
    std::unique_ptr<Ui::DlgDesPictures> m_ui;
};

} // namespace ov::ui
