/*
 * Exercises the language page's file handling on real files in the test directory: listing,
 * selecting, adding and editing .LNG files, and comparing the English and German files that come
 * with the editor. Helper objects set up the surroundings: Folder writes the files, Boxes answers
 * the message boxes, and Opener replaces the desktop's file opener through PATH. Boxes and Opener
 * put back what they changed when they go out of scope, so each row of a table can have its own.
 */
#include "editor/options/LanguageFiles.h"
#include "editor/project/ProjectData.h"

#include "editor/project/Korb2000Bindings.h"
#include "editor/project/MyDocFolders.h"
#include "editor/project/Text.h"
#include "platform/Messages.h"
#include "platform/Prefix.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <utility>
#include <vector>

namespace {

namespace L = ov::DlgLanguage;
namespace P = orvane::platform;
namespace fs = std::filesystem;
using orvane::test::readFile;
using orvane::test::testDir;
using orvane::test::writeFile;

QString q(const char* utf8) { return QString::fromUtf8(utf8); }

const std::string English = "[UnInstall]\r\nTitle=Uninstall\r\n";

// A language folder with files; its Windows path.
struct Folder {
    // Declared before windows, which is computed from it. Members are initialised in this order,
    // whatever a constructor lists.
    fs::path native = testDir() / "Work" / "Language";
    QString windows = ov::text::windowsPathOf(native);
    // Writes over files of the same name but does not empty the folder, so files from an earlier
    // Folder in the same test remain.
    explicit Folder(std::initializer_list<std::pair<const char*, std::string>> files)
    {
        fs::create_directories(native);
        for (const auto& [name, bytes] : files)
            writeFile(native / name, bytes);
    }
};

// Records the message boxes and answers them.
struct Boxes {
    std::vector<std::pair<std::string, std::string>> shown;
    int answer = P::IdOk;
    P::MessageHandler before;
    Boxes()
    {
        // The handler keeps a pointer to this object and reads answer when a box appears. A test
        // can therefore set the answer after construction, but the object must stay in place while
        // the handler is installed.
        before = P::setMessageHandler([this](std::string_view text, std::string_view title, unsigned) {
            shown.emplace_back(text, title);
            return answer;
        });
    }
    ~Boxes() { P::setMessageHandler(before); }
};

TEST(LanguageFilesTest, ListShowsLngFilesAndSelectsTheProjectFile)
{
    const Folder f{{"GERMAN.LNG", English},
                   {"ENGLISH.LNG", English},
                   {"swedish.Lng", English},
                   {"MY.LNGFILE", English},
                   {"notes.txt", English}};
    // A folder with a matching name, and a file inside it: neither may appear in the list, which
    // takes only files directly in the language folder.
    fs::create_directories(f.native / "Sub.lng");
    writeFile(f.native / "Sub.lng" / "INNER.LNG", English);
    const QStringList files = L::LanguageFiles(f.windows);
    EXPECT_EQ(files, (QStringList{q("ENGLISH.LNG"), q("GERMAN.LNG"), q("swedish.Lng")}));

    // Names match without regard to case. A name that is not in the list, or an empty one, selects
    // the last row, here 2.
    const struct {
        const char* project;
        int row;
    } cases[] = {{"german.lng", 1}, {"ENGLISH.LNG", 0}, {"SWEDISH.LNG", 2}, {"FRENCH.LNG", 2}, {"", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.project);
        EXPECT_EQ(L::SelectProjectLanguageFile(files, q(c.project)), c.row);
    }
    // With no files there is no last row, so the result is -1.
    EXPECT_EQ(L::SelectProjectLanguageFile({}, q("ENGLISH.LNG")), -1);
}

TEST(LanguageFilesTest, SelectAcceptsAnsiAndAsksForOtherFiles)
{
    // One folder serves all rows. The utf8 and ANSI files differ in how they encode one letter,
    // two bytes against one; the BOM file has only plain letters after its mark, so the mark
    // itself must cause the question.
    const Folder f{{"ENGLISH.LNG", English},
                   {"utf8.lng", "[X]\r\nA=\xC3\xA4\r\n"},
                   {"EMPTY.LNG", ""},
                   {"BOM.LNG", "\xEF\xBB\xBF[X]\r\n"},
                   {"ANSI.LNG", "[X]\r\nA=\xE4\r\n"}};
    const struct {
        const char* selected;
        int answer;
        bool warned;
        // The stored name is in capitals, however it was selected. A missing file and an empty
        // selection are refused without a message box.
        const char* stored; // "" = not accepted
    } cases[] = {
        {"ansi.lng", P::IdOk, false, "ANSI.LNG"},
        {"utf8.lng", P::IdCancel, true, ""},
        {"utf8.lng", P::IdOk, true, "UTF8.LNG"},
        {"empty.lng", P::IdCancel, true, ""},
        {"BOM.LNG", P::IdCancel, true, ""},
        {"missing.lng", P::IdOk, false, ""},
        {"", P::IdOk, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected);
        Boxes boxes;
        boxes.answer = c.answer;
        ov::ProjectData d;
        // Starts from another name, so a refusal can be checked as no change at all: the name
        // stays ENGLISH.LNG and the project is not marked as changed.
        d.sLanguageFile = q("ENGLISH.LNG");
        const bool accepted = L::SelectLanguageFile(f.windows, q(c.selected), d);
        EXPECT_EQ(accepted, *c.stored != 0);
        EXPECT_EQ(d.sLanguageFile, *c.stored ? q(c.stored) : q("ENGLISH.LNG"));
        EXPECT_EQ(d.bProjectChanged, accepted);
        // Fatal because the checks below index the first box, which does not exist if none was
        // shown.
        ASSERT_EQ(boxes.shown.size(), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_EQ(boxes.shown[0].second, "Not ANSI text format");
            EXPECT_NE(boxes.shown[0].first.find(std::string("(") + L::NewLanguageFileName(q(c.selected)).toStdString() +
                                                ") seems not"),
                      std::string::npos);
        }
    }
}

TEST(LanguageFilesTest, AddCopiesTheEnglishFileUnderANewNameOnly)
{
    const Folder f{{"ENGLISH.LNG", English}, {"GERMAN.LNG", "german"}};
    // A plain name gets the extension and capitals: french becomes FRENCH.LNG. Names with a path
    // separator, a drive or a forbidden character are refused, as is con, which Windows reserves
    // for a device. An empty name does nothing and says nothing.
    const struct {
        const char* typed;
        const char* created; // "" = nothing new
        const char* refusal; // "" = none
    } cases[] = {
        {"french", "FRENCH.LNG", ""},
        {"my.lngfile", "MY.LNGFILE", ""},
        {"", "", ""},
        {"english", "", "The language file ENGLISH.LNG already exists!"},
        {"German.lng", "", "The language file GERMAN.LNG already exists!"},
        {"..\\x", "", "Invalid file name!"},
        {"../x", "", "Invalid file name!"},
        {"sub/x", "", "Invalid file name!"},
        {"c:x", "", "Invalid file name!"},
        {"a?b", "", "Invalid file name!"},
        {"a\"b", "", "Invalid file name!"},
        {"con", "", "Invalid file name!"},
        {"x.lng.", "", "Invalid file name!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Taken again for each row, since the files created by earlier rows stay in the folder.
        const auto before = orvane::test::namesIn(f.native);
        const auto notice = L::AddLanguage(f.windows, q(c.typed));
        if (*c.refusal) {
            ASSERT_TRUE(notice);
            EXPECT_EQ(notice->text, q(c.refusal));
            EXPECT_EQ(notice->title, q("Information"));
        } else {
            EXPECT_FALSE(notice) << notice->text.toStdString();
        }
        auto expected = before;
        if (*c.created) {
            EXPECT_EQ(readFile(f.native / c.created), English);
            expected.push_back(c.created);
            std::sort(expected.begin(), expected.end());
        }
        EXPECT_EQ(orvane::test::namesIn(f.native), expected);
        // A name such as ..\x would end up in the parent folder, where a look at the language
        // folder alone would not find it.
        EXPECT_EQ(orvane::test::namesIn(f.native.parent_path()), (std::vector<std::string>{"Language"}))
            << "nothing written beside the folder";
    }
    // The refused German.lng must not have replaced the existing file with the English text.
    // MY.LNGFILE was created but is not listed, because its extension is not exactly .lng.
    EXPECT_EQ(readFile(f.native / "GERMAN.LNG"), "german");
    EXPECT_FALSE(L::LanguageFiles(f.windows).contains(q("MY.LNGFILE")));
    EXPECT_TRUE(L::LanguageFiles(f.windows).contains(q("FRENCH.LNG")));
}

TEST(LanguageFilesTest, AddWithoutTheEnglishFileSaysSoAndLeavesNothing)
{
    const Folder f{{"GERMAN.LNG", "german"}};
    const auto notice = L::AddLanguage(f.windows, q("french"));
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->text, q("Can not create the language file FRENCH.LNG!"));
    // A failed copy must not leave an empty or partial FRENCH.LNG, which would show up in the list
    // and block the next attempt as already existing.
    EXPECT_EQ(orvane::test::namesIn(f.native), (std::vector<std::string>{"GERMAN.LNG"}));
}

// A stand-in desktop opener on PATH that writes what it was asked to open.
struct Opener {
    fs::path log = testDir() / "opened.txt";
    // Saved while the members are initialised, before the constructor changes PATH, so the
    // destructor can restore it.
    QByteArray path = qgetenv("PATH");
    explicit Opener(bool present)
    {
        const fs::path bin = testDir() / "bin";
        fs::create_directories(bin);
        // An earlier row may have left its script here, and a row without an opener must not find
        // it.
        fs::remove(bin / "xdg-open");
        if (present) {
            writeFile(bin / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + log.string() + "'\n");
            fs::permissions(bin / "xdg-open", fs::perms::owner_all);
        }
        // With the script present its folder comes first and wins over an installed xdg-open.
        // Without it PATH holds this folder alone, so an installed opener cannot be found either.
        qputenv("PATH", QByteArray(bin.c_str()) + (present ? ":" + path : QByteArray()));
    }
    ~Opener() { qputenv("PATH", path); }
    // The opener runs apart: its line is whole once it ends with the line break.
    std::string opened() const
    {
        std::string text;
        // Waits up to 100 times 50 ms, about five seconds, and then returns whatever is there,
        // possibly nothing.
        for (int i = 0; i < 100; ++i) {
            text = fs::exists(log) ? readFile(log) : std::string();
            if (!text.empty() && text.back() == '\n') break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return text;
    }
};

TEST(LanguageFilesTest, EditOpensTheFileOrRefusesTheEditorsOwn)
{
    // The profile decides as well as the name: ENGLISH.LNG is refused under Windows10 but opens
    // under WindowsXP, and GERMAN.LNG opens under Windows10. The last row has no opener, so the
    // attempt itself fails.
    const struct {
        const char* profile;
        const char* selected;
        bool opener;
        const char* title; // "" = opened without a message
    } cases[] = {
        {"Windows10", "english.lng", true, "Write protected"},
        {"WindowsVista", "SWEDISH.LNG", true, "Write protected"},
        {"Windows10", "GERMAN.LNG", true, ""},
        {"WindowsXP", "english.lng", true, ""},
        {"Windows10", "GERMAN.LNG", false, "Error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.profile) + " " + c.selected);
        const Folder f{{"ENGLISH.LNG", English}, {"GERMAN.LNG", English}, {"SWEDISH.LNG", English}};
        orvane::test::writeFile(P::platformIniPath(), std::string("[System]\r\nProfile = ") + c.profile + "\r\n");
        // A line left by an earlier row would end the wait in opened() at once and be taken for
        // this row's file.
        fs::remove(testDir() / "opened.txt");
        const Opener opener(c.opener);
        const auto notice = L::EditLanguage(f.windows, q(c.selected));
        EXPECT_EQ(notice ? notice->title.toStdString() : std::string(), c.title);
        if (!*c.title) {
            const std::string opened = opener.opened();
            // Cuts off the line break. If nothing was opened, size() - 1 wraps to the largest
            // value and substr returns an empty text, so the comparison fails without an
            // exception.
            EXPECT_EQ(fs::path(opened.substr(0, opened.size() - 1)).filename().string(),
                      L::NewLanguageFileName(q(c.selected)).toStdString());
        }
    }
    EXPECT_FALSE(L::EditLanguage(q("C:\\Language"), QString()));
}

// One language file as the setup engine reads it: its sections and keys in order, each key with
// its value.
struct LngFile {
    // Vectors and not maps, so the order of sections and keys is kept and a repeated key stays
    // visible.
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> sections;
};

LngFile parseLng(const std::string& bytes)
{
    LngFile f;
    std::size_t start = 0;
    while (start < bytes.size()) {
        // Only a carriage return with a line feed ends a line; a last line without one is read as
        // well.
        const std::size_t end = bytes.find("\r\n", start);
        const std::string line = bytes.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? bytes.size() : end + 2;
        if (line.empty()) continue;
        if (line.front() == '[') {
            f.sections.push_back({line, {}});
        } else if (const std::size_t eq = line.find(" = "); eq != std::string::npos && !f.sections.empty()) {
            // Splits at the first " = ", so "A = b = c" gives the key A and the value "b = c". A
            // key before the first section, or one without the blanks, is reported below, and
            // reading goes on.
            f.sections.back().second.emplace_back(line.substr(0, eq), line.substr(eq + 3));
        } else {
            ADD_FAILURE() << "not a section or key: " << line;
        }
    }
    return f;
}

// What a translation keeps: format specifiers, accelerator marks and arrows, in order.
std::string marks(const std::string& value)
{
    std::string kept;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // Takes the percent sign and the next character as one pair, so the second half of %%
        // cannot start another specifier. "&Open %s -> %d" gives "&%s>%d". A percent sign at the
        // very end is dropped.
        if (c == '%' && i + 1 < value.size()) {
            kept += value.substr(i, 2);
            ++i;
        } else if (c == '&' || c == '<' || c == '>' || c == '\t') {
            kept += c;
        }
    }
    return kept;
}

// The build lays ENGLISH.LNG and GERMAN.LNG beside the editor; the German file carries every
// section and key of the English one with German texts, in the same encoding and line ends, and
// a fresh documents folder gets both at start, so the language dialog lists both.
TEST(LanguageFilesTest, TheEditorShipsEnglishAndGermanFiles)
{
    const fs::path shipped = orvane::test::binDir() / "Language";
    const std::string englishBytes = readFile(shipped / "ENGLISH.LNG");
    const std::string germanBytes = readFile(shipped / "GERMAN.LNG");
    // Empty files must stop the test here: further down, size() - 2 would wrap around and substr
    // would throw.
    ASSERT_FALSE(englishBytes.empty());
    ASSERT_FALSE(germanBytes.empty());

    const QString shippedDir = ov::text::windowsPathOf(shipped);
    for (const auto& [name, bytes] : {std::pair{"ENGLISH.LNG", &englishBytes}, std::pair{"GERMAN.LNG", &germanBytes}}) {
        SCOPED_TRACE(name);
        // Windows line ends only, the last line ended too.
        for (std::size_t i = 0; i < bytes->size(); ++i) {
            if ((*bytes)[i] == '\r') {
                EXPECT_EQ(bytes->substr(i, 2), "\r\n") << "at " << i;
            }
            if ((*bytes)[i] == '\n') {
                EXPECT_TRUE(i > 0 && (*bytes)[i - 1] == '\r') << "at " << i;
            }
        }
        EXPECT_EQ(bytes->substr(bytes->size() - 2), "\r\n");
        EXPECT_EQ(L::IsLanguageFileUsable(shippedDir, q(name)), L::Usability::Ansi);
    }

    const LngFile english = parseLng(englishBytes);
    const LngFile german = parseLng(germanBytes);
    // The sections are compared by index, so unequal counts must end the test before the loop
    // reads past the shorter list. The key counts are asserted for the same reason.
    ASSERT_EQ(german.sections.size(), english.sections.size());
    for (std::size_t s = 0; s < english.sections.size(); ++s) {
        const auto& [section, keys] = english.sections[s];
        SCOPED_TRACE(section);
        EXPECT_EQ(german.sections[s].first, section);
        ASSERT_EQ(german.sections[s].second.size(), keys.size());
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const auto& [key, value] = keys[k];
            const auto& [germanKey, germanValue] = german.sections[s].second[k];
            SCOPED_TRACE(key);
            EXPECT_EQ(germanKey, key);
            // Equal texts count as untranslated, so a word that is the same in both languages
            // fails here too.
            EXPECT_NE(germanValue, value) << "an English text";
            EXPECT_EQ(marks(germanValue), marks(value));
        }
    }
    // Umlauts are single Windows-1252 bytes.
    EXPECT_NE(ov::text::fromAnsi(germanBytes).indexOf(q("Zurück")), -1);

    // A fresh documents folder with the editor's folder in it: start-up copies both files there.
    fs::create_directories(ov::text::nativeOf(ov::KORB2000::GetMyDocumentsDir() + q("\\Orvane")));
    ov::MainForm::StartupLanguageFiles(shippedDir);
    EXPECT_EQ(L::LanguageFiles(ov::editorPaths().sLanguageFilesDir), (QStringList{q("ENGLISH.LNG"), q("GERMAN.LNG")}));
}

} // namespace
