#include "editor/project/General.h"

#include "editor/project/Korb2000Bindings.h"
#include "editor/project/Text.h"
#include "platform/Ansi.h"

namespace ov::General {

namespace {

const QChar Backslash = QLatin1Char('\\');

// One character in upper or lower case by the ANSI code page's rules where it has a byte
// there, so that the text keeps its length (no "ß" -> "SS").
QChar upperChar(QChar c) { return text::mapAnsiChar(c, &orvane::ansi::toUpper).value_or(c.toUpper()); }

QChar lowerChar(QChar c) { return text::mapAnsiChar(c, &orvane::ansi::toLower).value_or(c.toLower()); }

QString lowered(const QString& s)
{
    QString out = s;
    for (QChar& c : out)
        c = lowerChar(c);
    return out;
}

bool isAsciiLower(QChar c) { return c >= QLatin1Char('a') && c <= QLatin1Char('z'); }

} // namespace

qint32 Max(qint32 a, qint32 b) { return a < b ? b : a; }

QString GetFontDescription(const QString& sName, qint16 iSize, bool bBold, bool bItalic)
{
    return sName + QStringLiteral(", ") + QString::number(iSize) + QStringLiteral(" pt, ") +
           (bBold ? QStringLiteral("bold") : QStringLiteral("not bold")) + QStringLiteral(", ") +
           (bItalic ? QStringLiteral("italic") : QStringLiteral("not italic"));
}

QString GetFolderPart(const QString& sPath)
{
    const qsizetype at = sPath.lastIndexOf(Backslash);
    return at < 0 ? QString() : sPath.left(at);
}

QString GetFileExtension(const QString& sName)
{
    if (sName.isEmpty()) return QString();
    return KORB2000::ExtractFilenameExt(sName);
}

bool IsExeDllOrOcx(const QString& sExt)
{
    const QString e = lowered(sExt);
    return e == QLatin1String("exe") || e == QLatin1String("dll") || e == QLatin1String("ocx");
}

QString RemoveDrivePart(QString& sPath)
{
    const qsizetype colon = sPath.indexOf(QLatin1Char(':'));
    if (colon >= 0) sPath.remove(0, colon + 1);
    if (sPath == QStringLiteral("\\")) sPath.clear();
    return sPath;
}

QString RemoveTrailingBackslash(const QString& sPath)
{
    return sPath.endsWith(Backslash) ? sPath.left(sPath.size() - 1) : sPath;
}

QString NormalizeUpperCasePath(const QString& sPath)
{
    if (sPath.isEmpty()) return QString();
    const bool hasDrive = sPath.size() >= 2 && sPath.at(1) == QLatin1Char(':');
    bool swedishLower = false;
    for (qsizetype i = hasDrive ? 2 : 0; i < sPath.size(); ++i) {
        const QChar c = sPath.at(i);
        if (isAsciiLower(c)) {
            if (!sPath.contains(QStringLiteral(":\\"))) return sPath;
            // A folder name without a lower-case letter (or an empty one) between two
            // backslashes means the path was stored in capitals.
            bool marker = false;
            for (QChar d : sPath) {
                if (d == Backslash) {
                    if (marker) return lowered(sPath);
                    marker = true;
                } else if (isAsciiLower(d)) {
                    marker = false;
                }
            }
            return sPath;
        }
        if (c == QChar(0xE5) || c == QChar(0xE4) || c == QChar(0xF6)) swedishLower = true;
    }
    if (swedishLower) return sPath;
    if (hasDrive) return lowered(sPath);
    return QString(upperChar(sPath.at(0))) + lowered(sPath.mid(1));
}

QString CapitalizePathParts(const QString& sPath)
{
    // Z: is this machine's own file system, where case tells names apart: another case would
    // name a folder that is not there.
    if (sPath.size() >= 2 && sPath.at(1) == QLatin1Char(':') && sPath.at(0).toUpper() == QLatin1Char('Z'))
        return QLatin1Char('Z') + sPath.mid(1);
    QString out = lowered(sPath);
    if (out.isEmpty()) return out;
    out[0] = upperChar(out.at(0));
    qsizetype i = 0;
    while (i < out.size()) {
        if (out.at(i) == Backslash && i + 1 < out.size()) {
            // A doubled backslash is copied and the character after it stays as it is.
            if (out.at(i + 1) != Backslash) out[i + 1] = upperChar(out.at(i + 1));
            i += 2;
        } else {
            ++i;
        }
    }
    return out;
}

void ResolveRelativePath(const QString& sRelative, const QString& sBaseFolder, QString& sResult)
{
    if (sRelative.startsWith(QStringLiteral(".."))) {
        const qsizetype at = sBaseFolder.lastIndexOf(Backslash);
        if (at < 0) return;
        sResult = sBaseFolder.left(at + 1) + sRelative.mid(3);
    } else if (sRelative.startsWith(Backslash)) {
        sResult = sBaseFolder.left(2) + sRelative;
    } else {
        sResult = sBaseFolder + Backslash + sRelative;
    }
}

QString GetProductVersionOfFile(const QString& sPath)
{
    KORB2000::FileVersionData data;
    if (KORB2000::GetFileVersionData(sPath, data) == 0) return QString();
    return data.productVersion.replace(QLatin1Char(','), QLatin1Char('.'));
}

} // namespace ov::General
