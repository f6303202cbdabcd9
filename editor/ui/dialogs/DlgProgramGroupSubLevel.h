#pragma once
// The submenu's name inside the program group.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgProgramGroupSubLevel;
}

namespace ov::ui {

class DlgProgramGroupSubLevel : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool OKPressed MEMBER OKPressed)
public:
    explicit DlgProgramGroupSubLevel(QWidget* parent = nullptr);
    ~DlgProgramGroupSubLevel() override;

    bool OKPressed = false;
    QString subMenu() const;
    void setSubMenu(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::DlgProgramGroupSubLevel> ui;
};

// "&Submenu..." of both program group dialogs: the name after the submenu dialog's OK, the
// one given after its Cancel.
QString EditSubMenu(QWidget* owner, const QString& sSubMenu);

} // namespace ov::ui
