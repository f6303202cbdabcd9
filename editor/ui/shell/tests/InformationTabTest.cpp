// The Information page: texts, the width rule and where each item's click leads.
#include "editor/ui/shell/InformationTab.h"
#include "editor/shell/CommandTable.h"
#include "editor/shell/InformationPage.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/shell/ShellOpen.h"
#include "editor/ui/shell/ShellPictures.h"
#include "testsupport/TestEnv.h"
#include "testsupport/UiTestApp.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using ov::ui::InformationTab;

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// Reads the item's own hidden flag, because isVisible() would be false for all items while the tab
// itself is not on screen. An unknown name fails the test and returns false, so a typing error
// cannot pass as "hidden".
bool shown(const InformationTab& tab, const char* name)
{
    const QWidget* w = tab.findChild<QWidget*>(S(name));
    EXPECT_NE(w, nullptr) << name;
    return w && !w->isHidden();
}

// An item shows when the width is greater than its threshold, not when it is equal to it.
TEST(InformationTabTest, TheWidthRuleShowsItemsWiderThanTheirThreshold)
{
    uitest::app();
    struct WidthCase {
        int width;
        std::vector<const char*> visible;
        std::vector<const char*> hidden;
    };
    // The widths sit on both sides of a limit. At 3795 the product name is still hidden and at
    // 3796 it appears; plinkYoutube does the same between 11220 and 11221.
    const WidthCase cases[] = {
        {3795,
         {"linkFAQ", "Label1", "linkNewsletter100Tips", "shVersionInformationArea"},
         {"labProductName", "labVersion", "labDate", "labDocumentation", "linkUsersGuide", "linkHelp",
          "labOtherResources", "linkArticles", "linkBlog", "linkYoutube", "CmdDownloadPage"}},
        {3796,
         {"labProductName", "labVersion", "labDate", "labDocumentation", "linkUsersGuide", "linkHelp",
          "labOtherResources", "linkArticles", "linkBlog", "linkYoutube"},
         {"CmdDownloadPage", "labTipsTricks", "labSupport"}},
        {10400, {"plinkInstagram", "plinkTwitter", "plinkFacebook", "labSeeAlso"}, {"plinkYoutube"}},
        {11220, {"plinkInstagram"}, {"plinkYoutube"}},
        {11221, {"plinkInstagram", "plinkYoutube", "linkScriptCommands", "CmdDownloadPage"}, {}},
    };
    // One tab goes through all the widths, so items shown by one call must be handled correctly by
    // the next.
    InformationTab tab;
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(c.width);
        tab.ShowInformationItemsByWidth(c.width);
        for (const char* name : c.visible)
            EXPECT_TRUE(shown(tab, name)) << name;
        for (const char* name : c.hidden)
            EXPECT_FALSE(shown(tab, name)) << name;
    }
    // Narrowing again hides what a wide window showed.
    tab.ShowInformationItemsByWidth(3000);
    EXPECT_FALSE(shown(tab, "plinkYoutube"));
    EXPECT_TRUE(shown(tab, "linkFAQ"));
}

TEST(InformationTabTest, TextsComeFromTheTableWithOneAmpersand)
{
    uitest::app();
    InformationTab tab;
    // Fills in the version and date labels, so it has to run before they are read.
    tab.ShowVersionAndInstallDate();
    EXPECT_EQ(tab.findChild<QLabel*>(S("labVersion"))->text(), S("Version: 12.1.1  "));
    // Compared with the function that makes the text, because the date itself is not fixed.
    EXPECT_EQ(tab.findChild<QLabel*>(S("labDate"))->text(), ov::shell::dateLabelText());
    EXPECT_EQ(tab.findChild<QLabel*>(S("labTipsTricks"))->text(), S("Tips & Tricks"));
    EXPECT_EQ(tab.findChild<QLabel*>(S("labSupport"))->text(), S("Support & Questions"));
    EXPECT_EQ(tab.findChild<QLabel*>(S("linkUsersGuide"))->text(), S("User\u00b4s Guide (PDF)"));
    EXPECT_EQ(tab.findChild<QPushButton*>(S("CmdDownloadPage"))->text(), S("Update"));
    EXPECT_EQ(tab.findChild<QLabel*>(S("plinkTwitter"))->toolTip(), S(" Follow us on X "));
    const QLabel* link = tab.findChild<QLabel*>(S("linkBlog"));
    EXPECT_TRUE(link->font().underline());
    EXPECT_EQ(link->font().family(), S("Arial"));
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
}

