/*
 * Tests how a finished package folder becomes one self-extracting program, from single calls of
 * the control up to whole builds whose result is run. Options go in through the global
 * optionsData(); results are read back from the package folder, the status lines, the recorded
 * messages, the intermediate INSTALL.ADX and the registry. The fixture puts the real stub and
 * setup program into the Release folder so that a built program can run. The last tests let a
 * script take Verstamp's place and use threads to watch how the build waits for it and how a
 * cancel ends that wait.
 */
#include "editor/builder/SelfExtractingProgram.h"
#include "editor/project/ProjectOptionsData.h"

#include "BuildFixture.h"

#include "editor/builder/SelfExtractor.h"
#include "editor/builder/VerInfoUpdate.h"
#include "editor/project/Korb2000Bindings.h"
#include "platform/Prefix.h"
#include "platform/Process.h"
#include "platform/Registry.h"

#include <signal.h>
#include <sys/stat.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <thread>

namespace {

using namespace buildtest;
using orvane::test::shellQuoted;
using ov::SelfExtractor;
using ov::DlgCreate::BuildJob;
using ov::DlgCreate::BuildOutcome;
namespace D = ov::DlgCreate;
namespace reg = orvane::platform::registry;

// The folder that setting 8500 spells as <WinTemp>\OVEXPAND.
fs::path unpackFolder() { return orvane::platform::tempDir() / "OVEXPAND"; }

class SelfExtractingProgramTest : public BuildTest {
protected:
    void SetUp() override
    {
        BuildTest::SetUp();
        useRealPrograms();
    }

    // A fresh project whose Release folder holds the real stub, and the real stand-in engine as
    // the package's setup program, so the built program can run.
    void freshProject()
    {
        reset();
        useRealPrograms();
    }

    // Must run after the base fixture has laid out the Release folder, whose files of the same
    // name it overwrites. A failing ASSERT leaves only this helper; the calling test goes on but
    // is marked as failed.
    static void useRealPrograms()
    {
        for (const char* name : {"OVSFX.BIN", "SETUP32.EXE"}) {
            const fs::path built = orvane::test::binDir() / "Release" / name;
            ASSERT_TRUE(fs::exists(built)) << built;
            fs::copy_file(built, cPath(std::string("Editor/Release/") + name), fs::copy_options::overwrite_existing);
        }
    }

    // The package folder as the build leaves it for the step: what the archive takes in.
    void preparePackage(BuildJob& job, const QString& folder)
    {
        // For tests that call CreateSelfExtractingProgram without a whole build, which therefore
        // have to name and fill the folder themselves.
        job.sPackageFolder = folder;
        const fs::path native = orvane::platform::toNativePath(folder.toStdString());
        fs::create_directories(native);
        orvane::test::writeFile(native / "SETUP.EXE", "setup");
        orvane::test::writeFile(native / "ENGLISH.LNG", languageText);
    }

    // Returned as a std::map because its at() throws for a setting that is not there, which fails
    // the test instead of yielding a default value.
    static std::map<qint32, QVariant> settingsOf(const QString& project)
    {
        const auto settings = SelfExtractor::ReadSettings(project);
        EXPECT_TRUE(settings.has_value());
        return settings ? settings->toStdMap() : std::map<qint32, QVariant>{};
    }

