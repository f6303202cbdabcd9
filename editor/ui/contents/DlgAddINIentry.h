#pragma once
// "Add value": a name and value for the INI files tab. It has no result field: a non-empty
// name is the result, and Cancel empties both boxes.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgAddINIentry;
}

class QLineEdit;
class QPushButton;

namespace ov::ui {

class DlgAddINIentry final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgAddINIentry)
public:
    explicit DlgAddINIentry(QWidget* parent = nullptr);
    ~DlgAddINIentry() override;

    QLineEdit* tName;
    QLineEdit* tValue;
    QPushButton* cmdVariables;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void cmdVariables_Click();
    void cmdOK_Click();

protected:
    void reject() override;

private:
    std::unique_ptr<::Ui::DlgAddINIentry> m_ui;
};

} // namespace ov::ui