TEST(InformationTabTest, ClicksOpenTheItemsTargets)
{
    uitest::app();
    std::vector<QString> opened;
    // The handler takes the place of really opening anything and returns the earlier one, which is
    // put back at the end because this one refers to the local list.
    const ov::ui::ShellOpenHandler before = ov::ui::setShellOpenHandler([&](const QString& t) { opened.push_back(t); });
    InformationTab tab;
    tab.resize(800, 460);
    // Wider than the largest limit in the width test, 11221, so the link pictures can be clicked
    // too.
    tab.ShowInformationItemsByWidth(20000);
    tab.show();
    struct ClickCase {
        const char* item;
        QString opens;
    };
    // The two Youtube rows look up each other's name: the text link must open what the table gives
    // for the picture, and the other way round. The two files are matched by their ending, since
    // the folder in front depends on where the test runs.
    const ClickCase cases[] = {
        {"linkFAQ", ov::shell::informationLinkTarget(S("linkFAQ")).target},
        {"linkBlog", ov::shell::informationLinkTarget(S("linkBlog")).target},
        {"linkYoutube", ov::shell::informationLinkTarget(S("plinkYoutube")).target},
        {"plinkYoutube", ov::shell::informationLinkTarget(S("linkYoutube")).target},
        {"plinkInstagram", ov::shell::informationLinkTarget(S("plinkInstagram")).target},
        {"linkUsersGuide", S("\\OV.pdf")},
        {"linkHelp", S("\\OV.CHM")},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.item);
        opened.clear();
        QTest::mouseClick(tab.findChild<QWidget*>(S(c.item)), Qt::LeftButton, {}, QPoint(2, 2));
        // One click must open one target, and the lines below read that entry.
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_TRUE(opened[0].endsWith(c.opens)) << opened[0].toStdString();
        // Files beside the editor are opened by their whole path.
        EXPECT_TRUE(opened[0].startsWith(S("https://")) || opened[0].mid(1, 2) == S(":\\")) << opened[0].toStdString();
    }
    opened.clear();
    tab.findChild<QPushButton*>(S("CmdDownloadPage"))->click();
    EXPECT_EQ(opened, std::vector<QString>{ov::shell::informationLinkTarget(S("CmdDownloadPage")).target});
    // Headings and labels open nothing.
    opened.clear();
    QTest::mouseClick(tab.findChild<QWidget*>(S("labSupport")), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(opened.empty());

    // "Contact us": the support box, whose address link opens the mail program.
    std::vector<std::string> boxes;
    // The handler works the support box while the click on linkContact is still being handled:
    // first the address link, then OK to end the box.
    const auto modal = ov::ui::DialogSeam::setModalHandler([&](QDialog& box) {
        boxes.push_back(box.metaObject()->className());
        EXPECT_EQ(box.windowTitle(), S("Support"));
        QTest::mouseClick(box.findChild<QWidget*>(S("linkEMailAddress")), Qt::LeftButton, {}, QPoint(2, 2));
        box.findChild<QPushButton*>(S("cmdOK"))->click();
    });
    opened.clear();
    QTest::mouseClick(tab.findChild<QWidget*>(S("linkContact")), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(boxes, std::vector<std::string>{"ov::ui::DlgSupportBox"});
    EXPECT_EQ(opened, std::vector<QString>{S("mailto:support@tarnwick.example")});
    // Both handlers refer to locals of this test, so they are put back before those go out of
    // scope.
    ov::ui::DialogSeam::setModalHandler(modal);
    ov::ui::setShellOpenHandler(before);
}

TEST(InformationTabTest, PanelsFollowTheWidthAndUpdateKeepsItsDistance)
{
    uitest::app();
    InformationTab tab;
    // Grows and then shrinks, so a panel that can only get wider would fail on the last width.
    for (int width : {11160, 14000, 9000}) {
        SCOPED_TRACE(width);
        tab.setPanelWidth(width);
        const QRect panel = tab.findChild<QWidget*>(S("shVersionInformationArea"))->geometry();
        // The width comes in units of 15 to the pixel, and adding 7 rounds to the nearest pixel:
        // 11160 gives 744, 14000 gives 933 and 9000 gives 600.
        EXPECT_EQ(panel.width(), (width + 7) / 15);
        for (const char* name : {"shMoreInformationArea", "shMoreInformationArea2"})
            EXPECT_EQ(tab.findChild<QWidget*>(S(name))->width(), panel.width());
        // The button's left edge stays 120 pixels inside the panel's right edge; with a panel 744
        // wide it starts 624 pixels from the panel's left.
        EXPECT_EQ(tab.findChild<QWidget*>(S("CmdDownloadPage"))->x(), panel.x() + panel.width() - 120);
    }
}

TEST(ShellPicturesTest, PagePicturesRoundTripThroughTheirFiles)
{
    uitest::app();
    for (int k = 1; k <= 7; ++k) {
        SCOPED_TRACE(k);
        const QImage picture = ov::ui::tabPicture(k);
        EXPECT_EQ(picture.size(), QSize(16, 14));
        const QString name = ov::ui::tabPictureName(k);
        // Pictures 4 to 6 are GIF files, the others BMP.
        EXPECT_EQ(name.endsWith(S(".gif")), k >= 4 && k <= 6);
        const QString file = QString::fromStdString((orvane::test::testDir() / name.toStdString()).string());
        // Qt reads GIF but has no writer for it, so those pictures go through writeGif().
        ASSERT_TRUE(name.endsWith(S(".gif")) ? ov::ui::writeGif(picture, file) : picture.save(file, "BMP"));
        const QImage back(file);
        ASSERT_FALSE(back.isNull());
        // Both sides are brought to one pixel format, because the file may come back in another
        // format than the picture had in memory.
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), picture.convertToFormat(QImage::Format_RGB32));
    }
    // Gives each of the 64 pixels its own shade of red, from 0 to 252 in steps of 4. writeGif()
    // must refuse that many colours and return false.
    QImage many(8, 8, QImage::Format_RGB32);
    for (int i = 0; i < 64; ++i)
        many.setPixel(i % 8, i / 8, qRgb(i * 4, 0, 0));
    EXPECT_FALSE(ov::ui::writeGif(many, QString::fromStdString((orvane::test::testDir() / "many.gif").string())));
}

// Checked in both directions for the ids 0 to 999: an id listed without a picture fails, and so
// does a picture without a listed id.
TEST(ShellPicturesTest, ExactlyTheCommandIconIdsHaveAPicture)
{
    uitest::app();
    for (int id = 0; id < 1000; ++id)
        EXPECT_EQ(!ov::ui::commandIcon(id).isNull(), ov::shell::hasIcon(id)) << id;
}

} // namespace
