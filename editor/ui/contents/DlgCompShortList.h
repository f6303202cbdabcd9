#pragma once
// The choice of a component for files being added: "No component" or one in use.

#include <QDialog>
#include <QString>

#include <memory>
#include <optional>

namespace Ui {
class DlgCompShortList;
}

class QListWidget;
class QPushButton;

namespace ov::ui {

class DlgCompShortList final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgCompShortList)
public:
    // The load: the entries of the components in use, the first selected.
    explicit DlgCompShortList(QWidget* parent = nullptr);
    ~DlgCompShortList() override;

    QListWidget* lbCompList;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    bool OKPressed = false;

    // The text of the selected entry.
    QString selectedEntry() const;

    void cmdOK_Click();
    void cmdCancel_Click();

private:
    std::unique_ptr<::Ui::DlgCompShortList> m_ui;
};

// The destination variable and component number of files being added: asked for only while a
// component is in use ("%DESTDIR" and "" otherwise); nothing after Cancel.
struct ComponentChoice {
    QString variable;
    QString number;
};
std::optional<ComponentChoice> chooseComponent(QWidget* owner);

} // namespace ov::ui
