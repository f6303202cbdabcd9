#pragma once
// The folder-tree collector: adds every file below a start folder (or one empty-folder row per
// folder) with destinations that repeat the tree below a folder variable. Close, Esc or the
// close box while it walks cancels the collection: its rows go again.

#include "editor/contents/FolderTreeCollector.h"

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class RecursiveCollect;
}

class QLabel;
class QPushButton;
class QRadioButton;

namespace ov::ui {

class RecursiveCollect final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecursiveCollect)
public:
    explicit RecursiveCollect(QWidget* parent = nullptr);
    ~RecursiveCollect() override;

    QLabel* labInfo;
    QLabel* sSearchStatus;
    QLabel* sStartDirect;
    QLabel* labNumberFilesFieldName;
    QLabel* sNumberFiles;
    QRadioButton* oReplaceLevel1InTree;
    QRadioButton* oConcatTree;
    QPushButton* cmdStart;
    QPushButton* CmdAdvancedOptions;
    QPushButton* cmdClose;

    // Set by the caller before Load.
    QString sStartDir;
    QString sDirVariableName = QStringLiteral("%DESTDIR");
    QString sComponentNr;

    // The load: texts of files mode, the options' captions, count 0.
    void Load();
    void cmdStart_Click();
    void CmdAdvancedOptions_Click();
    void cmdClose_Click();
    void ShowFileTexts();
    void ShowFolderTexts();

    bool bOnlyFolders = false;
    // The collection was cancelled while it walked (its rows are gone again).
    bool cancelled() const { return m_cancelled; }

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<::Ui::RecursiveCollect> m_ui;
    ov::RecursiveCollect::Job* m_job = nullptr;
    bool m_cancelled = false;
};

} // namespace ov::ui
