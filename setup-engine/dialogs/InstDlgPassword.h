#pragma once
// The preview of a dialog box with a picture, a text and one labelled field: the password box.

#include "setup-engine/dialogs/InstDlgBase.h"

#include <memory>

namespace Ui {
class InstDlgPassword;
}

namespace ov::ui {

class InstDlgPassword final : public InstDlgBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InstDlgPassword)
public:
    explicit InstDlgPassword(DialogBoxes::DialogLook look, QWidget* parent = nullptr);
    ~InstDlgPassword() override;

    void setText(const QString& text);
    // The field's label and whether it shows "*" for each character.
    void setField(const QString& label, bool masked);
    bool setPicture(const QString& path) { return loadPicture(path); }
    // What the end user typed.
    QString typed() const;

private:
    std::unique_ptr<Ui::InstDlgPassword> m_ui;
};

} // namespace ov::ui
