/*
 * Colours script text by one schema of an ini file. load turns the section into a keyword pattern,
 * a comment mark and three formats, and highlightBlock applies them to each block Qt hands it. The
 * keyword list doubles as the switch: while it is empty, variables and comments stay uncoloured
 * too.
 */
#include "editor/ui/options/ScriptHighlighter.h"

#include "editor/project/Text.h"

#include "platform/IniFile.h"

#include <QColor>

namespace ov::ui {

namespace {

// Reads the digits as RRGGBB, so "FF8000" gives orange; text that does not parse or is not six
// characters long gives the fallback.
QColor rgb(const QString& hex, QColor fallback)
{
    bool ok = false;
    const uint value = hex.toUInt(&ok, 16);
    return ok && hex.size() == 6 ? QColor::fromRgb(QRgb(value)) : fallback;
}

} // namespace

ScriptHighlighter::ScriptHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {}

bool ScriptHighlighter::load(const QString& configFile, const QString& schema)
{
    m_configFile = configFile;
    m_keywords.clear();
    m_commentMark.clear();
    const orvane::platform::IniFile ini = orvane::platform::IniFile::load(text::nativeOf(configFile));
    const std::string section = text::ansi(QStringLiteral("Schema ") + schema);
    const auto read = [&](const char* key) { return text::fromAnsi(ini.value(section, key, "")); };
    const QString keywords = read("Keywords");
    const bool found = !keywords.isEmpty();
    for (const QString& k : keywords.split(QLatin1Char(','), Qt::SkipEmptyParts))
        m_keywords << k.trimmed();
    m_commentMark = read("CommentMark");
    m_keyword.setForeground(rgb(read("KeywordColor"), Qt::darkBlue));
    m_keyword.setFontWeight(QFont::Bold);
    m_variable.setForeground(rgb(read("VariableColor"), Qt::darkRed));
    m_comment.setForeground(rgb(read("CommentColor"), Qt::darkGreen));
    QStringList escaped;
    for (const QString& k : m_keywords)
        escaped << QRegularExpression::escape(k);
    // Keywords are escaped, so one with a pattern character matches literally, and the word
    // boundaries keep a keyword from matching inside a longer word.
    m_keywordPattern =
        QRegularExpression(QStringLiteral("\\b(") + escaped.join(QLatin1Char('|')) + QStringLiteral(")\\b"),
                           QRegularExpression::CaseInsensitiveOption);
    // The document may already hold text coloured under earlier settings.
    rehighlight();
    return found;
}

void ScriptHighlighter::highlightBlock(const QString& text)
{
    if (m_keywords.isEmpty()) return;
    static const QRegularExpression variable(QStringLiteral("%[A-Z][A-Z0-9_]*"));
    for (auto it = m_keywordPattern.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        setFormat(int(m.capturedStart()), int(m.capturedLength()), m_keyword);
    }
    // Later formats replace earlier ones: a variable wins over a keyword, and a comment, set last,
    // covers its whole line. The variable pattern heeds case, so %DESTDIR is coloured and %destdir
    // is not.
    for (auto it = variable.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        setFormat(int(m.capturedStart()), int(m.capturedLength()), m_variable);
    }
    if (!m_commentMark.isEmpty() && text.trimmed().startsWith(m_commentMark)) setFormat(0, int(text.size()), m_comment);
}

} // namespace ov::ui
