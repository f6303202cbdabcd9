// The editor's one user-interface face: the face rules on a window, the start-up checks of the
// stored choice, and the faces the editor brings along.
#include "editor/ui/project/EditorFontHandling.h"

#include "QStringPrinter.h"
#include "editor/project/EditorSettings.h"
#include "editor/project/HandleINI.h"
#include "editor/project/Text.h"
#include "testsupport/TestEnv.h"
#include "testsupport/UiTestApp.h"

#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

namespace {

namespace efh = ov::EditorFontHandling;
using namespace Qt::StringLiterals;

// Gives a font with a whole point size, so the sizes that expectFont compares exactly are whole
// numbers too.
QFont face(const QString& family, int points)
{
    QFont font(family);
    font.setPointSize(points);
    return font;
}

// A window designed as the editor's windows are: its own font, labels in other faces, flat edit
// boxes (one with a font of its own, one taking the window's), and a dialog it owns.
struct DesignedWindow {
    // Owns the widgets behind the raw pointers below: the layout reparents the added ones to it,
    // and the dialog is created as its child. They stay valid as long as this member does.
    QWidget window;
    QLabel* inherits;
    QLabel* sansSerif10;
    QLabel* arial12;
    QLabel* msSerif10;
    QLineEdit* flatOwn;
    QLineEdit* flatInherits;
    QLabel* ownedDialogLabel;

    DesignedWindow()
    {
        window.setFont(face(u"MS Sans Serif"_s, 8));
        auto* layout = new QVBoxLayout(&window);
        // With nullopt the widget gets no font of its own and resolves to the window's. The
        // generic parameter keeps the concrete type, so the result can be stored as QLabel* or
        // QLineEdit*.
        auto add = [&](auto* w, std::optional<QFont> font) {
            if (font) w->setFont(*font);
            layout->addWidget(w);
            return w;
        };
        inherits = add(new QLabel(u"a"_s), std::nullopt);
        sansSerif10 = add(new QLabel(u"b"_s), face(u"MS Sans Serif"_s, 10));
        arial12 = add(new QLabel(u"c"_s), face(u"Arial"_s, 12));
        msSerif10 = add(new QLabel(u"d"_s), face(u"MS Serif"_s, 10));
        flatOwn = add(new QLineEdit, face(u"MS Sans Serif"_s, 10));
        flatOwn->setProperty("flatEdit", true);
        flatInherits = add(new QLineEdit, std::nullopt);
        flatInherits->setProperty("flatEdit", true);
        // A child by ownership but a window of its own, and Qt does not pass a parent's font down
        // to such windows by default. It therefore sets its own font, which its label then takes.
        auto* dialog = new QDialog(&window);
        dialog->setFont(face(u"MS Sans Serif"_s, 8));
        ownedDialogLabel = new QLabel(u"e"_s, dialog);
    }
};

class EditorFontHandlingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        uitest::app();
        // The settings are shared by the whole process, so a choice left by an earlier test would
        // otherwise carry over.
        ov::editorSettings() = ov::EditorSettings{};
    }
    void TearDown() override
    {
        // A probe may hold references to the locals of the test that installed it. It has to go
        // before a later test can reach it.
        efh::setFontInstalledProbe({});
        efh::setPointSizeProbe({});
        // The settings hook is process-wide like the probes and would otherwise fire in later
        // tests that read the font settings.
        ov::MainForm::setFontSettingsHandler(nullptr);
        ov::editorSettings() = ov::EditorSettings{};
    }
};

// Compares the resolved font, so a widget without a font of its own is checked by what it takes
// from its parent. The class name in the message tells a label from an edit box.
void expectFont(const QWidget* w, const QString& family, double points)
{
    EXPECT_EQ(w->font().family(), family) << w->metaObject()->className();
    EXPECT_EQ(w->font().pointSizeF(), points) << w->metaObject()->className();
}

