#pragma once
// Three folder variables to start the main folder with.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgMainFolderSuggestions;
}

namespace ov::ui {

class DlgMainFolderSuggestions final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgMainFolderSuggestions)
public:
    explicit DlgMainFolderSuggestions(QWidget* parent = nullptr);
    ~DlgMainFolderSuggestions() override;

    bool OKPressed = false;
    // The selected entry's text, "" when none is selected.
    QString selectedEntry() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void select();
    std::unique_ptr<Ui::DlgMainFolderSuggestions> m_ui;
};

} // namespace ov::ui
