#include "DialogsTestSupport.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"

#include "editor/dialogs/DialogPictures.h"
#include "editor/dialogs/DialogSelection.h"
#include "editor/project/ProjectDialogsData.h"
#include "editor/project/ProjectOptionsData.h"
#include "editor/ui/dialogs/DlgGeneral.h"
#include "editor/ui/dialogs/DlgLicenseInfo.h"
#include "editor/ui/dialogs/DlgLicenseInfoRtf.h"
#include "editor/ui/dialogs/DlgUninstall.h"
#include "setup-engine/dialogs/InstDlgLicenseInfoRtf.h"
#include "setup-engine/dialogs/PreviewLayouts.h"
#include "testsupport/ScriptedMessages.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

namespace D = ov::DialogBoxes;
using dialogstest::child;
using dialogstest::click;
using ov::dialogsData;
using ov::mainForm;
using ov::MainFormState;
using ov::optionsData;

void selectStyle(bool msi, bool white)
{
    MainFormState& m = mainForm();
    m.oDlgStyleWindowsInstaller = msi;
    m.oDlgStyleOrvane = !msi;
    m.oDlgColorWhite = white;
    m.oDlgColorSystem = !white;
}

struct Seen {
    QSize client;
    QString caption;
    QColor background;
    std::map<std::string, QRect> rects;
    std::map<std::string, QString> texts;
    std::map<std::string, bool> visible;
};

// What a preview window shows, read while it is up.
Seen look(QDialog& d, const D::PreviewLayout& layout)
{
    Seen s;
    s.client = d.size();
    s.caption = d.windowTitle();
    s.background = d.grab().toImage().pixelColor(d.width() - 4, d.height() - 4);
    for (const D::ControlPlace& c : layout.controls)
        if (QWidget* w = d.findChild<QWidget*>(c.name)) s.rects[c.name.toStdString()] = w->geometry();
    for (QAbstractButton* b : d.findChildren<QAbstractButton*>()) {
        s.texts[b->objectName().toStdString()] = b->text();
        s.visible[b->objectName().toStdString()] = b->isVisible();
    }
    for (QLabel* l : d.findChildren<QLabel*>())
        s.texts[l->objectName().toStdString()] = l->text();
    return s;
}

class PreviewsTest : public testing::Test {
protected:
    void SetUp() override
    {
        uitest::app();
        ov::MainForm::ResetProjectToDefaults();
        picture = dialogstest::writeBitmap("pic.bmp", 20, 30);
        mainForm().sDlgBitmapFilename = picture;
    }
    void TearDown() override { selectStyle(false, false); }
    QString picture;
    uitest::ScriptedMessages messages;
    dialogstest::ModalScript modal;
};

