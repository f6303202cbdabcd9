#pragma once
// The underline under the title: kind, colours, height. Its OK stores into the project itself.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgUnderline;
}

namespace ov::ui {

class CommonDialogs;

class DlgUnderline : public QDialog {
    Q_OBJECT
public:
    explicit DlgUnderline(QWidget* parent = nullptr);
    ~DlgUnderline() override;

    std::unique_ptr<Ui::DlgUnderline> ui;
    CommonDialogs* commonDialogs = nullptr;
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
};

} // namespace ov::ui
