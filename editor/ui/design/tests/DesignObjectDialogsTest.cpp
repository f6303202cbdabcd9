/*
 * Plays the user in the editor's design-object dialogs and checks what they leave behind in the
 * project data, in the RTF folder and on the design page. In most cases a test fills the object
 * behind projectData(), registers a step under the dialog's name in a Script and calls an Open
 * function; the step works on the dialog while it is open, and the checks after the call look at
 * the result. Starting values and steps, including those for nested dialogs, therefore have to be
 * in place before the call. Pickers and ScriptedMessages answer the common dialogs and message
 * boxes that come up on the way.
 */
#include "editor/project/MainFormCore.h"
#include "editor/ui/design/DesignObjectCommands.h"
#include "editor/ui/design/DesignView.h"
#include "editor/ui/design/DlgDesOverview.h"
#include "editor/ui/design/DlgDesPictures.h"
#include "editor/ui/design/DlgDesPicturesAnim.h"
#include "editor/ui/design/DlgDesRTFbox.h"
#include "editor/ui/design/DlgDesSubTitle.h"
#include "editor/ui/design/DlgDesTextbox.h"
#include "editor/ui/design/DlgDesTitle.h"
#include "editor/ui/design/DlgUnderline.h"

#include "DialogScript.h"
#include "controls/huefade2/ZuzidOrave.h"
#include "editor/builder/BuildJob.h"
#include "editor/builder/DesignGeometry.h"
#include "editor/project/EditorSettings.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/ProjectData.h"
#include "editor/project/Text.h"
#include "editor/ui/project/CommonDialogs.h"
#include "editor/ui/shell/MainForm.h"
#include "testsupport/ScriptedMessages.h"
#include "testsupport/TestEnv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>

using namespace ov;
using designtest::child;
using designtest::click;
using designtest::Script;
using designtest::type;
namespace cds = ov::ui::CommonDialogSeam;
namespace fs = std::filesystem;

namespace {

// Answers the pickers; records which were asked for.
class Pickers {
public:
    explicit Pickers(cds::Handler answer)
    {
        // The lambda captures this, so the object must stay where it is while the handler is
        // installed; that is why copying is deleted below. The kind is recorded before the answer
        // runs, so a picker that gets false is listed too.
        m_previous = cds::setHandler([this, answer](cds::Kind kind, ui::CommonDialogs& cd) {
            asked.push_back(kind);
            return answer(kind, cd);
        });
    }
    // Puts back the handler that was in force before. Nested instances must therefore end in
    // reverse order of their creation, which local variables do by themselves.
    ~Pickers() { cds::setHandler(m_previous); }
    Pickers(const Pickers&) = delete;
    Pickers& operator=(const Pickers&) = delete;
    std::vector<cds::Kind> asked;

private:
    cds::Handler m_previous;
};

// Creates the folder if needed and returns it in Windows form with a trailing backslash, so that
// callers can append a bare file name. An existing folder is no error, so repeated calls do no
// harm. File access goes through text::nativeOf, which is why the path is converted here but
// returned unconverted.
QString rtfFolder()
{
    const QString folder = KORB2000::GetSysAppDataDirectory() + QStringLiteral("\\Tarnwick\\Orvane\\RTF");
    fs::create_directories(text::nativeOf(folder));
    return folder + QStringLiteral("\\");
}

} // namespace

