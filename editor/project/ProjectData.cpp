/*
 * Holds the two single objects that carry an open project, the field block and the main window's
 * state, and gives access to them by reference. The group accessors hand out parts of the same
 * block, so a write through one is seen through the others. Two dump functions turn both objects
 * into text by way of overloaded value formatters. The MainForm functions work on the file list in
 * the window state: they sum its size column, put row count and total in the status bar, and set
 * two column widths by whether a component is in use.
 */
#include "editor/project/ProjectData.h"

#include <functional>

#include "editor/project/FileListRow.h"
#include "editor/project/FileListView.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/project/StatusBar.h"
#include "editor/project/Text.h"
#include "platform/Ansi.h"
#include "platform/Locale.h"
#include "platform/Messages.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace ov {

// The block is built on the first call and the same object is returned from then on, so callers
// may keep the reference.
ProjectData& projectData()
{
    static ProjectData data;
    return data;
}

// The five group accessors convert the one ProjectData to a base class by reference. Nothing is
// copied, so a unit can include a single group's header and still work on the live project.
ProjectStateData& stateData() { return projectData(); }
ProjectOptionsData& optionsData() { return projectData(); }
ProjectDialogsData& dialogsData() { return projectData(); }
ProjectDesignData& designData() { return projectData(); }
ProjectComponentsData& componentsData() { return projectData(); }

MainFormState& mainForm()
{
    static MainFormState state;
    return state;
}

namespace {

// Escapes line breaks, tabs, quotes and backslashes so that a value stays on one line of the dump
// and its closing quote can be told from one in the text. A text of a, tab, b comes out as "a\tb",
// quotes included.
QString dumpValue(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            out += u"\\\\";
            break;
        case '"':
            out += u"\\\"";
            break;
        case '\r':
            out += u"\\r";
            break;
        case '\n':
            out += u"\\n";
            break;
        case '\t':
            out += u"\\t";
            break;
        default:
            out += c;
        }
    }
    out += u'"';
    return out;
}

// The overloads have to stand above the templates that call them. bool and the integer types get
// no argument-dependent lookup, so an overload added further down would not be found from dumpLine
// or dumpArray.
QString dumpValue(bool value) { return value ? QStringLiteral("yes") : QStringLiteral("no"); }
QString dumpValue(qint16 value) { return QString::number(value); }
QString dumpValue(qint32 value) { return QString::number(value); }

template <typename T> void dumpLine(QString& out, const char* name, const T& value)
{
    out += QLatin1String(name) + QStringLiteral(" = ") + dumpValue(value) + u'\n';
}

// Indexes are printed as they are in the array, from 0 to N - 1, so element 0 appears even where
// the code counts from 1.
template <typename T, std::size_t N> void dumpArray(QString& out, const char* name, const std::array<T, N>& values)
{
    for (std::size_t i = 0; i < N; ++i)
        out += QLatin1String(name) + u'(' + QString::number(i) + QStringLiteral(") = ") + dumpValue(values[i]) + u'\n';
}

} // namespace

QString dumpProjectData()
{
    const ProjectData& d = projectData();
    QString out;
#define OV_DUMP_FIELD(type, name) dumpLine(out, #name, d.name);
#define OV_DUMP_ARRAY(type, name, upper) dumpArray(out, #name, d.name);
    OV_PROJECT_DATA_FIELDS(OV_DUMP_FIELD, OV_DUMP_ARRAY)
#undef OV_DUMP_FIELD
#undef OV_DUMP_ARRAY
    return out;
}

