#pragma once
// The destination folder of files: a typed folder (with its recent list and the picker of
// variables and used folders), the system folder or the Windows folder.

#include "editor/contents/DestinationFolders.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <optional>

namespace Ui {
class DlgDestinationDirectory;
}

class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace ov::ui {

class DlgDestinationDirectory final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgDestinationDirectory)
public:
    // The load: OKPressed false, the recent folders in the folder box's list.
    explicit DlgDestinationDirectory(QWidget* parent = nullptr);
    ~DlgDestinationDirectory() override;

    QGroupBox* FrameX;
    QRadioButton* oUserDirectory;
    QComboBox* ctDirectory;
    QToolButton* CmdVarsOrDirs;
    QRadioButton* oSystemDirectory;
    QRadioButton* oWindowsDirectory;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    bool OKPressed = false;
    QString sDestinationDirectory;

    // What a caller sets before showing it.
    void setFolderText(const QString& text);
    void selectOption(DestinationFolders::Option option);
    DestinationFolders::Option option() const;

    void CmdVarsOrDirs_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void optionChanged();
    std::unique_ptr<::Ui::DlgDestinationDirectory> m_ui;
};

// Shows the dialog with the folder text and option given; the confirmed folder, or nothing
// after Cancel.
std::optional<QString> askDestination(QWidget* owner, const QString& folderText, DestinationFolders::Option option);

} // namespace ov::ui
