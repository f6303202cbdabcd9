#pragma once
// The colouring of a script editor, read from the editors' configuration file: keywords, setup
// variables and comments of one schema.

#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

namespace ov::ui {

class ScriptHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit ScriptHighlighter(QTextDocument* document);

    // Reads the schema's section ("[Schema <schema>]") of the configuration file (a Windows path);
    // false, with no colouring, when the file or the section is missing.
    bool load(const QString& configFile, const QString& schema);
    const QString& configFile() const { return m_configFile; }
    const QStringList& keywords() const { return m_keywords; }

protected:
    void highlightBlock(const QString& text) override;

private:
    QString m_configFile;
    QStringList m_keywords;
    QString m_commentMark;
    QRegularExpression m_keywordPattern;
    QTextCharFormat m_keyword, m_variable, m_comment;
};

} // namespace ov::ui