TEST(DesignObjectDialogs, CaptionsDefaultButtonAndEscape)
{
    uitest::app();
    MainForm::ResetProjectToDefaults();
    // Factories instead of finished dialogs: each dialog is created inside the loop and destroyed
    // before the next one. The button name is part of the table because the underline dialog calls
    // its button OKButton, the others cmdOK.
    const struct {
        const char* caption;
        std::function<QDialog*()> make;
        const char* ok;
    } cases[] = {
        {"Title", [] { return new ui::DlgDesTitle; }, "cmdOK"},
        {"Subtitle", [] { return new ui::DlgDesSubTitle; }, "cmdOK"},
        {"Underline", [] { return new ui::DlgUnderline; }, "OKButton"},
        {"Text box", [] { return new ui::DlgDesTextbox; }, "cmdOK"},
        {"RTF box", [] { return new ui::DlgDesRTFbox; }, "cmdOK"},
        {"Pictures", [] { return new ui::DlgDesPictures; }, "cmdOK"},
        {"Switchable pictures", [] { return new ui::DlgDesPicturesAnim; }, "cmdOK"},
        {"Overview - Objects", [] { return new ui::DlgDesOverview; }, "cmdOK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        std::unique_ptr<QDialog> dialog(c.make());
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_TRUE(child<QPushButton>(*dialog, c.ok)->isDefault());
        // Without show() the visibility check after Escape would also pass for a dialog that had
        // never been open.
        dialog->show();
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
    }
}

// Runs the same input once with OK and once with Cancel. The font goes into the project data
// either way, while title text, alignment and letter spacing follow the button.
TEST(DlgDesTitle, FillsStoresAndKeepsAFontChosenBeforeCancel)
{
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        Script script;
        ProjectData& d = projectData();
        // Set again in both passes, because the OK pass leaves changed values behind that would
        // spoil the checks of the Cancel pass.
        d.sTitleText = QStringLiteral("Old");
        d.iTitleAlignment = 3;
        d.sTitleCharInterSpace.clear();
        d.sSubTitleText = QStringLiteral("Version ");
        d.bProjectChanged = false;
        Pickers pickers([](cds::Kind kind, ui::CommonDialogs& cd) {
            if (kind != cds::Kind::Font) return false;
            cd.FontName = QStringLiteral("DejaVu Serif");
            // Below the smallest size that gets stored: 6 ends up as 8 in the check after the
            // call.
            cd.FontSize = 6;
            cd.FontBold = true;
            return true;
        });
        script.steps["DlgDesTitle"] = [ok](QDialog& dlg) {
            EXPECT_EQ(child<QLineEdit>(dlg, "tTitleText")->text(), QStringLiteral("Old"));
            EXPECT_TRUE(child<QRadioButton>(dlg, "oTitleRight")->isChecked());
            // The project holds an empty string here, which the dialog shows as 0.
            EXPECT_EQ(child<QLineEdit>(dlg, "tTitleCharInterSpace")->text(), QStringLiteral("0"));
            child<QLineEdit>(dlg, "tTitleText")->setText(QStringLiteral("New"));
            click(dlg, "oTitleCenter");
            click(dlg, "cmdTitleFont");
            EXPECT_TRUE(child<QLabel>(dlg, "sTitleFont")->text().contains(QStringLiteral("DejaVu Serif")));
            child<QLineEdit>(dlg, "tTitleCharInterSpace")->setText(QStringLiteral("-11"));
            // The subtitle dialog opens and closes within this click, and the variables dialog
            // within a click in that one. Their steps are registered further down but still before
            // the Open call, which is what counts.
            click(dlg, "CmdSubTitle");
            click(dlg, ok ? "cmdOK" : "cmdCancel");
        };
        script.steps["DlgVariables"] = [](QDialog& dlg) {
            // The choice travels back as a property of the dialog, so it has to be set before
            // accept() returns control to the subtitle dialog.
            dlg.setProperty("sSelectedVariable", QStringLiteral("%APPVERSION%"));
            dlg.accept();
        };
        script.steps["DlgDesSubTitle"] = [](QDialog& dlg) {
            auto* box = child<QLineEdit>(dlg, "tSubtitle");
            EXPECT_EQ(box->text(), QStringLiteral("Version "));
            // Cursor at the front, so that the next check can tell appending from inserting: the
            // variable lands behind "Version ", not before it.
            box->setCursorPosition(0);
            click(dlg, "cmdVariables");
            EXPECT_EQ(box->text(), QStringLiteral("Version %APPVERSION%"));
            click(dlg, "cmdOK");
        };
        ui::OpenDesTitleDialogBox(nullptr, nullptr, nullptr);
        EXPECT_EQ(d.sTitleFontName, QStringLiteral("DejaVu Serif"));
        EXPECT_EQ(d.iTitleFontSize, 8);
        EXPECT_TRUE(d.bTitleFontBold);
        // OK raises -11 to the lower limit -10. After Cancel the value is "0" and not the empty
        // string set at the start, so the replacement made for the empty value stays.
        EXPECT_EQ(d.sTitleCharInterSpace, ok ? QStringLiteral("-10") : QStringLiteral("0"));
        EXPECT_EQ(d.sTitleText, ok ? QStringLiteral("New") : QStringLiteral("Old"));
        // 3 is right-aligned and 2 is centred, as the radio buttons in the step show.
        EXPECT_EQ(d.iTitleAlignment, ok ? 2 : 3);
        // The subtitle's own OK was pressed in both passes, yet cancelling the title dialog brings
        // the old subtitle back. The changed flag is not taken back with it.
        EXPECT_EQ(d.sSubTitleText, ok ? QStringLiteral("Version %APPVERSION%") : QStringLiteral("Version "));
        EXPECT_EQ(d.bProjectChanged, true); // the subtitle's OK marks it too
    }
}

