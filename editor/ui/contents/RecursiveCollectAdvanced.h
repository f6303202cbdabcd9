#pragma once
// The collector's two further options: keep the case of paths, collect folders only.

#include <QDialog>

#include <memory>

namespace Ui {
class RecursiveCollectAdvanced;
}

class QCheckBox;
class QPushButton;

namespace ov::ui {

class RecursiveCollectAdvanced final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecursiveCollectAdvanced)
public:
    explicit RecursiveCollectAdvanced(QWidget* parent = nullptr);
    ~RecursiveCollectAdvanced() override;

    QCheckBox* cKeepCase;
    QCheckBox* cOnlyFolders;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    bool OKPressed = false;

private:
    std::unique_ptr<::Ui::RecursiveCollectAdvanced> m_ui;
};

} // namespace ov::ui
