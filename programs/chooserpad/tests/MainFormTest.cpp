/*
 * Drives the real form through its widgets and checks the files, messages and help calls that
 * result. The fixture gives the form its own program folder, answers the save dialog from a
 * variable and collects messages, so nothing waits for a user. Tests name Windows paths and look
 * at the mapped native files. Most tests set fields, press a button through click() or save() and
 * then compare whole file contents.
 */
#include "programs/chooserpad/MainForm.h"
#include "controls/glowkey/VIDoziza.h"
#include "platform/HtmlHelp.h"
#include "platform/WinPath.h"
#include "programs/chooserpad/SaveDialog.h"
#include "testsupport/ScriptedMessages.h"
#include "testsupport/TestEnv.h"
#include "testsupport/UiTestApp.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/resource.h>

namespace {

namespace fs = std::filesystem;
using chooserpad::MainForm;

const QString kMedia = QStringLiteral("C:\\Media");
const QString kChosen = QStringLiteral("C:\\Media\\Selector.sel");
// Split in two because E is a hexadecimal digit: in one literal it would be read as part of the
// \x7f escape.
const std::string kSelectorProgram = "\x7f"
                                     "ELF selector program";

// The paths used here are plain ASCII, where UTF-8 and Windows-1252 have the same bytes, so no
// conversion is needed.
fs::path native(const QString& windowsPath) { return orvane::platform::toNativePath(windowsPath.toStdString()); }

// A missing file reads as an empty string; the help test relies on this before its record exists.
// Binary mode keeps CR LF as written.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete when a
    // caller changes its permissions or reads it.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A form whose own folder holds Release\Selector.exe, and a save dialog that answers with `answer`.
class ChooserpadForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Widgets need the application object, so it comes before the form.
        uitest::app();
        writeFile(native(QStringLiteral("C:\\Tools\\Chooserpad\\Release\\Selector.exe")), kSelectorProgram);
        // Mode 0750: the execute bit lets a test see that a new copy takes the permissions of its
        // source.
        fs::permissions(native(QStringLiteral("C:\\Tools\\Chooserpad\\Release\\Selector.exe")),
                        fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
        fs::create_directories(native(kMedia));
        // Reads answer at the moment of the call, so a test can change it between two saves. The
        // handler is global and captures this fixture, so TearDown has to take it out again.
        m_previous = chooserpad::setSaveHandler([this](QWidget*, const chooserpad::SaveRequest& request) {
            requests.push_back(request);
            return answer;
        });
        form = std::make_unique<MainForm>(QStringLiteral("C:\\Tools\\Chooserpad"));
    }
    void TearDown() override
    {
        // The form goes first, while the handler it may call is still valid.
        form.reset();
        chooserpad::setSaveHandler(m_previous);
    }

