#pragma once
// The editor's visual themes and push-button looks as data: the options list's entries, each
// theme's command-bar style library, skin file and scheme, tab and command-bar values and the
// background of the groups on the dialog-boxes and components tabs.

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace ov::shell {

// The options list's separator line: never applied, never stored (choosing it stores 7).
inline constexpr int ThemeSeparator = 6;
inline constexpr int ThemeCount = 11;

// An RGB colour (the core holds no Qt Gui types).
struct ThemeColour {
    int r = 0, g = 0, b = 0;
    bool operator==(const ThemeColour&) const = default;
};

struct VisualThemeRow {
    int number = 0;
    const char* styleLibrary = nullptr; // in <editor folder>/AppVisualStyles; null for 7 to 10
    const char* styleIni = nullptr;     // the colour variant inside the library
    int commandBarTheme = 0;
    const char* skinFile = nullptr;            // in <editor folder>/VThemes; null: the skin is removed
    const char* skinScheme = nullptr;          // "NORMALBLUE.INI" or "NORMALSILVER.INI"
    std::optional<ThemeColour> groupColour;    // none: the system's button-face colour
    std::optional<ThemeColour> compInfoColour; // FrameCompInfo alone, after the groups (themes 2, 3)
    // The tab strip: drawing style 3 with two navy colours (0, 1), else appearance and colour.
    int tabAppearance = 0;
    int tabColour = 0;
    bool tabNavyStyle = false;
    bool switch68 = false;           // the command bars' second switch (theme 4)
    std::optional<int> globalColour; // set by 5 (0) and 7 to 10 (3); the others leave it
};

// Rows for 0-5 and 7-10; nullopt for 6 and every number outside the table.
std::optional<VisualThemeRow> visualTheme(int number);

// The options list: five entries from Windows 8 on, eleven before; the position is the number.
QStringList themeListEntries(bool windows8OrLater);
inline const QStringList ButtonStyleEntries = {QStringLiteral("Windows 10 - White"),
                                               QStringLiteral("Windows 10 - Gray"), QStringLiteral("Classic")};

// The push-button control's iStyle for a look (0 -> 2, 1 -> 1, 2 -> 0); nullopt for others.
std::optional<int> buttonStyleValue(int look);

// The colours of one scheme of a skin file (text: one section per scheme, "Role = #rrggbb");
// nullopt when the file cannot be read or has no such section.
std::optional<QHash<QString, QString>> readSkinScheme(const QString& file, const QString& scheme);

// The style sheet for the menu bar, toolbar, status bar and tab strip of a theme, built from its
// style library and INI name (or, for 7 to 10, its command-bar theme) and its tab values.
QString commandBarStyleSheet(const VisualThemeRow& row);

// The groups and controls SetGroupColors colours, in order, and the main window's push buttons
// that RefreshPushButtons rebuilds, in order (cComp(1) is "cComp_1").
const QStringList& groupColourControls();
const QStringList& mainWindowPushButtons();

} // namespace ov::shell
