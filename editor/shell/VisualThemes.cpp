/*
 * Keeps the editor's themes as constant rows and turns a row into Qt style-sheet text. A theme
 * number goes through visualTheme to a VisualThemeRow, and commandBarStyleSheet reads that row's
 * INI name, command-bar theme and tab values to pick the colours and one tab layout. An entry's
 * index in the options list is its theme number, so themeListEntries and the switch in visualTheme
 * must change together. readSkinScheme is the one function that touches the disk; the others work
 * from their arguments or from fixed tables. Unknown numbers and unreadable files come back as
 * nullopt, not as a default theme.
 */
#include "editor/shell/VisualThemes.h"

#include <QFile>

namespace ov::shell {

namespace {

// Each group background serves a pair of themes: Silver 0 and 1, Blue 2 and 3, White 4 and 5.
// Changing a value here changes both themes of its pair.
constexpr ThemeColour Silver{238, 238, 244};
constexpr ThemeColour Blue{217, 229, 243};
// A little darker than Blue; it goes into compInfoColour of themes 2 and 3, which the other rows
// leave without a value.
constexpr ThemeColour BlueInfo{208, 224, 240};
constexpr ThemeColour White{255, 255, 255};

} // namespace

// The rows are filled by position, so the values must follow the field order of VisualThemeRow.
// Two neighbouring ints, such as tabAppearance and tabColour, would still compile if swapped. An
// empty {} leaves an optional without a value, which is not the same as 0 or black.
std::optional<VisualThemeRow> visualTheme(int number)
{
    // 6 has no case: it is the separator's position in the longer options list and falls to the
    // default with negative and larger numbers.
    switch (number) {
    case 0:
        return VisualThemeRow{0,
                              "Office2010.dll",
                              "Office2010Silver.ini",
                              6,
                              "Office2010.cjstyles",
                              "NORMALSILVER.INI",
                              Silver,
                              {},
                              0,
                              0,
                              true,
                              false,
                              {}};
    case 1:
        return VisualThemeRow{1,
                              "Office2007.dll",
                              "Office2007Silver.ini",
                              6,
                              "Office2007.cjstyles",
                              "NORMALSILVER.INI",
                              Silver,
                              {},
                              0,
                              0,
                              true,
                              false,
                              {}};
    case 2:
        return VisualThemeRow{2,
                              "Office2010.dll",
                              "Office2010Blue.ini",
                              6,
                              "Office2010.cjstyles",
                              "NORMALBLUE.INI",
                              Blue,
                              BlueInfo,
                              10,
                              32,
                              false,
                              false,
                              {}};
    case 3:
        return VisualThemeRow{3,
                              "Office2007.dll",
                              "Office2007Blue.ini",
                              6,
                              "Office2007.cjstyles",
                              "NORMALBLUE.INI",
                              Blue,
                              BlueInfo,
                              10,
                              32,
                              false,
                              false,
                              {}};
    case 4:
        // The one row with command-bar theme 12 and with switch68 set. commandBarStyleSheet uses
        // the 12 to choose the underline colour of the selected tab and switch68 to give the menu
        // bar a single colour.
        return VisualThemeRow{4,
                              "Office2013.dll",
                              "Office2013White.ini",
                              12,
                              "Office2010.cjstyles",
                              "NORMALSILVER.INI",
                              White,
                              {},
                              7,
                              4,
                              false,
                              true,
                              {}};
    case 5:
        // Shares its INI name with theme 0, so barColours gives both the same bar colours; the
        // tabs differ because tabAppearance is 7 and tabNavyStyle is false here. The closing 0 is
        // a real globalColour, unlike the {} of rows 0 to 4, which tells the user of the row to
        // leave that setting alone.
        return VisualThemeRow{5,
                              "Office2010.dll",
                              "Office2010Silver.ini",
                              4,
                              "Vista.cjstyles",
                              "NORMALBLUE.INI",
                              White,
                              {},
                              7,
                              4,
                              false,
                              false,
                              0};
    case 7:
        // Rows 7 to 10 carry null for library, INI, skin file and scheme, so whoever uses them
        // must expect null. Apart from the number, only the command-bar theme tells them apart: 3,
        // 0, 1 and 2 in this order. The last 3 is globalColour.
        return VisualThemeRow{7, nullptr, nullptr, 3, nullptr, nullptr, {}, {}, 0, 1, false, false, 3};
    case 8:
        return VisualThemeRow{8, nullptr, nullptr, 0, nullptr, nullptr, {}, {}, 0, 1, false, false, 3};
    case 9:
        return VisualThemeRow{9, nullptr, nullptr, 1, nullptr, nullptr, {}, {}, 0, 1, false, false, 3};
    case 10:
        return VisualThemeRow{10, nullptr, nullptr, 2, nullptr, nullptr, {}, {}, 0, 1, false, false, 3};
    default:
        return std::nullopt;
    }
}

// An entry cannot be inserted or moved without renumbering the rows of visualTheme, because the
// position is all that links the two.
QStringList themeListEntries(bool windows8OrLater)
{
    // Positions 0 to 3 are the same on every system.
    QStringList entries = {
        QStringLiteral("Theme Silver 1  -  (Office 2010)"), QStringLiteral("Theme Silver 2  -  (Office 2007)"),
        QStringLiteral("Theme Blue 1  -  (Office 2010)"), QStringLiteral("Theme Blue 2  -  (Office 2007)")};
    if (windows8OrLater) {
        // Only position 4 is added, so 5 to 10 cannot be chosen from this shorter list, although
        // visualTheme still answers for them.
        entries << QStringLiteral("Theme White  -  (Office 2013)");
        return entries;
    }
    // Positions 4 and 5 are the white themes, 6 the separator line and 7 to 10 the older themes.
    // The separator uses up an index, so dropping it would shift Windows XP from 7 to 6.
    entries << QStringLiteral("Theme White 1  -  (Office 2013)") << QStringLiteral("Theme White 2  -  (Windows 7)")
            << QStringLiteral("--- Older Themes ---") << QStringLiteral("Windows XP") << QStringLiteral("Office 2000")
            << QStringLiteral("Office XP") << QStringLiteral("Office 2003");
    return entries;
}

std::optional<int> buttonStyleValue(int look)
{
    // The range is checked before the subtraction, which would otherwise turn look 3 into -1 and
    // look -1 into 3 instead of refusing them.
    if (look < 0 || look > 2) return std::nullopt;
    return 2 - look;
}

namespace {

// "#rrggbb" (read at every start, where a pattern's compile would cost more than the file).
bool isHexColour(const QString& value)
{
    // The length is tested first, so value[0] is not read from an empty string. It also refuses
    // short forms such as "#fff" and nine-character values with an alpha part.
    if (value.size() != 7 || value[0] != u'#') return false;
    for (qsizetype i = 1; i < value.size(); ++i) {
        const char16_t c = value[i].unicode();
        // Plain ASCII ranges are compared, so digits of other scripts do not pass.
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))) return false;
    }
    return true;
}

} // namespace

