#pragma once
// The registry key and value that hold the update information.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgDestDirAdvUpdate;
}

namespace ov::ui {

class DlgDestDirAdvUpdate final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgDestDirAdvUpdate)
public:
    explicit DlgDestDirAdvUpdate(QWidget* parent = nullptr);
    ~DlgDestDirAdvUpdate() override;

    bool OKPressed = false;

    // A root position outside 0 to 5 selects none.
    void setFields(qint16 rootIndex, const QString& subKey, const QString& valueName, bool always);
    int rootIndex() const;
    QString subKey() const;
    QString valueName() const;
    bool alwaysUseUserDefKey() const;

private:
    std::unique_ptr<Ui::DlgDestDirAdvUpdate> m_ui;
};

} // namespace ov::ui