    // Finds a control by its object name. An unknown name is reported with that name, and null
    // comes back.
    template <typename T> T* get(const char* name)
    {
        T* w = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QLineEdit* box(const char* name) { return get<QLineEdit>(name); }
    // Presses the button through the control itself, so the connection made in the form's
    // constructor is tested too. The tests look at files and messages straight afterwards.
    void click(const char* button) { get<VIDoziza>(button)->DoClick(); }
    void save() { click("CmdCreateDataFile"); }

    // No value stands for Cancel. A test that sets nothing saves to kChosen.
    std::optional<QString> answer = kChosen;
    // Each request the form made to the save dialog, in order.
    std::vector<chooserpad::SaveRequest> requests;
    // Collects the message boxes, so a test can check their text, title and flags.
    uitest::ScriptedMessages messages;
    std::unique_ptr<MainForm> form;

private:
    // The handler found at SetUp, put back by TearDown.
    chooserpad::SaveHandler m_previous;
};

TEST_F(ChooserpadForm, ControlsCarryTheirTextsAndTooltips)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tarnwick Selector Editor"));
    EXPECT_EQ(form->objectName(), QStringLiteral("MainForm"));
    // Ampersands mark the access keys and are compared as part of the text.
    const struct {
        const char* name;
        const char* text;
        const char* tip;
    } cases[] = {
        {"oOperatingSystem", "Check &operating system",
         "Ska programmen väljas efter operativsystem väljer du detta alternativ"},
        {"oCountry", "Check &country", "Ska programmen väljas efter land väljer du detta alternativ"},
        {"oLanguage", "Check &language",
         "Ska programmen väljas efter operativsystemets språkinställning väljer du detta alternativ"},
        {"LabelW98",
         "Windows &98/ME:", "Här skriver du in sökvägen till ett program som enbart ska startas i Windows 98"},
        {"LabelWNT", "Windows &NT:",
         "Här skriver du in sökvägen till ett program som enbart ska startas i Windows NT eller Windows 2000"},
        {"LabelW2000", "Windows &2000/XP:",
         "Här skriver du in sökvägen till ett program som enbart ska startas i Windows NT eller Windows 2000"},
        {"LabelVista", "Windows &Vista/7:", ""},
        {"LabelWin8", "Windows &8:", ""},
        {"LabelWin10", "Windows &10/11:", ""},
        {"LabelCountry", "Count&ry:", "Här skriver du in sökvägar till program som ska väljas efter land"},
        {"LabelLanguage", "L&anguage:",
         "Här skriver du in sökvägar till program som ska väljas efter operativsystemets språkinställningar"},
        {"cCreateAutoRun", "Create AUTORUN.IN&F",
         "Vill du även skapa en AUTORUN.INF-fil kryssar du för detta alternativ"},
        {"Frame1", "Type", ""},
        {"FrameOS", "Operating System", ""},
        {"CmdNew", "&New", ""},
        {"CmdCreateDataFile", "Creat&e...", ""},
        {"CmdHelp", "&Help", ""},
        {"CmdExit", "Close", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* w = get<QWidget>(c.name);
        // Stops the test here, because the row's control is used below.
        ASSERT_NE(w, nullptr);
        QString text;
        // Each kind of control keeps its caption under another name. A control of any other kind
        // leaves text empty, and the row fails because every row expects a caption.
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            text = b->text();
        else if (auto* l = qobject_cast<QLabel*>(w))
            text = l->text();
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            text = g->title();
        else if (auto* k = qobject_cast<VIDoziza*>(w))
            text = k->Text();
        EXPECT_EQ(text, QString::fromUtf8(c.text));
        EXPECT_EQ(w->toolTip(), QString::fromUtf8(c.tip));
    }
}

// The window is drawn in the forms' face, 8-point MS Sans Serif, as the other programs' forms.
TEST_F(ChooserpadForm, LabelsAndButtonsHaveTheFormsFace)
{
    QList<QWidget*> controls;
    for (QWidget* w : form->findChildren<QWidget*>())
        if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QGroupBox*>(w) ||
            qobject_cast<VIDoziza*>(w))
            controls.append(w);
    // Checked before the form itself is added; otherwise a search that found no controls would
    // still leave one entry and pass.
    ASSERT_FALSE(controls.isEmpty());
    controls.prepend(form.get());
    for (const QWidget* w : controls) {
        SCOPED_TRACE(w->objectName().toStdString());
        // QFont gives back the family that was asked for, not the one the system substitutes, so
        // the test does not need the font installed. The conversion makes a mismatch readable.
        EXPECT_EQ(w->font().family().toStdString(), "MS Sans Serif");
        EXPECT_EQ(w->font().pointSize(), 8);
    }
}

TEST_F(ChooserpadForm, StartsOnTheOperatingSystemWithOnlyItsBoxesEnabled)
{
    EXPECT_TRUE(get<QRadioButton>("oOperatingSystem")->isChecked());
    EXPECT_TRUE(get<QGroupBox>("FrameOS")->isEnabled());
    EXPECT_TRUE(box("tOSWin10")->isEnabled());
    // Both text boxes are off at the start but already hold their default line.
    EXPECT_FALSE(get<QPlainTextEdit>("tCountryInfo")->isEnabled());
    EXPECT_FALSE(get<QPlainTextEdit>("tLanguageInfo")->isEnabled());
    EXPECT_EQ(get<QPlainTextEdit>("tCountryInfo")->toPlainText(), QStringLiteral("Default = "));
    EXPECT_EQ(get<QPlainTextEdit>("tLanguageInfo")->toPlainText(), QStringLiteral("Default = "));
    EXPECT_FALSE(get<QCheckBox>("cCreateAutoRun")->isChecked());
    EXPECT_TRUE(form->sWinVersion.isEmpty());

    // click() raises clicked, which switches the fields; setChecked() would change only the
    // button.
    get<QRadioButton>("oLanguage")->click();
    EXPECT_FALSE(get<QGroupBox>("FrameOS")->isEnabled());
    EXPECT_FALSE(box("tOSWin98")->isEnabled());
    EXPECT_FALSE(get<QPlainTextEdit>("tCountryInfo")->isEnabled());
    EXPECT_TRUE(get<QPlainTextEdit>("tLanguageInfo")->isEnabled());
    EXPECT_TRUE(get<QLabel>("LabelLanguage")->isEnabled());
}