    // Written as ENGLISH.LNG by preparePackage, so a test that wants another preloader message has
    // to change it before that call.
    std::string languageText = "[Language]\r\nName=English\r\n";
};

TEST_F(SelfExtractingProgramTest, InternetAndUsbBuildsLeaveOnlyTheProgram)
{
    struct Case {
        const char* what;
        qint16 media;
        const char* name;
        bool autorun;
        const char* programName;
        const char* folder; // below C:
    };
    // An empty name makes the build choose MYFILES-setup.exe and store it in the options, which
    // the check of sSelfExtractFilename below relies on.
    const Case cases[] = {
        {"internet, no name given", D::MediaInternet, "", false, "MYFILES-setup.exe", "Package"},
        {"usb with AUTORUN.INF", D::MediaUsb, "Hello-Setup.exe", true, "Hello-Setup.exe", "Package"},
        {"blank in the folder", D::MediaInternet, "Hello.exe", false, "Hello.exe", "My Package"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two cases share the folder Package, and the file check below compares its whole content,
        // so the program of the case before must go.
        fs::remove_all(cPath(c.folder));
        fs::create_directories(cPath(c.folder));
        messages.clear();
        ov::optionsData().sSelfExtractFilename = q(c.name);
        ov::optionsData().bCreateAutorunFile = c.autorun;

        auto settings = settingsFor(c.media);
        settings.tDestinationDir = q("C:\\") + q(c.folder);
        BuildJob job(settings);
        ASSERT_EQ(job.CreateSetup(), BuildOutcome::Ready) << u(job.statusLines().join(q("\n")));
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(ov::optionsData().sSelfExtractFilename, q(c.programName));

        // Everything the archive took in, such as SETUP.EXE, has to be gone from the folder; only
        // AUTORUN.INF may stay beside the program.
        std::set<std::string> expected{c.programName};
        if (c.autorun) expected.insert("AUTORUN.INF");
        EXPECT_EQ(filesBelow(cPath(c.folder)), expected);
        struct stat st {};
        ASSERT_EQ(::stat(cPath(std::string(c.folder) + "/" + c.programName).c_str(), &st), 0);
        // The mask drops the file type bits; 0755 means that everyone may run the program and only
        // its owner may write it.
        EXPECT_EQ(st.st_mode & 0777, 0755u);

        const QStringList& lines = job.statusLines();
        // Only the program name is put in capitals: Hello.exe gives "Creating HELLO.EXE
        // (self-extracting installation package)".
        const qsizetype first =
            lines.indexOf(q("Creating ") + q(c.programName).toUpper() + q(" (self-extracting installation package)"));
        ASSERT_GE(first, 0);
        EXPECT_EQ(lines.contains(q("  Wait... It will take a while...")), c.media == D::MediaUsb);
        // indexOf gives -1 for a line that is not there, so this checks both that the line exists
        // and that it comes after the creating line.
        EXPECT_GT(lines.indexOf(q("Deleting temporary files")), first);
        EXPECT_EQ(lines.last(), q("Ready!"));
    }
}

TEST_F(SelfExtractingProgramTest, BuiltProgramUnpacksAndInstallsThePackage)
{
    // The blank in the name makes quoting necessary when the program is started below.
    ov::optionsData().sSelfExtractFilename = q("Hello Setup.exe");
    // The blanks around the equals sign do not belong to the message: the output has to begin
    // directly with "Unpacking".
    writeC("Editor/Language/ENGLISH.LNG",
           "[Language]\r\nName=English\r\n[PreLoader]\r\nMsg_Extract = Unpacking Hello, please wait...\r\n");
    BuildJob job(settingsFor(D::MediaInternet));
    ASSERT_EQ(job.CreateSetup(), BuildOutcome::Ready) << u(job.statusLines().join(q("\n")));

    // A run unpacks into a folder of its own and removes it; what lies in OVEXPAND stays.
    orvane::test::writeFile(unpackFolder() / "OLD.TXT", "left over");
    const fs::path target = orvane::test::testDir() / "installed";
    // The shell adds the exit code as a last line, so one string holds the program's output, its
    // errors and its result.
    const std::string out =
        orvane::test::runCommand(shellQuoted(cPath("Package/Hello Setup.exe")) +
                                 " /QUIET /TARGET:" + shellQuoted(target) + " 2>&1; echo \"exit=$?\"");
    ASSERT_NE(out.find("exit=0"), std::string::npos) << out;
    // rfind with position 0 can match only at the very start, so the message must come before all
    // other output.
    EXPECT_EQ(out.rfind("Unpacking Hello, please wait...\n", 0), 0u) << out;

    EXPECT_EQ(orvane::test::readFile(target / "DESTDIR/readme.txt"), "Read me first.\r\n");
    EXPECT_EQ(orvane::test::readFile(target / "DESTDIR/Bin/app.exe"), std::string(5000, 'x'));
    EXPECT_EQ(filesBelow(unpackFolder()), std::set<std::string>{"OLD.TXT"});
    // A folder left behind by the run would show up here as a second name beside OVEXPAND.
    EXPECT_EQ(orvane::test::namesIn(unpackFolder().parent_path()), std::vector<std::string>{"OVEXPAND"});
}

TEST_F(SelfExtractingProgramTest, ControlErrorsAreReported)
{
    struct Case {
        const char* what;
        const char* folder;
        std::function<void()> change;
        std::vector<const char*> lines; // the step's last lines
        bool blankMessage;
    };
    // Both icon cases end with the same two status lines; the blank in the folder only adds a
    // message box. Error #53 comes without an explaining second line.
    const Case cases[] = {
        {"icon missing",
         "C:\\Package",
         [] { ov::optionsData().sSelfExtractIconFilename = q("C:\\Icons\\none.ico"); },
         {"Error #39 occurred when self-extracting installation was created!", " - Can not open icon file!"},
         false},
        {"icon missing, blank in folder",
         "C:\\My Package",
         [] { ov::optionsData().sSelfExtractIconFilename = q("C:\\Icons\\none.ico"); },
         {"Error #39 occurred when self-extracting installation was created!", " - Can not open icon file!"},
         true},
        {"stub missing",
         "C:\\Package",
         [] { fs::remove(cPath("Editor/Release/OVSFX.BIN")); },
         {"Error #53 occurred when self-extracting installation was created!"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshProject();
        // Runs after freshProject, which would otherwise put the removed stub back and clear the
        // icon name.
        c.change();
        BuildJob job(settingsFor(D::MediaInternet));
        preparePackage(job, q(c.folder));
        EXPECT_FALSE(D::CreateSelfExtractingProgram(job, false));

        const QStringList& lines = job.statusLines();
        ASSERT_GE(lines.size(), qsizetype(c.lines.size()));
        // Compares the end of the list: with two expected lines, i = 0 reads the last but one and
        // i = 1 the last.
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(lines[lines.size() - qsizetype(c.lines.size() - i)], q(c.lines[i]));
        if (c.blankMessage) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].title, "Information");
            EXPECT_EQ(messages[0].flags, 16u);
            EXPECT_NE(messages[0].text.find("can not contain space characters"), std::string::npos);
        } else {
            EXPECT_TRUE(messages.empty());
        }
        // A failed step leaves its intermediate files for a look.
        const fs::path folder = orvane::platform::toNativePath(c.folder);
        EXPECT_TRUE(fs::exists(folder / "INSTALL.ADX"));
        EXPECT_TRUE(fs::exists(folder / "SETUP.EXE"));
        EXPECT_FALSE(fs::exists(folder / "MYFILES-setup.exe"));
    }

    // The driver names the program when the step fails.
    freshProject();
    // Now as a whole build: the driver's own line comes last, and the step's error stays available
    // through failedStep().
    fs::remove(cPath("Editor/Release/OVSFX.BIN"));
    BuildJob job(settingsFor(D::MediaUsb));
    EXPECT_EQ(job.CreateSetup(), BuildOutcome::Failed);
    EXPECT_EQ(job.statusLines().last(), q("Can not create MYFILES-SETUP.EXE!"));
    EXPECT_TRUE(job.failedStep().contains(q("Error #53")));
}

TEST_F(SelfExtractingProgramTest, PreloaderMessageComesFromTheLanguageFile)
{
    const std::string longMessage(250, 'm');
    struct Case {
        const char* what;
        std::string language;
        std::optional<std::string> message; // setting 72502; none: 72500..72502 not set
    };
    // The key counts only inside [PreLoader], so the same key under [Texts] is ignored. An empty
    // message is treated like a missing one, and a text of 250 characters keeps its first 200.
    const Case cases[] = {
        {"message", "[PreLoader]\r\nMsg_Extract=Extracting files...\r\n", "Extracting files..."},
        {"cut to 200 characters", "[PreLoader]\r\nMsg_Extract=" + longMessage + "\r\n", longMessage.substr(0, 200)},
        {"empty message", "[PreLoader]\r\nMsg_Extract=\r\n", std::nullopt},
        {"no such key", "[PreLoader]\r\nOther=x\r\n[Texts]\r\nMsg_Extract=elsewhere\r\n", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshProject();
        // Without the stub the build of the program fails and INSTALL.ADX stays to be read.
        fs::remove(cPath("Editor/Release/OVSFX.BIN"));
        languageText = c.language;
        BuildJob job(settingsFor(D::MediaInternet));
        preparePackage(job, q("C:\\Package"));
        EXPECT_FALSE(D::CreateSelfExtractingProgram(job, false));

        const auto settings = settingsOf(q("C:\\Package\\INSTALL.ADX"));
        // Set with or without a preloader message.
        EXPECT_EQ(settings.at(8500).toString(), q("0;<WinTemp>\\OVEXPAND\\SETUP.EXE"));
        if (c.message) {
            // The three settings go together: either all of them are written, with 72501 empty, or
            // none is.
            EXPECT_EQ(settings.at(72500), QVariant(1));
            EXPECT_EQ(settings.at(72501), QVariant(QString()));
            EXPECT_EQ(settings.at(72502).toString(), QString::fromStdString(*c.message));
        } else {
            for (qint32 n : {72500, 72501, 72502})
                EXPECT_EQ(settings.count(n), 0u) << n;
        }
    }
}

TEST_F(SelfExtractingProgramTest, ComponentAnswersItsCalls)
{
    SelfExtractor control(q("C:\\Editor\\Release\\OVSFX.BIN"));
    const QString project = q("C:\\Package\\INSTALL.ADX");
    // Lets one call below meet a project file that exists but lacks the expected content.
    writeC("Package/not-ours.adx", "[Other]\r\nx=1\r\n");
    // Call 1 creates the project file. The setting calls below need it: on a project that does not
    // exist they answer FileNotFound.
    ASSERT_EQ(control.Dispatch(1, {project}), 0);

    struct Call {
        const char* what;
        int dispid;
        QVariantList args;
        int answer;
    };
    // The refused calls come first and must store nothing. A value that does not fit, such as 2 to
    // the power of 40, is a TypeMismatch, while a negative setting number has the right type and
    // is a BadValue. For call 11 a missing folder answers PathNotFound, and a folder without a
    // match FileNotFound.
    const Call calls[] = {
        {"unknown id", 7, {project}, SelfExtractor::UnknownMethod},
        {"too few arguments", 4, {project, 300}, SelfExtractor::WrongArgumentCount},
        {"number where a text belongs", 1, {42}, SelfExtractor::TypeMismatch},
        {"text where a number belongs", 4, {project, q("300"), 1}, SelfExtractor::TypeMismatch},
        {"number too big", 4, {project, 300, qlonglong(1) << 40}, SelfExtractor::TypeMismatch},
        {"negative setting", 4, {project, -1, 1}, SelfExtractor::BadValue},
        {"line break in a text", 6, {project, 72502, q("two\r\nlines")}, SelfExtractor::BadValue},
        {"missing project", 6, {q("C:\\Package\\NONE.ADX"), 202, q("x")}, SelfExtractor::FileNotFound},
        {"not our project", 4, {q("C:\\Package\\not-ours.adx"), 0, 0}, SelfExtractor::BadValue},
        {"project folder missing", 1, {q("C:\\Nowhere\\INSTALL.ADX")}, SelfExtractor::PathNotFound},
        {"build without its settings", 10, {project, 0}, SelfExtractor::BadValue},
        {"nothing matches",
         11,
         {q("C:\\Package\\*.none"), 0, q("C:\\Package\\INSTALL.ZIP")},
         SelfExtractor::FileNotFound},
        {"pattern folder missing",
         11,
         {q("C:\\Nowhere\\*.*"), 0, q("C:\\Package\\INSTALL.ZIP")},
         SelfExtractor::PathNotFound},
        // A text keeps its blanks and quotes; a setting takes the kind of its last call.
        {"text", 6, {project, 101, q(" \"C:\\My Package\\x.exe\" ")}, 0},
        {"number", 4, {project, 300, -1}, 0},
        {"number becomes text", 6, {project, 300, q("minus one")}, 0},
    };
    // All calls share one control and one project, so their order matters: setting 300 first gets
    // the number -1 and then the text that replaces it.
    for (const Call& c : calls) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(control.Dispatch(c.dispid, c.args), c.answer);
    }
    const auto settings = settingsOf(project);
    // Three calls succeeded in storing something, but two of them went to setting 300, so two
    // settings remain.
    EXPECT_EQ(settings.size(), 2u);
    EXPECT_EQ(settings.at(101).toString(), q(" \"C:\\My Package\\x.exe\" "));
    EXPECT_EQ(settings.at(300), QVariant(q("minus one")));
}

TEST_F(SelfExtractingProgramTest, VersionHandOffKey)
{
    struct Case {
        const char* version;
        std::array<std::uint32_t, 4> numbers;
    };
    const Case cases[] = {
        {"2.1.3.4", {2, 1, 3, 4}},
        {" 2,1,3 ", {2, 1, 3, 0}},
        {"2.1", {1, 0, 0, 0}},
        {"7", {1, 0, 0, 0}},
        {"1.2.3.4.5", {1, 0, 0, 0}},
        {"2a.1.3", {1, 1, 3, 0}},
        {"40000.-1.0", {1, 4294967295u, 0, 0}},
        {"%xproductversion", {1, 0, 0, 0}}, // no file named
        {"", {1, 0, 0, 0}},
    };
    const std::string key = ov::VerInfoUpdate::HandoffKey;
    auto text = [&](const char* name) {
        reg::Value v;
        if (reg::getValue(reg::Root::CurrentUser, key, name, v) != reg::ErrorSuccess) return std::string("<none>");
        EXPECT_EQ(v.type, reg::RegSz) << name;
        return std::string(v.data.c_str());
    };
    // Gives 2 to the power of 40 for a missing value or one of the wrong type or size. No 32-bit
    // number equals that, so such a value can't pass by chance.
    auto number = [&](const std::string& name) {
        reg::Value v;
        if (reg::getValue(reg::Root::CurrentUser, key, name, v) != reg::ErrorSuccess || v.type != reg::RegDword ||
            v.data.size() != 4)
            return std::uint64_t(1) << 40;
        std::uint32_t n = 0;
        std::memcpy(&n, v.data.data(), 4);
        return std::uint64_t(n);
    };
    // A comment already in the key has to be overwritten with an empty one, or the new program
    // would carry the old text; the last check of this test looks for that.
    ASSERT_TRUE(reg::importRegText("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Tarnwick\\Verstamp]\r\n"
                                   "\"Comments\"=\"from an earlier build\"\r\n"));
    ov::ProjectOptionsData& p = ov::optionsData();
    p.sCompanyName = q("Acme");
    p.sProductName = q("Hello");
    p.sDescription = q("Hello setup");
    p.sVersionCopyright = q("(c) Acme");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        p.sProductVersion = q(c.version);
        // Each call writes into the same key again, so the text checks after the loop see what the
        // last call left.
        ov::VerInfoUpdate::WriteVersionHandoff(q("C:\\Package\\MYFILES-setup.exe"));
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(number("FileVersion" + std::to_string(i + 1)), c.numbers[i]) << i;
            EXPECT_EQ(number("ProductVersion" + std::to_string(i + 1)), c.numbers[i]) << i;
        }
    }
    EXPECT_EQ(text("FilePath"), "C:\\Package\\MYFILES-setup.exe");
    EXPECT_EQ(text("CompanyName"), "Acme");
    EXPECT_EQ(text("ProductName"), "Hello");
    EXPECT_EQ(text("FileDescription"), "Hello setup");
    EXPECT_EQ(text("LegalCopyright"), "(c) Acme");
    EXPECT_EQ(text("Comments"), "");
}

