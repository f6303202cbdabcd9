#pragma once
// Three folder variables to start the main folder with.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgMainFolderSuggestions;
}

namespace ov::ui {

class DlgMainFolderSuggestions : public QDialog {
    Q_OBJECT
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
    std::unique_ptr<Ui::DlgMainFolderSuggestions> ui;
};

} // namespace ov::ui
