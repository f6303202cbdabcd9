#pragma once
// The probe's only window: its name and an OK button. OK, Escape and the close box close it.

#include <QDialog>

#include <memory>

namespace Ui {
class ProbeDialog;
}

namespace probeapp {

class ProbeDialog : public QDialog {
    Q_OBJECT

public:
    explicit ProbeDialog(QWidget* parent = nullptr);
    ~ProbeDialog() override;

    Ui::ProbeDialog& ui() { return *m_ui; }

private:
    std::unique_ptr<Ui::ProbeDialog> m_ui;
};

} // namespace probeapp
