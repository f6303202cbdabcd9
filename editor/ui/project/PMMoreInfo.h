#pragma once
// The project manager's information box: a project's version information and its path.

#include "editor/project/ProjectManagerList.h"

#include <QDialog>

#include <memory>

namespace Ui {
class PMMoreInfo;
}

namespace ov::ui {

class PMMoreInfo final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PMMoreInfo)
public:
    explicit PMMoreInfo(QWidget* parent = nullptr);
    ~PMMoreInfo() override;

    void show(const ov::ProjectManager::VersionInfo& info);
    using QDialog::show;

private:
    std::unique_ptr<Ui::PMMoreInfo> m_ui;
};

} // namespace ov::ui
