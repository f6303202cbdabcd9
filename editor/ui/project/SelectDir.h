#pragma once
// The editor's folder picker: a drive list, a folder tree of the current drive and shortcuts
// to the drive's root, My Documents and the first USB flash drive. The caller sets sDialogText
// and sSelectedDirectory (the start folder, empty for the root of the editor's drive), shows
// it modally and reads sSelectedDirectory: the chosen folder in Windows form, "" on Cancel.
//
// The folder tree's path is a Windows path; it keeps the text it was set to (a drive chosen in
// the drive list gives a lower-case root such as "c:\"), while folders picked in the tree add
// their names as they are on disk.

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace ov::ui {

class SelectDir final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SelectDir)
public:
    explicit SelectDir(QWidget* parent = nullptr);

    QLabel* sDialogText;
    QLabel* sDirectory;
    QTreeWidget* DirTreeX;
    QComboBox* DriveListX;
    QPushButton* CmdRootFolder;
    QPushButton* CmdMyDocuments;
    QPushButton* CmdUSBdrive;
    QPushButton* CmdOK;
    QPushButton* CmdCancel;

    // In: the start folder; out: the chosen folder, "" when cancelled.
    QString sSelectedDirectory;

    // The load step: brings the lists to sSelectedDirectory. Runs once, at the first show
    // unless the caller ran it before.
    void Load();

    // The folder tree's path (Windows form).
    QString DirTreePath() const;
    // Sets the folder tree to a folder of any drive; false (nothing changed) when the drive
    // is unknown or not ready or the folder does not exist.
    bool SetDirTreePath(const QString& windowsPath);
    // Selects a drive ("d:", "D:\..." or "d") in the drive list, which moves the folder tree
    // to its root; false (nothing changed) when the drive is unknown or not ready.
    bool SetDrive(const QString& drive);

    void DirTreeX_Change();
    void DriveListX_Change(int index);
    void CmdRootFolder_Click();
    void CmdMyDocuments_Click();
    void CmdUSBdrive_Click();
    void CmdOK_Click();
    void CmdCancel_Click();

protected:
    void reject() override;
    void showEvent(QShowEvent* event) override;

private:
    // 0, or the run-time error number of a folder that cannot be set (68 drive not ready,
    // 76 path not found).
    int setFolder(const QString& windowsPath);
    void showFolderInTree();
    void fillFolder(QTreeWidgetItem* item);
    QString itemPath(const QTreeWidgetItem* item) const;
    void treeItemChosen(QTreeWidgetItem* item);
    int driveIndex(QChar letter) const;

    QString m_path;
    int m_driveIndex = -1;
    bool m_loaded = false;
    bool m_syncingTree = false;
};

// The caller's round trip: a picker with the prompt and start folder, shown modally; the
// chosen folder or "" when cancelled. A handler of the dialog seam answers in its place.
QString pickFolder(QWidget* owner, const QString& prompt, const QString& preset);

} // namespace ov::ui