// Walks the file once and collects roles while the current section is the wanted one. A role
// repeated in the section, or in a second section of the same name, replaces the earlier value.
// Role names keep their spelling, so looking them up in the hash is case-sensitive, unlike the
// match of the scheme name.
std::optional<QHash<QString, QString>> readSkinScheme(const QString& file, const QString& scheme)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
    QHash<QString, QString> roles;
    // inScheme follows the current section, while found remembers that the wanted one was met at
    // all. A section without usable colours therefore gives an empty hash, and a missing section
    // gives nullopt.
    bool inScheme = false, found = false;
    for (const QString& raw : QString::fromUtf8(f.readAll()).split(u'\n')) {
        const QString line = raw.trimmed();
        // A ';' starts a comment only at the beginning of a line. After a value it stays in the
        // text, so "Back = #ffffff ; note" fails isHexColour and is dropped.
        if (line.isEmpty() || line.startsWith(u';')) continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // For "[ NormalBlue.ini ]" the brackets and blanks go and the rest matches
            // NORMALBLUE.INI without regard to case. Any other header sets inScheme back to false,
            // which is how a section ends.
            inScheme = line.mid(1, line.size() - 2).trimmed().compare(scheme, Qt::CaseInsensitive) == 0;
            found = found || inScheme;
            continue;
        }
        const auto eq = line.indexOf(u'=');
        if (!inScheme || eq < 0) continue;
        const QString value = line.mid(eq + 1).trimmed();
        // A value of another form is dropped silently, so a caller must be ready for a missing
        // role. Lower case makes equal colours equal as text: "#FFAA00" is stored as "#ffaa00".
        if (isHexColour(value)) roles.insert(line.left(eq).trimmed(), value.toLower());
    }
    if (!found) return std::nullopt;
    return roles;
}