TEST_F(ChooserpadForm, SavesTheFileOfEachType)
{
    // The same for all three types, since every group is written whichever type is chosen. é is
    // the single byte E9 in Windows-1252.
    const std::string tail = "[OS]\r\nWin98=A98.exe\r\nWinNT=\r\nWin2000=B2000.exe /q\r\nWinVista=\r\nWin8=\r\n"
                             "Win10=C:\\Caf\xE9\\Win10.exe\r\n\r\n"
                             "[Country]\r\nDefault = \r\n46=Swe.exe\r\n\r\n"
                             "[Language]\r\nDefault = Eng.exe\r\n\r\n";
    const struct {
        const char* option;
        const char* typeLine;
    } cases[] = {
        {"oOperatingSystem", "Type=OS"},
        {"oCountry", "Type=Country"},
        {"oLanguage", "Type=Language"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        // The boxes are filled after the type is chosen, some of them while disabled; setting text
        // from code works on those too.
        get<QRadioButton>(c.option)->click();
        box("tOSWin98")->setText(QStringLiteral("A98.exe"));
        box("tOSWin2000")->setText(QStringLiteral("B2000.exe /q"));
        box("tOSWin10")->setText(QStringLiteral("C:\\Café\\Win10.exe"));
        get<QPlainTextEdit>("tCountryInfo")->setPlainText(QStringLiteral("Default = \n46=Swe.exe"));
        get<QPlainTextEdit>("tLanguageInfo")->setPlainText(QStringLiteral("Default = Eng.exe"));
        save();
        // From the second round on, the file of the round before is replaced, so leftovers of the
        // earlier text would show here.
        EXPECT_EQ(readFile(native(kChosen)), "[Selector]\r\n" + std::string(c.typeLine) + "\r\n\r\n" + tail);
        EXPECT_EQ(readFile(native(QStringLiteral("C:\\Media\\SELECTOR.EXE"))), kSelectorProgram);
    }
    EXPECT_TRUE(messages.messages.empty());
    // Stops before front() is used on an empty list.
    ASSERT_FALSE(requests.empty());
    const chooserpad::SaveRequest& r = requests.front();
    EXPECT_EQ(r.title, QStringLiteral("Create"));
    EXPECT_EQ(r.startFolder, QStringLiteral("C:\\"));
    EXPECT_EQ(r.fileName, QStringLiteral("Selector.sel"));
    EXPECT_EQ(r.defaultExt, QStringLiteral("sel"));
    EXPECT_EQ(r.filter, QStringLiteral("Selector Files (*.sel)|*.sel"));
    // A new copy of the program can be run.
    EXPECT_NE(fs::status(native(QStringLiteral("C:\\Media\\SELECTOR.EXE"))).permissions() & fs::perms::owner_exec,
              fs::perms::none);
    // The box was never ticked, so no AUTORUN.INF may appear.
    EXPECT_FALSE(fs::exists(native(QStringLiteral("C:\\Media\\AUTORUN.INF"))));
}

TEST_F(ChooserpadForm, ReplacedFilesKeepTheirPermissions)
{
    writeFile(native(kChosen), "old");
    // Mode 0604 is unusual for a new file, so a replacement that took fresh permissions would be
    // noticed.
    fs::permissions(native(kChosen), fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    save();
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(readFile(native(kChosen)).substr(0, 10), "[Selector]");
    EXPECT_EQ(fs::status(native(kChosen)).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
}

TEST_F(ChooserpadForm, NewReturnsToTheOperatingSystemAndKeepsTheAutoRunBox)
{
    // Starts away from the operating system, so New has to change the type, the fields and the
    // enabled group.
    get<QRadioButton>("oCountry")->click();
    box("tOSWin8")->setText(QStringLiteral("x.exe"));
    get<QPlainTextEdit>("tCountryInfo")->setPlainText(QStringLiteral("1=us.exe"));
    get<QPlainTextEdit>("tLanguageInfo")->setPlainText(QStringLiteral("9=en.exe"));
    get<QCheckBox>("cCreateAutoRun")->setChecked(true);

    click("CmdNew");
    EXPECT_TRUE(get<QRadioButton>("oOperatingSystem")->isChecked());
    EXPECT_TRUE(box("tOSWin8")->text().isEmpty());
    EXPECT_EQ(get<QPlainTextEdit>("tCountryInfo")->toPlainText(), QStringLiteral("Default = "));
    EXPECT_EQ(get<QPlainTextEdit>("tLanguageInfo")->toPlainText(), QStringLiteral("Default = "));
    EXPECT_TRUE(get<QCheckBox>("cCreateAutoRun")->isChecked());
    EXPECT_TRUE(box("tOSWin8")->isEnabled());
    EXPECT_FALSE(get<QPlainTextEdit>("tCountryInfo")->isEnabled());

    // Saving shows that the cleared fields reach the file: each key stays, with nothing after the
    // equals sign.
    save();
    EXPECT_EQ(readFile(native(kChosen)), "[Selector]\r\nType=OS\r\n\r\n[OS]\r\nWin98=\r\nWinNT=\r\nWin2000=\r\n"
                                         "WinVista=\r\nWin8=\r\nWin10=\r\n\r\n[Country]\r\nDefault = \r\n\r\n"
                                         "[Language]\r\nDefault = \r\n\r\n");
}

TEST_F(ChooserpadForm, WritesAutoRunOnlyWhenTicked)
{
    const fs::path autorun = native(QStringLiteral("C:\\Media\\AUTORUN.INF"));
    // An AUTORUN.INF of other origin; the ICON line shows whether it is kept whole or replaced
    // whole.
    writeFile(autorun, "[AutoRun]\r\nOPEN=OTHER.EXE\r\nICON=x.ico\r\n");
    save();
    EXPECT_EQ(readFile(autorun), "[AutoRun]\r\nOPEN=OTHER.EXE\r\nICON=x.ico\r\n");

    get<QCheckBox>("cCreateAutoRun")->setChecked(true);
    save();
    // Replaced, not merged: the ICON line is gone.
    EXPECT_EQ(readFile(autorun), "[AutoRun]\r\nOPEN=SELECTOR.EXE\r\n");
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(ChooserpadForm, CancelOrAnEmptyNameWritesNothing)
{
    // AUTORUN.INF would be the first file written, so the tick reveals a save that checks the
    // answer too late.
    get<QCheckBox>("cCreateAutoRun")->setChecked(true);
    // The first answer is Cancel, the second an accepted dialog with an empty name.
    for (const std::optional<QString>& a : {std::optional<QString>(), std::optional<QString>(QString())}) {
        answer = a;
        save();
    }
    EXPECT_TRUE(messages.messages.empty());
    // Covers all three files at once, and any temporary one.
    EXPECT_TRUE(fs::is_empty(native(kMedia)));
}

// Each failure shows its message; what was written before the failing step stays written.
TEST_F(ChooserpadForm, EachErrorShowsItsMessage)
{
    const std::string noPermission = "Can not save the file in this folder! The program has no permissions to save "
                                     "the file in this folder.";
    const std::string noFolder =
        "Can not save the file in this folder! The folder does not exist at specified location.";
    enum Setup { ReadOnlySel, ReadOnlyAutorun, ReadOnlySelector, MissingFolder, SelIsFolder, MissingSelector };
    const struct {
        const char* name;
        Setup setup;
        std::string message;
        // Whether the new selector file is in place after the failure. It is when only the copy of
        // the program fails, as that step comes last.
        bool selWritten;
    } cases[] = {
        {"read-only selector file", ReadOnlySel, noPermission, false},
        {"read-only AUTORUN.INF", ReadOnlyAutorun, noPermission, false},
        {"read-only SELECTOR.EXE", ReadOnlySelector, noPermission, true},
        {"missing folder", MissingFolder, noFolder, false},
        {"a folder in the file's place", SelIsFolder, "Error #21 occurred! Can not create a selector file!", false},
        {"missing Release\\Selector.exe", MissingSelector, "Error #53 occurred! Can not copy SELECTOR.EXE!", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with an empty folder, so no file or permission carries over from the
        // one before.
        fs::remove_all(native(kMedia));
        fs::create_directories(native(kMedia));
        messages.messages.clear();
        answer = kChosen;
        QString appFolder = QStringLiteral("C:\\Tools\\Chooserpad");
        const auto readOnly = [](const fs::path& p) {
            writeFile(p, "old");
            // Mode 0440 has no write bit, which the writers refuse with 75.
            fs::permissions(p, fs::perms::owner_read | fs::perms::group_read);
        };
        switch (c.setup) {
        case ReadOnlySel:
            readOnly(native(kChosen));
            break;
        case ReadOnlyAutorun:
            readOnly(native(QStringLiteral("C:\\Media\\AUTORUN.INF")));
            break;
        case ReadOnlySelector:
            readOnly(native(QStringLiteral("C:\\Media\\SELECTOR.EXE")));
            break;
        case MissingFolder:
            // The folder is not created, so the save ends with 76.
            answer = QStringLiteral("C:\\NoSuchFolder\\Selector.sel");
            break;
        case SelIsFolder:
            // A folder where the file should go gives EISDIR, 21 on Linux, which errorNumber
            // passes through.
            fs::create_directories(native(kChosen));
            break;
        case MissingSelector:
            // No Release\Selector.exe lies there, so the copy ends with 53 after the selector file
            // has been written.
            appFolder = QStringLiteral("C:\\Tools\\Elsewhere");
            break;
        }
        // The program folder is fixed when a form is built, so each case needs its own. The save
        // handler is global and answers this form as well.
        MainForm pad(appFolder);
        // Ticked only where AUTORUN.INF is to fail; elsewhere the save starts with the selector
        // file.
        pad.findChild<QCheckBox*>(QStringLiteral("cCreateAutoRun"))->setChecked(c.setup == ReadOnlyAutorun);
        pad.findChild<VIDoziza*>(QStringLiteral("CmdCreateDataFile"))->DoClick();

        // Exactly one message also shows that the save stopped at the first failure.
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, c.message);
        EXPECT_EQ(messages.messages[0].title, "Error");
        EXPECT_EQ(messages.messages[0].flags, 0x10u);
        // Where the name belongs to a folder or nothing was written, sel stays empty and counts as
        // not written.
        const std::string sel = fs::is_regular_file(native(kChosen)) ? readFile(native(kChosen)) : std::string();
        // rfind with position 0 tests whether the text starts with the heading; the earlier
        // content "old" does not.
        EXPECT_EQ(sel.rfind("[Selector]", 0) == 0, c.selWritten);
        if (c.setup == ReadOnlySel) {
            EXPECT_EQ(sel, "old");
        }
        if (c.setup == ReadOnlySelector) {
            EXPECT_EQ(readFile(native(QStringLiteral("C:\\Media\\SELECTOR.EXE"))), "old");
        }
        // A failed save must not create the missing folder.
        EXPECT_FALSE(fs::exists(native(QStringLiteral("C:\\NoSuchFolder"))));
    }
}

// A write that fails half-way (here the file-size limit; the same path as a full disk) leaves the
// earlier file as it was and no temporary file behind.
TEST_F(ChooserpadForm, AFailedWriteKeepsTheEarlierFile)
{
    writeFile(native(kChosen), "[Selector]\r\nType=OS\r\n");
    // The 200 characters push the new file well past the 64-byte limit set below, while the
    // earlier file, 21 bytes long, lies under it.
    box("tOSWin10")->setText(QString(200, QLatin1Char('x')));
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // By default SIGXFSZ ends the process. When it is ignored, the write fails with EFBIG, 27 on
    // Linux, and the form can report it.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // Only the soft limit is lowered, so the process may raise it again without special rights.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    save();
    // The limit and the signal are restored before the checks, because a failed ASSERT leaves the
    // test at once and test output may go to a file too.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Error #27 occurred! Can not create a selector file!");
    EXPECT_EQ(readFile(native(kChosen)), "[Selector]\r\nType=OS\r\n");
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(native(kMedia)))
        ++entries;
    // Only Selector.sel is left: no temporary file, and no SELECTOR.EXE because the save stopped
    // before the copy.
    EXPECT_EQ(entries, 1);
}

TEST_F(ChooserpadForm, BoxesDropCharactersWithoutAWindows1252Byte)
{
    QLineEdit* line = box("tOSWin98");
    line->insert(QStringLiteral("a€b中c😀d"));
    // € lies outside Latin-1 but has a Windows-1252 byte, so it stays; 中 and the surrogate pair
    // go.
    EXPECT_EQ(line->text(), QStringLiteral("a€bcd"));

    get<QRadioButton>("oCountry")->click();
    QPlainTextEdit* country = get<QPlainTextEdit>("tCountryInfo");
    // Puts the new text behind the default line; the result then begins with "Default = x.exe".
    country->moveCursor(QTextCursor::End);
    // The two characters to drop stand side by side, one of a single unit and one of two, which
    // tests the backward removal. The line break has to survive.
    country->insertPlainText(QStringLiteral("x.exe\n46=Å中😀.exe"));
    EXPECT_EQ(country->toPlainText(), QStringLiteral("Default = x.exe\n46=Å.exe"));
}

// A folder put in front of PATH for one test.
class PathInFront {
public:
    explicit PathInFront(const fs::path& folder)
    {
        const char* path = std::getenv("PATH");
        // Without a PATH, the usual system folders stand in, so the script's interpreter and tools
        // can still be found.
        m_saved = path ? path : "/usr/bin:/bin";
        ::setenv("PATH", (folder.string() + ":" + m_saved).c_str(), 1);
    }
    // Puts the old value back even when a failed ASSERT leaves the test early.
    ~PathInFront() { ::setenv("PATH", m_saved.c_str(), 1); }
    // A copy would restore PATH a second time, when the other object may still be in use.
    PathInFront(const PathInFront&) = delete;
    PathInFront& operator=(const PathInFront&) = delete;

private:
    std::string m_saved;
};

// Help hands SELECTOR.CHM of Chooserpad's folder, found without regard to case, to the desktop's
// opener, which shows the file's first page; without the file nothing is started and a message
// names the file.
TEST_F(ChooserpadForm, HelpOpensTheHelpFileBesideTheProgram)
{
    const fs::path openerDir = orvane::test::testDir() / "opener";
    const fs::path record = orvane::test::testDir() / "opened.txt";
    // Stands in for the desktop's opener and appends the number of arguments and the arguments to
    // a record, so "1 <path>" proves that the path arrived as one argument.
    orvane::test::writeFile(openerDir / "xdg-open",
                            "#!/bin/sh\nprintf '%s\\n' \"$# $*\" >> " + orvane::test::shellQuoted(record) + "\n");
    fs::permissions(openerDir / "xdg-open", fs::perms::owner_all);
    // Has to live until the last click that may start the opener.
    const PathInFront path(openerDir);

    const fs::path folder = native(QStringLiteral("C:\\Tools\\Chooserpad"));
    const struct {
        const char* what;
        const char* file; // the help file's name on disk; none: no help file
    } cases[] = {
        // First, so that a wrongly started opener would show in the later records.
        {"no help file", nullptr},
        {"named as the program names it", "SELECTOR.CHM"},
        {"named in other case", "Selector.chm"},
    };
    std::string expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both spellings are removed, since the search ignores case and would also find the file
        // of the round before.
        for (const char* name : {"SELECTOR.CHM", "Selector.chm"})
            fs::remove(folder / name);
        if (c.file) {
            writeFile(folder / c.file, "ITSF");
            // The opener must get the name as it stands on disk. The text grows from round to
            // round because the record is only appended to.
            expected += "1 " + (folder / c.file).string() + "\n";
        }
        messages.messages.clear();
        click("CmdHelp");
        // The opener runs as a process of its own, so its line may come after the click has
        // returned. The check below then shows any difference.
        orvane::test::waitUntil([&] { return readFile(record) == expected; }, std::chrono::seconds(10));
        EXPECT_EQ(readFile(record), expected);
        if (c.file) {
            EXPECT_TRUE(messages.messages.empty());
        } else {
            ASSERT_EQ(messages.messages.size(), 1u);
            EXPECT_EQ(messages.messages[0].text, "Cannot find the help file C:\\Tools\\Chooserpad\\SELECTOR.CHM.");
        }
    }
    // The form's own name for the file stays in capitals, whatever the case on disk.
    EXPECT_EQ(form->helpFile(), QStringLiteral("C:\\Tools\\Chooserpad\\SELECTOR.CHM"));

    // The help viewer is asked for topic 1 of that file.
    std::vector<std::pair<std::string, unsigned>> asked;
    // Replaces the real viewer, so the arguments of the call can be seen directly and no process
    // starts.
    const auto before = orvane::platform::setHtmlHelpHandler(
        [&](std::uintptr_t, std::string_view file, unsigned command, unsigned topic) {
            EXPECT_EQ(command, orvane::platform::HelpContext);
            asked.emplace_back(std::string(file), topic);
        });
    click("CmdHelp");
    // Restored before the last check because the handler refers to the local list asked.
    orvane::platform::setHtmlHelpHandler(before);
    EXPECT_EQ(asked, (std::vector<std::pair<std::string, unsigned>>{{"C:\\Tools\\Chooserpad\\SELECTOR.CHM", 1}}));
}

} // namespace
