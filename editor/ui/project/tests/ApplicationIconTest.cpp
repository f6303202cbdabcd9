// Window icons from the editor's icon resource.
#include "editor/ui/project/ApplicationIcon.h"

#include "platform/Prefix.h"
#include "testsupport/TestEnv.h"
#include "testsupport/UiTestApp.h"

#include <QDialog>
#include <QIcon>
#include <QMainWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace Qt::StringLiterals;

// Checks the images by position, so the order within the group is part of what is tested, not just
// the set of sizes.
TEST(ApplicationIcon, EditorIconGroupHoldsItsFiveImages)
{
    uitest::app();
    const QList<QImage> group = ov::ApplicationIcon::iconGroup(u"AAA"_s);
    const struct {
        int size;
        int maxColours;
    } expected[] = {{32, 16 + 1}, {16, 16 + 1}, {48, 256}, {32, 256}, {16, 256}}; // + 1: transparent
    // Has to stop the test on a mismatch, because the loop indexes expected by the group's own
    // size.
    ASSERT_EQ(group.size(), std::size(expected));
    for (qsizetype i = 0; i < group.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(group[i].size(), QSize(expected[i].size, expected[i].size));
        EXPECT_EQ(group[i].format(), QImage::Format_Indexed8);
        // An upper bound, since a colour table may be shorter: a 16-colour image may have up to 17
        // entries here.
        EXPECT_LE(group[i].colorCount(), expected[i].maxColours);
        // A picture, not an empty square: transparent corners, something drawn in the middle.
        EXPECT_EQ(qAlpha(group[i].pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(group[i].pixel(expected[i].size / 2, expected[i].size / 2)), 255);
    }
    EXPECT_TRUE(ov::ApplicationIcon::iconGroup(u"aaa"_s).isEmpty()) << "resource names are exact here";
    EXPECT_TRUE(ov::ApplicationIcon::iconGroup(u"NOPE"_s).isEmpty());
}

// Sorted so that the comparison does not depend on the order in which the icon lists its sizes; a
// window without an icon gives an empty list.
QList<int> iconSizes(const QWidget& w)
{
    QList<int> sizes;
    for (const QSize& s : w.windowIcon().availableSizes())
        sizes.append(s.width());
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

TEST(ApplicationIcon, WindowAndItsOwnerGetLargeAndSmall)
{
    uitest::app();
    const struct {
        const char* name;
        int dpi;
        bool alsoOwner;
        // The sizes scale with the resolution: 144 / 96 = 1.5, so 16 and 32 become 24 and 48.
        QList<int> sizes;
    } cases[] = {
        {"96 dpi, with owner", 96, true, {16, 32}},
        {"96 dpi, window only", 96, false, {16, 32}},
        {"144 dpi, with owner", 144, true, {24, 48}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written before the icons are set, and replaced in each round, so that every case runs at
        // its own resolution.
        orvane::test::writeFile(orvane::platform::platformIniPath(),
                                "[Display]\r\nDpi = " + std::to_string(c.dpi) + "\r\n");
        QMainWindow owner;
        // The dialog's direct parent is another dialog, so the icon has to reach the main window
        // beyond it. Both dialogs belong to owner and are deleted with it.
        auto* dialog = new QDialog(new QDialog(&owner));
        ov::ApplicationIcon::SetWindowIcons(*dialog, u"AAA"_s, c.alsoOwner);
        EXPECT_EQ(iconSizes(*dialog), c.sizes);
        EXPECT_EQ(iconSizes(owner), c.alsoOwner ? c.sizes : QList<int>());
    }
}

} // namespace
