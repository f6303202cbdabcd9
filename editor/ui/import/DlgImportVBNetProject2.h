#pragma once
// The window of the Visual Basic .NET 2005-2022 importer: a .vbproj or a solution (up to 20 projects) and the built
// program (.exe or .dll).

#include "editor/ui/import/NetImportDialog.h"

#include <memory>

namespace Ui {
class DlgImportVBNetProject2;
}

namespace ov::ui {

class DlgImportVBNetProject2 final : public VBNetImportDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgImportVBNetProject2)
public:
    explicit DlgImportVBNetProject2(QWidget* parent = nullptr, CommonDialogs* dialogs = nullptr);
    ~DlgImportVBNetProject2() override;

private:
    std::unique_ptr<::Ui::DlgImportVBNetProject2> m_ui;
};

} // namespace ov::ui
