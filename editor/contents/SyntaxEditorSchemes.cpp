/*
 * Splits single lines of the registry, INI and register-list texts into coloured spans, and tests
 * or filters text for Windows-1252. Registry lines go through keyPathStart, which both the refusal
 * test and the span builder use, so the two agree on where a key path begins. The line functions
 * keep no state of their own: for INI text the caller carries headerSeen from line to line, and so
 * has to pass the lines in order from the top.
 */
#include "editor/contents/SyntaxEditorSchemes.h"

#include "editor/builder/RegistryValidation.h"
#include "platform/Ansi.h"

#include <QRegularExpression>

namespace ov::SyntaxEditorSchemes {

namespace {

const QString Delete = QStringLiteral("DELETE=");
const QString Uninstall = QStringLiteral("UNINSTALL=");

void addVariables(QList<Span>& spans, const QString& sLine)
{
    // Matches capitals, digits and "_" after a "%" and one capital letter, so "%DESTDIR\a" gives a
    // span of 8 characters that stops at the backslash, and "%destdir" gives none.
    static const QRegularExpression variable(QStringLiteral("%[A-Z][A-Z0-9_]*"));
    for (auto it = variable.globalMatch(sLine); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        spans.append({m.capturedStart(), m.capturedLength(), Part::Variable});
    }
}

qsizetype firstNonBlank(const QString& sLine)
{
    qsizetype at = 0;
    while (at < sLine.size() && sLine.at(at).isSpace())
        ++at;
    return at;
}

// Where the key path of a line begins (after an action), or -1 for a comment or an empty line.
qsizetype keyPathStart(const QString& sLine, qsizetype from)
{
    if (from >= sLine.size() || QStringView(sLine).mid(from).startsWith(u"//")) return -1;
    // At most one action is skipped, in exact case; a second one would be read as part of the key
    // path.
    for (const QString& action : {Delete, Uninstall})
        if (QStringView(sLine).mid(from).startsWith(action)) return from + action.size();
    return from;
}

} // namespace

Scheme SchemeOfExtension(const QString& sExtension)
{
    const QString ext = sExtension.toLower();
    if (ext == QStringLiteral(".reg")) return Scheme::Registry;
    if (ext == QStringLiteral(".ini")) return Scheme::Ini;
    if (ext == QStringLiteral(".regf")) return Scheme::RegisterList;
    return Scheme::None;
}

bool IsRegistryLineRefused(const QString& sLine)
{
    const qsizetype start = keyPathStart(sLine, firstNonBlank(sLine));
    if (start < 0) return false;
    const QString rest = sLine.mid(start);
    qsizetype keyEnd = rest.indexOf(QStringLiteral("::"));
    // The key path is trimmed so that a blank in front of "::" does not become part of the root
    // name when the line has no sub key.
    const QString keyPath = (keyEnd < 0 ? rest : rest.left(keyEnd)).trimmed();
    const qsizetype slash = keyPath.indexOf(QLatin1Char('\\'));
    const QString root = slash < 0 ? keyPath : keyPath.left(slash);
    if (!RegistryValidation::RootNames().contains(root)) return true;
    return RegistryValidation::HasDoubleRootKey(rest);
}

QList<Span> RegistryLineSpans(const QString& sLine)
{
    QList<Span> spans;
    const qsizetype from = firstNonBlank(sLine);
    if (from >= sLine.size()) return spans;
    // Refusal is settled before any span is built, so an Error span stands alone. Comments are not
    // refused and get past this test to the next one.
    if (IsRegistryLineRefused(sLine)) return {{0, sLine.size(), Part::Error}};
    const qsizetype start = keyPathStart(sLine, from);
    if (start < 0) return {{from, sLine.size() - from, Part::Comment}};
    if (start > from) spans.append({from, start - from, Part::Action});

    const qsizetype separator = sLine.indexOf(QStringLiteral("::"), start);
    const qsizetype keyEnd = separator < 0 ? sLine.size() : separator;
    // A backslash behind "::" belongs to the value, so the root then ends at keyEnd. For
    // HKEY_USERS\A::b=1 the backslash is at 10 and "::" at 12, which gives the root 0 to 9, the
    // key path 10 to 11, the name at 14 and the data at 16.
    const qsizetype slash = sLine.indexOf(QLatin1Char('\\'), start);
    const qsizetype rootEnd = slash < 0 || slash > keyEnd ? keyEnd : slash;
    spans.append({start, rootEnd - start, Part::RootKey});
    if (keyEnd > rootEnd) spans.append({rootEnd, keyEnd - rootEnd, Part::KeyPath});
    if (separator >= 0) {
        spans.append({separator, 2, Part::Separator});
        const qsizetype nameStart = separator + 2;
        const qsizetype equals = sLine.indexOf(QLatin1Char('='), nameStart);
        // After an action everything behind "::" is the name, even when it holds a "=".
        if (start > from || equals < 0) {
            spans.append({nameStart, sLine.size() - nameStart, Part::ValueName}); // a value name alone
        } else {
            spans.append({nameStart, equals - nameStart, Part::ValueName});
            spans.append({equals, 1, Part::Separator});
            // Trimming serves only to find the first character that decides the kind; the span
            // itself keeps the blanks around the data.
            const QString data = sLine.mid(equals + 1).trimmed();
            const Part kind = data.startsWith(QLatin1Char('"'))   ? Part::String
                              : data.startsWith(QLatin1Char('!')) ? Part::Binary
                                                                  : Part::Number;
            spans.append({equals + 1, sLine.size() - equals - 1, kind});
        }
    }
    addVariables(spans, sLine);
    return spans;
}

QList<Span> IniLineSpans(const QString& sLine, bool& headerSeen)
{
    QList<Span> spans;
    const qsizetype from = firstNonBlank(sLine);
    const QString trimmed = sLine.trimmed();
    if (trimmed.isEmpty()) return spans;
    // More than 6 characters are needed because "-- --" passes both tests by sharing its one
    // blank, and "--  --" has nothing between the marks.
    if (trimmed.startsWith(QStringLiteral("-- ")) && trimmed.endsWith(QStringLiteral(" --")) && trimmed.size() > 6) {
        headerSeen = true;
        spans.append({from, trimmed.size(), Part::FileHeader});
    } else if (trimmed.startsWith(QLatin1Char('['))) {
        spans.append({from, trimmed.size(), Part::Section});
    } else if (trimmed.startsWith(QLatin1Char(';'))) {
        return {{from, trimmed.size(), Part::Comment}};
    } else if (const qsizetype equals = sLine.indexOf(QLatin1Char('=')); equals >= 0) {
        // Only lines with "=" need a header above them; other text is not marked as an error.
        // headerSeen is set here but never cleared, so a new text has to start with it false.
        if (!headerSeen) return {{0, sLine.size(), Part::Error}};
        spans.append({from, equals - from, Part::ValueName});
        spans.append({equals, 1, Part::Separator});
    }
    addVariables(spans, sLine);
    return spans;
}

QList<Span> RegisterListLineSpans(const QString& sLine)
{
    QList<Span> spans;
    addVariables(spans, sLine);
    return spans;
}

QString ConfigFileFor(const QString& sEditorFolder, bool bVista)
{
    QString folder = sEditorFolder;
    // One trailing backslash is dropped, as the appended part brings its own.
    if (folder.endsWith(QLatin1Char('\\'))) folder.chop(1);
    return folder + (bVista ? QStringLiteral("\\HtmlScriptEd\\SyntaxEdit-Vista.ini")
                            : QStringLiteral("\\HtmlScriptEd\\SyntaxEdit.ini"));
}

bool IsAnsiText(const QString& sText)
{
    unsigned char byte = 0;
    for (QChar c : sText)
        if (!orvane::ansi::fromUnicode(c.unicode(), byte)) return false;
    return true;
}

QString AnsiOnly(const QString& sText, qsizetype* dropped)
{
    QString out;
    out.reserve(sText.size());
    qsizetype count = 0;
    unsigned char byte = 0;
    // Goes through UTF-16 units, keeping the order of those that stay, and dropped counts units as
    // well.
    for (QChar c : sText) {
        if (orvane::ansi::fromUnicode(c.unicode(), byte))
            out += c;
        else
            ++count;
    }
    if (dropped) *dropped = count;
    return out;
}

QString NonAnsiRefusedText()
{
    return QStringLiteral("Characters outside the Windows-1252 character set cannot be saved in the project and "
                          "were left out.");
}

} // namespace ov::SyntaxEditorSchemes
