#pragma once
// "Delete Registry key or value": a key, or one named value of it, that the setup deletes
// during the installation; the Registry tab's "Delete..." line. bAddDeleteKey is set by an OK
// whose checks passed.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgDeleteRegKey;
}

class QComboBox;
class QLineEdit;
class QPushButton;

namespace ov::ui {

class DlgDeleteRegKey final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgDeleteRegKey)
public:
    explicit DlgDeleteRegKey(QWidget* parent = nullptr);
    ~DlgDeleteRegKey() override;

    QComboBox* ComboHKEY;
    QLineEdit* tSubKey;
    QLineEdit* tValue;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    bool bAddDeleteKey = false;

    // The "DELETE=" line of the boxes.
    QString deleteLine() const;

    void cmdOK_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    std::unique_ptr<::Ui::DlgDeleteRegKey> m_ui;
};

} // namespace ov::ui
