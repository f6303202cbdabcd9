/*
 * Checks the functions behind three option dialogs against the project data and the file list. The
 * memory cases turn a list index into megabytes and carry it into ProjectData and back; the icon
 * cases filter FileListView rows into offers and take one of them; the last case carries six texts
 * into the project and back. Each test builds its own data, so they can run in any order.
 */
#include "editor/options/SupportAndMemory.h"
#include "editor/project/FileListView.h"
#include "editor/project/ProjectData.h"

#include <gtest/gtest.h>

namespace {

namespace M = ov::DlgMemoryRequirements;
namespace I = ov::DlgSupportInformationIcon;

QString q(const char* utf8) { return QString::fromUtf8(utf8); }

ov::FileListRow row(const char* name, const char* destination)
{
    ov::FileListRow r;
    r.text = q(name);
    r.at(ov::FileColumn::Destination) = q(destination);
    return r;
}

TEST(MemoryRequirementsTest, EntriesIndexesAndMegabytes)
{
    const QStringList entries = M::MemoryEntries();
    ASSERT_EQ(entries.size(), 16);
    // Index and size do not grow in step: index 1 is 4 x 1024 = 4096 MB, yet index 3 is 8192 and
    // not 3 x 4096, so the cases pin the table itself.
    const struct {
        qint16 index;
        const char* entry;
        qint32 mb;
    } cases[] = {{0, "<None>", 0}, {1, "4  GB", 4096}, {3, "8  GB", 8192}, {15, "32  GB", 32768}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(entries.at(c.index), q(c.entry));
        EXPECT_EQ(M::RequiredMemoryMB(c.index), c.mb);
        ov::ProjectData d;
        M::ToProject({c.index, false, true}, d);
        EXPECT_EQ(d.iPhysicalMemory_Required_Index, c.index);
        EXPECT_TRUE(d.bPhysicalMemory_StopInstallationIfNotEnough);
        EXPECT_EQ(M::FromProject(d), (M::Values{c.index, false, true}));
    }
}

TEST(MemoryRequirementsTest, StoredIndexOutsideTheListShowsNoneAndChangesOnlyOnOk)
{
    // -1 lies just below the list and 16 just past its last index, 15; 300 is far outside.
    for (const qint16 stored : {qint16(-1), qint16(16), qint16(300)}) {
        SCOPED_TRACE(stored);
        ov::ProjectData d;
        d.iPhysicalMemory_Required_Index = stored;
        d.bPhysicalMemory_StopInstallationIfNotEnough = false;
        EXPECT_EQ(M::FromProject(d), (M::Values{0, true, false}));
        // Reading must not repair the stored index, or merely opening the dialog would alter the
        // project.
        EXPECT_EQ(d.iPhysicalMemory_Required_Index, stored);
    }
}

TEST(SupportInformationIconTest, ListOffersRowsWithNameAndDestination)
{
    ov::FileListView list;
    // The first row needs its blanks trimmed, the second drops out for want of a destination and
    // the fourth for want of a name, so two rows remain and the valid selections are 0 and 1.
    list.rows = {row("  app.exe ", " %DESTDIR "), row("loose.txt", ""), row("<Dir>", "%DESTDIR\\Data"),
                 row("", "%DESTDIR")};
    const QList<I::Row> rows = I::FillFileList(list);
    EXPECT_EQ(rows, (QList<I::Row>{{q("app.exe"), q("%DESTDIR")}, {q("<Dir>"), q("%DESTDIR\\Data")}}));

    const struct {
        const char* name;
        int selected;
        bool taken;
        const char* iconPath;
    } cases[] = {{"first row", 0, true, "%DESTDIR\\app.exe"},
                 {"second row", 1, true, "%DESTDIR\\Data\\<Dir>"},
                 {"none selected", -1, false, "kept"},
                 {"past the end", 2, false, "kept"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The marker text shows whether a refused selection leaves the old path alone.
        I::Selection selection{q("kept"), q("kept"), q("kept")};
        EXPECT_EQ(I::TakeSelectedFile(rows, c.selected, selection), c.taken);
        EXPECT_EQ(selection.sIconPath, q(c.iconPath));
    }
    I::Selection selection{q("kept"), q("kept"), q("kept")};
    EXPECT_FALSE(I::TakeSelectedFile({}, 0, selection)) << "an empty list takes nothing";
    EXPECT_EQ(selection.sIconPath, q("kept"));
}

TEST(SupportInformationTest, SixBoxesMapToTheirOwnFields)
{
    ov::ProjectData d;
    // Six different texts, so two swapped fields cannot pass unnoticed.
    const ov::DlgSupportInformation::Values v{q("pub"), q("prod"), q("ver"), q("sup"), q("upd"), q("ico")};
    ov::DlgSupportInformation::ToProject(v, d);
    EXPECT_EQ(d.sUni_Publisher, q("pub"));
    EXPECT_EQ(d.sUni_ProductName, q("prod"));
    EXPECT_EQ(d.sUni_Version, q("ver"));
    EXPECT_EQ(d.sUni_URLSupport, q("sup"));
    EXPECT_EQ(d.sUni_URLUpdates, q("upd"));
    EXPECT_EQ(d.sUni_Icon, q("ico"));
    EXPECT_EQ(ov::DlgSupportInformation::FromProject(d), v);
}

} // namespace
