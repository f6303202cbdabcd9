#pragma once
// The design's files with their sizes; read-only.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgDesOverview;
}

namespace ov::ui {

class CommonDialogs;

class DlgDesOverview : public QDialog {
    Q_OBJECT
public:
    explicit DlgDesOverview(QWidget* parent = nullptr);
    ~DlgDesOverview() override;

    std::unique_ptr<Ui::DlgDesOverview> ui;

protected:
    void reject() override;

private:
    void fill();
};

} // namespace ov::ui
