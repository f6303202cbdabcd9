#pragma once
// "Register .NET Assembly": whether a program file or DLL of the file list is registered as a
// .NET assembly, for which .NET generation, bitness and with which switches. The caller fills
// and reads the controls; command 166 turns them into the row's registration suffix.

#include "editor/options/NetAssemblyRegistration.h"

#include <QDialog>

#include <memory>

namespace Ui {
class DlgRegisterNETAssembly;
}

namespace ov::ui {

class DlgRegisterNETAssembly final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgRegisterNETAssembly)
public:
    explicit DlgRegisterNETAssembly(QWidget* parent = nullptr);
    ~DlgRegisterNETAssembly() override;

    bool OKPressed = false;

    ::ov::NetAssemblyRegistration::Choices choices() const;
    void setChoices(const ::ov::NetAssemblyRegistration::Choices& c);

    void EnableRegistrationOptions(bool enabled);

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    std::unique_ptr<Ui::DlgRegisterNETAssembly> m_ui;
};

// Command 166 over the file list's selected row: refuses an empty list and files that are
// neither exe nor dll; on OK writes the row's new text.
void OpenRegisterNETAssemblyDialogBox(QWidget* owner, int screenHeightInPixels);

} // namespace ov::ui
