#pragma once
// The setup screen's title: text, colour, font, alignment, shadow and interspace; the subtitle through its own dialog.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgDesTitle;
}

namespace ov::ui {

class CommonDialogs;

class DlgDesTitle : public QDialog {
    Q_OBJECT
public:
    explicit DlgDesTitle(QWidget* parent = nullptr);
    ~DlgDesTitle() override;

    std::unique_ptr<Ui::DlgDesTitle> ui;
    QString SubTitle;
    bool OKPressed = false;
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
};

} // namespace ov::ui
