// The visual themes on a window: skins, base styles, style sheets, group colours, the command-bar
// refresh and the push-button look.
#include "ServicesFixture.h"

#include "controls/glowkey/VIDoziza.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/shell/VisualThemes.h"
#include "editor/ui/shell/VisualTheme.h"
#include "testsupport/TestEnv.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

namespace {

using namespace servicestest;
namespace VT = ov::ui::VisualTheme;

class VisualThemeTest : public testing::Test {
protected:
    void SetUp() override
    {
        uitest::app();
        window.setMenuBar(new QMenuBar(&window));
        auto* central = new QWidget(&window);
        window.setCentralWidget(central);
        for (const char* name : {"FrameComp", "FrameCompInfo", "FrameDialogBoxes"})
            (new QGroupBox(central))->setObjectName(QString::fromLatin1(name));
        (new QCheckBox(central))->setObjectName(QStringLiteral("cComp_4"));
        (new QWidget(central))->setObjectName(QStringLiteral("unlisted"));
    }
    void TearDown() override { VT::setSkinFolder({}); }

    QColor background(const char* name) const
    {
        return window.findChild<QWidget*>(QString::fromLatin1(name))->palette().color(QPalette::Window);
    }

    QApplication& application = uitest::app(); // before the window, which needs it
    QMainWindow window;
};

TEST_F(VisualThemeTest, EachThemeGivesStyleSkinAndGroupColours)
{
    const QColor face = QApplication::palette().color(QPalette::Button);
    struct Case {
        int theme;
        const char* style;
        const char* skin;
        QColor groups;
        QColor compInfo;
    };
    const Case cases[] = {
        {0, "fusion", "Office2010.cjstyles|NORMALSILVER.INI", QColor(238, 238, 244), QColor(238, 238, 244)},
        {2, "fusion", "Office2010.cjstyles|NORMALBLUE.INI", QColor(217, 229, 243), QColor(208, 224, 240)},
        {3, "fusion", "Office2007.cjstyles|NORMALBLUE.INI", QColor(217, 229, 243), QColor(208, 224, 240)},
        {4, "fusion", "Office2010.cjstyles|NORMALSILVER.INI", QColor(255, 255, 255), QColor(255, 255, 255)},
        {5, "fusion", "Vista.cjstyles|NORMALBLUE.INI", QColor(255, 255, 255), QColor(255, 255, 255)},
        {8, "windows", "", face, face},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theme);
        VT::ApplyVisualTheme(c.theme, window);
        EXPECT_EQ(VT::baseStyle(window), QString::fromLatin1(c.style));
        EXPECT_EQ(VT::baseStyle(*window.menuBar()), QString::fromLatin1(c.style));
        // The style itself reaches the controls, back and forth between the two.
        EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("FrameComp"))->style()->name(),
                  QString::fromLatin1(c.style));
        EXPECT_EQ(VT::appliedSkin(window), QString::fromLatin1(c.skin));
        EXPECT_EQ(VT::commandBarSheet(window), ov::shell::commandBarStyleSheet(*ov::shell::visualTheme(c.theme)));
        for (const char* name : {"FrameComp", "FrameDialogBoxes", "cComp_4"})
            EXPECT_EQ(background(name), c.groups) << name;
        EXPECT_EQ(background("FrameCompInfo"), c.compInfo);
        EXPECT_NE(background("unlisted"), QColor(217, 229, 243));
    }
    // The skin's own colours reach the window.
    VT::ApplyVisualTheme(2, window);
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(QStringLiteral("#cfddee")));
    // 7 to 10 take the style's standard palette.
    VT::ApplyVisualTheme(7, window);
    EXPECT_EQ(window.palette().color(QPalette::Window), window.style()->standardPalette().color(QPalette::Window));
}

// A page made after the theme takes the window's style, down to its controls, and the theme's
// colours of its groups; a theme without a colour of its own for the components' explanation
// leaves it the groups' colour, whatever the theme before gave.
TEST_F(VisualThemeTest, AWidgetMadeLaterAdoptsTheWindowsStyle)
{
    const QColor face = QApplication::palette().color(QPalette::Button);
    const struct {
        int theme;
        QColor groups;
        QColor compInfo;
    } cases[] = {
        {8, face, face},
        {2, QColor(217, 229, 243), QColor(208, 224, 240)},
        {8, face, face},
        {0, QColor(238, 238, 244), QColor(238, 238, 244)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.theme);
        VT::ApplyVisualTheme(c.theme, window);
        auto* page = new QWidget(window.centralWidget());
        auto* control = new QWidget(page);
        auto named = [page](const char* name) {
            auto* w = new QGroupBox(page);
            w->setObjectName(QString::fromLatin1(name));
            return w;
        };
        QWidget* frame = named("FrameDialogBoxes");
        QWidget* info = named("FrameCompInfo");
        VT::AdoptWindowStyle(*page);
        EXPECT_EQ(page->style(), window.style());
        EXPECT_EQ(control->style(), window.style());
        EXPECT_EQ(frame->palette().color(QPalette::Window), c.groups);
        EXPECT_EQ(info->palette().color(QPalette::Window), c.compInfo);
        EXPECT_EQ(control->palette().color(QPalette::Window), window.palette().color(QPalette::Window));
        delete page;
    }
}

