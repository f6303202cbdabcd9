#pragma once
// The Registry tab (tab 3): the registry text in its editor and the five buttons that write
// lines into it or show them as a registry tree.

#include "editor/ui/contents/RegistryIniPage.h"

#include <memory>

namespace Ui {
class RegistryPage;
}

namespace ov::ui {

class RegistryPage final : public RegistryIniPage {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RegistryPage)
public:
    explicit RegistryPage(QWidget* parent = nullptr);
    ~RegistryPage() override;

    // TimerInitSyntaxEdit: the configuration file and the scheme ".reg".
    void initTextEditor() override;

    SyntaxEditor* editRegistryList;
    QPushButton* cmdAddRegistryKey;
    QPushButton* cmdDeleteRegistryKey;
    QPushButton* cmdUninstallRegistryKey;
    QPushButton* cmdVariables1;
    QPushButton* cmdRegistryViewer;

    void cmdAddRegistryKey_Click();
    void cmdDeleteRegistryKey_Click();
    void cmdUninstallRegistryKey_Click();
    void cmdRegistryViewer_Click();

private:
    std::unique_ptr<::Ui::RegistryPage> m_ui;
};

} // namespace ov::ui
