#pragma once
// The offer to create the editor's folders in the user's documents, made at start-up until the
// author accepts it or the folders exist.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgCreateFoldersAtMyDoc;
}

namespace ov::ui {

class DlgCreateFoldersAtMyDoc final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgCreateFoldersAtMyDoc)
public:
    explicit DlgCreateFoldersAtMyDoc(QWidget* parent = nullptr);
    ~DlgCreateFoldersAtMyDoc() override;

    // OK: the offer accepted (remembered in the settings), the folders created.
    void CmdYes_Click();

private:
    std::unique_ptr<Ui::DlgCreateFoldersAtMyDoc> m_ui;
};

} // namespace ov::ui
