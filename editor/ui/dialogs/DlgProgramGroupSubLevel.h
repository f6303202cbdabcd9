#pragma once
// The submenu's name inside the program group.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgProgramGroupSubLevel;
}

namespace ov::ui {

class DlgProgramGroupSubLevel final : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool OKPressed MEMBER OKPressed)
    Q_DISABLE_COPY_MOVE(DlgProgramGroupSubLevel)
public:
    explicit DlgProgramGroupSubLevel(QWidget* parent = nullptr);
    ~DlgProgramGroupSubLevel() override;

    bool OKPressed = false;
    QString subMenu() const;
    void setSubMenu(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::DlgProgramGroupSubLevel> m_ui;
};

// "&Submenu..." of both program group dialogs: the name after the submenu dialog's OK, the
// one given after its Cancel.
QString EditSubMenu(QWidget* owner, const QString& sSubMenu);

} // namespace ov::ui