TEST_F(PreviewsTest, EveryPreviewInBothStylesAndColours)
{
    const struct {
        D::Preview preview;
        const char* form;
        std::function<void()> open;
        const char* caption;
        std::vector<std::pair<const char*, const char*>> texts;
    } cases[] = {
        {D::Preview::General,
         "InstDlgGeneral",
         [] {
             ov::ui::DlgGeneral editor;
             editor.DlgType = D::DlgStartInstall;
             editor.setFields(QStringLiteral("Start now"), QStringLiteral("Press Install."), QString());
             editor.cmdTest_Click();
         },
         "Start now",
         {{"sText", "Press Install."}, {"cmdNext", "&Install"}, {"cmdPrev", "< &Back"}, {"cmdClose", "&Cancel"}}},
        {D::Preview::Uninstall,
         "InstDlgUninstall",
         [] {
             mainForm().tProjectName = QStringLiteral(" Hello ");
             ov::ui::DlgUninstall editor;
             editor.cmdTest_Click();
         },
         "",
         {{"labAppName", "Hello"}, {"cmdUninstall", "&Uninstall"}}},
        {D::Preview::LicenseInfo,
         "InstDlgLicenseInfo",
         [] {
             ov::ui::DlgLicenseInfo editor;
             editor.setFields(QStringLiteral("Licence"), QStringLiteral("Text"), QStringLiteral("Accept?"));
             editor.cmdTest_Click();
         },
         "Licence",
         {{"sFootText", "Accept?"}, {"cmdYes", "&Yes"}, {"cmdNo", "&No"}}},
        {D::Preview::LicenseInfoRtf,
         "InstDlgLicenseInfoRtf",
         [] {
             ov::ui::DlgLicenseInfoRtf editor;
             editor.setFields(QStringLiteral("RTF licence"), QStringLiteral("Accept it?"), QString());
             editor.cmdTest_Click();
         },
         "RTF licence",
         {{"sFootText", "Accept it?"}, {"cmdYes", "&Yes"}}},
    };
    for (const auto& c : cases)
        for (bool msi : {false, true})
            for (bool white : {false, true}) {
                SCOPED_TRACE(testing::Message() << c.form << (msi ? " msi" : " own") << (white ? " white" : " system"));
                selectStyle(msi, white);
                const D::PreviewLayout layout = D::previewLayout(c.preview, msi);
                Seen seen;
                modal.handlers[c.form] = [&](QDialog& d) { seen = look(d, layout); };
                c.open();
                ASSERT_TRUE(seen.client.isValid()) << "the preview was not shown";
                EXPECT_EQ(seen.client, layout.client);
                EXPECT_EQ(seen.caption.toStdString(), c.caption);
                for (const D::ControlPlace& place : layout.controls) {
                    SCOPED_TRACE(place.name.toStdString());
                    QRect expected = place.rect;
                    if (expected.width() < 0) expected = QRect(place.rect.topLeft(), QSize(20, 30)); // the picture
                    EXPECT_EQ(seen.rects[place.name.toStdString()], expected);
                }
                for (const auto& [name, text] : c.texts)
                    EXPECT_EQ(seen.texts[name].toStdString(), text) << name;
                EXPECT_EQ(seen.background == QColor(250, 250, 250), white) << seen.background.name().toStdString();
            }
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(PreviewsTest, GeneralPreviewButtonsByType)
{
    optionsData().sDocFileName = QStringLiteral("%DESTDIR\\readme.txt");
    optionsData().bShowDocAfterShowCheckBox = true;
    optionsData().sShowDocAfterCheckBoxText = QStringLiteral("Show readme");
    const struct {
        D::GeneralDialogType type;
        bool prev, next;
        const char* close;
        bool doc;
    } cases[] = {{D::DlgWelcome, false, true, "&Cancel", false},
                 {D::DlgGeneralInfo2, true, true, "&Cancel", false},
                 {D::DlgInstallCompleted, false, false, "Exit", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        Seen seen;
        modal.handlers["InstDlgGeneral"] = [&](QDialog& d) {
            seen = look(d, D::previewLayout(D::Preview::General, false));
        };
        ov::ui::DlgGeneral editor;
        editor.DlgType = c.type;
        editor.cmdTest_Click();
        EXPECT_EQ(seen.visible["cmdPrev"], c.prev);
        EXPECT_EQ(seen.visible["cmdNext"], c.next);
        EXPECT_EQ(seen.texts["cmdClose"].toStdString(), c.close);
        EXPECT_EQ(seen.visible["cShowDocAfter"], c.doc);
        if (c.doc) {
            EXPECT_EQ(seen.texts["cShowDocAfter"].toStdString(), "Show readme");
        }
    }
}

// The RTF preview: a formatted file shows formatted, text shows as text; what cannot be loaded is
// reported and the preview closes.
TEST_F(PreviewsTest, RtfPreviewLoadsOrReports)
{
    const std::filesystem::path data = orvane::test::sourceDir() / "editor/ui/project/tests/data";
    const struct {
        const char* what;
        QString file;
        const char* startsWith;
        const char* message;
    } cases[] = {
        {"word processor file", ov::text::windowsPathOf(data / "wordpad.rtf"), "End-User License Agreement", nullptr},
        {"text file", ov::text::windowsPathOf(data / "plain.txt"), "This is a plain text licence.", nullptr},
        {"no file", QString(), "", nullptr},
        {"binary file", ov::text::windowsPathOf(data / "binary.bin"), nullptr,
         "Can not open the file! Error #321 occurred."},
        {"missing file", ov::text::windowsPathOf(orvane::test::testDir() / "gone.rtf"), nullptr,
         "Can not open the file! It is used by other program. Close the program and try again."},
        {"a folder", ov::text::windowsPathOf(orvane::test::testDir()), nullptr,
         "Can not open the file! It is used by other program. Close the program and try again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.messages.clear();
        QString shown;
        bool bold = false, stillShown = false;
        modal.handlers["InstDlgLicenseInfoRtf"] = [&](QDialog& d) {
            // The file is loaded on the window's timer; on a busy machine it comes late.
            const auto& preview = static_cast<ov::ui::InstDlgLicenseInfoRtf&>(d);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !preview.TimerX.isActive(); }, 5000));
            auto& box = child<QTextEdit>(d, "RTFbox");
            shown = box.toPlainText();
            for (QTextBlock b = box.document()->begin(); b.isValid(); b = b.next())
                for (auto it = b.begin(); !it.atEnd(); ++it)
                    bold = bold || it.fragment().charFormat().fontWeight() >= QFont::Bold;
            stillShown = d.isVisible();
        };
        ov::ui::DlgLicenseInfoRtf editor;
        editor.setFields(QStringLiteral("Licence"), QString(), c.file);
        editor.cmdTest_Click();
        if (c.message) {
            ASSERT_EQ(messages.messages.size(), 1u);
            EXPECT_EQ(messages.messages[0].text, c.message);
            EXPECT_EQ(messages.messages[0].title, "Can not open the file");
            EXPECT_FALSE(stillShown);
            EXPECT_EQ(editor.rtfFilename(), c.file) << "the editor keeps its texts";
        } else {
            EXPECT_TRUE(messages.messages.empty());
            EXPECT_TRUE(shown.startsWith(QString::fromUtf8(c.startsWith))) << shown.toStdString();
            EXPECT_EQ(bold, std::string(c.what) == "word processor file");
        }
    }
}

TEST_F(PreviewsTest, MissingPictureStopsThePreview)
{
    const struct {
        const char* what;
        QString picture;
        const char* message;
    } cases[] = {
        {"deleted", ov::text::windowsPathOf(orvane::test::testDir() / "deleted.bmp"),
         "Picture file doesn't exists! Can not preview."},
        {"no bitmap", dialogstest::writeText("text.bmp", "text"), "Unexpected error! Can not preview."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.messages.clear();
        modal.shown.clear();
        ov::ui::DlgGeneral general;
        general.setFields(QStringLiteral("T"), QString(), c.picture);
        general.cmdTest_Click();
        dialogsData().sUninstallDlgBitmap = c.picture;
        ov::ui::DlgUninstall uninstall;
        uninstall.setBitmap(c.picture);
        uninstall.cmdTest_Click();
        EXPECT_TRUE(modal.shown.empty());
        ASSERT_EQ(messages.messages.size(), 2u);
        for (const auto& m : messages.messages) {
            EXPECT_EQ(m.text, c.message);
            EXPECT_EQ(m.title, "Error");
        }
    }
}

} // namespace
