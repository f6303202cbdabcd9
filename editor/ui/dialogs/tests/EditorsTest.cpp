/*
 * Drives the dialog box editors as a user would, with keys, clicks and pasted text, and checks
 * what they leave in their windows, in the project and in the message log. The fixture resets the
 * project and scripts the message boxes, modal windows and file pickers, so no test waits for a
 * user. A test first registers what shall happen under a window's object name, then opens the
 * editor and compares the records. The tests loop over several cases on shared state, so records
 * and settings are put back at the start of a round where an earlier one could have changed them.
 */
#include "DialogsTestSupport.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"

#include "editor/builder/BuildJob.h"
#include "editor/dialogs/DialogPictures.h"
#include "editor/project/EditorSettings.h"
#include "editor/project/ProjectDialogsData.h"
#include "editor/project/ProjectOptionsData.h"
#include "editor/project/ProjectStateData.h"
#include "editor/ui/dialogs/DialogBoxesCommands.h"
#include "editor/ui/dialogs/DlgGeneral.h"
#include "editor/ui/dialogs/DlgLicenseInfo.h"
#include "editor/ui/dialogs/DlgLicenseInfoRtf.h"
#include "editor/ui/dialogs/DlgNameCompany.h"
#include "editor/ui/dialogs/DlgPassword.h"
#include "editor/ui/dialogs/DlgRunAppAfter.h"
#include "editor/ui/dialogs/DlgUninstall.h"
#include "editor/ui/dialogs/DlgUserOptions.h"
#include "editor/ui/dialogs/DlgUserOptions_MainSettings.h"
#include "editor/ui/dialogs/DlgUserOptions_Options.h"
#include "platform/HtmlHelp.h"
#include "platform/Prefix.h"
#include "testsupport/ScriptedMessages.h"

#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

namespace D = ov::DialogBoxes;
namespace P = orvane::platform;
using dialogstest::child;
using dialogstest::click;
using ov::dialogsData;
using ov::mainForm;
using ov::optionsData;
using ov::stateData;

// googletest builds a new object for each test, so message log, handlers and picker answers start
// out fresh. The modal and picker scripts put the previous handlers back in their destructors.
class EditorsTest : public testing::Test {
protected:
    void SetUp() override
    {
        uitest::app();
        ov::MainForm::ResetProjectToDefaults();
    }
    uitest::ScriptedMessages messages;
    dialogstest::ModalScript modal;
    dialogstest::PickerScript picker;
};

// Makes the platform report the given Windows version by writing its settings file;
// useWindows("Windows7") writes a [System] section with Profile = Windows7. Has to be called
// before the editor under test is opened.
void useWindows(const char* profile)
{
    orvane::test::writeFile(P::platformIniPath(), std::string("[System]\r\nProfile = ") + profile + "\r\n");
}

// F1 in each editor opens the help file at that editor's own topic.
TEST_F(EditorsTest, F1OpensEachEditorsTopic)
{
    std::vector<unsigned> topics;
    const auto before = P::setHtmlHelpHandler([&](std::uintptr_t, std::string_view file, unsigned, unsigned topic) {
        EXPECT_TRUE(std::string(file).ends_with("OV.CHM"));
        topics.push_back(topic);
    });
    const struct {
        // A function that builds the window rather than the window itself, so that an editor
        // exists only during its own round.
        std::function<std::unique_ptr<QDialog>()> make;
        unsigned topic;
    } cases[] = {
        {[] { return std::make_unique<ov::ui::DlgPassword>(); }, 139},
        {[] { return std::make_unique<ov::ui::DlgNameCompany>(); }, 140},
        {[] { return std::make_unique<ov::ui::DlgUserOptions>(); }, 215},
        {[] { return std::make_unique<ov::ui::DlgUserOptions_Options>(); }, 216},
        {[] { return std::make_unique<ov::ui::DlgUserOptions_MainSettings>(); }, 219},
        {[] { return std::make_unique<ov::ui::DlgUninstall>(); }, 220},
        {[] { return std::make_unique<ov::ui::DlgRunAppAfter>(); }, 130},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.topic);
        topics.clear();
        const std::unique_ptr<QDialog> dialog = c.make();
        dialog->show();
        // Makes the window the active one, so that F1 is handled as it would be for a window the
        // user is working in.
        QApplication::setActiveWindow(dialog.get());
        QTest::keyClick(dialog.get(), Qt::Key_F1);
        // Compares the whole list, so opening the topic twice fails just like opening a wrong one:
        // {139, 139} is not {139}.
        EXPECT_EQ(topics, std::vector<unsigned>{c.topic});
    }
    // The handler refers to the local topics list, so it must be replaced before this function
    // returns.
    P::setHtmlHelpHandler(before);
}