namespace {

// Colours as style-sheet text. barColours fills the pointers from string literals, which live as
// long as the program, so the struct can be copied and returned without ownership.
struct BarColours {
    const char* top;
    const char* bottom;
    const char* text;
    const char* hover;
    const char* border;
};

// The INI name decides first and the command-bar theme only when no name matches. A new INI name
// without a line here would end in the switch and, with a number such as 6, take the Office 2003
// colours without notice.
BarColours barColours(const VisualThemeRow& row)
{
    const QString ini = row.styleIni ? QString::fromLatin1(row.styleIni) : QString();
    if (ini == QLatin1String("Office2010Silver.ini")) return {"#f5f6f7", "#dde1e7", "#3b3b3b", "#fce49a", "#b6bcc6"};
    if (ini == QLatin1String("Office2007Silver.ini")) return {"#eef0f3", "#c5cad3", "#2b2b2b", "#ffd37a", "#9ea5b1"};
    if (ini == QLatin1String("Office2010Blue.ini")) return {"#e4ecf7", "#c7d8ed", "#1e395b", "#fce49a", "#8ba9d1"};
    if (ini == QLatin1String("Office2007Blue.ini")) return {"#dbe7f6", "#a9c6ec", "#15428b", "#ffd37a", "#6593cf"};
    if (ini == QLatin1String("Office2013White.ini")) return {"#ffffff", "#ffffff", "#444444", "#cde6f7", "#d4d4d4"};
    switch (row.commandBarTheme) {
    case 3: // Windows XP
        return {"#fbfaf5", "#e3dfcc", "#000000", "#316ac5", "#aca899"};
    case 0: // Office 2000
        return {"#d4d0c8", "#d4d0c8", "#000000", "#0a246a", "#808080"};
    case 1: // Office XP
        return {"#fafaf8", "#eeede5", "#000000", "#b6bdd2", "#8a867a"};
    // Theme 10 arrives here with its 2, as does every command-bar number without a case.
    default: // Office 2003
        return {"#e3efff", "#9ebef5", "#000000", "#ffd38c", "#3b619c"};
    }
}

} // namespace