TEST_F(EditorFontHandlingTest, ChoiceNamesItsFace)
{
    const struct {
        // Values outside the known faces are tried on both sides: 7 and -1 fall back to MS Sans
        // Serif, the same as 0.
        qint16 choice;
        QString face;
    } cases[] = {
        {0, u"MS Sans Serif"_s}, {1, u"Microsoft Sans Serif"_s}, {2, u"Tahoma"_s},
        {3, u"Segoe UI"_s},      {7, u"MS Sans Serif"_s},        {-1, u"MS Sans Serif"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        ov::editorSettings().iSelectedFont = c.choice;
        EXPECT_EQ(efh::GetSelectedFontName(), c.face);
    }
}

TEST_F(EditorFontHandlingTest, FaceRulesOnAWindowAndItsControls)
{
    DesignedWindow w;
    ov::editorSettings().iSelectedFont = 2;
    efh::ApplyEditorFont(w.window);
    expectFont(&w.window, u"Tahoma"_s, 8);
    expectFont(w.inherits, u"Tahoma"_s, 8);
    // An interface face is replaced in size as well as family: this label goes from 10 points to
    // 8.
    expectFont(w.sansSerif10, u"Tahoma"_s, 8);
    expectFont(w.arial12, u"Arial"_s, 12);
    // MS Serif turns into Times New Roman whatever the choice is, and here the size stays at 10.
    expectFont(w.msSerif10, u"Times New Roman"_s, 10);
    expectFont(w.flatOwn, u"MS Sans Serif"_s, 10);
    // The box had no font of its own and its window is now Tahoma. To still read MS Sans Serif 8
    // it must keep the font it took from the window before the change.
    expectFont(w.flatInherits, u"MS Sans Serif"_s, 8);
    // Another window owned by this one keeps its font until it loads itself.
    expectFont(w.ownedDialogLabel, u"MS Sans Serif"_s, 8);

    // A window already adjusted follows a new choice: every interface face is matched.
    for (const auto& [choice, name] : {std::pair{qint16(3), u"Segoe UI"_s}, std::pair{qint16(0), u"MS Sans Serif"_s}}) {
        SCOPED_TRACE(choice);
        ov::editorSettings().iSelectedFont = choice;
        // The same window goes through again, so the faces to be matched are now Tahoma in the
        // first round and Segoe UI in the second, no longer the designed ones.
        efh::ApplyEditorFont(w.window);
        expectFont(&w.window, name, 8);
        expectFont(w.inherits, name, 8);
        expectFont(w.sansSerif10, name, 8);
        expectFont(w.arial12, u"Arial"_s, 12);
        expectFont(w.msSerif10, u"Times New Roman"_s, 10);
        expectFont(w.flatOwn, u"MS Sans Serif"_s, 10);
        expectFont(w.flatInherits, u"MS Sans Serif"_s, 8);
    }
}

TEST_F(EditorFontHandlingTest, WindowInAnotherFaceKeepsItButItsControlsFollowTheRules)
{
    QWidget window;
    window.setFont(face(u"Courier New"_s, 11));
    auto* label = new QLabel(u"x"_s, &window);
    // Already in the face that choice 1 names, so just the size shows that the rule ran: 9 becomes
    // 8.
    label->setFont(face(u"Microsoft Sans Serif"_s, 9));
    auto* plain = new QLabel(u"y"_s, &window);
    ov::editorSettings().iSelectedFont = 1;
    efh::ApplyEditorFont(window);
    expectFont(&window, u"Courier New"_s, 11);
    expectFont(label, u"Microsoft Sans Serif"_s, 8);
    // It resolves to the window's Courier New, which is not an interface face, so it is left at 11
    // points.
    expectFont(plain, u"Courier New"_s, 11);
}

TEST_F(EditorFontHandlingTest, StartUpChecksCorrectTheChoice)
{
    const struct {
        const char* name;
        qint16 stored;
        bool msSansSerif;
        bool tahoma;
        // What the size probe reports whatever size it is asked about. 7.6 rounds to 8 and passes;
        // 7.25 and 8.5 do not count as 8 and move choice 0 to 2.
        double eightPointsReadAs;
        qint16 result;
    } cases[] = {
        {"0 with everything", 0, true, true, 8.0, 0},
        {"0 without MS Sans Serif", 0, false, true, 8.0, 2},
        {"0 without either face stays 2", 0, false, false, 8.0, 2},
        {"2 without Tahoma", 2, true, false, 8.0, 0},
        {"2 with Tahoma", 2, false, true, 8.0, 2},
        {"0 where 8 points read 7.6 rounds to 8", 0, true, true, 7.6, 0},
        {"0 where 8 points read 8.5", 0, true, true, 8.5, 2},
        {"0 where 8 points read 7.25", 0, true, true, 7.25, 2},
        {"1 is not tested", 1, false, false, 6.0, 1},
        {"3 is not tested", 3, false, false, 6.0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Answers for the two faces that the table varies; other names count as not installed.
        efh::setFontInstalledProbe([&](const QString& f) {
            return f == u"MS Sans Serif"_s ? c.msSansSerif : f == u"Tahoma"_s ? c.tahoma : false;
        });
        efh::setPointSizeProbe([&](double) { return c.eightPointsReadAs; });
        ov::editorSettings().iSelectedFont = c.stored;
        // Both steps work on the one stored choice, so the row's result is their joint outcome.
        // With neither face present, 0 becomes 2 and must not be sent back to 0.
        efh::ValidateSelectedFont();
        efh::CheckFontSizeSupport();
        EXPECT_EQ(ov::editorSettings().iSelectedFont, c.result);
    }
}

TEST_F(EditorFontHandlingTest, EditorBringsItsFaces)
{
    if (!std::filesystem::exists("/usr/share/wine/fonts/tahoma.ttf"))
        GTEST_SKIP() << "fonts-wine is not installed (scripts/install-deps)";
    EXPECT_EQ(efh::registerWindowsFonts(), 2);
    // The result is the number of faces available, not the number newly added, so a repeated call
    // still gives 2.
    EXPECT_EQ(efh::registerWindowsFonts(), 2) << "a second call adds nothing";
    const struct {
        QString face;
        bool installed;
    } cases[] = {
        {u"MS Sans Serif"_s, true},
        {u"Tahoma"_s, true},
        {u"tahoma"_s, true},
        {u"No Such Face Anywhere"_s, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face.toStdString());
        // No probe is set in this test, so the answer comes from the fonts really registered. The
        // lower-case "tahoma" row shows that case does not matter.
        EXPECT_EQ(efh::IsFontInstalled(c.face), c.installed);
    }
    // With the faces there, the stored choices stand.
    for (qint16 choice : {qint16(0), qint16(2)}) {
        ov::editorSettings().iSelectedFont = choice;
        efh::ValidateSelectedFont();
        efh::CheckFontSizeSupport();
        EXPECT_EQ(ov::editorSettings().iSelectedFont, choice);
    }
}

// The settings file's choice reaches the main window at start-up, corrected, and the correction
// is what the next close stores.
TEST_F(EditorFontHandlingTest, StartUpStepsRunFromTheSettingsHook)
{
    ov::HandleINI::ResetIniContext();
    ov::MainForm::setEditorIniFilePaths();
    // The path is known once setEditorIniFilePaths has run, and the file must be written before
    // the settings are read.
    const std::string ini = ov::text::nativeOf(ov::editorSettings().sEditorIniFile);
    orvane::test::writeFile(ini, "[EditorFont]\r\nSelectedFont = 0\r\n");
    // Every face but MS Sans Serif counts as installed, which makes the stored 0 turn into 2.
    efh::setFontInstalledProbe([](const QString& f) { return f != u"MS Sans Serif"_s; });

    // Held by pointer so that the window can be destroyed halfway through the test while the hook
    // stays installed.
    auto window = std::make_unique<DesignedWindow>();
    // Must come before the read, because reading the font settings is what runs the hook.
    efh::installStartupHandler(window->window);
    ov::MainForm::ReadFontSettingsFromIniFile();
    EXPECT_EQ(ov::editorSettings().iSelectedFont, 2);
    expectFont(window->sansSerif10, u"Tahoma"_s, 8);

    ov::MainForm::WriteDataToIniFile();
    EXPECT_NE(orvane::test::readFile(ini).find("SelectedFont = 2\r\n"), std::string::npos);

    // The hook outlives a closed window without touching it.
    window.reset();
    ov::MainForm::ReadFontSettingsFromIniFile();
    EXPECT_EQ(ov::editorSettings().iSelectedFont, 2);
}

} // namespace
