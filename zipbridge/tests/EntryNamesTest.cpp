/*
 * Checks how archiveEntryName turns DOS, UNC and Unix paths into the name an archive stores, once
 * with the folders and once as the bare file name.
 */
#include "zipbridge/EntryNames.h"

#include <gtest/gtest.h>

using zipbridge::archiveEntryName;

TEST(EntryNames, FoldersKeptWithoutDriveOrBareName)
{
    // Letter case and bytes above 0x7F come through unchanged. A UNC path loses server and share,
    // and ".." removes one folder but never climbs past the root: c:\a\b\..\c.txt gives a/c.txt,
    // c:\..\..\etc\passwd gives etc/passwd. A path that names no file gives an empty name.
    struct Case {
        const char* path;
        const char* withFolders;
        const char* bare;
    } cases[] = {
        {"c:\\progra~1\\tools\\readme.txt", "progra~1/tools/readme.txt", "readme.txt"},
        {"C:\\Data\\Logo.BMP", "Data/Logo.BMP", "Logo.BMP"},
        {"Z:\\home\\ann\\x.txt", "home/ann/x.txt", "x.txt"},
        {"/home/ann/x.txt", "home/ann/x.txt", "x.txt"},
        {"c:readme.txt", "readme.txt", "readme.txt"},
        {"c:\\root.txt", "root.txt", "root.txt"},
        {"\\\\server\\share\\docs\\a.doc", "docs/a.doc", "a.doc"},
        {"\\\\?\\c:\\long\\a.doc", "long/a.doc", "a.doc"},
        {"c:\\a\\\\b\\.\\c.txt", "a/b/c.txt", "c.txt"},
        {"c:\\a\\b\\..\\c.txt", "a/c.txt", "c.txt"},
        {"c:\\..\\..\\etc\\passwd", "etc/passwd", "passwd"},
        {"relative\\dir/f.txt", "relative/dir/f.txt", "f.txt"},
        {"c:\\r\xE4ksm\xF6rg\xE5s\\\xC5.txt", "r\xE4ksm\xF6rg\xE5s/\xC5.txt", "\xC5.txt"},
        {"c:\\", "", ""},
        {"c:\\a\\..", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(archiveEntryName(c.path, true), c.withFolders);
        EXPECT_EQ(archiveEntryName(c.path, false), c.bare);
    }
}
