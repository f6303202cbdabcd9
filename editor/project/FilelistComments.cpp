/*
 * Holds the file-list comments in one fixed table shared by the whole program and converts them to
 * and from "number:::text" lines. AddComment fills places from 1 upwards, and nFileListComments is
 * the last one used; ClearComments has to run before another set is loaded, or the new entries
 * follow the old. ParseCommentLine only splits a line and stores nothing, so its caller has to
 * pass the result to AddComment.
 */
#include "editor/project/FilelistComments.h"

#include <QStringList>

#include <array>
#include <limits>

namespace ov::FilelistComments {

qint16 nFileListComments = 0;

namespace {

struct FileCommentEntry {
    qint32 ItemNumber = 0;
    QString Text;
};

// Entries 1..1000; element 0 is the "first entry" that a clear empties as well.
std::array<FileCommentEntry, MaxFileListComments + 1>& table()
{
    static std::array<FileCommentEntry, MaxFileListComments + 1> entries;
    return entries;
}

const QString Separator = QStringLiteral(":::");

// Blanks only, as the stored form has always been trimmed.
QString trimBlanks(const QString& s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && s.at(begin) == u' ')
        ++begin;
    while (end > begin && s.at(end - 1) == u' ')
        --end;
    return s.mid(begin, end - begin);
}

// A whole number with optional blanks around it and an optional sign; nothing else.
bool parseWholeNumber(const QString& text, qint32& value)
{
    const QString t = trimBlanks(text);
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t.at(i) == u'-' || t.at(i) == u'+')) negative = t.at(i++) == u'-';
    if (i == t.size()) return false;
    qint64 n = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c < u'0' || c > u'9') return false;
        n = n * 10 + (c.unicode() - u'0');
        // Stops once n passes 2147483648, long before qint64 could overflow. That one value beyond
        // the maximum is let through here for the sake of -2147483648; the check after the loop
        // refuses it without the minus sign.
        if (n > qint64(std::numeric_limits<qint32>::max()) + 1) return false;
    }
    if (negative) n = -n;
    if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max()) return false;
    value = qint32(n);
    return true;
}

} // namespace

void ClearComments()
{
    for (FileCommentEntry& e : table())
        e = FileCommentEntry{};
    nFileListComments = 0;
}

void AddComment(qint32 lItemNumber, const QString& sText)
{
    if (nFileListComments >= MaxFileListComments) return;
    ++nFileListComments;
    FileCommentEntry& e = table()[std::size_t(nFileListComments)];
    e.ItemNumber = lItemNumber;
    e.Text = trimBlanks(sText);
}

void GetComment(qint16 n, qint32& lItemNumber, QString& sText)
{
    // Outside the table both outputs keep what the caller put in, hence the start values in
    // GetCommentLine.
    if (n < 1 || n > MaxFileListComments) return;
    const FileCommentEntry& e = table()[std::size_t(n)];
    lItemNumber = e.ItemNumber;
    sText = trimBlanks(e.Text);
}

QString GetCommentLine(qint16 n)
{
    qint32 item = 0;
    QString text;
    GetComment(n, item, text);
    // No line is produced for an empty place or for a number of 0 or below; item 7 with the text
    // "note" gives "7:::note".
    if (text.isEmpty() || item <= 0) return QString();
    return QString::number(item) + Separator + text;
}

void ParseCommentLine(const QString& sLine, qint32& lItemNumber, QString& sText)
{
    lItemNumber = 0;
    sText.clear();
    const QStringList parts = sLine.split(Separator);
    if (parts.size() < 2) return;
    qint32 item = 0;
    // The outputs are already 0 and empty, so a bad number such as "7x" yields no partial result.
    if (!parseWholeNumber(parts.at(0), item)) return;
    lItemNumber = item;
    sText = parts.at(1);
}

} // namespace ov::FilelistComments
