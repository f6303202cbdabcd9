#pragma once
// The preview of a dialog box with a picture, a text and one labelled field: the password box.

#include "editor/ui/dialogs/InstDlgBase.h"

#include <memory>

namespace Ui {
class InstDlgPassword;
}

namespace ov::ui {

class InstDlgPassword : public InstDlgBase {
    Q_OBJECT
public:
    explicit InstDlgPassword(QWidget* parent = nullptr);
    ~InstDlgPassword() override;

    void setText(const QString& text);
    // The field's label and whether it shows "*" for each character.
    void setField(const QString& label, bool masked);
    bool setPicture(const QString& path) { return loadPicture(path); }

private:
    std::unique_ptr<Ui::InstDlgPassword> ui;
};

} // namespace ov::ui
