#include "editor/ui/project/EditorFontHandling.h"

#include "editor/project/EditorSettings.h"
#include "setup-engine/dialogs/InstDlgBase.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPointer>
#include <QVariant>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace ov::EditorFontHandling {

namespace {

FontInstalledProbe g_installedProbe;
PointSizeProbe g_pointSizeProbe;

const QString MsSansSerif = QStringLiteral("MS Sans Serif");
const QString Tahoma = QStringLiteral("Tahoma");

// The user-interface faces the editor's windows are designed with; each becomes the chosen one.
bool isInterfaceFace(const QString& face)
{
    static const std::array<QString, 4> faces = {MsSansSerif, QStringLiteral("Microsoft Sans Serif"), Tahoma,
                                                 QStringLiteral("Segoe UI")};
    return std::find(faces.begin(), faces.end(), face) != faces.end();
}

// The face rules on one font; true when the font changed.
bool applyRules(QFont& font, const QString& selected)
{
    const QString face = font.family();
    if (isInterfaceFace(face)) {
        if (face == selected && font.pointSizeF() == 8.0) return false;
        font.setFamily(selected);
        font.setPointSize(8);
        return true;
    }
    if (face == QStringLiteral("MS Serif")) {
        font.setFamily(QStringLiteral("Times New Roman"));
        return true;
    }
    return false;
}

bool isFlatEdit(const QWidget* widget) { return widget->property("flatEdit").toBool(); }

// Widgets of another window (a dialog owned by this one) are not its controls.
bool inOtherWindow(const QWidget* widget, const QWidget& frm)
{
    for (const QWidget* w = widget; w && w != &frm; w = w->parentWidget())
        if (w->isWindow()) return true;
    return false;
}

// A flat edit box and everything inside it is one control that keeps its font.
bool insideFlatEdit(const QWidget* widget, const QWidget& frm)
{
    for (const QWidget* w = widget; w && w != &frm; w = w->parentWidget())
        if (isFlatEdit(w)) return true;
    return false;
}

// A control under a style sheet (its own or a container's) keeps only a font set on itself: the
// sheet polishes it when it is made, with the application's font in place of its window's.
bool underStyleSheet(const QWidget* widget, const QWidget& frm)
{
    for (const QWidget* w = widget; w && w != &frm; w = w->parentWidget())
        if (!w->styleSheet().isEmpty()) return true;
    return false;
}

} // namespace

bool IsFontInstalled(const QString& sFontName)
{
    if (g_installedProbe) return g_installedProbe(sFontName);
    // Qt, like the Windows font object, ends up with another face when the one asked for is
    // missing.
    QFont font(sFontName);
    font.setStyleHint(QFont::AnyStyle, QFont::PreferMatch);
    return QFontInfo(font).family().compare(sFontName, Qt::CaseInsensitive) == 0;
}

QString GetSelectedFontName()
{
    switch (editorSettings().iSelectedFont) {
    case 1:
        return QStringLiteral("Microsoft Sans Serif");
    case 2:
        return Tahoma;
    case 3:
        return QStringLiteral("Segoe UI");
    default:
        return MsSansSerif;
    }
}

void ApplyEditorFont(QWidget& frm)
{
    const QString selected = GetSelectedFontName();
    // Controls take their window's font unless they have their own: flat edit boxes keep theirs.
    std::vector<std::pair<QPointer<QWidget>, QFont>> kept;
    QList<QWidget*> controls = frm.findChildren<QWidget*>();
    controls.removeIf([&frm](const QWidget* w) { return inOtherWindow(w, frm); });
    for (QWidget* control : controls)
        if (isFlatEdit(control)) kept.emplace_back(control, control->font());

    QFont own = frm.font();
    if (applyRules(own, selected)) frm.setFont(own);

    for (QWidget* control : controls) {
        if (insideFlatEdit(control, frm)) continue;
        QFont font = control->font();
        const bool sheetFont = underStyleSheet(control, frm);
        if (sheetFont && isInterfaceFace(frm.font().family()) && font.family() == QApplication::font().family()) {
            font.setFamily(frm.font().family());
            font.setPointSizeF(frm.font().pointSizeF());
        }
        const bool changed = applyRules(font, selected);
        if (changed || (sheetFont && font.family() == selected)) control->setFont(font);
    }
    for (auto& [control, font] : kept)
        if (control && control->font() != font) control->setFont(font);
}

void ValidateSelectedFont()
{
    qint16& choice = editorSettings().iSelectedFont;
    if (choice == 0 && !IsFontInstalled(MsSansSerif)) {
        choice = 2;
        return;
    }
    if (choice == 2 && !IsFontInstalled(Tahoma)) choice = 0;
}

void CheckFontSizeSupport()
{
    qint16& choice = editorSettings().iSelectedFont;
    if (choice != 0) return;
    double reported = 0;
    if (g_pointSizeProbe) {
        reported = g_pointSizeProbe(8.0);
    } else {
        QFont font;
        font.setPointSize(8);
        reported = QFontInfo(font).pointSizeF();
    }
    if (std::lround(reported) != 8) choice = 2;
}

void OnFontChoiceChanged() {}

int registerWindowsFonts() { return ui::InstDlgBase::registerFormFonts(); }

void installStartupHandler(QWidget& mainWindow)
{
    QPointer<QWidget> window(&mainWindow);
    MainForm::setFontSettingsHandler([window] {
        ValidateSelectedFont();
        CheckFontSizeSupport();
        if (window) ApplyEditorFont(*window);
        OnFontChoiceChanged();
    });
}

FontInstalledProbe setFontInstalledProbe(FontInstalledProbe probe)
{
    return std::exchange(g_installedProbe, std::move(probe));
}

PointSizeProbe setPointSizeProbe(PointSizeProbe probe) { return std::exchange(g_pointSizeProbe, std::move(probe)); }

} // namespace ov::EditorFontHandling
