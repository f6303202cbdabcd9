#pragma once
// Implemented in RegistryViewerModel.cpp. The rules of ov::DlgRegistryViewer: the key tree and
// the value table that the registry viewer builds from the value lines of the registry text.
// Identities and key paths compare with exact case, so keys differing only in case are
// different keys.

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace ov::DlgRegistryViewer {

// One row of the value table: the key path, the value's name, "REG_SZ", "REG_DWORD" or
// "REG_BINARY", and the data as shown (quotes kept, the "!" of binary data dropped).
struct ValueRow {
    QString keyPath;
    QString name;
    QString type;
    QString data;
    bool operator==(const ValueRow&) const = default;
};

// A node of the tree: its key (identity), text and parent's key ("" for the top node).
struct Node {
    QString key;
    QString text;
    QString parentKey;
    bool operator==(const Node&) const = default;
};

inline constexpr char TopNodeKey[] = "Root";
inline constexpr char TopNodeText[] = "Computer";
inline constexpr int MaxLevels = 10; // levels of a key path beyond this are not shown

// The trimmed line is one the viewer shows: it begins with a root name (exact case), so empty
// lines, comments, "DELETE=" and "UNINSTALL=" lines are not.
bool IsViewerLine(const QString& sTrimmedLine);
// The text before the first "::", trimmed (with or without the blank in front of "::"); "" for
// a line without a value part.
QString GetKeyPathFromFullOVRegistryLine(const QString& sLine);
// The text before the first "\"; "" when there is none or it is the first character.
QString GetRegistryRootKeyFromKeyPath(const QString& sKeyPath);
// The name of the next level from iStartPos (1-based) on; advances iStartPos past it and the
// backslash that ends it. "" when the path ends or two backslashes stand in a row.
QString GetRegistrySubKeyFromKeyPath(const QString& sKeyPath, qsizetype& iStartPos);
// The path up to and including the level just read (iEndPos as that read left it).
QString GetIDBasedOnRegistrySubKey(const QString& sKeyPath, qsizetype iEndPos);
// The value row of a line; none without "::", without a name or without "=".
std::optional<ValueRow> ValueRowOf(const QString& sLine);

class Model {
public:
    // The top node and the six root nodes.
    Model();

    // Every line of a CR LF (or LF) text, whatever its length.
    void LoadText(const QString& sText);
    // One trimmed viewer line: its key nodes and its value row. A line whose root part (the text
    // before the first "\") is not exactly a root name adds neither.
    void AddFullOVRegistryLineToRegistryViewer(const QString& sLine);
    void AddKeyPathToTreeView(const QString& sKeyPath);

    bool NodeKeyExists(const QString& sKey) const { return m_index.contains(sKey); }
    const QList<Node>& nodes() const { return m_nodes; } // in the order they were added
    const Node* node(const QString& sKey) const;
    const QList<ValueRow>& valueTable() const { return m_rows; }
    // The rows whose key path equals the given one exactly, in table order.
    QList<ValueRow> ShowValuesOfKey(const QString& sKeyPath) const;
    // The node's texts joined by "\" without the top node's "Computer\"; "" for the top node.
    QString ShownPath(const QString& sKey) const;

private:
    void addNode(const QString& key, const QString& text, const QString& parentKey);

    QList<Node> m_nodes;
    QHash<QString, qsizetype> m_index;
    QList<ValueRow> m_rows;
    QHash<QString, QList<qsizetype>> m_rowsOfKey;
};

} // namespace ov::DlgRegistryViewer
