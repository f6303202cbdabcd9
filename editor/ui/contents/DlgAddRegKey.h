#pragma once
// "Add Registry key or value": a key, or a value of it with its type and data, for the
// Registry tab's "Add..." line. bAddKey is set only by an OK whose checks passed.

#include "editor/contents/RegistryLines.h"

#include <QDialog>

#include <memory>

namespace Ui {
class DlgAddRegKey;
}

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace ov::ui {

class DlgAddRegKey final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgAddRegKey)
public:
    explicit DlgAddRegKey(QWidget* parent = nullptr);
    ~DlgAddRegKey() override;

    QComboBox* ComboHKEY;
    QLineEdit* tSubKey;
    QGroupBox* Frame1;
    QLineEdit* tName;
    QLineEdit* tValue;
    QComboBox* ComboType;
    QPushButton* cmdVariables;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    bool bAddKey = false;
    bool DlgBoxActivated = false;

    // The boxes as the line is built from them.
    ::ov::DlgAddRegKey::Fields fields() const;

    void ComboType_Click();
    void cmdVariables_Click();
    void cmdOK_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    std::unique_ptr<::Ui::DlgAddRegKey> m_ui;
};

} // namespace ov::ui