// Opens the dialog twice on the same data: the first round shows what merely opening it changes,
// the second what choosing another kind does to colours and height limits.
TEST(DlgUnderline, KindsHeightAndCancel)
{
    Script script;
    ProjectData& d = projectData();
    d.iUnderlineType = 1;
    // Too low for this kind. The dialog shows 3 instead, and that value reaches the project data
    // even without OK.
    d.iUnderlineHeight = 1;
    d.lUnderlineColor1 = 0x0000FF;
    d.lUnderlineColor2 = 0x00FF00;
    // Different from both underline colours, so that the check in the second round can recognise a
    // colour taken from the title.
    d.lTitleForeColor = 0x123456;
    d.iUnderlineTextOnly = 0;
    script.steps["DlgUnderline"] = [](QDialog& dlg) {
        // The stored colours, not the kind's defaults.
        EXPECT_EQ(child<QWidget>(dlg, "srColor1")->property("windowsColor").toInt(), 0x0000FF);
        EXPECT_EQ(child<QLineEdit>(dlg, "tUnderlineHeight")->text(), QStringLiteral("3"));
        EXPECT_FALSE(child<QPushButton>(dlg, "CmdColor2")->isEnabled());
        click(dlg, "CancelButton");
    };
    ui::OpenUnderlineDialogBox(nullptr, nullptr, nullptr);
    EXPECT_EQ(d.iUnderlineHeight, 3); // stored although cancelled
    EXPECT_EQ(d.iUnderlineType, 1);

    script.steps["DlgUnderline"] = [](QDialog& dlg) {
        // Switching the kind replaces the stored colours with the kind's defaults: black first,
        // then the title's text colour. It also lifts the height from 3 to 10, the least for this
        // kind.
        click(dlg, "oMistyUnderline");
        EXPECT_EQ(child<QWidget>(dlg, "srColor1")->property("windowsColor").toInt(), 0);
        EXPECT_EQ(child<QWidget>(dlg, "srColor2")->property("windowsColor").toInt(), 0x123456);
        EXPECT_EQ(child<QLineEdit>(dlg, "tUnderlineHeight")->text(), QStringLiteral("10"));
        EXPECT_TRUE(child<QPushButton>(dlg, "CmdColor2")->isEnabled());
        // The limits apply while editing, before OK: 9 goes back to 10, and 60 is cut to 50. The
        // scroll bar has to follow the text field, so the upper limit is read from there.
        type(dlg, "tUnderlineHeight", "9");
        EXPECT_EQ(child<QLineEdit>(dlg, "tUnderlineHeight")->text(), QStringLiteral("10"));
        type(dlg, "tUnderlineHeight", "60");
        EXPECT_EQ(child<QScrollBar>(dlg, "UpDownArr")->value(), 50);
        click(dlg, "cUnderlineTextOnly");
        click(dlg, "OKButton");
    };
    ui::OpenUnderlineDialogBox(nullptr, nullptr, nullptr);
    EXPECT_EQ(d.iUnderlineType, 2);
    EXPECT_EQ(d.iUnderlineHeight, 50);
    EXPECT_EQ(d.lUnderlineColor1, 0);
    EXPECT_EQ(d.lUnderlineColor2, 0x123456);
    EXPECT_EQ(d.iUnderlineTextOnly, 1);
}

TEST(DlgDesTextbox, FontsStayAfterCancelAndSizesFollowTheCanvas)
{
    Script script;
    ProjectData& d = projectData();
    resetDesignCanvas();
    d.bShowTextBox = false;
    // The project keeps CR LF line ends, the edit field works with a bare LF. The first round
    // checks the way in, the second the way out.
    d.sBoxText = QStringLiteral("one\r\ntwo");
    d.bProjectChanged = false;
    Pickers pickers([](cds::Kind kind, ui::CommonDialogs& cd) {
        // Above the upper limit; the project receives 100.
        if (kind == cds::Kind::Font) cd.FontSize = 120;
        if (kind == cds::Kind::Color) cd.Color = 0x0000FF;
        return true;
    });
    script.steps["DlgDesTextbox"] = [](QDialog& dlg) {
        EXPECT_FALSE(child<QCheckBox>(dlg, "cShowTextBox")->isChecked());
        EXPECT_EQ(child<QPlainTextEdit>(dlg, "tBoxText")->toPlainText(), QStringLiteral("one\ntwo"));
        click(dlg, "cmdTextBoxFont");
        click(dlg, "cmdCancel");
    };
    ui::OpenDesTextboxDialogBox(nullptr, nullptr, nullptr);
    // Font size and colour were written when the pickers were answered, so Cancel leaves them, and
    // the changed flag, in place. The check box state is untouched.
    EXPECT_EQ(d.iBoxTextFontSize, 100);
    EXPECT_EQ(d.lBoxTextColor, 0x0000FF);
    EXPECT_TRUE(d.bProjectChanged);
    EXPECT_FALSE(d.bShowTextBox);

    // The canvas is measured in twips, the box in pixels. At 15 twips per pixel, for example, a
    // canvas of 9000 twips gives 600 pixels, and that is the widest the box may be.
    const int canvasWidth = int(std::lround(double(designCanvas().width) / screenTwipsPerPixel().x));
    script.steps["DlgDesTextbox"] = [canvasWidth](QDialog& dlg) {
        // Setting the text ticks the show box by itself; bShowTextBox is still false from the
        // first round, so the tick can't come from the project data.
        child<QPlainTextEdit>(dlg, "tBoxText")->setPlainText(QStringLiteral("a\nb"));
        EXPECT_TRUE(child<QCheckBox>(dlg, "cShowTextBox")->isChecked());
        type(dlg, "tWidth", "9999");
        EXPECT_EQ(child<QLineEdit>(dlg, "tWidth")->text(), QString::number(canvasWidth));
        // Under the minimum: 20 is stored as 50.
        type(dlg, "tHeight", "20");
        click(dlg, "cmdOK");
    };
    ui::OpenDesTextboxDialogBox(nullptr, nullptr, nullptr);
    EXPECT_TRUE(d.bShowTextBox);
    EXPECT_EQ(d.sBoxText, QStringLiteral("a\r\nb"));
    EXPECT_EQ(d.iBoxWidth, canvasWidth);
    EXPECT_EQ(d.iBoxHeight, 50);
}

