/*
 * Holds the status lines for the view and announces each change as exactly the rows added or
 * removed. A running build goes through follow(), which works out the difference and then either
 * calls removeOldest() and append() or falls back to reset(). The lines change only between a
 * begin and an end call, as Qt's model rules demand.
 */
#include "editor/ui/builder/BuildStatusList.h"

#include <algorithm>

namespace ov::ui {

BuildStatusList::BuildStatusList(QObject* parent) : QAbstractListModel(parent) {}

int BuildStatusList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_lines.size()); }

QVariant BuildStatusList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size()) return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return m_lines.at(index.row());
    return {};
}

void BuildStatusList::reset(const QStringList& lines)
{
    beginResetModel();
    m_lines = lines;
    endResetModel();
}

void BuildStatusList::append(const QStringList& lines)
{
    if (lines.isEmpty()) return;
    const int first = int(m_lines.size());
    beginInsertRows({}, first, first + int(lines.size()) - 1);
    m_lines.append(lines);
    endInsertRows();
}

void BuildStatusList::removeOldest(qsizetype count)
{
    count = std::min(count, m_lines.size());
    if (count <= 0) return;
    beginRemoveRows({}, 0, int(count) - 1);
    m_lines.remove(0, count);
    endRemoveRows();
}

void BuildStatusList::follow(const QStringList& truth, QStringList& appended)
{
    const qsizetype shown = m_lines.size();
    // With 5 lines shown, 3 new ones and 6 in the truth, 2 have gone from the front.
    const qsizetype dropped = shown + appended.size() - truth.size();
    // The line at each end of the list it would become must be the truth's.
    const auto lineAt = [&](qsizetype i) -> const QString& {
        return i < shown ? m_lines.at(i) : appended.at(i - shown);
    };
    const bool suffix =
        dropped >= 0 &&
        (truth.isEmpty() || (lineAt(dropped) == truth.first() && lineAt(shown + appended.size() - 1) == truth.last()));
    if (!suffix) {
        reset(truth);
    } else {
        // More may have gone than was shown. With 2 shown, 5 new and 4 in the truth, 3 are gone:
        // both shown lines and the first new one, so 4 are appended.
        removeOldest(std::min(dropped, shown));
        append(appended.mid(std::max<qsizetype>(0, dropped - shown)));
    }
    appended.clear();
}

} // namespace ov::ui
