/*
 * Checks how the file list becomes lines of destination and file name for registering files. Two
 * append functions, one choosing by install flags and one choosing DLL files, run through the same
 * table on one shared list. They edit the given text in place, put a line break before the new
 * lines if the text isn't empty, and end each line with one.
 */
#include "editor/contents/RegisterFilesList.h"
#include "editor/project/FileListView.h"

#include <gtest/gtest.h>

namespace {

namespace R = ov::DlgRegisterFiles;

QString q(const char* utf8) { return QString::fromUtf8(utf8); }

ov::FileListRow row(const char* name, const char* dest, const char* flags, const char* ext)
{
    ov::FileListRow r;
    r.text = q(name);
    r.at(ov::FileColumn::Destination) = q(dest);
    r.at(ov::FileColumn::InstallFlags) = q(flags);
    r.at(ov::FileColumn::Extension) = q(ext);
    return r;
}

TEST(RegisterFilesList, FillsFromTheFileList)
{
    ov::FileListView list;
    // The flags cover the choice: VRA counts as marked, also with a condition behind the colon,
    // while D and the small r in Dr do not. The extensions dll and DLL both count.
    list.rows = {row("MSCOMCTL.OCX", "%SYSDIR", "VRA", "OCX"), row("app.exe", "%DESTDIR", "D", "exe"),
                 row("lib.dll", "%DESTDIR", "D", "dll"), row("Net.dll", "%DESTDIR", "VRA:[NET4][Any]", "DLL"),
                 row("doc.txt", "%DESTDIR", "Dr", "txt")};
    const struct {
        const char* name;
        // A plain function pointer lets both functions share the table, so their signatures must
        // stay the same.
        void (*fill)(QString&, const ov::FileListView&);
        const char* start;
        const char* expected;
    } cases[] = {
        {"marked on an empty text", R::AppendRegisterMarkedFiles, "", "%SYSDIR\\MSCOMCTL.OCX\r\n%DESTDIR\\Net.dll\r\n"},
        {"marked after a line", R::AppendRegisterMarkedFiles, "x",
         "x\r\n%SYSDIR\\MSCOMCTL.OCX\r\n%DESTDIR\\Net.dll\r\n"},
        {"after a line break: an empty line", R::AppendRegisterMarkedFiles, "x\r\n",
         "x\r\n\r\n%SYSDIR\\MSCOMCTL.OCX\r\n%DESTDIR\\Net.dll\r\n"},
        {"DLL files in any case", R::AppendDllFiles, "", "%DESTDIR\\lib.dll\r\n%DESTDIR\\Net.dll\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString text = q(c.start);
        c.fill(text, list);
        EXPECT_EQ(text, q(c.expected));
    }

    // Twice lists the files twice; an empty list adds only the line break.
    QString text;
    R::AppendRegisterMarkedFiles(text, list);
    R::AppendRegisterMarkedFiles(text, list);
    EXPECT_EQ(text.count(q("MSCOMCTL.OCX")), 2);
    QString kept = q("a");
    // The leading line break is added before it is known whether a file matches.
    R::AppendDllFiles(kept, ov::FileListView{});
    EXPECT_EQ(kept, q("a\r\n"));
}

} // namespace