// Uses a different picture slot for each question, so that reset, selection and limits don't get
// in each other's way: slot 1 for reset and transparency, slot 0 for the picker, slot 2 for the
// height limit.
TEST(DlgDesPictures, ResetIsUndoneByCancelAndTransparencyGreysTheSize)
{
    Script script;
    ProjectData& d = projectData();
    d.aPictureFilename[1] = QStringLiteral("C:\\pic.bmp");
    d.aPictureWidth[1] = 300;
    // A transparent picture can't be resized, so the width field and the stretch box of this slot
    // must be disabled when the dialog opens.
    d.aUseTransparentBkg[1] = true;
    script.steps["DlgDesPictures"] = [](QDialog& dlg) {
        EXPECT_EQ(child<QComboBox>(dlg, "ComboTransparentColor")->currentText(), QStringLiteral("Black"));
        EXPECT_FALSE(child<QLineEdit>(dlg, "tWidth1")->isEnabled());
        EXPECT_FALSE(child<QCheckBox>(dlg, "cStretchPicture1")->isEnabled());
        // The reset also drops the transparency, which is why the width field becomes usable
        // again. It shows the default 200, not the stored 300.
        click(dlg, "cmdReset1");
        EXPECT_TRUE(child<QLabel>(dlg, "sFilename1")->text().isEmpty());
        EXPECT_TRUE(child<QLineEdit>(dlg, "tWidth1")->isEnabled());
        EXPECT_EQ(child<QLineEdit>(dlg, "tWidth1")->text(), QStringLiteral("200"));
        click(dlg, "cmdCancel");
    };
    ui::OpenDesPicturesDialogBox(nullptr, nullptr, nullptr);
    EXPECT_EQ(d.aPictureFilename[1], QStringLiteral("C:\\pic.bmp"));
    EXPECT_EQ(d.aPictureWidth[1], 300);

    Pickers pickers([](cds::Kind, ui::CommonDialogs& cd) {
        // The folder part of this path must end up as the last picture directory, without a
        // trailing backslash.
        cd.FileName = QStringLiteral("D:\\art\\new.jpg");
        return true;
    });
    script.steps["DlgDesPictures"] = [](QDialog& dlg) {
        click(dlg, "cmdSelectPicture0");
        // This click unticks the box: the cancelled reset left the transparency of slot 1 switched
        // on.
        click(dlg, "cTransparentBkg1");
        // Over the limit, and set without typing, so the value stands in the field until OK cuts
        // it to 2000.
        child<QLineEdit>(dlg, "tHeight2")->setText(QStringLiteral("2500")); // checked by OK
        child<QComboBox>(dlg, "ComboTransparentColor")->setCurrentIndex(6);
        click(dlg, "cmdOK");
    };
    ui::OpenDesPicturesDialogBox(nullptr, nullptr, nullptr);
    EXPECT_EQ(d.aPictureFilename[0], QStringLiteral("D:\\art\\new.jpg"));
    EXPECT_EQ(editorSettings().sLastPictureDir, QStringLiteral("D:\\art"));
    EXPECT_FALSE(d.aUseTransparentBkg[1]);
    EXPECT_EQ(d.aPictureHeight[2], 2000);
    EXPECT_EQ(d.iDesPicturesTransparentColorNr, 6);
}

TEST(DlgDesPicturesAnim, TwentyPicturesAtMostAndAnOverlongCount)
{
    Script script;
    uitest::ScriptedMessages messages;
    ProjectData& d = projectData();
    // Fills p1 to p21, one more than allowed, so that a list which went by the array or by the
    // count of 300 would show more than 20 rows.
    for (std::size_t i = 0; i < 21; ++i)
        d.aDesPicturesAnimP[i] = QStringLiteral("C:\\p%1.bmp").arg(i + 1);
    d.iNrAnimPictures = 300; // hand-edited
    Pickers pickers([](cds::Kind, ui::CommonDialogs& cd) {
        cd.FileName = QStringLiteral("C:\\extra.jpg");
        return true;
    });
    script.steps["DlgDesPicturesAnim"] = [&](QDialog& dlg) {
        auto* list = child<QListWidget>(dlg, "lbPictureList");
        EXPECT_EQ(list->count(), 20);
        // With 20 rows the button only reports the limit. No picker may have opened, which is what
        // the empty asked list proves.
        click(dlg, "cmdAddPicture");
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, "You can add max 20 pictures!");
        EXPECT_EQ(messages.messages[0].title, "Information");
        EXPECT_TRUE(pickers.asked.empty());
        // Removing the first row leaves 19 and moves p2 to the front; the added picture then takes
        // index 19 and the list is full again.
        list->setCurrentRow(0);
        click(dlg, "cmdRemovePicture");
        click(dlg, "cmdAddPicture");
        EXPECT_EQ(list->count(), 20);
        EXPECT_EQ(list->item(19)->text(), QStringLiteral("C:\\extra.jpg"));
        // Bad numbers become the least allowed value: 0 seconds is stored as 1, and a width that
        // is no number as 10.
        type(dlg, "tIntervalSeconds", "0");
        child<QLineEdit>(dlg, "tWidth")->setText(QStringLiteral("abc"));
        click(dlg, "cmdOK");
    };
    ui::OpenDesPicturesAnimDialogBox(nullptr, nullptr, nullptr);
    EXPECT_EQ(d.iNrAnimPictures, 20);
    EXPECT_EQ(d.aDesPicturesAnimP[0], QStringLiteral("C:\\p2.bmp"));
    EXPECT_EQ(d.aDesPicturesAnimP[19], QStringLiteral("C:\\extra.jpg"));
    EXPECT_EQ(d.iIntervalSeconds, 1);
    EXPECT_EQ(d.iDesPicturesAnimPictureWidth, 10);

    script.steps["DlgDesPicturesAnim"] = [](QDialog& dlg) {
        // An emptied list is accepted by OK and stored as a count of 0.
        child<QListWidget>(dlg, "lbPictureList")->clear();
        click(dlg, "cmdOK");
    };
    ui::OpenDesPicturesAnimDialogBox(nullptr, nullptr, nullptr);
    EXPECT_EQ(d.iNrAnimPictures, 0);
}

