/*
 * Gives a window its look: base style, palette, the bars' style sheet and the group colours, which
 * ApplyVisualTheme sets from the row of a theme number. The steps leave what they applied in
 * dynamic properties on the window. AdoptWindowStyle reads the colours back for widgets made
 * later, and the query functions at the end report the rest. Push buttons take a separate path
 * through ApplyButtonStyle. Groups and buttons are found by object name, so renaming a widget
 * takes it out of the theme.
 */
#include "editor/ui/shell/VisualTheme.h"

#include "editor/project/Korb2000Bindings.h"
#include "editor/shell/VisualThemes.h"
#include "platform/Prefix.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTabBar>
#include <QToolBar>
#include <QVariant>
#include <QWidget>

#include <map>

namespace ov::ui::VisualTheme {

namespace {

constexpr char SkinProperty[] = "ovSkin";
constexpr char RefreshProperty[] = "ovCommandBarRefreshes";
constexpr char BaseStyleProperty[] = "ovBaseStyle";
constexpr char CommandBarSheetProperty[] = "ovCommandBarSheet";
constexpr char TabStripSheetProperty[] = "ovTabStripSheet";
// The theme's colours of the groups and of the components' explanation, for pages made later.
constexpr char GroupColourProperty[] = "ovGroupColour";
constexpr char CompInfoColourProperty[] = "ovCompInfoColour";

// One style object per name for the whole run: widgets only borrow it. The application's own
// style serves when it is the one asked for: widgets that have it already need no new polish.
QStyle* baseStyle(const QString& name)
{
    if (QStyle* own = QApplication::style(); own && own->name().compare(name, Qt::CaseInsensitive) == 0) return own;
    static std::map<QString, QStyle*> styles;
    auto it = styles.find(name);
    if (it == styles.end()) {
        QStyle* style = QStyleFactory::create(name);
        // An unknown name gets Fusion, and the map keeps that under the name asked for, so the
        // factory is not tried again.
        if (!style) style = QStyleFactory::create(QStringLiteral("Fusion"));
        // The application owns the style; the map holds plain pointers.
        if (style) style->setParent(qApp);
        it = styles.emplace(name, style).first;
    }
    return it->second;
}

void adoptStyleBelow(QWidget& widget)
{
    QStyle* style = widget.window()->style();
    if (widget.style() != style) widget.setStyle(style);
    // QWidget::setStyle does not reach child widgets, so each descendant is set separately.
    for (QWidget* child : widget.findChildren<QWidget*>())
        if (child->style() != style) child->setStyle(style);
}

// Setting a style repolishes the widget, even the same style again: only those that differ.
void setStyleBelow(QWidget& window, QStyle* style)
{
    if (!style) return;
    if (window.style() != style) window.setStyle(style);
    window.setProperty(BaseStyleProperty, style->name());
    adoptStyleBelow(window);
}

// Roles missing from the scheme keep the colour of the palette passed in. Without a colour group,
// setColor changes the active, inactive and disabled groups alike.
QPalette skinPalette(const QHash<QString, QString>& roles, QPalette palette)
{
    static const std::pair<const char*, QPalette::ColorRole> names[] = {
        {"Window", QPalette::Window},       {"WindowText", QPalette::WindowText},
        {"Base", QPalette::Base},           {"AlternateBase", QPalette::AlternateBase},
        {"Button", QPalette::Button},       {"ButtonText", QPalette::ButtonText},
        {"Highlight", QPalette::Highlight}, {"HighlightedText", QPalette::HighlightedText},
    };
    for (const auto& [name, role] : names) {
        const QString value = roles.value(QString::fromLatin1(name));
        if (!value.isEmpty()) palette.setColor(role, QColor(value));
    }
    return palette;
}

// Loads the pair onto the window; a missing file leaves the skin that was there.
void ApplySkin(QWidget& window, const QString& file, const QString& scheme)
{
    const QString path = GetSkinFolder() + u'/' + file;
    if (!QFileInfo::exists(path)) return;
    // A scheme that can't be read also leaves the palette and the recorded skin as they were.
    const auto roles = ov::shell::readSkinScheme(path, scheme);
    if (!roles) return;
    // Starting from the style's standard palette keeps colours of the previous skin from lingering
    // in roles this scheme does not name. The window's style must therefore be set before.
    window.setPalette(skinPalette(*roles, window.style()->standardPalette()));
    window.setProperty(SkinProperty, file + u'|' + scheme);
}

void RemoveSkin(QWidget& window)
{
    window.setPalette(window.style()->standardPalette());
    window.setProperty(SkinProperty, QString());
}

void setGroupColour(QWidget& w, const QColor& colour)
{
    QPalette p = w.palette();
    p.setColor(QPalette::Window, colour);
    w.setPalette(p);
    // A child widget does not paint its Window colour by itself; without this the new colour would
    // not show.
    w.setAutoFillBackground(true);
}

// Searches descendants only; `under` itself is not coloured.
void colourGroups(const QWidget& under, const QColor& colour)
{
    const QStringList& names = ov::shell::groupColourControls();
    for (QWidget* w : under.findChildren<QWidget*>())
        if (names.contains(w->objectName())) setGroupColour(*w, colour);
}

void colourCompInfo(const QWidget& under, const QColor& colour)
{
    if (auto* info = under.findChild<QWidget*>(QStringLiteral("FrameCompInfo"))) setGroupColour(*info, colour);
}

QString& skinFolderOverride()
{
    static QString folder;
    return folder;
}

// The command bars' style sheet goes on the bars themselves, not on the window: a sheet on the
// window would reach the dialogs it owns, and under a sheet a dialog's controls no longer take
// the dialog's font.
void setCommandBarSheet(QWidget& window, const QString& sheet)
{
    for (QWidget* bar : window.findChildren<QWidget*>()) {
        // Only direct children of the window count, so a toolbar inside a page keeps its own
        // sheet.
        const bool ownBar =
            bar->parentWidget() == &window &&
            (qobject_cast<QMenuBar*>(bar) || qobject_cast<QToolBar*>(bar) || qobject_cast<QStatusBar*>(bar));
        const bool tabs = qobject_cast<QTabBar*>(bar) && bar->parentWidget() &&
                          bar->parentWidget()->objectName() == QLatin1String("AppMainTab");
        if (ownBar) bar->setStyleSheet(sheet);
        if (tabs) {
            // The tab strip keeps the sheet it had before the first theme (its navy captions);
            // the theme's rules come after it.
            if (!bar->property(TabStripSheetProperty).isValid())
                bar->setProperty(TabStripSheetProperty, bar->styleSheet());
            // Building on the saved sheet replaces the previous theme's rules instead of piling
            // new ones on top.
            bar->setStyleSheet(bar->property(TabStripSheetProperty).toString() + sheet);
        }
    }
    window.setProperty(CommandBarSheetProperty, sheet);
}

} // namespace

void setSkinFolder(const QString& folder) { skinFolderOverride() = folder; }

QString GetSkinFolder()
{
    if (!skinFolderOverride().isEmpty()) return skinFolderOverride();
    return QString::fromStdString(orvane::platform::editorFolder("VThemes").string());
}

// The order matters: the base style comes first because the palette is derived from it, and the
// explanation's colour comes after SetGroupColors, which clears it. A number without a row falls
// through to the refresh.
void ApplyVisualTheme(int number, QWidget& window)
{
    if (const auto row = ov::shell::visualTheme(number)) {
        if (row->skinFile) {
            setStyleBelow(window, baseStyle(QStringLiteral("Fusion")));
            setCommandBarSheet(window, ov::shell::commandBarStyleSheet(*row));
            ApplySkin(window, QString::fromLatin1(row->skinFile), QString::fromLatin1(row->skinScheme));
            // A row with a skin file must carry a group colour too, as it is read here without a
            // check.
            SetGroupColors(window, QColor(row->groupColour->r, row->groupColour->g, row->groupColour->b));
            if (row->compInfoColour) {
                const QColor info(row->compInfoColour->r, row->compInfoColour->g, row->compInfoColour->b);
                window.setProperty(CompInfoColourProperty, info);
                colourCompInfo(window, info);
            }
        } else {
            setStyleBelow(window, baseStyle(QStringLiteral("Windows")));
            RemoveSkin(window);
            setCommandBarSheet(window, ov::shell::commandBarStyleSheet(*row));
            SetGroupColors(window, std::nullopt);
        }
    }
    // Runs for unknown numbers as well, so the refresh count rises with each call.
    RefreshCommandBars(window);
}

void RefreshCommandBars(QWidget& window)
{
    for (QWidget* bar : window.findChildren<QWidget*>())
        if (qobject_cast<QMenuBar*>(bar) || qobject_cast<QToolBar*>(bar) || qobject_cast<QStatusBar*>(bar))
            bar->update();
    window.setProperty(RefreshProperty, commandBarRefreshes(window) + 1);
}

void ApplyButtonStyle(int look, QWidget& window)
{
    // A look without a style value leaves the stored style alone, yet the buttons are still
    // rebuilt.
    if (const auto style = ov::shell::buttonStyleValue(look)) KORB2000::SetVIDozizaStyle(*style);
    RefreshPushButtons(window);
}

void RefreshPushButtons(QWidget& window)
{
    const QStringList& names = ov::shell::mainWindowPushButtons();
    for (QWidget* button : window.findChildren<QWidget*>()) {
        if (!names.contains(button->objectName())) continue;
        const QVariant corner = button->property("CornerSize");
        // A widget that has a listed name but no such property is passed over.
        if (!corner.isValid()) continue;
        // The -1 only asks for the rebuild; the size read before goes straight back.
        button->setProperty("CornerSize", QVariant::fromValue<std::int16_t>(-1));
        button->setProperty("CornerSize", corner);
    }
}

void SetGroupColors(QWidget& window, std::optional<QColor> colour)
{
    // The colour is resolved now and stored as a fixed value: a later change of the application
    // palette does not reach it until the next call.
    const QColor c = colour ? *colour : QApplication::palette().color(QPalette::Button);
    window.setProperty(GroupColourProperty, c);
    // An invalid QVariant removes the property, so pages made later do not pick up the previous
    // theme's explanation colour.
    window.setProperty(CompInfoColourProperty, QVariant());
    colourGroups(window, c);
}

// Call it once the widget has its window as an ancestor; before that, window() is the widget
// itself or another parent. Groups come before the explanation, as in ApplyVisualTheme, so the
// latter's colour wins where both apply. Before the first theme both properties are unset and only
// the style is taken over.
void AdoptWindowStyle(QWidget& widget)
{
    adoptStyleBelow(widget);
    const QWidget& window = *widget.window();
    if (const QVariant group = window.property(GroupColourProperty); group.isValid())
        colourGroups(widget, group.value<QColor>());
    if (const QVariant info = window.property(CompInfoColourProperty); info.isValid())
        colourCompInfo(widget, info.value<QColor>());
}

QString appliedSkin(const QWidget& window) { return window.property(SkinProperty).toString(); }

// The window carries it for the widgets below it, whose own style may be a style sheet's wrapper.
QString baseStyle(const QWidget& widget)
{
    // setStyleBelow records the name on the window alone, so a widget below it normally gets its
    // answer from there.
    const QVariant own = widget.property(BaseStyleProperty);
    return own.isValid() ? own.toString() : widget.window()->property(BaseStyleProperty).toString();
}

QString commandBarSheet(const QWidget& window) { return window.property(CommandBarSheetProperty).toString(); }

// A property never set reads as 0, so the first refresh makes it 1.
int commandBarRefreshes(const QWidget& window) { return window.property(RefreshProperty).toInt(); }

} // namespace ov::ui::VisualTheme