// Enter in the dialog text: Windows 10 asks whether to close; older systems offer a line feed.
TEST_F(EditorsTest, EnterInTheTextOnBothReportedSystems)
{
    const struct {
        const char* what;
        const char* profile;
        int answer;                             // the Windows 10 question's answer
        std::function<void(QDialog&)> question; // the older systems' question window
        bool closed;
        const char* text;
    } cases[] = {
        {"Windows 10, No", "Windows10", P::IdNo, nullptr, false, "ab"},
        {"Windows 10, Yes", "Windows10", P::IdYes, nullptr, true, "ab"},
        {"Windows 7, line feed", "Windows7", 0, [](QDialog& d) { click(d, "CmdOK"); }, false, "a\nb"},
        {"Windows 7, close", "Windows7", 0,
         [](QDialog& d) {
             child<QRadioButton>(d, "oCloseDialogBox").setChecked(true);
             click(d, "CmdOK");
         },
         true, "ab"},
        {"Windows 7, close box", "Windows7", 0, [](QDialog& d) { d.reject(); }, true, "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        useWindows(c.profile);
        messages.messages.clear();
        // Only the Windows 10 cases use this answer. For Windows 7 no message is expected, so the
        // 0 there is not asked for.
        messages.answers = {c.answer};
        // Empty for the Windows 10 cases. Calling an empty std::function throws, so the older
        // systems' question window cannot come up there unnoticed.
        modal.handlers["DlgGeneral_EnterWasPressed"] = c.question;
        QString textAfter;
        bool stillOpen = false;
        modal.handlers["DlgGeneral"] = [&](QDialog& d) {
            auto& box = child<QPlainTextEdit>(d, "tDialogText");
            box.setFocus();
            QTextCursor cursor = box.textCursor();
            // Position 1 lies between the two letters, so an inserted line feed gives "a\nb" and
            // can be told from one added at either end.
            cursor.setPosition(1);
            box.setTextCursor(cursor);
            QTest::keyClick(&box, Qt::Key_Return);
            // Text and visibility are read straight after the key, while the editor's handler
            // still runs; once showModal() has returned, the window is closed in either case.
            textAfter = box.toPlainText();
            stillOpen = d.isVisible();
        };
        // The project outlives the round, so a change flag left by an earlier case would hide a
        // missing one here.
        stateData().bProjectChanged = false;
        ov::ui::DlgGeneral dlg;
        dlg.setFields(QStringLiteral("Title"), QStringLiteral("ab"), QString());
        ov::ui::DialogSeam::showModal(dlg);
        EXPECT_EQ(messages.messages.size(), std::string(c.profile) == "Windows10" ? 1u : 0u);
        if (!messages.messages.empty()) {
            EXPECT_EQ(messages.messages[0].title, "Close dialog box?");
            EXPECT_EQ(messages.messages[0].text,
                      "Do you want to close the dialog box? (If you need to insert a line feed, press Shift + Enter)");
        }
        // Closing by way of Enter counts as OK and marks the project as changed. That also holds
        // when the user dismisses the older systems' question with its close box.
        EXPECT_EQ(dlg.OKPressed, c.closed);
        EXPECT_EQ(stillOpen, !c.closed);
        EXPECT_EQ(stateData().bProjectChanged, c.closed);
        EXPECT_EQ(textAfter.toStdString(), c.text);
    }
}

// Typing limits hold for pasted text too; a line break counts two characters.
TEST_F(EditorsTest, TypingLimitsHoldForPastedText)
{
    const struct {
        const char* form;
        const char* box;
        int limit;
    } cases[] = {
        {"DlgGeneral", "tDialogTitle", 50},      {"DlgGeneral", "tDialogText", 698},
        {"DlgLicenseInfo", "tDialogTitle", 80},  {"DlgLicenseInfo", "tLicenseText", 16383},
        {"DlgLicenseInfo", "tFootText", 200},    {"DlgLicenseInfoRtf", "tDialogTitle", 80},
        {"DlgLicenseInfoRtf", "tFootText", 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.form) + "." + c.box);
        std::unique_ptr<QDialog> dlg;
        if (std::string(c.form) == "DlgGeneral") dlg = std::make_unique<ov::ui::DlgGeneral>();
        if (std::string(c.form) == "DlgLicenseInfo") dlg = std::make_unique<ov::ui::DlgLicenseInfo>();
        if (std::string(c.form) == "DlgLicenseInfoRtf") dlg = std::make_unique<ov::ui::DlgLicenseInfoRtf>();
        // Single-line boxes cut the pasted text at the limit: 60 characters pasted into the title
        // with limit 50 leave 50. The multi-line boxes are checked below, where line breaks count
        // too.
        if (auto* line = dlg->findChild<QLineEdit*>(QString::fromUtf8(c.box))) {
            line->insert(QString(c.limit + 10, u'x'));
            EXPECT_EQ(line->text().size(), c.limit);
            continue;
        }
        auto& box = child<QPlainTextEdit>(*dlg, c.box);
        // With limit 698 this puts in 695 letters and leaves room for 3. The line break takes two
        // and "b" takes one, so "cdef" is dropped, although toPlainText() then holds just 697
        // characters.
        box.insertPlainText(QString(c.limit - 3, u'a'));
        box.insertPlainText(QStringLiteral("\nbcdef")); // pasted: only "\nb" fits
        EXPECT_EQ(box.toPlainText(), QString(c.limit - 3, u'a') + QStringLiteral("\nb"));
        box.moveCursor(QTextCursor::Start);
        // The box is full now, so new text at the start has to be refused. Trimming the end
        // instead would let "zz" in, and the text would no longer begin with "a".
        box.insertPlainText(QStringLiteral("zz")); // typed at the start of a full box
        EXPECT_TRUE(box.toPlainText().startsWith(u'a'));
    }
}