// The sheet sits on the command bars, not on the window: a dialog the window owns keeps its
// font for its controls (under a sheet on the window they took the application's).
TEST_F(VisualThemeTest, CommandBarSheetLeavesOwnedDialogsTheirFont)
{
    VT::ApplyVisualTheme(2, window);
    EXPECT_EQ(window.styleSheet(), QString());
    EXPECT_EQ(window.menuBar()->styleSheet(), VT::commandBarSheet(window));
    QDialog dialog(&window);
    dialog.setFont(QFont(QStringLiteral("Dialog Test Face"), 8));
    auto* label = new QLabel(QStringLiteral("x"), &dialog);
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(label->font().family(), QStringLiteral("Dialog Test Face"));
}

// The main tab control's strip takes the theme after the sheet it had of its own (its navy
// captions), each time a theme is chosen; the tab control itself stays without a sheet, so the
// pages and their dialogs keep their font.
TEST_F(VisualThemeTest, TabStripKeepsItsOwnSheetBeforeTheTheme)
{
    auto* tabs = new QTabWidget(window.centralWidget());
    tabs->setObjectName(QStringLiteral("AppMainTab"));
    tabs->addTab(new QWidget, QStringLiteral("page"));
    const QString own = QStringLiteral("QTabBar::tab:selected { color: rgb(0, 0, 128); }");
    tabs->tabBar()->setStyleSheet(own);
    for (int theme : {2, 7}) {
        SCOPED_TRACE(theme);
        VT::ApplyVisualTheme(theme, window);
        EXPECT_EQ(tabs->tabBar()->styleSheet(), own + VT::commandBarSheet(window));
        EXPECT_EQ(tabs->styleSheet(), QString());
    }
}

TEST_F(VisualThemeTest, SeparatorAndUnknownNumbersOnlyRefresh)
{
    VT::ApplyVisualTheme(2, window);
    const QString sheet = VT::commandBarSheet(window);
    const QString skin = VT::appliedSkin(window);
    const QColor groups = background("FrameComp");
    for (int n : {6, 42, -3}) {
        SCOPED_TRACE(n);
        const int refreshes = VT::commandBarRefreshes(window);
        VT::ApplyVisualTheme(n, window);
        EXPECT_EQ(VT::commandBarRefreshes(window), refreshes + 1);
        EXPECT_EQ(VT::commandBarSheet(window), sheet);
        EXPECT_EQ(VT::appliedSkin(window), skin);
        EXPECT_EQ(background("FrameComp"), groups);
    }
}

TEST_F(VisualThemeTest, MissingSkinKeepsTheOneBefore)
{
    const auto folder = orvane::test::testDir() / "VThemes";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(orvane::test::sourceDir() / "editor/ui/shell/VThemes/Office2007.cjstyles",
                               folder / "Office2007.cjstyles");
    VT::setSkinFolder(QString::fromStdString(folder.string()));
    struct Step {
        int theme;
        const char* skin;
    };
    const Step steps[] = {
        {1, "Office2007.cjstyles|NORMALSILVER.INI"},
        {0, "Office2007.cjstyles|NORMALSILVER.INI"}, // Office2010 missing: the skin stays
        {7, ""},
        {2, ""}, // after a removed skin, a missing file leaves the window without one
        {3, "Office2007.cjstyles|NORMALBLUE.INI"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.theme);
        VT::ApplyVisualTheme(s.theme, window);
        EXPECT_EQ(VT::appliedSkin(window), QString::fromLatin1(s.skin));
        // The command bars follow the theme whatever the skin does.
        EXPECT_EQ(VT::commandBarSheet(window), ov::shell::commandBarStyleSheet(*ov::shell::visualTheme(s.theme)));
    }
}

TEST_F(VisualThemeTest, ButtonLookStoresTheControlStyleAndRedrawsButtons)
{
    auto* button = new VIDoziza(window.centralWidget());
    button->setObjectName(QStringLiteral("cmdAddRegistryKey"));
    button->SetText(QStringLiteral("Add key"));
    button->resize(90, 26);
    button->SetCornerSize(7);
    window.show();
    const QString key = QStringLiteral("Software\\Tarnwick\\Components\\VIDoziza");
    const auto stored = [&key] {
        qint32 value = -1;
        ov::KORB2000::GetRegKeyVal(2, key, QStringLiteral("iStyle"), value);
        return value;
    };
    const std::pair<int, int> cases[] = {{0, 2}, {1, 1}, {2, 0}, {5, 0}};
    QImage before = button->grab().toImage();
    for (const auto& [look, iStyle] : cases) {
        SCOPED_TRACE(look);
        VT::ApplyButtonStyle(look, window);
        EXPECT_EQ(stored(), iStyle);
        EXPECT_EQ(button->CornerSize(), 7);
        before = button->grab().toImage();
    }
    // From the flat look to the gradient: the button is drawn anew at once.
    VT::ApplyButtonStyle(0, window);
    const QImage flat = button->grab().toImage();
    VT::ApplyButtonStyle(2, window);
    EXPECT_NE(button->grab().toImage(), flat);
}

} // namespace