// Unlike the project block, this state has no field list to expand. A field added to MainFormState
// shows up here only when a line is written for it.
QString dumpMainFormState()
{
    const MainFormState& m = mainForm();
    QString out;
    dumpLine(out, "caption", m.caption);
    dumpLine(out, "statusBarText", m.statusBarText);
    const FileListView& list = m.ListViewFiles;
    // The cast picks the qint32 overload; a plain qsizetype matches none of the dumpValue
    // overloads exactly and the call would be ambiguous.
    dumpLine(out, "ListViewFiles.rows", qint32(list.rows.size()));
    for (qsizetype r = 0; r < list.rows.size(); ++r) {
        // Rows are numbered from 1 in the dump, so list.rows[0] appears as ListViewFiles.rows(1).
        const QByteArray prefix = "ListViewFiles.rows(" + QByteArray::number(r + 1) + ")";
        dumpLine(out, (prefix + ".text").constData(), list.rows[r].text);
        for (int k = 1; k <= 16; ++k)
            dumpLine(out, (prefix + ".subItems(" + QByteArray::number(k) + ")").constData(), list.rows[r].cell(k));
        dumpLine(out, (prefix + ".smallIcon").constData(), list.rows[r].smallIcon);
    }
    dumpLine(out, "ListViewFiles.sortKey", list.sortKey);
    dumpLine(out, "ListViewFiles.sorted", list.sorted);
    dumpLine(out, "ListViewFiles.sortOrder", list.sortOrder);
    dumpArray(out, "ListViewFiles.columnWidth", list.columnWidth);
    dumpLine(out, "iDefaultColumn2Width", m.iDefaultColumn2Width);
    dumpLine(out, "tProjectName", m.tProjectName);
    dumpLine(out, "tDestinationDirectory", m.tDestinationDirectory);
    dumpLine(out, "tNotes", m.tNotes);
    dumpLine(out, "editRegistryList", m.editRegistryList);
    dumpLine(out, "editINIList", m.editINIList);
    dumpLine(out, "TmpCtrl", m.TmpCtrl);
    dumpArray(out, "cComp", m.cComp);
    dumpArray(out, "tCompName", m.tCompName);
    dumpArray(out, "tCompDir", m.tCompDir);
    dumpArray(out, "compRowEnabled", m.compRowEnabled);
    dumpLine(out, "cWelcomeDlg", m.cWelcomeDlg);
    dumpLine(out, "cGeneralInfoDlg", m.cGeneralInfoDlg);
    dumpLine(out, "cGeneralInfoDlg2", m.cGeneralInfoDlg2);
    dumpLine(out, "cLicenseInfoDlg", m.cLicenseInfoDlg);
    dumpLine(out, "cLicenseInfoRtfDlg", m.cLicenseInfoRtfDlg);
    dumpLine(out, "cPasswordDlg", m.cPasswordDlg);
    dumpLine(out, "cNameCompanyDlg", m.cNameCompanyDlg);
    dumpLine(out, "cDestinationDlg", m.cDestinationDlg);
    dumpLine(out, "cDestinationDriveDlg", m.cDestinationDriveDlg);
    dumpLine(out, "cSelectProgGroup", m.cSelectProgGroup);
    dumpLine(out, "cUserOptions", m.cUserOptions);
    dumpLine(out, "cStartInstallDlg", m.cStartInstallDlg);
    dumpLine(out, "cInstallCompletedDlg", m.cInstallCompletedDlg);
    dumpLine(out, "cUninstallation", m.cUninstallation);
    dumpLine(out, "oDlgStyleOrvane", m.oDlgStyleOrvane);
    dumpLine(out, "oDlgStyleWindowsInstaller", m.oDlgStyleWindowsInstaller);
    dumpLine(out, "oDlgColorSystem", m.oDlgColorSystem);
    dumpLine(out, "oDlgColorWhite", m.oDlgColorWhite);
    dumpLine(out, "sDlgBitmapFilename", m.sDlgBitmapFilename);
    dumpLine(out, "PictureDlgBitmap", m.PictureDlgBitmap);
    dumpLine(out, "bAutoChangeOfDialogBoxPictureAllowed", m.bAutoChangeOfDialogBoxPictureAllowed);
    dumpLine(out, "bProjectNameTyped", m.bProjectNameTyped);
    return out;
}

