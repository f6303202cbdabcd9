/*
 * Checks how files and folders get into the file list through the add commands: the reading of
 * what the open dialog returned, the starting values of the destination dialog, and the adding of
 * chosen files, of a whole folder, of an empty folder and of a DEP file. The tests write real
 * files through the fixture, call a command with Windows paths, then look at shared state: the
 * list rows, the project's changed mark, the status bar text and the collected message boxes. That
 * state carries over between calls inside one test, so a case that needs a clean start clears it
 * first.
 */
#include "editor/contents/AddCommands.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectStateData.h"

#include "editor/contents/DependencyFiles.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/StatusBar.h"
#include "tests/ContentsFixture.h"

#include <QCoreApplication>
#include <QTimer>

#include <functional>

namespace {

using namespace contentstest;
namespace C = ov::AddCommands;
namespace D = ov::DestinationFolders;

class AddCommandsTest : public ContentsTest {};

// Stands between the folder and the names when several files were chosen. As a QChar it can be
// joined into a QString, which holds a NUL like any other character.
const QChar Nul(u'\0');

TEST_F(AddCommandsTest, WhatTheOpenDialogReturned)
{
    struct Case {
        QString returned;
        const char* folder;
        QStringList names;
        bool root;
    };
    const Case cases[] = {
        {QStringLiteral("C:\\App\\x.dll"), "C:\\App", {QStringLiteral("x.dll")}, false},
        {QStringLiteral("C:\\x.dll"), "C:", {QStringLiteral("x.dll")}, true},
        {QStringLiteral("C:\\App\\") + Nul + QStringLiteral("a.txt") + Nul + QStringLiteral("b.txt") + Nul,
         "C:\\App",
         {QStringLiteral("a.txt"), QStringLiteral("b.txt")},
         false},
        {QStringLiteral("C:\\") + Nul + QStringLiteral("a.txt") + Nul + QStringLiteral("b.txt") + Nul +
             QStringLiteral("c.txt"),
         "C:\\",
         {QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")},
         true},
        {QStringLiteral("D:\\A") + Nul + QStringLiteral("a.txt"), "D:\\A", {QStringLiteral("a.txt")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(str(c.returned));
        const C::ChosenFiles chosen = C::ParseChosenFiles(c.returned);
        EXPECT_EQ(str(chosen.folder), c.folder);
        EXPECT_EQ(chosen.names, c.names);
        EXPECT_EQ(C::IsInRootFolder(c.returned), c.root);
    }
}

TEST_F(AddCommandsTest, TheDestinationDialogsStart)
{
    const QString sys = ov::KORB2000::GetSystemDir();
    struct Case {
        QString title;
        QString returned;
        const char* folder;
        D::Option option;
    };
    // The extension ttf in either case leads to the font folder. Mylib.DLL and mylib.dll differ
    // only in letter case, yet just the wholly lower-case name starts with the system directory. A
    // source inside the system folders does so too, whatever its case, while C:\Windows2 merely
    // begins with the same letters and keeps the folder handed in as the third argument.
    const Case cases[] = {
        {QStringLiteral("Font.ttf"), QStringLiteral("C:\\F\\Font.ttf"), "%FONTDIR", D::Option::UserDirectory},
        {QStringLiteral("Font.TTF"), QStringLiteral("C:\\F\\Font.TTF"), "%FONTDIR", D::Option::UserDirectory},
        {QStringLiteral("Mylib.DLL"), QStringLiteral("C:\\F\\Mylib.DLL"), "%COMPDIR2", D::Option::UserDirectory},
        {QStringLiteral("mylib.dll"), QStringLiteral("C:\\F\\mylib.dll"), "", D::Option::SystemDirectory},
        {QStringLiteral("a.txt"), sys.toLower() + QStringLiteral("\\a.txt"), "", D::Option::SystemDirectory},
        {QStringLiteral("a.txt"), QStringLiteral("C:\\WINDOWS\\SysWOW64\\a.txt"), "", D::Option::SystemDirectory},
        {QStringLiteral("a.txt"), QStringLiteral("C:\\Windows2\\a.txt"), "%COMPDIR2", D::Option::UserDirectory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(str(c.returned));
        const C::DestinationPreset p = C::PresetFor(c.title, c.returned, QStringLiteral("%COMPDIR2"));
        EXPECT_EQ(str(p.folder), c.folder);
        EXPECT_EQ(p.option, c.option);
    }
}

TEST_F(AddCommandsTest, OneAndSeveralChosenFiles)
{
    const QString a = file("pick/a.txt"), b = file("pick/b.txt");
    const QString dir = a.left(a.lastIndexOf(QLatin1Char('\\')));
    // Built in the form for several files: the folder with its backslash, then the names, with no
    // NUL after the last one.
    const QString several = dir + QLatin1Char('\\') + Nul + QStringLiteral("a.txt") + Nul + QStringLiteral("b.txt");

    // Into an empty list: no duplicate test; again into the filled list: no second rows, no box.
    C::AddChosenFiles(several, QStringLiteral("%DESTDIR"), QStringLiteral("2"), false);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    EXPECT_EQ(str(rows()[0].at(ov::FileColumn::Component)), "2");
    EXPECT_TRUE(ov::stateData().bProjectChanged);
    EXPECT_EQ(C::sLastAddFilesDir(), dir);
    // rfind with position 0 can match only at the very start, so this tests the beginning of the
    // text and leaves the total size after it open.
    EXPECT_EQ(str(ov::mainForm().statusBarText).rfind("2 items,  ", 0), 0u);
    C::AddChosenFiles(several, QStringLiteral("%DESTDIR"), QStringLiteral("2"), true);
    EXPECT_EQ(rows().size(), 2);
    EXPECT_TRUE(messages.messages.empty());

    // One file chosen again says it is there; one that went says which.
    C::AddChosenFiles(a, QStringLiteral("%DESTDIR"), QString(), true);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].title, "a.txt");
    const QString c = file("pick/c.txt");
    // The file is written first so that its folder exists and then removed, so the add meets a
    // missing file and not a missing folder.
    fs::remove(native(c));
    C::AddChosenFiles(c, QStringLiteral("%DESTDIR"), QString(), true);
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_NE(messages.messages[1].text.find("The file doesn't exists at the specified source file path"),
              std::string::npos);
    EXPECT_EQ(rows().size(), 2);
}

TEST_F(AddCommandsTest, AllFilesOfAFolderAndEmptyFolders)
{
    for (int i = 0; i < 12; ++i)
        file("all/F" + std::to_string(i) + ".txt");
    file("all/.hidden");
    file("all/sub/deeper.txt");
    file("all/bad \u03a9.txt");
    // Of the entries made above only F0 to F11 become rows: the hidden file is passed over, the
    // subfolder is not entered and the name with the Greek letter is refused. That makes 12.
    C::AddAllFilesInFolder(folder("all"), QStringLiteral("%DESTDIR"), QString());
    EXPECT_EQ(rows().size(), 12);
    // The source path is kept in lower case, so the file written as F0.txt is found under a path
    // that goes on with \f.
    EXPECT_TRUE(rows()[0]
                    .at(ov::FileColumn::SourcePath)
                    .startsWith(ov::text::ansiLower(folder("all")) + QStringLiteral("\\f")));
    ASSERT_EQ(messages.messages.size(), 1u); // the refused name, once, at the end
    EXPECT_NE(messages.messages[0].text.find(ov::text::ansi(QStringLiteral("bad \u03a9.txt"))), std::string::npos);
    EXPECT_EQ(ov::mainForm().statusBarText.left(10), QStringLiteral("12 items, "));

    struct Case {
        const char* typed;
        bool added;
        const char* message;
    };
    // An empty text is turned down without a word, while a semicolon is turned down with a box.
    // Neither may leave a row or mark the project as changed.
    const Case cases[] = {{"Data\\Logs", true, nullptr},
                          {"", false, nullptr},
                          {"Data;Logs", false, "Invalid characters found in destination folder!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.messages.clear();
        rows().clear();
        // Cleared for each case, since the add only ever needs to set it and an earlier case would
        // otherwise answer for a later one.
        ov::stateData().bProjectChanged = false;
        EXPECT_EQ(C::AddEmptyFolder(QString::fromLatin1(c.typed)), c.added);
        EXPECT_EQ(rows().size(), c.added ? 1 : 0);
        EXPECT_EQ(ov::stateData().bProjectChanged, c.added);
        if (c.added) {
            EXPECT_EQ(str(rows()[0].text), "<Dir>");
            EXPECT_EQ(str(rows()[0].at(ov::FileColumn::Destination)), c.typed);
            EXPECT_TRUE(rows()[0].at(ov::FileColumn::Size).isEmpty());
            EXPECT_EQ(rows()[0].smallIcon, 1);
        }
        EXPECT_EQ(messages.messages.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(messages.messages[0].title, "Invalid characters");
        }
        EXPECT_EQ(str(ov::mainForm().statusBarText).rfind(c.added ? "1 items" : "0 items", 0), 0u);
    }
}

// Adding a folder's files or a DEP file's shows its progress in the status bar, which lets
// the window's pending events through while the rows come.
TEST_F(AddCommandsTest, LongAddsLetEventsThroughWhileTheRowsCome)
{
    for (int i = 0; i < 25; ++i)
        file("many/f" + std::to_string(i) + ".dll");
    // Lists Uses1=f0.dll up to Uses25=f24.dll. The DEP file itself lies in the same folder, which
    // is why the folder add below counts 26 files and not 25.
    std::string dep = "[main.exe]\n";
    for (int i = 0; i < 25; ++i)
        dep += "Uses" + std::to_string(i + 1) + "=f" + std::to_string(i) + ".dll\n";
    const QString many = folder("many");
    orvane::test::writeFile(native(many) / "main.dep", dep);

    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    // Timers need an application object. It keeps a reference to argc and uses argv, so both are
    // locals that outlive it.
    QCoreApplication app(argc, argv);
    QStringList shown;
    // Takes the listener away again on any way out of the test. It is declared after the list of
    // shown texts, so it is destroyed first and no listener is left holding a reference to a list
    // that is gone.
    struct Listening {
        ~Listening() { ov::CreateStatusBar::setStatusTextListener({}); }
    } listening;
    ov::CreateStatusBar::setStatusTextListener([&](const QString& text) { shown << text; });
    const struct {
        const char* name;
        std::function<void()> add;
        // The folder add shows its count at the first file and then at every tenth step, here 1,
        // 11 and 21 of 26.
        QStringList first; // the first texts the pane shows
    } cases[] = {
        {"all files in a folder",
         [&] { C::AddAllFilesInFolder(many, QStringLiteral("%DESTDIR"), QString()); },
         {QStringLiteral("1 (26)"), QStringLiteral("11 (26)"), QStringLiteral("21 (26)")}},
        {"a DEP file",
         [&] {
             ov::MainForm::AddFilesToFileListViaDepFile(many + QStringLiteral("\\main.dep"), QStringLiteral("main.exe"),
                                                        many, QStringLiteral("%DESTDIR"));
         },
         {QStringLiteral("Adding files...")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rows().clear();
        shown.clear();
        qsizetype rowsWhenEventRan = -1;
        // The test itself never runs an event loop, so this timer can fire only if the add lets
        // events through. The value stays -1 if that does not happen, and 25 or more would mean
        // that the rows were already complete.
        QTimer::singleShot(0, &app, [&] { rowsWhenEventRan = rows().size(); });
        c.add();
        EXPECT_GE(rowsWhenEventRan, 0) << "no event got through";
        EXPECT_LT(rowsWhenEventRan, 25) << "the event waited for the end";
        EXPECT_GE(rows().size(), 25);
        // Only the first texts are compared; what the pane shows after them is left open.
        EXPECT_EQ(shown.mid(0, c.first.size()), c.first);
    }
}

} // namespace