TEST(DlgDesOverview, ListsFilesAndMissingOnes)
{
    Script script;
    ProjectData& d = projectData();
    // The size is picked to show the grouping: 1234567 bytes must appear as "1 234 567", with
    // blanks between the groups of three.
    const fs::path logo = orvane::test::writeFile("logo.bmp", std::string(1234567, 'x'));
    d.sLogotypeFilename = text::windowsPathOf(logo);
    d.sBackSoundFilename = QStringLiteral("C:\\nowhere\\gone.wav");
    // The cell texts are copied out while the dialog is open, since its tree items can't be relied
    // on after the call.
    std::vector<QStringList> rows;
    script.steps["DlgDesOverview"] = [&](QDialog& dlg) {
        auto* list = child<QTreeWidget>(dlg, "ListViewOverview");
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const auto* item = list->topLevelItem(i);
            rows.push_back({item->text(0), item->text(1), item->text(2)});
        }
        click(dlg, "cmdOK");
    };
    ui::OpenDesOverviewDialogBox(nullptr);
    // Stops the test here if the count is wrong, because the next lines index into the rows.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (QStringList{QStringLiteral("Logotype"), d.sLogotypeFilename, QStringLiteral("1 234 567")}));
    EXPECT_EQ(rows[1][2], QStringLiteral("(file not found)"));
}

// The first round covers the suggested name, the second one chain of refusals: a stored file that
// doesn't exist, an empty name, then a name with a slash in it.
TEST(DlgDesRTFbox, SuggestionMissingFileAndNames)
{
    Script script;
    uitest::ScriptedMessages messages;
    ProjectData& d = projectData();
    const QString folder = rtfFolder();
    // With no RTF name stored, the suggestion is taken from the project file: Setup1.ovp gives
    // Setup1.rtf.
    d.sProjectFilePath = QStringLiteral("C:\\Projects\\Setup1.ovp");
    d.sRTFfilename.clear();
    script.steps["DlgDesRTFbox"] = [](QDialog& dlg) {
        EXPECT_EQ(child<QLineEdit>(dlg, "tRTFfilename")->text(), QStringLiteral("Setup1.rtf"));
        click(dlg, "cmdCancel");
    };
    ui::OpenDesRTFboxDialogBox(nullptr, nullptr, nullptr);
    EXPECT_EQ(d.sRTFfilename, QStringLiteral("Setup1.rtf")); // kept after Cancel

    d.sRTFfilename = QStringLiteral("Readme.rtf");
    d.bShowRTFbox = false;
    // Counts how often the step is entered. The empty name is refused with the dialog still open,
    // but the bad name brings the dialog up a second time, and so runs the step again.
    int shows = 0;
    script.steps["DlgDesRTFbox"] = [&](QDialog& dlg) {
        if (++shows > 1) { // shown again after "Bad filename!"
            EXPECT_EQ(child<QLineEdit>(dlg, "tRTFfilename")->text(), QStringLiteral("a/b"));
            click(dlg, "cmdCancel");
            return;
        }
        // The missing file has already been reported and its name dropped before the step sees the
        // dialog.
        EXPECT_TRUE(child<QLineEdit>(dlg, "tRTFfilename")->text().isEmpty());
        EXPECT_FALSE(child<QCheckBox>(dlg, "cShowRTFbox")->isChecked());
        click(dlg, "cmdOK");
        EXPECT_TRUE(dlg.isVisible());
        child<QLineEdit>(dlg, "tRTFfilename")->setText(QStringLiteral("a/b"));
        // Differs from the stored width in any case, so a value that slipped through in spite of
        // the Cancel would show up in the check.
        child<QLineEdit>(dlg, "tWidth")->setText(QString::number(d.iRTFboxWidth + 17));
        click(dlg, "cmdOK");
    };
    int badShown = 0;
    const qint16 widthBefore = d.iRTFboxWidth;
    ui::OpenDesRTFboxDialogBox(nullptr, nullptr, nullptr);
    // The refused name and the width typed with it went with the Cancel.
    EXPECT_EQ(d.sRTFfilename, QString());
    // Cancel goes back to the state after the missing file was dropped, so the name is empty and
    // not Readme.rtf.
    EXPECT_EQ(d.iRTFboxWidth, widthBefore);
    // The first two messages have fixed places. More than three are allowed in total, so "Bad
    // filename!" is counted separately and must come exactly once.
    ASSERT_GE(messages.messages.size(), 3u);
    EXPECT_EQ(messages.messages[0].text, "Can not find the RTF file 'Readme.rtf'!");
    EXPECT_EQ(messages.messages[0].title, "Error");
    EXPECT_EQ(messages.messages[1].text, "You must specify a filename for the RTF file!");
    EXPECT_EQ(messages.messages[1].title, "Filename missing");
    for (const auto& m : messages.messages)
        if (m.text == "Bad filename!") ++badShown;
    EXPECT_EQ(badShown, 1);
    // No refused name may have left a file behind. The check needs a folder that was empty when
    // the test began.
    EXPECT_EQ(orvane::test::namesIn(text::nativeOf(folder)), std::vector<std::string>{});
}