TEST_F(SelfExtractingProgramTest, VersionStampAndSigningLines)
{
    struct Case {
        const char* what;
        bool stamp;
        bool sign;
        qint16 algorithm;
        bool usbToken;
        std::vector<const char*> tail; // the lines after "Deleting temporary files", before the closing line
    };
    // Stamping comes before signing, since a change to a signed program would make its signature
    // invalid. The value 1 stands for SHA-1, 3 for both algorithms, and 0 ends the signing with a
    // message of its own. No case here names a certificate, so the other signing cases end with
    // the error line.
    const Case cases[] = {
        {"neither", false, false, 2, false, {}},
        {"stamp only", true, false, 2, false, {"Updating version information"}},
        {"no algorithm", false, true, 0, false, {"Can not code sign. No SHA algorithm has been specified."}},
        {"stamp, then both algorithms on a token",
         true,
         true,
         3,
         true,
         {"Updating version information", "Code signing setup file", "  Algorithm: SHA-1 and SHA-2",
          "  The digital certificate is on a USB token",
          "  Error occurred. Can not code sign. Data is wrong or missing."}},
        {"SHA-1",
         false,
         true,
         1,
         false,
         {"Code signing setup file", "  Algorithm: SHA-1",
          "  Error occurred. Can not code sign. Data is wrong or missing."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshProject();
        ov::ProjectOptionsData& p = ov::optionsData();
        p.bSaveVerInfoInSetupPackage = c.stamp;
        p.bSignSelfExtractFile = c.sign;
        p.iSignShaAlgorithm = c.algorithm;
        p.bSignUsbToken = c.usbToken;
        // Without this the key written by the "stamp only" case would still exist in the next one
        // and break the check at the end of the loop.
        reg::deleteTree(reg::Root::CurrentUser, "Software\\Tarnwick");

        BuildJob job(settingsFor(D::MediaInternet));
        // A program that should be signed and is not ends the build without the package.
        ASSERT_EQ(job.CreateSetup(), c.sign ? BuildOutcome::Aborting : BuildOutcome::Ready)
            << u(job.statusLines().join(q("\n")));
        const QStringList& lines = job.statusLines();
        const qsizetype from = lines.indexOf(q("Deleting temporary files"));
        ASSERT_GE(from, 0);
        QStringList expected;
        for (const char* line : c.tail)
            expected << q(line);
        expected << q(c.sign ? "Aborting!" : "Ready!");
        // Compares everything after the deleting line, so an unexpected further line fails too.
        EXPECT_EQ(lines.mid(from + 1), expected);
        // The key is written exactly when the version is handed off.
        EXPECT_EQ(reg::keyExists(reg::Root::CurrentUser, ov::VerInfoUpdate::HandoffKey) == reg::ErrorSuccess, c.stamp);
    }
}

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Polls every 20 ms until the condition holds or the limit has passed. The condition is tested
// before the clock, so one that already holds returns true at once. The steady clock keeps the
// limit correct when the system time is changed.
template <typename Condition> bool eventually(Condition condition, std::chrono::milliseconds limit = 10s)
{
    const auto deadline = Clock::now() + limit;
    while (!condition()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// A Verstamp that runs until the test ends it: a script where the build looks for
// "<editor folder>\UpdateVerInfo\Verstamp.exe", spelt as our programs are ("verstamp"). It
// records its process id and waits for a line nobody sends; should the test die, it ends by
// itself after a minute rather than hold other builds.
class StandInVerstamp {
public:
    StandInVerstamp()
    {
        const fs::path fifo = orvane::test::testDir() / "verstamp.fifo";
        // mkfifo fails if the name already exists, and an old pid file would make pid() return the
        // id of another process.
        fs::remove(fifo);
        fs::remove(m_pidFile);
        EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        const fs::path script = cPath("Editor/UpdateVerInfo/verstamp");
        // The id is written to a second file and then renamed, so pid() can't find the file while
        // it is still empty. Opening the fifo with <> for both reading and writing neither blocks
        // nor meets an end of file, so read waits for its full 60 seconds. It is built into bash,
        // so the recorded id is that of the waiting process itself.
        orvane::test::writeFile(script, "#!/bin/bash\necho $$ > " + shellQuoted(m_pidFile.string() + ".new") +
                                            " && mv " + shellQuoted(m_pidFile.string() + ".new") + " " +
                                            shellQuoted(m_pidFile) + "\nread -t 60 line <> " + shellQuoted(fifo) +
                                            "\n");
        // The build starts the script like a program, so it needs the right to execute.
        fs::permissions(script, fs::perms::owner_all);
    }
    ~StandInVerstamp() { end(); }
    StandInVerstamp(const StandInVerstamp&) = delete;
    StandInVerstamp& operator=(const StandInVerstamp&) = delete;

    // The process id once it runs; 0 when it did not start.
    int pid()
    {
        // The id is read once and kept, because end() needs it. After a failed wait it stays 0.
        if (m_pid == 0 && eventually([&] { return fs::exists(m_pidFile); }))
            m_pid = std::stoi(orvane::test::readFile(m_pidFile));
        return m_pid;
    }
    void end()
    {
        // Keeps kill from being called with 0 or a negative id, which would signal a whole group
        // of processes, the test's own included.
        if (m_pid <= 0) return;
        ::kill(m_pid, SIGTERM);
        // SIGTERM only asks the process to end, so this waits until it has really gone.
        EXPECT_TRUE(eventually([&] { return !orvane::platform::processRunning(m_pid); }));
        m_pid = 0;
    }

private:
    fs::path m_pidFile = orvane::test::testDir() / "verstamp.pid";
    int m_pid = 0;
};

// A whole build on a thread of its own, so the test can watch it wait. Going out of scope
// cancels it and waits for its end.
class BuildOnThread {
public:
    // The async policy makes the build start at once on another thread; with the default policy it
    // could be put off until the result is asked for. The job is held by reference and has to
    // outlive this object.
    explicit BuildOnThread(BuildJob& job)
        : m_job(job), m_outcome(std::async(std::launch::async, [&job] { return job.CreateSetup(); }))
    {
    }
    ~BuildOnThread()
    {
        // The cancel must come before the wait, or a test that stops early would hang for as long
        // as the build waits for Verstamp. After outcome() the future is no longer valid and must
        // not be waited on.
        m_job.requestCancel();
        if (m_outcome.valid()) m_outcome.wait();
    }
    BuildOnThread(const BuildOnThread&) = delete;
    BuildOnThread& operator=(const BuildOnThread&) = delete;

    bool endsWithin(std::chrono::milliseconds limit) const
    {
        // Only looks at the state and leaves the result in place for outcome().
        return m_outcome.wait_for(limit) == std::future_status::ready;
    }
    // May be called once, because get() takes the result out of the future. It blocks until the
    // build has ended.
    BuildOutcome outcome() { return m_outcome.get(); }

private:
    BuildJob& m_job;
    std::future<BuildOutcome> m_outcome;
};

bool verstampSeen() { return orvane::platform::programRunning("Verstamp.exe"); }

TEST_F(SelfExtractingProgramTest, VersionStampWaitEndsWithVerstampItsLimitOrCancel)
{
    StandInVerstamp verstamp;
    BuildJob job(settingsFor(D::MediaInternet));
    // Started as the build starts it; the process list knows it by its Windows name.
    ASSERT_EQ(ov::KORB2000::RunApplicationInvisible(q("C:\\Editor\\UpdateVerInfo\\Verstamp.exe"), QString()), -1);
    // Also stores the id, without which end() could not stop the script.
    ASSERT_GT(verstamp.pid(), 0);
    // Neither the case of the letters nor a missing ".exe" may matter to the search.
    for (const char* name : {"Verstamp.exe", "VERSTAMP.EXE", "verstamp"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ov::KORB2000::IsExeFileRunning(q(name)), -1);
    }

    struct Case {
        const char* what;
        std::optional<std::chrono::milliseconds> limit; // none: the default minute
        std::optional<std::chrono::milliseconds> cancelAfter;
        std::chrono::milliseconds atLeast;
    };
    // Where no limit is given, the default minute applies. As each wait has to end within 10
    // seconds, the two cancel cases can pass only if the cancel itself ends the wait.
    const Case cases[] = {
        {"a Verstamp that hangs is waited for only until the limit", 400ms, std::nullopt, 400ms},
        {"Cancel ends the wait", std::nullopt, 300ms, 300ms},
        {"a Cancel before the wait ends it at once", std::nullopt, 0ms, 0ms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A job of its own for each case, so that a cancel does not reach the next one.
        BuildJob waiting(settingsFor(D::MediaInternet));
        std::thread canceller;
        // An empty optional is not equal to 0ms, so the case without a cancel takes neither
        // branch. Zero cancels before the wait begins, without a thread.
        if (c.cancelAfter == 0ms)
            waiting.requestCancel();
        else if (c.cancelAfter)
            canceller = std::thread([&waiting, after = *c.cancelAfter] {
                std::this_thread::sleep_for(after);
                waiting.requestCancel();
            });
        const auto start = Clock::now();
        if (c.limit)
            D::WaitForVersionStamp(waiting, *c.limit);
        else
            D::WaitForVersionStamp(waiting);
        const auto waited = Clock::now() - start;
        // The thread uses the job by reference, so it has to end before the job goes out of scope;
        // destroying a thread that was not joined would also end the whole test program.
        if (canceller.joinable()) canceller.join();
        EXPECT_GE(waited, c.atLeast);
        EXPECT_LT(waited, 10s);
        EXPECT_TRUE(verstampSeen()); // still running: the wait gave up on it
    }

    // Once it has ended it is seen no more, and the default wait does not wait.
    verstamp.end();
    // IsExeFileRunning answers 0 once no such process is left. This has to hold before the default
    // wait is timed, since that wait would otherwise go on for up to a minute.
    EXPECT_TRUE(eventually([] { return ov::KORB2000::IsExeFileRunning(q("Verstamp.exe")) == 0; }));
    const auto start = Clock::now();
    D::WaitForVersionStamp(job);
    EXPECT_LT(Clock::now() - start, 10s);
}

TEST_F(SelfExtractingProgramTest, BuildHoldsThePackageWhileVerstampRuns)
{
    struct Case {
        const char* what;
        bool cancel; // else Verstamp ends
        BuildOutcome outcome;
        const char* lastLine;
        bool oldProgramStays;
    };
    const Case cases[] = {
        {"Verstamp ends: the stamped program moves into place", false, BuildOutcome::Ready, "Ready!", false},
        {"Cancel while Verstamp runs: the old package stays", true, BuildOutcome::Cancelled, "Aborting!", true},
    };
    const std::string oldProgram = "the program of an earlier build";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshProject();
        // Gives each case an older program, so its content shows whether the new one has taken its
        // place.
        writeC("Package/MYFILES-setup.exe", oldProgram);
        ov::optionsData().bSaveVerInfoInSetupPackage = true;
        StandInVerstamp verstamp;
        BuildJob job(settingsFor(D::MediaInternet));
        // Declared after the script and the job, so it is destroyed first: the build is cancelled
        // and finished before the job goes away and the script is stopped.
        BuildOnThread build(job);

        // Waits until the build has started Verstamp; the checks that follow make sense only from
        // that moment on.
        ASSERT_GT(verstamp.pid(), 0) << "the build did not start Verstamp";
        EXPECT_TRUE(verstampSeen());
        EXPECT_FALSE(build.endsWithin(1s));
        // While the build waits, the package still holds the earlier program; the new one comes in
        // only after Verstamp has ended.
        EXPECT_EQ(orvane::test::readFile(cPath("Package/MYFILES-setup.exe")), oldProgram);

        if (c.cancel) {
            job.requestCancel();
        } else {
            verstamp.end();
            EXPECT_TRUE(eventually([] { return !verstampSeen(); }));
        }
        ASSERT_TRUE(build.endsWithin(10s));
        EXPECT_EQ(build.outcome(), c.outcome);
        EXPECT_EQ(job.statusLines().last(), q(c.lastLine));
        // Both endings leave one file of the same name, so only its content, checked next, tells
        // the old program from the new.
        EXPECT_EQ(packageFiles(), std::set<std::string>{"MYFILES-setup.exe"});
        EXPECT_EQ(orvane::test::readFile(cPath("Package/MYFILES-setup.exe")) == oldProgram, c.oldProgramStays);
        // Whether the build succeeds or is cancelled, no entry whose name begins with ".Package."
        // may stay beside the package folder.
        for (const std::string& name : orvane::test::namesIn(cPath("")))
            EXPECT_EQ(name.rfind(".Package.", 0), std::string::npos) << name;
    }
}

} // namespace