namespace MainForm {

namespace {

// "## ##0.0" of a whole number: a blank before the last three digits of the whole part
// (kept when there are three or fewer), one decimal that is always 0.
QString formatSizeTotal(qint32 total, const QString& decimalSep)
{
    // Widening to 64 bits first matters for the smallest qint32, whose absolute value does not fit
    // in 32 bits.
    QString digits = QString::number(qAbs(qint64(total)));
    // Only one blank is ever inserted: 45 gives " 45", 1234 gives "1 234" and 1234567 gives "1234
    // 567", before the decimal part is added.
    QString whole = digits.size() > 3 ? digits.left(digits.size() - 3) + u' ' + digits.right(3) : u' ' + digits;
    return (total < 0 ? QStringLiteral("-") : QString()) + whole + decimalSep + u'0';
}

QString localeDecimalSep()
{
    const std::string sep = orvane::platform::systemLocale().decimalSep;
    return sep.empty() ? QStringLiteral(".") : text::fromAnsi(sep);
}

// The number of a size cell ("123.4"). Plain digits with a point are read without the general
// conversion, which costs the most when a list of thousands of rows is summed; the result is
// the same correctly rounded double.
double sizeValue(const QString& cell, bool& ok)
{
    char digits[32];
    const qsizetype n = cell.size();
    // The length must stay below 32 so that the copy loop cannot run past the buffer. Longer
    // cells, like empty ones, go to the general conversion.
    bool plain = n > 0 && n < qsizetype(sizeof digits);
    for (qsizetype i = 0; plain && i < n; ++i) {
        const char16_t c = cell.at(i).unicode();
        plain = (c >= u'0' && c <= u'9') || c == u'.';
        digits[i] = char(c);
    }
    if (plain) {
        double value = 0;
        const auto [end, error] = std::from_chars(digits, digits + n, value);
        if (error == std::errc() && end == digits + n) {
            ok = true;
            return value;
        }
    }
    return cell.toDouble(&ok);
}

} // namespace

QString FormatTotalSize(qint32 total) { return formatSizeTotal(total, localeDecimalSep()); }

qint32 GetTotalSizeOfFiles() { return GetTotalSizeOfFiles({}); }

// Sums the size cells of the rows that the filter accepts; an empty filter accepts every row. One
// unreadable cell ends the loop, and then, as with a total outside the qint32 range, the user gets
// a message box and the result is 0. A caller therefore cannot tell a failure from a true total of
// 0.
qint32 GetTotalSizeOfFiles(const std::function<bool(const FileListRow&)>& counts)
{
    const QString decimalSep = localeDecimalSep();
    double sum = 0.0;
    bool failed = false;
    for (const FileListRow& row : mainForm().ListViewFiles.rows) {
        // The filter is tested before it is called, because calling an empty std::function throws.
        if (counts && !counts(row)) continue;
        QString cell = row.at(FileColumn::Size).trimmed();
        if (row.at(FileColumn::Size).isEmpty()) continue;
        // The size column carries the user's decimal sign; read it as such.
        if (decimalSep != QStringLiteral(".")) {
            // With a decimal comma, a cell holding a point is refused. "12,5" becomes "12.5" and
            // is read, while "1.234,5" fails instead of being guessed at.
            if (cell.contains(u'.')) {
                failed = true;
                break;
            }
            cell.replace(decimalSep, QStringLiteral("."));
        }
        bool ok = false;
        const double value = sizeValue(cell, ok);
        if (!ok || !std::isfinite(value)) {
            failed = true;
            break;
        }
        sum += value;
    }
    if (!failed) {
        // Rounding is done once, on the finished sum, so fractions of single files still add up:
        // 0.4 + 0.4 + 0.4 gives 1, not 0. A sum of 2.5 gives 2 and 3.5 gives 4.
        const double rounded = std::nearbyint(sum); // half to the even neighbour
        // The range is checked while the value is still a double, since converting one that does
        // not fit to qint32 is undefined.
        if (rounded >= double(std::numeric_limits<qint32>::min()) &&
            rounded <= double(std::numeric_limits<qint32>::max()))
            return qint32(rounded);
    }
    orvane::platform::showMessage("Error #900 occurred when the total file size was calculated!", "Error",
                                  orvane::platform::MbOk | orvane::platform::MbIconCritical);
    return 0;
}

// The item count covers all rows, including those without a size. When the sum fails, its message
// box comes first and the bar then shows a total of 0.
void UpdateStatusBar()
{
    MainFormState& m = mainForm();
    const qint32 total = GetTotalSizeOfFiles();
    CreateStatusBar::SetStatusBarText(QString::number(m.ListViewFiles.rows.size()) + QStringLiteral(" items,  ") +
                                      FormatTotalSize(total) + QStringLiteral(" kb"));
}

// Looks at entries 1 to 9 of cComp; entry 0 is not consulted, and only the value 1 counts as in
// use.
bool IsAnyComponentInUse()
{
    const MainFormState& m = mainForm();
    for (int n = 1; n <= 9; ++n)
        if (m.cComp[n] == 1) return true;
    return false;
}

// Column 2 gives up 350 units when column 8 is shown at 320. The width is worked out from the
// stored default, not from the current width, so repeated calls do not shrink it further. A
// default of 1000 gives 650, and one of 300 is held at 0 instead of going negative.
void ShowHideComponentColumn()
{
    MainFormState& m = mainForm();
    std::array<qint32, 18>& width = m.ListViewFiles.columnWidth;
    if (IsAnyComponentInUse()) {
        width[8] = 320;
        width[2] = qMax<qint32>(0, m.iDefaultColumn2Width - 350);
    } else {
        width[8] = 0;
        width[2] = qMax<qint32>(0, m.iDefaultColumn2Width);
    }
}

} // namespace MainForm

} // namespace ov
