/*
 * Shows a list that is filled on construction and has nothing to store, so it carries no OK flag,
 * load or store.
 */
#pragma once
// The design's files with their sizes; read-only.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgDesOverview;
}

namespace ov::ui {

class CommonDialogs;

class DlgDesOverview final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgDesOverview)
public:
    explicit DlgDesOverview(QWidget* parent = nullptr);
    ~DlgDesOverview() override;

protected:
    void reject() override;

private:
    void fill();
    std::unique_ptr<Ui::DlgDesOverview> m_ui;
};

} // namespace ov::ui