// Writes the rules for menu bar, toolbar and status bar, then exactly one of four tab layouts.
// "QMainWindow >" limits the bar rules to direct children of the main window, and the tab rules
// reach only a QTabWidget with the object name AppMainTab; renaming that widget would lose its
// styling.
QString commandBarStyleSheet(const VisualThemeRow& row)
{
    const BarColours c = barColours(row);
    // A vertical gradient over the bar's height. Where top and bottom are equal, as in theme 8
    // with #d4d0c8 twice, the bar looks flat.
    const QString bar = QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)")
                            .arg(QLatin1String(c.top), QLatin1String(c.bottom));
    // The second command-bar switch keeps the menu bar flat.
    const QString menuBar = row.switch68 ? QLatin1String(c.top) : bar;
    QString sheet;
    sheet += QStringLiteral("QMainWindow > QMenuBar { background: %1; color: %2; border-bottom: 1px solid %3; }\n")
                 .arg(menuBar, QLatin1String(c.text), QLatin1String(c.border));
    // Command-bar themes 0 and 3 have dark hover colours, #0a246a and #316ac5, on which their
    // black text would be hard to read, so the selected item turns white. Among the rows of
    // visualTheme this concerns 7 and 8.
    sheet += QStringLiteral("QMainWindow > QMenuBar::item:selected { background: %1; color: %2; }\n")
                 .arg(QLatin1String(c.hover),
                      QLatin1String(row.commandBarTheme == 0 || row.commandBarTheme == 3 ? "#ffffff" : c.text));
    sheet += QStringLiteral("QMainWindow > QToolBar { background: %1; border: 1px solid %2; spacing: 2px; }\n")
                 .arg(bar, QLatin1String(c.border));
    sheet +=
        QStringLiteral("QMainWindow > QToolBar QToolButton:hover { background: %1; }\n").arg(QLatin1String(c.hover));
    sheet += QStringLiteral("QMainWindow > QStatusBar { background: %1; color: %2; border-top: 1px solid %3; }\n")
                 .arg(bar, QLatin1String(c.text), QLatin1String(c.border));
    // Themes 0 and 1 come here, 2 and 3 take appearance 10, 4 and 5 take appearance 7, and 7 to 10
    // the last branch. The navy flag must be looked at as well as the appearance, since themes 0
    // and 1 share appearance 0 with the older ones.
    if (row.tabNavyStyle) {
        sheet +=
            QStringLiteral(
                "QTabWidget#AppMainTab > QTabBar::tab { background: %1; color: #000080; border: 1px solid #000080; "
                "padding: 3px 10px; }\n"
                "QTabWidget#AppMainTab > QTabBar::tab:selected { background: #ffffff; font-weight: bold; }\n")
                .arg(QLatin1String(c.bottom));
    } else if (row.tabAppearance == 10) {
        sheet +=
            QStringLiteral("QTabWidget#AppMainTab > QTabBar::tab { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                           "stop:0 #ffffff, "
                           "stop:1 %1); color: %2; border: 1px solid %3; border-top-left-radius: 4px; "
                           "border-top-right-radius: 4px; padding: 3px 10px; }\n"
                           "QTabWidget#AppMainTab > QTabBar::tab:selected { background: %4; }\n")
                .arg(QLatin1String(c.bottom), QLatin1String(c.text), QLatin1String(c.border), QLatin1String(c.hover));
    } else if (row.tabAppearance == 7) {
        // Unselected tabs carry a transparent border of the same 2 pixels as the selected tab's
        // underline, so selecting a tab does not change its height or move its text.
        sheet += QStringLiteral("QTabWidget#AppMainTab > QTabBar::tab { background: #ffffff; color: %1; border: none; "
                                "border-bottom: 2px solid transparent; padding: 4px 12px; }\n"
                                "QTabWidget#AppMainTab > QTabBar::tab:selected { border-bottom: 2px solid %2; }\n")
                     .arg(QLatin1String(c.text), QLatin1String(row.commandBarTheme == 12 ? "#2b579a" : "#3399ff"));
    } else {
        sheet +=
            QStringLiteral("QTabWidget#AppMainTab > QTabBar::tab { background: %1; color: %2; border: 1px solid %3; "
                           "padding: 2px 8px; }\n"
                           "QTabWidget#AppMainTab > QTabBar::tab:selected { background: %4; }\n")
                .arg(QLatin1String(c.bottom), QLatin1String(c.text), QLatin1String(c.border), QLatin1String(c.top));
    }
    return sheet;
}

