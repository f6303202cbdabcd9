/*
 * Turns what was typed into a design dialog's box into the text, number or file name the dialog
 * goes on with, lists the project's design files and plans the setup screen preview. The size
 * rules share one path: wholeNumber reads the text, boundedSize applies the fixed limits and, for
 * the text and RTF boxes, cappedByCanvas comes last. A value within the limits comes back as
 * typed, blanks included; a replaced one comes back as a plain number. No state is kept between
 * calls, and StoreList alone writes to the project data.
 */
#include "editor/design/DesignObjectRules.h"

#include "editor/project/Korb2000Bindings.h"
#include "editor/project/ProjectDesignData.h"
#include "editor/project/ProjectStateData.h"
#include "editor/project/Text.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace ov {

// Parsed as 64 bits first, so a number just past 32 bits is refused by the range test and not cut:
// "2147483648" gives nothing, " 12 " gives 12, and "2.5" nothing, as a fraction is no whole
// number.
std::optional<qint64> wholeNumber(const QString& text)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok || v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return v;
}

namespace {

// Empty "0" first, then the lower bound for small values and non-numbers, then the upper bound.
QString boundedSize(const QString& text, qint64 lower, std::optional<qint64> upper)
{
    const QString t = text.isEmpty() ? QStringLiteral("0") : text;
    const auto v = wholeNumber(t);
    if (!v || *v < lower) return QString::number(lower);
    if (upper && *v > *upper) return QString::number(*upper);
    return t;
}

// Runs after the fixed bounds, so the canvas has the last word: on a canvas 40 pixels wide, "50"
// becomes "40", below the lower bound. The comparison uses the unrounded side and only the
// replacement is rounded, so with 399.6 pixels "500" becomes "400".
QString cappedByCanvas(const QString& ruled, double canvasPixels)
{
    const auto v = wholeNumber(ruled);
    if (v && double(*v) > canvasPixels) return QString::number(std::llround(canvasPixels));
    return ruled;
}

} // namespace

namespace DlgDesTitle {

// The text and the arrows' value have to agree, so each branch returns both. Only the last keeps
// the typing: " 5" stays " 5" with the arrows at 5.
RuledValue InterSpaceRule(const QString& text)
{
    const QString t = text.isEmpty() ? QStringLiteral("0") : text;
    const auto v = wholeNumber(t);
    if (!v) return {QStringLiteral("0"), 0};
    if (*v < MinInterSpace) return {QString::number(MinInterSpace), MinInterSpace};
    if (*v > MaxInterSpace) return {QString::number(MaxInterSpace), MaxInterSpace};
    return {t, int(*v)};
}

qint16 FontSizeRule(double size)
{
    if (!std::isfinite(size)) return 8;
    // The inner clamp comes before the rounding so that a huge size cannot overflow llround;
    // halves round away from zero, so 8.5 gives 9.
    return qint16(std::clamp<long long>(std::llround(std::clamp(size, 8.0, 100.0)), 8, 100));
}

} // namespace DlgDesTitle

namespace DlgUnderline {

KindRow Kind(int type, qint32 titleColor)
{
    KindRow row;
    switch (type) {
    case 1:
        row.color1Enabled = true;
        row.color1 = titleColor;
        row.height = QStringLiteral("3");
        row.arrowsMinimum = 3;
        break;
    case 2:
        row.color1Enabled = row.color2Enabled = true;
        row.color1 = 0;
        row.color2 = titleColor;
        row.height = QStringLiteral("10");
        row.arrowsMinimum = 10;
        break;
    case 3:
        row.color1Enabled = row.color2Enabled = true;
        // Colours carry red in the low byte and blue in the third, so 127 << 16 is RGB(0, 0, 127).
        row.color1 = 127 << 16;
        row.color2 = 0xFFFFFF;
        row.height = QStringLiteral("4");
        row.arrowsMinimum = 3;
        break;
    default:
        break;
    }
    return row;
}

RuledValue HeightRule(const QString& text, bool misty)
{
    const QString t = text.isEmpty() ? QStringLiteral("3") : text;
    const auto v = wholeNumber(t);
    if (!v) return {QStringLiteral("3"), 3};
    if (misty && *v < 10) return {QStringLiteral("10"), 10};
    // Below 4 rather than below 3: the value for 3 is the same, but a typed " 3 " turns into a
    // plain "3".
    if (!misty && *v < 4) return {QStringLiteral("3"), 3};
    if (*v > MaxHeight) return {QString::number(MaxHeight), MaxHeight};
    return {t, int(*v)};
}

qint16 StoredHeight(const QString& text)
{
    const auto v = wholeNumber(text.isEmpty() ? QStringLiteral("3") : text);
    if (!v || *v < INT16_MIN || *v > INT16_MAX) return 3;
    return qint16(*v);
}

qint16 OpeningHeight(qint16 stored) { return stored < 3 ? qint16(3) : stored; }

} // namespace DlgUnderline