// "&Select..." reads the chosen file: a file the dialog box cannot show is refused.
TEST_F(EditorsTest, SelectedPicturesMustBeBitmaps)
{
    const QString good = dialogstest::writeBitmap("pics/good.bmp", 5, 5);
    // Has the ending of a bitmap but other contents, so it can be refused only by reading the
    // file, not by its name.
    const QString bad = dialogstest::writeText("pics/bad.bmp", "GIF89a not a bitmap");
    const QString before = QStringLiteral("C:\\Before.bmp");
    for (const char* form : {"DlgGeneral", "DlgUninstall"}) {
        // The three answers of the file picker: a file that is no bitmap, a proper one, and an
        // empty path, which the script turns into Cancel.
        for (const QString& chosen : {bad, good, QString()}) {
            SCOPED_TRACE(std::string(form) + " " + chosen.toStdString());
            messages.messages.clear();
            // Put back in each round, because choosing the good file moves this folder to the one
            // the file is in.
            ov::editorSettings().sLastDlgPictureDir = QStringLiteral("C:\\Start");
            picker.path = chosen;
            std::unique_ptr<QDialog> dlg;
            if (std::string(form) == "DlgGeneral") {
                auto g = std::make_unique<ov::ui::DlgGeneral>();
                g->setFields(QString(), QString(), before);
                g->cmdSelectBitmap_Click();
                dlg = std::move(g);
            } else {
                auto u = std::make_unique<ov::ui::DlgUninstall>();
                u->setBitmap(before);
                u->cmdSelectBitmap_Click();
                dlg = std::move(u);
            }
            EXPECT_EQ(picker.titles.back(), "Select picture");
            const QString label = child<QLabel>(*dlg, "sBitmapFilename").text();
            // Only the good file replaces the picture. A refused file leaves the label as it was
            // and gives one message, and Cancel leaves it without any message.
            EXPECT_EQ(label, chosen == good ? good : before);
            EXPECT_EQ(messages.messages.size(), chosen == bad ? 1u : 0u);
            EXPECT_EQ(ov::editorSettings().sLastDlgPictureDir,
                      chosen == good ? ov::text::windowsPathOf(orvane::test::testDir() / "pics")
                                     : QStringLiteral("C:\\Start"));
        }
    }
}