// Formats three lines in three ways, saves them with OK, and opens the dialog again to see whether
// text and formats come back from the file.
TEST(DlgDesRTFbox, RoundTripThroughSaveAndReopen)
{
    Script script;
    ProjectData& d = projectData();
    const QString folder = rtfFolder();
    d.sRTFfilename.clear();
    d.sProjectFilePath = QStringLiteral("noname");
    // One click on the font button asks for both: the font and then the text colour arrive through
    // this handler, and both are found again in the last line.
    Pickers pickers([](cds::Kind kind, ui::CommonDialogs& cd) {
        if (kind == cds::Kind::Font) {
            cd.FontName = QStringLiteral("DejaVu Serif");
            cd.FontSize = 18;
            cd.FontStrikethru = true;
        }
        if (kind == cds::Kind::Color) cd.Color = 0x0000C0; // dark red
        return true;
    });
    script.steps["DlgDesRTFbox"] = [](QDialog& dlg) {
        auto* box = child<QTextEdit>(dlg, "RTFbox");
        box->setPlainText(QStringLiteral("Bold words\nItalic and underlined\nPlain last"));
        QTextCursor c(box->document());
        // From the start of the text this selects only "Bold". The cursor is a separate copy, so
        // each selection has to be handed to the box before a button is clicked.
        c.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
        box->setTextCursor(c);
        click(dlg, "cmdBold");
        // Moves without KeepAnchor, so the old selection is given up; otherwise the next one would
        // still contain the first line.
        c.movePosition(QTextCursor::NextBlock);
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        box->setTextCursor(c);
        click(dlg, "cmdItalic");
        click(dlg, "cmdUnderline");
        c.movePosition(QTextCursor::NextBlock);
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        box->setTextCursor(c);
        click(dlg, "cmdRTFfont");
        EXPECT_TRUE(child<QCheckBox>(dlg, "cShowRTFbox")->isChecked());
        // Given without an extension; the project and the folder must get Readme.rtf.
        child<QLineEdit>(dlg, "tRTFfilename")->setText(QStringLiteral("Readme"));
        click(dlg, "cmdOK");
    };
    ui::OpenDesRTFboxDialogBox(nullptr, nullptr, nullptr);
    EXPECT_EQ(d.sRTFfilename, QStringLiteral("Readme.rtf"));
    EXPECT_TRUE(d.bShowRTFbox);
    const fs::path file = text::nativeOf(folder + QStringLiteral("Readme.rtf"));
    ASSERT_TRUE(fs::exists(file));
    // Reads the file with another program, so that an error made alike in the editor's writing and
    // reading can't cancel itself out. The unrtf tool has to be installed for this.
    const std::string plain = orvane::test::runCommand("unrtf --text " + orvane::test::shellQuoted(file));
    for (const char* words : {"Bold words", "Italic and underlined", "Plain last"}) {
        SCOPED_TRACE(words);
        EXPECT_NE(plain.find(words), std::string::npos);
    }

    script.steps["DlgDesRTFbox"] = [](QDialog& dlg) {
        auto* doc = child<QTextEdit>(dlg, "RTFbox")->document();
        // Exactly three paragraphs: the end of the last one must not come back as an empty fourth.
        ASSERT_EQ(doc->blockCount(), 3);
        auto formatAt = [doc](int block) {
            QTextCursor c(doc->findBlockByNumber(block));
            // charFormat() describes the character before the cursor, so one step into the block
            // gives the format of its first letter.
            c.movePosition(QTextCursor::NextCharacter);
            return c.charFormat();
        };
        EXPECT_EQ(formatAt(0).fontWeight(), QFont::Bold);
        EXPECT_FALSE(formatAt(1).fontWeight() == QFont::Bold);
        EXPECT_TRUE(formatAt(1).fontItalic());
        EXPECT_TRUE(formatAt(1).fontUnderline());
        EXPECT_TRUE(formatAt(2).fontStrikeOut());
        EXPECT_EQ(formatAt(2).fontPointSize(), 18);
        EXPECT_TRUE(formatAt(2).font().family().contains(QStringLiteral("DejaVu Serif")));
        // The picker's colour has red in the lowest byte: 0x0000C0 is red 0xC0 with no green or
        // blue, hence QColor(0xC0, 0, 0).
        EXPECT_EQ(formatAt(2).foreground().color(), QColor(0xC0, 0, 0));
        click(dlg, "cmdCancel");
    };
    ui::OpenDesRTFboxDialogBox(nullptr, nullptr, nullptr);
}

