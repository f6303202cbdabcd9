#pragma once
// "Variables": every setup variable with its value on this computer, for information (command
// 144) or, with bCanDoubleClick, as the picker whose double click chooses sSelectedVariable.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgVariables;
}

namespace ov::ui {

class DlgVariables final : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString sSelectedVariable MEMBER sSelectedVariable)
    Q_PROPERTY(bool bCanDoubleClick MEMBER bCanDoubleClick)
    Q_DISABLE_COPY_MOVE(DlgVariables)
public:
    explicit DlgVariables(QWidget* parent = nullptr);
    ~DlgVariables() override;

    QString sSelectedVariable;
    bool bCanDoubleClick = false;

    void FillVariableList();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ListViewVariables_DblClick();
    void cmdChangeVariables_Click();

    std::unique_ptr<Ui::DlgVariables> m_ui;
    bool m_activated = false;
};

// The picker: the chosen variable's name, "" when the window closed without a pick.
QString PickVariable(QWidget* owner);

} // namespace ov::ui
