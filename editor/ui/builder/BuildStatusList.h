#pragma once
// The lines of the build dialog's status list as a list model that only appends at the end and
// drops at the front, so a build of many thousand lines costs the view the same per line at its
// end as at its start.

#include <QAbstractListModel>
#include <QStringList>

namespace ov::ui {

class BuildStatusList final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BuildStatusList)
public:
    explicit BuildStatusList(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    const QStringList& lines() const { return m_lines; }
    // Shows these lines in place of all.
    void reset(const QStringList& lines);
    void append(const QStringList& lines);
    void removeOldest(qsizetype count);

    // Brings the list to `truth`, a list that since the last call only took `appended` at its
    // end and lost lines at its front (a cleared list lost them all). Costs what changed, not
    // the length of the list; a list that changed in any other way is shown afresh. `appended`
    // is emptied.
    void follow(const QStringList& truth, QStringList& appended);

private:
    QStringList m_lines;
};

} // namespace ov::ui