TEST(DlgDesRTFbox, BoldOnAPartlyBoldSelectionThenOff)
{
    uitest::app();
    ui::DlgDesRTFbox dlg;
    auto* box = dlg.findChild<QTextEdit*>(QStringLiteral("RTFbox"));
    box->setPlainText(QStringLiteral("abcdef"));
    QTextCursor c(box->document());
    // Selects "abc" only, so that half of the text is bold for the next click.
    c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, 3);
    box->setTextCursor(c);
    click(dlg, "cmdBold");
    // The anchor is still at 0, so this extends the selection to all six letters, the bold and the
    // plain ones.
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    box->setTextCursor(c);
    click(dlg, "cmdBold"); // partly bold: all bold
    // Looks at the letter before the position, so positions 1 to 6 stand for a to f. A cursor of
    // its own leaves the selection in the box alone.
    auto boldAt = [box](int pos) {
        QTextCursor k(box->document());
        k.setPosition(pos);
        return k.charFormat().fontWeight() == QFont::Bold;
    };
    for (int p = 1; p <= 6; ++p)
        EXPECT_TRUE(boldAt(p)) << p;
    // Everything selected is bold now, so the same button switches it off.
    click(dlg, "cmdBold");
    for (int p = 1; p <= 6; ++p)
        EXPECT_FALSE(boldAt(p)) << p;
}

TEST(DlgDesRTFbox, RemoveEmptiesTheNameAndKeepsTheFile)
{
    Script script;
    uitest::ScriptedMessages messages;
    // Answers the question that cmdErase asks; the removal depends on this Yes.
    messages.answers = {orvane::platform::IdYes};
    ProjectData& d = projectData();
    const QString folder = rtfFolder();
    const fs::path file = text::nativeOf(folder + QStringLiteral("Keep.rtf"));
    {
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before the dialog looks for it.
        std::ofstream(file) << "{\\rtf1 kept\\par}";
    }
    d.sRTFfilename = QStringLiteral("Keep.rtf");
    d.bShowRTFbox = true;
    script.steps["DlgDesRTFbox"] = [](QDialog& dlg) { click(dlg, "cmdErase"); };
    ui::OpenDesRTFboxDialogBox(nullptr, nullptr, nullptr);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Do you want to remove the RTF file from the project?");
    EXPECT_TRUE(d.sRTFfilename.isEmpty());
    EXPECT_FALSE(d.bShowRTFbox);
    EXPECT_TRUE(fs::exists(file));
}

// Passes a real view as the last argument, where the tests above pass nullptr, and expects the box
// to appear without a redraw by the test itself.
TEST(DesignObjectCommands, TextBoxOkShowsOnTheDesignPage)
{
    Script script;
    uitest::app();
    resetDesignCanvas();
    ui::DesignView view;
    view.resize(1000, 500);
    view.PlaceDesignBackground();
    view.show();
    ProjectData& d = projectData();
    d.bShowTextBox = false;
    // Brings the view in line with the cleared flag, so that the box seen later can only come from
    // the dialog's OK.
    view.RedrawDesignView();
    EXPECT_FALSE(view.DesTextBoxPic->isVisible());
    script.steps["DlgDesTextbox"] = [](QDialog& dlg) {
        click(dlg, "cShowTextBox");
        type(dlg, "tWidth", "240");
        click(dlg, "cmdOK");
    };
    ui::OpenDesTextboxDialogBox(nullptr, nullptr, &view);
    // Lets pending layout and paint events run before the view is examined.
    QApplication::processEvents();
    EXPECT_TRUE(view.DesTextBoxPic->isVisible());
    EXPECT_EQ(view.DesTextBoxPic->width(), 240);
    // Samples two pixels in from the lower left corner, clear of the edge; bottom() is already the
    // last row inside the rectangle. Widget and image coordinates agree only at a device pixel
    // ratio of 1.
    const QImage shot = view.grab().toImage();
    EXPECT_EQ(shot.pixelColor(view.DesTextBoxPic->geometry().left() + 2, view.DesTextBoxPic->geometry().bottom() - 2),
              QColor(0, 255, 255));
}

