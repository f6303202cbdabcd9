#pragma once
// The window of the Visual Basic .NET 2002-2003 importer: a .vbproj of the older format and the
// built program (.exe).

#include "editor/ui/import/NetImportDialog.h"

#include <memory>

namespace Ui {
class DlgImportVBNetProject;
}

namespace ov::ui {

class DlgImportVBNetProject final : public VBNetImportDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgImportVBNetProject)
public:
    explicit DlgImportVBNetProject(QWidget* parent = nullptr, CommonDialogs* dialogs = nullptr);
    ~DlgImportVBNetProject() override;

private:
    std::unique_ptr<::Ui::DlgImportVBNetProject> m_ui;
};

} // namespace ov::ui