// The editor takes title and text from the language file and shows the title read-only. Removing
// the picture opens a second window that offers the classic picture or the one common to the
// dialog boxes.
TEST_F(EditorsTest, UninstallEditorShowsTheLanguageTextsAndChoosesThePicture)
{
    ov::buildEnvironment().sLanguageFilesDir = ov::text::windowsPathOf(orvane::test::testDir() / "Language");
    // The %s stays in the text as it is; the editor is expected to show "Remove %s now?" without
    // putting in a program name.
    orvane::test::writeFile("Language/TEST.LNG", "[UnInstall]\r\nTitle = Remove it\r\nText1 = Remove %s now?\r\n");
    optionsData().sLanguageFile = QStringLiteral("TEST.LNG");
    // Remembered before the cases run, because choosing the standard picture has to store this
    // common picture for the uninstall dialog as well.
    const QString common = mainForm().sDlgBitmapFilename;
    const struct {
        const char* what;
        QString start;
        bool classicPreset;
        std::function<void(QDialog&)> choice;
        QString after;
    } cases[] = {
        {"classic to standard", QString(), true, [](QDialog& d) { click(d, "cmdOK"); }, QString()},
        {"classic, choose standard", QString(), true,
         [](QDialog& d) {
             child<QRadioButton>(d, "oSetupStandardPicture").setChecked(true);
             click(d, "cmdOK");
         },
         common},
        {"own, choose classic", QStringLiteral("C:\\Own.bmp"), false,
         [](QDialog& d) {
             child<QRadioButton>(d, "oClassicUninstallPicture").setChecked(true);
             click(d, "cmdOK");
         },
         QString()},
        {"own, cancel", QStringLiteral("C:\\Own.bmp"), false, [](QDialog& d) { click(d, "cmdCancel"); },
         QStringLiteral("C:\\Own.bmp")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool classicPreset = false;
        // Notes which choice was set beforehand, before c.choice changes it: the classic one when
        // the dialog has no picture of its own, the other one otherwise.
        modal.handlers["DlgUninstall_RemovePicture"] = [&](QDialog& d) {
            classicPreset = child<QRadioButton>(d, "oClassicUninstallPicture").isChecked();
            c.choice(d);
        };
        QString title, text;
        modal.handlers["DlgUninstall"] = [&](QDialog& d) {
            title = child<QLineEdit>(d, "tDialogTitle").text();
            text = child<QPlainTextEdit>(d, "tDialogText").toPlainText();
            EXPECT_TRUE(child<QLineEdit>(d, "tDialogTitle").isReadOnly());
            // The choice window opens inside this click, so its handler has run and the decision
            // is made before OK is pressed on the next line.
            click(d, "cmdRemoveBitmap");
            click(d, "cmdOK");
        };
        // The start value goes through the project and not into the window, since EditUninstall()
        // loads the editor from the project and stores the result there.
        dialogsData().sUninstallDlgBitmap = c.start;
        // True in the cancel case too: there only the inner choice is cancelled, while the editor
        // itself closes with OK and keeps C:\Own.bmp.
        EXPECT_TRUE(ov::ui::DialogBoxesCommands::EditUninstall(nullptr));
        EXPECT_EQ(classicPreset, c.classicPreset);
        EXPECT_EQ(dialogsData().sUninstallDlgBitmap, c.after);
        EXPECT_EQ(title.toStdString(), "Remove it");
        EXPECT_EQ(text.toStdString(), "Remove %s now?");
    }
}

} // namespace