namespace DlgDesTextbox {
QString SizeRule(const QString& text, double canvasPixels)
{
    return cappedByCanvas(boundedSize(text, 50, std::nullopt), canvasPixels);
}
} // namespace DlgDesTextbox

namespace DlgDesRTFbox {

QString WidthRule(const QString& text, double canvasWidthPixels)
{
    return cappedByCanvas(boundedSize(text, 100, std::nullopt), canvasWidthPixels);
}

QString HeightRule(const QString& text, double canvasHeightPixels)
{
    return cappedByCanvas(boundedSize(text, 50, 1000), canvasHeightPixels);
}

QString SuggestedName(const QString& sProjectFilePath)
{
    const QString name = KORB2000::ExtractFilename(sProjectFilePath);
    const qsizetype p = name.toLower().indexOf(QStringLiteral(".ovp"));
    if (p < 0) return QString();
    // "Demo.ovp" has its dot at 4, so left(5) keeps "Demo." with the dot, and whatever follows the
    // first ".ovp" is dropped.
    return name.left(p + 1) + QStringLiteral("rtf");
}

QString WithRtfExtension(const QString& name)
{
    if (name.toLower().contains(QStringLiteral(".rtf"))) return name;
    return name + QStringLiteral(".rtf");
}

bool IsUsableFileName(const QString& name)
{
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..")) return false;
    for (const QChar c : name) {
        if (c.unicode() < 32 || c.unicode() == 127) return false;
        if (QStringLiteral("\\/:*?\"<>|").contains(c)) return false;
    }
    return true;
}

QString NotFoundText(const QString& sRTFfilename)
{
    return QStringLiteral("Can not find the RTF file '") + sRTFfilename + QStringLiteral("'!");
}

} // namespace DlgDesRTFbox

namespace DlgDesPictures {

QString SizeRule(const QString& text) { return boundedSize(text, 10, 2000); }

// Red goes in the low byte, so number 0, RGB(255, 255, 0), comes out as 0x00FFFF. Number 8 has no
// case of its own and gets its black from the default.
qint32 TransparentColorRgb(int number)
{
    auto rgb = [](int r, int g, int b) { return qint32(r | (g << 8) | (b << 16)); };
    switch (number) {
    case 0:
        return rgb(255, 255, 0);
    case 1:
        return rgb(255, 0, 0);
    case 2:
        return rgb(0, 0, 255);
    case 3:
        return rgb(0, 255, 0);
    case 4:
        return rgb(0, 255, 255);
    case 5:
        return rgb(255, 0, 255);
    case 6:
        return rgb(128, 0, 0);
    case 7:
        return rgb(0, 0, 128);
    case 9:
        return rgb(128, 128, 128);
    case 10:
        return rgb(192, 192, 192);
    case 11:
        return rgb(255, 255, 255);
    default:
        return 0;
    }
}

} // namespace DlgDesPictures

namespace DlgDesPicturesAnim {

QString SizeRule(const QString& text) { return DlgDesPictures::SizeRule(text); }

QString IntervalRule(const QString& text)
{
    const auto v = wholeNumber(text);
    if (!v || *v < 1) return QStringLiteral("1");
    return text;
}

QStringList StoredList(const ProjectDesignData& d)
{
    // The clamp keeps the loop within the array for a negative or too large count: -1 gives an
    // empty list, 25 gives 20 pictures.
    const int n = std::clamp<int>(d.iNrAnimPictures, 0, MaxPictures);
    QStringList list;
    for (int i = 0; i < n; ++i)
        list << d.aDesPicturesAnimP[std::size_t(i)];
    return list;
}

// Pictures past the twentieth are dropped. bProjectChanged is left alone, so marking the project
// as changed is up to the caller.
void StoreList(ProjectDesignData& d, const QStringList& list)
{
    const int n = std::min<int>(int(list.size()), MaxPictures);
    d.iNrAnimPictures = qint16(n);
    for (int i = 0; i < n; ++i)
        d.aDesPicturesAnimP[std::size_t(i)] = list[i];
}

} // namespace DlgDesPicturesAnim

