#pragma once
// "Memory": the physical memory the target computer needs and what the setup does with less.
// Its OK leaves the project's changed flag alone (the Setup options dialog's OK sets it).

#include "editor/options/SupportAndMemory.h"

#include <QDialog>

#include <memory>

namespace Ui {
class DlgMemoryRequirements;
}

namespace ov::ui {

class DlgMemoryRequirements final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgMemoryRequirements)
public:
    explicit DlgMemoryRequirements(QWidget* parent = nullptr);
    ~DlgMemoryRequirements() override;

    bool OKPressed = false;

    ::ov::DlgMemoryRequirements::Values values() const;
    void setValues(const ::ov::DlgMemoryRequirements::Values& v);

protected:
    void reject() override;

private:
    std::unique_ptr<Ui::DlgMemoryRequirements> m_ui;
};

} // namespace ov::ui
