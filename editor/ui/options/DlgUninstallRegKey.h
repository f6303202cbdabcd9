#pragma once
// "Remove Registry key or value at uninstall": a key, or a value below it, that the uninstall
// program removes. The registry tab adds the "UNINSTALL=" line when bAddUninstallKey is set.

#include "editor/options/ProgramGroupAndKeys.h"

#include <QDialog>

#include <memory>

namespace Ui {
class DlgUninstallRegKey;
}

namespace ov::ui {

class DlgUninstallRegKey final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgUninstallRegKey)
public:
    explicit DlgUninstallRegKey(QWidget* parent = nullptr);
    ~DlgUninstallRegKey() override;

    bool bAddUninstallKey = false;

    // The line the registry tab appends for the confirmed key.
    QString uninstallLine() const;

    void ComboHKEY_Click();
    void tSubKey_LostFocus();
    void cmdOK_Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    std::unique_ptr<Ui::DlgUninstallRegKey> m_ui;
};

} // namespace ov::ui