namespace DlgDesOverview {

QString FormatSize(qint64 bytes)
{
    if (bytes <= 0) return QString();
    QString digits = QString::number(bytes);
    QString out;
    // Groups of three from the right for the last nine digits; the rest stay in front.
    int groups = 0;
    // Two groups at most: 1234567890 splits off 890, then 567, and gives "1234 567 890".
    while (digits.size() > 3 && groups < 2) {
        out = QLatin1Char(' ') + digits.right(3) + out;
        digits.chop(3);
        ++groups;
    }
    return digits + out;
}

std::optional<qint64> DiskFileLength(const QString& windowsPath)
{
    if (windowsPath.isEmpty()) return std::nullopt;
    const QFileInfo info(QString::fromStdString(text::nativeOf(windowsPath)));
    if (!info.isFile() || !info.isReadable()) return std::nullopt;
    return info.size();
}

// rtfFolder is joined to the name as it stands, so it has to end with its separator. A file of 0
// bytes gets an empty size and an unreadable one the FileNotFound text, which keeps the two apart.
std::vector<Row> Rows(const ProjectDesignData& d, const QString& rtfFolder, const FileLength& length)
{
    std::vector<Row> rows;
    auto add = [&](const QString& object, const QString& file) {
        const auto n = length(file);
        rows.push_back({object, file, n ? FormatSize(*n) : QString::fromLatin1(FileNotFound)});
    };
    if (!d.sRTFfilename.isEmpty() && d.bShowRTFbox) add(QStringLiteral("RTF box"), rtfFolder + d.sRTFfilename);
    for (int n = 1; n <= 3; ++n) {
        const QString& f = d.aPictureFilename[std::size_t(n - 1)];
        if (!f.isEmpty()) add(QStringLiteral("Picture ") + QString::number(n), f);
    }
    const QStringList anim = DlgDesPicturesAnim::StoredList(d);
    for (int n = 1; n <= anim.size(); ++n)
        add(QStringLiteral("Switch. picture ") + QString::number(n), anim[n - 1]);
    if (!d.sLogotypeFilename.isEmpty()) add(QStringLiteral("Logotype"), d.sLogotypeFilename);
    if (!d.sBackSoundFilename.isEmpty()) add(QStringLiteral("Sound"), d.sBackSoundFilename);
    // Compared as text, so "Switch. picture 10" comes before "Switch. picture 2".
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return QString::compare(a.object, b.object, Qt::CaseInsensitive) < 0;
    });
    return rows;
}

} // namespace DlgDesOverview

namespace PreviewSetupScreen {

// The limits are 15 percent, or 150 by 100 pixels; a side that is empty, not a number or beyond 16
// bits counts as too small. Without bScreenUserScreen the sizes are not looked at and bNoScreen
// alone decides.
bool IsTooSmall(const ProjectDesignData& d)
{
    if (d.bScreenUserScreen) {
        if (d.bSetSizePercent) {
            if (d.iUser_DesSizeInPercent < 15) return true;
        } else {
            bool okW = false, okH = false;
            const short w = d.sUser_DesWidth.trimmed().toShort(&okW);
            const short h = d.sUser_DesHeight.trimmed().toShort(&okH);
            if (!okW || !okH || w < 150 || h < 100) return true;
        }
    }
    return d.bNoScreen;
}

// isVista wins when both flags are set: the preview then runs in a temporary folder that gets both
// the manifest and the engine. Otherwise it runs in appPath's Test folder, for which the plan
// lists no engine copy, so the engine has to be there already.
Plan MakePlan(bool isVista, bool isXPor2003, const QString& appPath, const QString& tempDir)
{
    Plan plan;
    QString temp = tempDir;
    // Without this, "C:\Temp\" would give a doubled backslash before OVTEST.
    while (temp.endsWith(QLatin1Char('\\')))
        temp.chop(1);
    const QString release = text::editorFolderOf(appPath, QStringLiteral("Release")) + u'\\';
    plan.folder = isVista ? temp + QStringLiteral("\\OVTEST") : appPath + QStringLiteral("\\Test");
    plan.createFolder = isVista;
    const QString manifest = plan.folder + QStringLiteral("\\OVS32X.EXE.manifest");
    plan.engine = plan.folder + QStringLiteral("\\") + QString::fromLatin1(EngineName);
    if (isVista) {
        plan.copies.push_back({release + QStringLiteral("Manifest\\W6-S-OVS32X.EXE.manifest"), manifest});
        plan.copies.push_back({release + QStringLiteral("Full32\\") + QString::fromLatin1(EngineName), plan.engine});
    } else if (isXPor2003) {
        plan.copies.push_back({release + QStringLiteral("Manifest\\W5-OVS32X.EXE.manifest"), manifest});
    }
    plan.setupFile = plan.folder + QStringLiteral("\\OVSETUP.INF");
    plan.throughShell = isVista;
    return plan;
}

int RestoredWindowState(int saved) { return saved > 2 || saved < 0 ? 0 : saved; }

} // namespace PreviewSetupScreen

} // namespace ov