TEST(DesignObjectCommands, EachOkShowsOnTheDesignPage)
{
    Script script;
    uitest::ScriptedMessages messages;
    resetDesignCanvas();
    ui::DesignView view;
    view.resize(1000, 500);
    view.PlaceDesignBackground();
    view.show();
    ProjectData& d = projectData();
    // Starts with these objects off, so that they come into view through their own case.
    d.bShowTextBox = false;
    d.bShowRTFbox = false;
    d.iUnderlineType = 0;
    // The RTF case saves into this folder, so it has to exist.
    rtfFolder();
    // A real file in one plain colour. BMP stores it without loss, so the page can be compared
    // with the exact colour later.
    QImage bmp(40, 30, QImage::Format_RGB32);
    bmp.fill(QColor(200, 0, 0));
    const fs::path picture = orvane::test::testDir() / "red.bmp";
    bmp.save(QString::fromStdString(picture.string()), "BMP");
    Pickers pickers([&](cds::Kind, ui::CommonDialogs& cd) {
        cd.FileName = text::windowsPathOf(picture);
        return true;
    });
    // Only the command redraws between the two pictures.
    auto shot = [&] {
        QApplication::processEvents();
        return view.grab().toImage();
    };
    // The title band: the top 60 pixels of the canvas.
    auto titleBand = [&](const QImage& image) {
        // The band is at most 600 pixels wide, and narrower if the canvas is. Other objects may
        // lie lower on the page, so title and underline are judged by this strip alone.
        const QRect canvas = view.colorblendBackground->geometry();
        return image.copy(QRect(canvas.topLeft(), QSize(std::min(600, canvas.width()), 60)));
    };
    // step acts inside the dialog, run opens it with the view, and shows decides from the two
    // pictures or from the view's widgets whether the object has appeared.
    const struct {
        const char* name;
        const char* dialog;
        std::function<void(QDialog&)> step;
        std::function<void()> run;
        std::function<bool(const QImage& before, const QImage& after)> shows;
    } cases[] = {
        {"title", "DlgDesTitle",
         [](QDialog& dlg) {
             child<QLineEdit>(dlg, "tTitleText")->setText(QStringLiteral("WWWWWWWWWW"));
             click(dlg, "cmdOK");
         },
         [&] { ui::OpenDesTitleDialogBox(nullptr, nullptr, &view); },
         [&](const QImage& before, const QImage& after) { return titleBand(before) != titleBand(after); }},
        {"underline", "DlgUnderline",
         [](QDialog& dlg) {
             click(dlg, "oSimpleUnderline");
             type(dlg, "tUnderlineHeight", "20");
             click(dlg, "OKButton");
         },
         [&] { ui::OpenUnderlineDialogBox(nullptr, nullptr, &view); },
         [&](const QImage& before, const QImage& after) { return titleBand(before) != titleBand(after); }},
        {"pictures", "DlgDesPictures",
         [](QDialog& dlg) {
             click(dlg, "cmdSelectPicture0");
             click(dlg, "cmdOK");
         },
         [&] { ui::OpenDesPicturesDialogBox(nullptr, nullptr, &view); },
         [&](const QImage&, const QImage& after) {
             // Visible alone isn't enough here: the centre must have the red of the file, so the
             // picture was really loaded and drawn.
             const QRect r = view.DesPicture[0]->geometry();
             return view.DesPicture[0]->isVisible() && after.pixelColor(r.center()) == QColor(200, 0, 0);
         }},
        {"switchable pictures", "DlgDesPicturesAnim",
         [](QDialog& dlg) {
             click(dlg, "cmdAddPicture");
             click(dlg, "cmdOK");
         },
         [&] { ui::OpenDesPicturesAnimDialogBox(nullptr, nullptr, &view); },
         [&](const QImage&, const QImage&) { return view.DesPictureAnim->isVisible(); }},
        {"RTF box", "DlgDesRTFbox",
         [](QDialog& dlg) {
             child<QTextEdit>(dlg, "RTFbox")->setPlainText(QStringLiteral("Hello"));
             child<QLineEdit>(dlg, "tRTFfilename")->setText(QStringLiteral("Shown"));
             click(dlg, "cmdOK");
         },
         [&] { ui::OpenDesRTFboxDialogBox(nullptr, nullptr, &view); },
         [&](const QImage&, const QImage&) {
             // The label carries the stored name, so the extension added by OK must appear in it
             // as well.
             return view.DesRTFboxPic->isVisible() && view.Label_DesRTFboxPic->text() == QStringLiteral("Shown.rtf");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one view and one project, and objects of earlier cases stay. Redrawing
        // first puts them into the "before" picture, so a difference belongs to this command.
        view.RedrawDesignView();
        const QImage before = shot();
        script.steps[c.dialog] = c.step;
        c.run();
        const QImage after = shot();
        EXPECT_TRUE(c.shows(before, after));
    }
}

// The commands by id in the main window: each opens its dialog; 301 refuses a window that is
// too small.
TEST(DesignObjectCommands, InstalledInTheMainWindow)
{
    Script script;
    uitest::ScriptedMessages messages;
    // Does nothing with the exit code, so that an exit request from the main window can't end the
    // test run. The inner block destroys view and form before the old handler returns.
    const auto exitBefore = ui::MainForm::setExitHandler([](int) {});
    {
        ui::MainForm form;
        ui::DesignView view;
        ui::installDesignObjectCommands(form, view);
        // Commands are sent only after startup has finished; the test gives up after five seconds.
        ASSERT_TRUE(QTest::qWaitFor([&] { return form.startupComplete(); }, 5000));
        const std::pair<int, const char*> commands[]{
            {126, "DlgDesTitle"},    {127, "DlgUnderline"},       {128, "DlgDesTextbox"},  {129, "DlgDesRTFbox"},
            {130, "DlgDesPictures"}, {131, "DlgDesPicturesAnim"}, {135, "DlgDesOverview"},
        };
        for (const auto& [id, dialog] : commands) {
            SCOPED_TRACE(id);
            // Cleared before each command, so the comparison proves that the id opened this dialog
            // and no second one.
            script.shown.clear();
            EXPECT_TRUE(form.commands().execute(id));
            EXPECT_EQ(script.shown, std::vector<std::string>{dialog});
        }
        ProjectData& d = projectData();
        // Sets the setup screen to 14 percent, which the preview refuses as too small. execute()
        // still returns true, since the command was found and run; the refusal shows only in the
        // message.
        d.bScreenUserScreen = true;
        d.bSetSizePercent = true;
        d.iUser_DesSizeInPercent = 14;
        EXPECT_TRUE(form.commands().execute(301));
        ASSERT_FALSE(messages.messages.empty());
        EXPECT_EQ(messages.messages.back().text, "Can not preview setup screen. It is too small.");
    }
    ui::MainForm::setExitHandler(exitBefore);
}
