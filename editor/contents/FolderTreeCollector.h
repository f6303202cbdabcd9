#pragma once
// The folder-tree collector's walk as a job: start folder, destination variable, component and
// options in; a running count and status text out; a cancel request that takes this
// collection's rows back. It runs on the caller's thread and hands control back through
// `pump` at least every 100 ms, so a window can repaint and take a Close.

#include "editor/contents/AddDataToFileListView.h"

#include <QElapsedTimer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>

namespace ov::RecursiveCollect {

enum class TreeOption { ReplaceLevel1InTree, ConcatTree };

struct Settings {
    QString sStartDir;        // "C:\" for a drive root, else without a trailing backslash
    QString sDirVariableName; // "%DESTDIR" or "%COMPDIR1".."%COMPDIR9"
    QString sComponentNr;     // "1".."9" or ""
    TreeOption option = TreeOption::ReplaceLevel1InTree;
    bool bOnlyFolders = false;
    bool bKeepCase = true; // bRecursiveCollectKeepCase
};

// The text unchanged with keep case, else General::NormalizeUpperCasePath of it.
QString ApplyPathCase(const QString& sText, bool bKeepCase);
// The destination of folder F (a path at or below the start folder), never ending in "\".
QString DestinationOf(const Settings& settings, const QString& sFolder);

class Job {
public:
    explicit Job(Settings settings);

    // Called whenever the count or the status changes, at most every 100 ms while walking.
    std::function<void(int count, const QString& status)> progress;
    // Lets pending events through; called at least every 100 ms.
    std::function<void()> pump;

    // One collection into mainForm().ListViewFiles. False after a failure ("Error occurred!")
    // or a cancel. A cancelled run leaves list, status bar text and change flag as they were.
    bool run();
    // Asks a running walk to stop (from a pumped event, say).
    void cancel() { m_cancelRequested = true; }
    bool cancelled() const { return m_cancelled; }

    int count() const { return m_count; }
    const QString& status() const { return m_status; }
    const AddDataToFileListView::BulkAdd& bulk() const { return *m_bulk; }

private:
    bool walk(const QString& folder, const std::string& native);
    bool collectFiles(const QString& folder, const QStringList& files);
    bool collectFolders(const QString& folder);
    void setStatus(const QString& status);
    void tick(bool force);

    Settings m_settings;
    bool m_listHadRows = false;
    bool m_cancelRequested = false;
    bool m_cancelled = false;
    bool m_stopped = false; // the list is full
    int m_count = 0;
    QString m_status;
    QElapsedTimer m_sincePump;
    std::unique_ptr<AddDataToFileListView::BulkAdd> m_bulk;
    QSet<QString> m_destinations; // lower-case destinations of the rows (folders mode)
};

} // namespace ov::RecursiveCollect
