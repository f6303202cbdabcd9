/*
 * Converts single project values between the form kept in the project file and the form used in
 * the editor: line breaks, decimal marks, source paths, dialog picture paths and copy-options
 * texts. Texts are rewritten character by character, while paths go through the KORB2000 wrappers.
 * Nothing is kept between calls, but the source path functions read the project file's path from
 * stateData(), so it must be set before they are called.
 */
#include "editor/project/LoadSaveProjects.h"

#include "editor/project/EditorSettings.h"
#include "editor/project/General.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/ProjectStateData.h"
#include "editor/project/Text.h"
#include "platform/Ansi.h"
#include "platform/Locale.h"
#include "platform/Prefix.h"
#include "platform/WinPath.h"

namespace ov::LoadSaveProjects {

namespace {

const QChar Cr = QLatin1Char('\r');
const QChar Lf = QLatin1Char('\n');

// Works on one UTF-16 unit at a time, so the length stays the same.
QString lowered(const QString& s)
{
    QString out = s;
    for (QChar& c : out)
        c = c.toLower();
    return out;
}

} // namespace

QString ResFolderCapitalized() { return General::CapitalizePathParts(text::editorFolderOf(QStringLiteral("Res"))); }

// "a", CR, LF, "b" becomes "a", U+009D, U+017E, "b". A lone LF passes unchanged, and a CR at the
// very end still gives both marks.
QString EncodeCrLf(const QString& sText)
{
    QString out;
    out.reserve(sText.size());
    for (qsizetype i = 0; i < sText.size(); ++i) {
        if (sText.at(i) == Cr) {
            out += EncodedLineBreak1;
            out += EncodedLineBreak2;
            ++i; // the character after the CR goes with it
        } else {
            out += sText.at(i);
        }
    }
    return out;
}

QString DecodeCrLf(const QString& sText)
{
    QString out;
    out.reserve(sText.size());
    for (qsizetype i = 0; i < sText.size(); ++i) {
        // Only the first mark is tested, so a U+017E standing alone remains an ordinary letter.
        if (sText.at(i) == EncodedLineBreak1) {
            out += Cr;
            out += Lf;
            ++i;
        } else {
            out += sText.at(i);
        }
    }
    return out;
}

QString GetFirstLine(const QString& sText)
{
    const qsizetype at = sText.indexOf(QStringLiteral("\r\n"));
    return at < 0 ? sText : sText.left(at);
}

QChar LocaleDecimalMark()
{
    // The mark is the second character of 1.1 in the locale's general number format.
    const QString oneDotOne =
        QStringLiteral("1") + text::fromAnsi(orvane::platform::systemLocale().decimalSep) + QStringLiteral("1");
    // The digits around it make index 1 valid even for an empty separator; of a longer one, only
    // the first character counts.
    return oneDotOne.at(1);
}

QString FixDecimalSeparator(const QString& sNumber) { return FixDecimalSeparator(sNumber, LocaleDecimalMark()); }

QString FixDecimalSeparator(const QString& sNumber, QChar mark)
{
    // With the mark ",", "1.234,5" returns here unchanged, while "12.5" goes on and becomes
    // "12,5".
    if (sNumber.contains(mark)) return sNumber;
    const QChar other = mark == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.');
    QString out = sNumber;
    const qsizetype at = out.indexOf(other);
    if (at >= 0) out[at] = mark;
    return out;
}

QString MakeRelativeSourcePath(const QString& sPath)
{
    if (!editorSettings().bUseRelativePathsInOVPFile || sPath.isEmpty() || !sPath.contains(QLatin1Char(':')))
        return sPath;
    // The lower-case copy serves the comparison only; the returned path keeps its capitals.
    const QString lower = lowered(sPath);
    if (lower.startsWith(QStringLiteral("c:\\windows\\system32")) ||
        lower.startsWith(QStringLiteral("c:\\windows\\syswow64")))
        return sPath;
    const QString relative =
        KORB2000::CreateRelativePathFromAbsolutePath(General::GetFolderPart(stateData().sProjectFilePath), sPath);
    // Empty means no common root, so the full path is stored instead.
    return relative.isEmpty() ? sPath : relative;
}

// Does not look at the relative-path option, so relative entries resolve even while it is off.
// With the project in C:\Work\App, "..\Lib\x.txt" gives C:\Work\Lib\x.txt.
QString MakeAbsoluteSourcePath(const QString& sPath)
{
    if (sPath.isEmpty() || sPath.contains(QLatin1Char(':'))) return sPath;
    const QString base = General::GetFolderPart(stateData().sProjectFilePath);
    // The library call also makes the project folder current; its result ends at 255 bytes,
    // and a longer path is resolved here by the same rules rather than lost.
    const QString path = KORB2000::CreateAbsolutePathFromRelativePath(base, sPath);
    return path.isEmpty() ? KORB2000::AbsolutePathFromRelativePath(base, sPath) : path;
}

QString RemapOldDefaultDlgBitmap(const QString& sPath)
{
    // Kept in lower case because they are searched for in the lowered path, at any position, so
    // drive and parent folder do not matter.
    static const char* const oldPictures[] = {
        "\\tarnwick\\ov2002\\res\\setupdef.bmp",          "\\tarnwick\\ov2003\\res\\setupdef.bmp",
        "\\tarnwick\\ov2004\\res\\setupdef.bmp",          "\\tarnwick\\ov2006\\res\\setupdef.bmp",
        "\\tarnwick\\ov2007\\res\\setupdef.bmp",          "\\tarnwick\\ov2008\\res\\setupdef.bmp",
        "\\orvane 2000 (4.0)\\editor\\res\\setupdef.bmp",
    };
    const QString lower = lowered(sPath);
    for (const char* old : oldPictures) {
        if (lower.contains(QLatin1String(old))) return ResFolderCapitalized() + QStringLiteral("\\SetupDef-1.bmp");
    }
    return sPath;
}

QString ResolveDlgBitmapPath(const QString& sPath)
{
    if (sPath.isEmpty()) return QString();
    const QString q = lowered(RemapOldDefaultDlgBitmap(sPath));
    if (KORB2000::FileExists(q) != 0) return q;
    // A missing D:\Old\SetupDef-3.bmp becomes setupdef-3.bmp in the Res folder; whether that file
    // exists is not checked.
    if (q.contains(QStringLiteral("\\setupdef-msi-")) || q.contains(QStringLiteral("\\setupdef-")))
        return ResFolderCapitalized() + QStringLiteral("\\") + KORB2000::ExtractFilename(q);
    return q;
}

QString GetTextBeforeColon(const QString& sText)
{
    const qsizetype at = sText.indexOf(QLatin1Char(':'));
    return at < 0 ? sText : sText.left(at);
}

// Complements GetTextBeforeColon: "a:b:c" splits into "a" and ":b:c", and joining both parts
// always restores the text.
QString GetTextFromColon(const QString& sText)
{
    const qsizetype at = sText.indexOf(QLatin1Char(':'));
    return at < 0 ? QString() : sText.mid(at);
}

} // namespace ov::LoadSaveProjects