const QStringList& groupColourControls()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. FrameCompInfo is in the list, so a theme's compInfoColour must be applied after the
    // groups or it would be painted over.
    static const QStringList names = [] {
        QStringList n = {
            QStringLiteral("FrameDialogBoxes"),
            QStringLiteral("FrameUninstall"),
            QStringLiteral("FrameOptionsForDialogBoxes"),
            QStringLiteral("FrameStyleForDialogBoxes"),
            QStringLiteral("FrameBkgColorInDialogBoxes"),
            QStringLiteral("FramePictureForDialogBoxes"),
            QStringLiteral("FramePreviewDialogBoxPicture"),
            QStringLiteral("FrameComp"),
            QStringLiteral("FrameCompInfo"),
            QStringLiteral("cWelcomeDlg"),
            QStringLiteral("cGeneralInfoDlg"),
            QStringLiteral("cGeneralInfoDlg2"),
            QStringLiteral("cLicenseInfoDlg"),
            QStringLiteral("cLicenseInfoRtfDlg"),
            QStringLiteral("cPasswordDlg"),
            QStringLiteral("cNameCompanyDlg"),
            QStringLiteral("cDestinationDlg"),
            QStringLiteral("cDestinationDriveDlg"),
            QStringLiteral("cSelectProgGroup"),
            QStringLiteral("cUserOptions"),
            QStringLiteral("cStartInstallDlg"),
            QStringLiteral("cInstallCompletedDlg"),
            QStringLiteral("cUninstallation"),
            QStringLiteral("oDlgStyleOrvane"),
            QStringLiteral("oDlgStyleWindowsInstaller"),
            QStringLiteral("oDlgColorSystem"),
            QStringLiteral("oDlgColorWhite"),
        };
        // Appends cComp_1 to cComp_9, counted from 1 like the controls' own index.
        for (int i = 1; i <= 9; ++i)
            n << QStringLiteral("cComp_%1").arg(i);
        return n;
    }();
    return names;
}

const QStringList& mainWindowPushButtons()
{
    // Built once on first use, like the group list; the order of the names is the order of
    // rebuilding.
    static const QStringList names = [] {
        QStringList n = {
            QStringLiteral("CmdMainFolderSuggestions"),
            QStringLiteral("cmdWelcomeDlg"),
            QStringLiteral("cmdGeneralInfoDlg"),
            QStringLiteral("cmdGeneralInfoDlg2"),
            QStringLiteral("cmdLicenseInfoDlg"),
            QStringLiteral("cmdLicenseInfoRtfDlg"),
            QStringLiteral("cmdPasswordDlg"),
            QStringLiteral("cmdNameCompanyDlg"),
            QStringLiteral("cmdDestDirDlg"),
            QStringLiteral("cmdDestDriveDlg"),
            QStringLiteral("cmdUserOptions"),
            QStringLiteral("cmdStartInstallDlg"),
            QStringLiteral("cmdInstallCompletedDlg"),
            QStringLiteral("cmdUninstallation"),
            QStringLiteral("cmdSelectDlgBitmap"),
            QStringLiteral("cmdStdDlgBitmap"),
            QStringLiteral("cmdAddRegistryKey"),
            QStringLiteral("cmdDeleteRegistryKey"),
            QStringLiteral("cmdUninstallRegistryKey"),
            QStringLiteral("cmdRegistryViewer"),
            QStringLiteral("cmdVariables1"),
            QStringLiteral("cmdNewINIfile"),
            QStringLiteral("cmdAddINIsection"),
            QStringLiteral("cmdAddINIvalue"),
            QStringLiteral("cmdVariables2"),
        };
        for (int i = 1; i <= 9; ++i)
            n << QStringLiteral("cmdCompData_%1").arg(i);
        // Added after the loop so that it follows cmdCompData_9 and stays last.
        n << QStringLiteral("CmdDownloadPage");
        return n;
    }();
    return names;
}

} // namespace ov::shell
