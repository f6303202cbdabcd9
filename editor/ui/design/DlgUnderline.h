#pragma once
// The underline under the title: kind, colours, height. Its OK stores into the project itself.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgUnderline;
}

namespace ov {
struct ProjectDesignData;
}

namespace ov::ui {

class CommonDialogs;

class DlgUnderline final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgUnderline)
public:
    explicit DlgUnderline(QWidget* parent = nullptr);
    ~DlgUnderline() override;

    CommonDialogs* commonDialogs = nullptr;
    // The project's underline into the controls; OK stores it back itself.
    void load(const ProjectDesignData& d);
    int GetUnderlineTypeNr() const;
    void SetUnderlineTypeNr(int n);
    void heightCheck();
    bool stored = false;

protected:
    void reject() override;

private:
    void applyKind(int n);
    CommonDialogs& pickers();
    void OKButton_Click();
    std::unique_ptr<CommonDialogs> m_own;
    std::unique_ptr<Ui::DlgUnderline> m_ui;
};

} // namespace ov::ui
