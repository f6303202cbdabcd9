/*
 * Turns the registry text into a tree of keys and a list of values. The constructor adds the top
 * node and the root keys; LoadText then passes on the lines that begin with a root name, and a
 * line with a usable key path adds the missing nodes of that path and, when it holds a value, a
 * row. Nodes and rows lie in lists in order of arrival, with maps from key to position beside
 * them, so removing or reordering entries would break the maps.
 */
#include "editor/contents/RegistryViewerModel.h"

#include "editor/builder/RegistryValidation.h"

#include <QStringList>

namespace ov::DlgRegistryViewer {

namespace {

bool isRootName(const QString& sText) { return RegistryValidation::RootNames().contains(sText); }

} // namespace

bool IsViewerLine(const QString& sTrimmedLine)
{
    if (sTrimmedLine.isEmpty() || sTrimmedLine.startsWith(QStringLiteral("//"))) return false;
    for (const QString& root : RegistryValidation::RootNames())
        if (sTrimmedLine.startsWith(root)) return true;
    return false;
}

QString GetKeyPathFromFullOVRegistryLine(const QString& sLine)
{
    const qsizetype at = sLine.indexOf(QStringLiteral("::"));
    // A line with no "::" gives -1 here and so an empty path, which makes
    // AddFullOVRegistryLineToRegistryViewer skip it.
    if (at < 2) return {};
    return sLine.left(at).trimmed();
}

QString GetRegistryRootKeyFromKeyPath(const QString& sKeyPath)
{
    const qsizetype at = sKeyPath.indexOf(QLatin1Char('\\'));
    return at <= 0 ? QString() : sKeyPath.left(at);
}

// iStartPos counts from 1 and moves behind the part just read and its backslash. For
// HKEY_USERS\A\B it starts at 11, on the first backslash: one call returns A and leaves 14, the
// next returns B and leaves 15, and a third finds nothing and returns an empty text.
QString GetRegistrySubKeyFromKeyPath(const QString& sKeyPath, qsizetype& iStartPos)
{
    QString rest = sKeyPath.mid(iStartPos - 1);
    if (rest.startsWith(QLatin1Char('\\'))) {
        rest.remove(0, 1);
        ++iStartPos;
    }
    const qsizetype q = rest.indexOf(QLatin1Char('\\')) + 1;
    if (q == 0) {
        iStartPos += rest.size();
        return rest;
    }
    // A second backslash in front means an empty name, which ends the walk in
    // AddKeyPathToTreeView.
    if (q == 1) return {};
    iStartPos += q;
    return rest.left(q - 1);
}

QString GetIDBasedOnRegistrySubKey(const QString& sKeyPath, qsizetype iEndPos)
{
    // In HKEY_USERS\A\B an end position of 14 gives HKEY_USERS\A, and 15 gives the whole path.
    QString id = sKeyPath.left(iEndPos - 1);
    if (id.endsWith(QLatin1Char('\\'))) id.chop(1);
    return id;
}

std::optional<ValueRow> ValueRowOf(const QString& sLine)
{
    const qsizetype at = sLine.indexOf(QStringLiteral("::"));
    if (at < 2) return std::nullopt;
    ValueRow row;
    row.keyPath = sLine.left(at).trimmed();
    const QString rest = sLine.mid(at + 2).trimmed();
    // The first equals sign divides, so the data may hold more of them and the name none.
    const qsizetype equals = rest.indexOf(QLatin1Char('='));
    if (equals < 1) return std::nullopt;
    row.name = rest.left(equals).trimmed();
    row.data = rest.mid(equals + 1).trimmed();
    if (row.data.startsWith(QLatin1Char('!'))) {
        row.type = QStringLiteral("REG_BINARY");
        row.data.remove(0, 1);
    } else if (row.data.startsWith(QLatin1Char('"'))) {
        row.type = QStringLiteral("REG_SZ");
    } else {
        row.type = QStringLiteral("REG_DWORD");
    }
    return row;
}

Model::Model()
{
    addNode(QLatin1String(TopNodeKey), QLatin1String(TopNodeText), QString());
    for (const QString& root : RegistryValidation::RootNames())
        addNode(root, root, QLatin1String(TopNodeKey));
}

void Model::addNode(const QString& key, const QString& text, const QString& parentKey)
{
    // The size before the append is the position the new node gets, so these two steps can't be
    // swapped.
    m_index.insert(key, m_nodes.size());
    m_nodes.append(Node{key, text, parentKey});
}

const Node* Model::node(const QString& sKey) const
{
    const auto it = m_index.constFind(sKey);
    return it == m_index.constEnd() ? nullptr : &m_nodes[*it];
}

void Model::LoadText(const QString& sText)
{
    qsizetype start = 0;
    while (start <= sText.size()) {
        qsizetype end = sText.indexOf(QLatin1Char('\n'), start);
        if (end < 0) end = sText.size();
        const QString line = sText.mid(start, end - start).trimmed(); // also takes the CR
        if (IsViewerLine(line)) AddFullOVRegistryLineToRegistryViewer(line);
        start = end + 1;
    }
}

void Model::AddFullOVRegistryLineToRegistryViewer(const QString& sLine)
{
    const QString keyPath = GetKeyPathFromFullOVRegistryLine(sLine);
    if (keyPath.isEmpty()) return;
    // The root part must be a root name: HKEY_USERSX\a has no place in the tree.
    const qsizetype slash = keyPath.indexOf(QLatin1Char('\\'));
    if (!isRootName(slash < 0 ? keyPath : keyPath.left(slash))) return;
    AddKeyPathToTreeView(keyPath);
    if (const std::optional<ValueRow> row = ValueRowOf(sLine)) {
        m_rowsOfKey[row->keyPath].append(m_rows.size());
        m_rows.append(*row);
    }
}

void Model::AddKeyPathToTreeView(const QString& sKeyPath)
{
    QString parent = GetRegistryRootKeyFromKeyPath(sKeyPath);
    if (!NodeKeyExists(parent)) return;
    qsizetype position = parent.size() + 1;
    for (int level = 0; level < MaxLevels; ++level) {
        const QString name = GetRegistrySubKeyFromKeyPath(sKeyPath, position);
        if (name.isEmpty()) break;
        const QString id = GetIDBasedOnRegistrySubKey(sKeyPath, position);
        // A key met before keeps its node, and a parent is added ahead of its children.
        if (!NodeKeyExists(id)) addNode(id, name, parent);
        parent = id;
    }
}

QList<ValueRow> Model::ShowValuesOfKey(const QString& sKeyPath) const
{
    QList<ValueRow> rows;
    for (qsizetype at : m_rowsOfKey.value(sKeyPath))
        rows.append(m_rows[at]);
    return rows;
}

QString Model::ShownPath(const QString& sKey) const
{
    QStringList texts;
    for (const Node* n = node(sKey); n; n = n->parentKey.isEmpty() ? nullptr : node(n->parentKey))
        texts.prepend(n->text);
    // The cut goes by count at the front, where the top node's text stands, so the 9 depends on
    // the length of TopNodeText.
    return texts.join(QLatin1Char('\\')).mid(9);
}

} // namespace ov::DlgRegistryViewer
