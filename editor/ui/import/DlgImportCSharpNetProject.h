#pragma once
// The window of the C# importer: a .csproj or a solution, never read, and the built program (.exe or
// .dll).

#include "editor/ui/import/NetImportDialog.h"

#include <memory>

namespace Ui {
class DlgImportCSharpNetProject;
}

namespace ov::ui {

class DlgImportCSharpNetProject final : public NetImportDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgImportCSharpNetProject)
public:
    explicit DlgImportCSharpNetProject(QWidget* parent = nullptr, CommonDialogs* dialogs = nullptr);
    ~DlgImportCSharpNetProject() override;

    VIDoziza* cmdSelectCSP = nullptr;
    QLabel* sCSPfile = nullptr;

private:
    std::unique_ptr<::Ui::DlgImportCSharpNetProject> m_ui;
};

} // namespace ov::ui
