// Self-extracting programs put together by hand (the stub of the Release folder, a zip, the
// run-time block and the footer), run as child processes.
#include "platform/Prefix.h"
#include "platform/SelfExtractFormat.h"
#include "setup-engine/tests/HelloPackage.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <zip.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using orvane::test::binDir;
using orvane::test::namesIn;
using orvane::test::readFile;
using orvane::test::runCommand;
using orvane::test::shellQuoted;
using orvane::test::testDir;
using orvane::test::writeFile;

namespace {

using hello::Entries;

struct Program {
    Entries entries;
    std::string unpackFolder = "<WinTemp>\\OVEXPAND";
    std::string start = "0;<WinTemp>\\OVEXPAND\\SETUP.EXE";
    std::string preloader;
    std::string icon;
    // Added to the zip length in the footer only; the bytes of the zip stay as they are.
    std::int64_t zipLengthChange = 0; // a damaged footer
    std::string runsOn;               // an entry whose data runs on past the 10 bytes it lists
    bool store = false;               // entries stored, not deflated
};

// The stub followed by the package, written as an executable program.
fs::path writeProgram(const Program& p, const std::string& name = "setup-program")
{
    const std::string stub = readFile(binDir() / "Release" / "OVSFX.BIN");
    std::string zip = hello::zipOf(p.entries, p.store);
    // Done on the finished zip, so the entry's data stays whole and only the size listed for it
    // becomes 10.
    if (!p.runsOn.empty()) hello::setListedSize(zip, p.runsOn, 10);
    const std::string block = selfextract::encodeBlock({p.unpackFolder, p.start, p.preloader, p.icon, {}});
    // Start and length of the zip, then start and length of the block. With a stub of 1000 bytes,
    // a zip of 500 and a block of 80 this gives 1000, 500, 1500, 80. The sum is made in signed
    // numbers so that zipLengthChange may also be negative. The positions hold only while the
    // parts are joined in the order used below.
    const std::string footer =
        selfextract::encodeFooter({stub.size(), std::uint64_t(std::int64_t(zip.size()) + p.zipLengthChange),
                                   stub.size() + zip.size(), block.size()});
    const fs::path program = writeFile(testDir() / name, stub + zip + block + footer);
    // The file has to be executable before the shell can start it.
    fs::permissions(program, fs::perms::owner_all);
    return program;
}

using RunResult = orvane::test::CommandResult;

// `shell` comes first (a file size limit).
RunResult run(const fs::path& program, const std::string& arguments = "", const std::string& shell = "")
{
    // Only the program's path is quoted. The other two are shell text as they stand: `shell` must
    // bring its own separator, such as ";" or "&&", and arguments with backslashes or spaces need
    // their own quoting.
    return orvane::test::runForResult(shell + " " + shellQuoted(program) + " " + arguments);
}

// The shared folder with the fixed name. A run's own folder has the same name followed by "-" and
// six more characters.
fs::path unpackFolder() { return orvane::platform::tempDir() / "OVEXPAND"; }

// The setup program: tells where it runs and what it was given.
const std::string Script = "#!/bin/sh\n"
                           "echo \"cwd=$(pwd)\"\n"
                           "echo \"mode=$(stat -c %a .)\"\n"
                           "echo \"files=$(ls -A | tr '\\n' ' ')\"\n"
                           "echo \"read me=$(wc -c < 'Docs/read me.txt')\"\n"
                           "for a in \"$@\"; do echo \"arg=$a\"; done\n"
                           "exit 7\n";

TEST(SelfExtractStub, UnpacksIntoAFolderOfItsOwnAndRemovesItAfterwards)
{
    // What an older program left in the shared folder is neither used nor removed.
    writeFile(unpackFolder() / "LEFTOVER.TXT", "from an earlier run");
    Program p;
    // The script prints the byte count of the 70000-byte file, so an entry cut short while
    // unpacking would show in the output.
    p.entries = {{"SETUP.EXE", Script}, {"OVSETUP.INF", "[Setup]\r\n"}, {"Docs/read me.txt", std::string(70000, 'r')}};
    // \xFC is the single Windows-1252 byte for ü. The output is expected to hold the ü of this
    // source text instead, so the message has to be converted on its way out.
    p.preloader = "Entpacke Dateien f\xFCr Hello...";
    p.icon = "ICON";
    // The shell turns the backslash and space into a plain space, so the setup program must
    // receive "/TARGET:/opt/a b" as one argument.
    const RunResult r = run(writeProgram(p), "/TARGET:/opt/a\\ b /TEST");

    // 7 is the script's own exit code, which the self-extracting program has to hand on.
    EXPECT_EQ(r.exitCode, 7) << r.output;
    const std::string prefix =
        "Entpacke Dateien für Hello...\ncwd=" + (fs::canonical(orvane::platform::tempDir()) / "OVEXPAND-").string();
    // An ASSERT, because the positions worked out below mean nothing unless the output starts with
    // this prefix.
    ASSERT_EQ(r.output.rfind(prefix, 0), 0u) << r.output;
    const std::size_t end = r.output.find('\n', prefix.size());
    const std::string suffix = r.output.substr(prefix.size(), end - prefix.size());
    // The ending cannot be known beforehand, so only its length is checked.
    EXPECT_EQ(suffix.size(), 6u) << suffix;
    // Compared to the end of the output, so an extra file or argument fails as well. Mode 700
    // keeps other users out of the folder while the setup runs.
    EXPECT_EQ(r.output.substr(end), "\n"
                                    "mode=700\n"
                                    "files=Docs OVSETUP.INF SETUP.EXE \n"
                                    "read me=70000\n"
                                    "arg=/TARGET:/opt/a b\n"
                                    "arg=/TEST\n");
    EXPECT_EQ(namesIn(orvane::platform::tempDir()), std::vector<std::string>{"OVEXPAND"});
    EXPECT_EQ(readFile(unpackFolder() / "LEFTOVER.TXT"), "from an earlier run");
}

// The unpack folder goes when the setup ends, so a relative target must not land in it.
TEST(SelfExtractStub, RelativeTargetIsTheCallersFolder)
{
    Program p;
    // The script counts the bytes of Docs/read me.txt, so the package needs that file here too.
    p.entries = {{"SETUP.EXE", Script}, {"Docs/read me.txt", "r"}};
    const fs::path program = writeProgram(p);
    // Resolved of symbolic links, since the expected paths are compared as text with what the
    // program makes of its current folder.
    const fs::path caller = fs::canonical(testDir());
    struct Case {
        const char* arg;
        std::string passed;
    };
    // A relative target is joined to the caller's folder and its backslashes become slashes, so
    // a\b ends in a/b. An absolute path and one with a drive letter pass unchanged. The switch is
    // known in either case and keeps its spelling; /TARGETS lacks the colon and is left alone.
    const Case cases[] = {
        {"/target:inst", "arg=/target:" + (caller / "inst").string()},
        {"'/TARGET:a\\b'", "arg=/TARGET:" + (caller / "a/b").string()},
        {"/TARGET:/opt/x", "arg=/TARGET:/opt/x"},
        {"'/TARGET:C:\\x'", "arg=/TARGET:C:\\x"},
        {"/TARGETS", "arg=/TARGETS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arg);
        const RunResult r = run(program, c.arg, "cd " + shellQuoted(caller) + " &&");
        EXPECT_EQ(r.exitCode, 7) << r.output;
        // The added line end makes the argument match up to its last character.
        EXPECT_NE(r.output.find(c.passed + "\n"), std::string::npos) << r.output;
    }
}

TEST(SelfExtractStub, ASignalEndsTheSetupProgramAndTheUnpackFolderGoes)
{
    // The setup program notes its folder, then the self-extracting program is told to end.
    const fs::path marker = testDir() / "unpacked-in";
    Program p;
    // The folder is noted before the signal is sent, so the marker is complete when the program
    // ends. $PPID is the self-extracting program. With exec, sleep takes over the script's
    // process, so a signal to that process ends the sleep and leaves no child of the shell behind.
    p.entries = {{"SETUP.EXE", "#!/bin/sh\npwd > " + shellQuoted(marker) + "\nkill -TERM $PPID\nexec sleep 60\n"}};
    const RunResult r = run(writeProgram(p));
    // The shell's convention for an end by signal: 128 plus 15 for SIGTERM, so 143.
    EXPECT_EQ(r.exitCode, 128 + 15) << r.output;
    const std::string folder = readFile(marker);
    EXPECT_NE(folder.find("/OVEXPAND-"), std::string::npos) << folder;
    // pwd ends its line with a line feed, which is not part of the folder's name.
    EXPECT_FALSE(fs::exists(folder.substr(0, folder.find('\n'))));
    EXPECT_TRUE(namesIn(orvane::platform::tempDir()).empty());
}

TEST(SelfExtractStub, SixProgramsStartedAtOnceEachInstallTheirOwnPackage)
{
    // Six packages of the Hello example, told apart by their readme, each with the engine as
    // its setup program, each run into a target of its own.
    constexpr int Count = 6;
    const std::string engine = readFile(binDir() / "Release" / "SETUP32.EXE");
    std::vector<std::vector<hello::File>> packages;
    std::string all = "cd " + shellQuoted(testDir()) + " && ";
    for (int i = 1; i <= Count; ++i) {
        std::vector<hello::File> files = hello::files();
        // The readme is the only installed file that differs between the packages, so it is the
        // one that shows if two runs mixed up their files.
        files[1].content += "This is package " + std::to_string(i) + ".\r\n";
        Entries filedata;
        for (const hello::File& f : files)
            filedata.emplace_back(hello::entryName(f), f.content);
        Program p;
        // FILEDATA.DAT is a zip of its own inside the package's zip: the stub unpacks the outer
        // one, and the engine installs from the inner one.
        p.entries = {{"SETUP.EXE", engine},
                     {"OVSETUP.INF", hello::setupInf(2, files.size())},
                     {"FILELIST.INF", hello::fileListInf(files)},
                     {"FILEDATA.DAT", hello::zipOf(filedata)}};
        p.store = true;
        const std::string n = std::to_string(i);
        writeProgram(p, "hello-" + n);
        // Each program runs in the background and notes its output and exit code in files of its
        // own, since the closing wait does not report the six results one by one.
        all += "(./hello-" + n + " /QUIET /TARGET:" + shellQuoted(testDir() / ("target-" + n)) + " > out-" + n +
               " 2>&1; echo $? > exit-" + n + ") & ";
        packages.push_back(std::move(files));
    }
    // wait holds the shell until the background programs have ended, so the checks below do not
    // read half-finished targets.
    runCommand(all + "wait");

    for (int i = 1; i <= Count; ++i) {
        SCOPED_TRACE(i);
        const std::string n = std::to_string(i);
        EXPECT_EQ(readFile(testDir() / ("exit-" + n)), "0\n") << readFile(testDir() / ("out-" + n));
        // The programs are numbered from 1, the vector from 0.
        for (const hello::File& f : packages[std::size_t(i - 1)]) {
            SCOPED_TRACE(f.name);
            EXPECT_EQ(readFile(testDir() / ("target-" + n) / f.installedAt), f.content);
        }
    }
    EXPECT_TRUE(namesIn(orvane::platform::tempDir()).empty()) << "an unpack folder is left";
}

TEST(SelfExtractStub, RefusesDamagedPrograms)
{
    struct Case {
        const char* what;
        Program program;
        const char* error;
    };
    const std::string outside = (orvane::platform::tempDir() / "escaped.txt").string();
    // Builds a case's program in one expression: the entries first, then the one change that
    // damages it.
    auto with = [](Entries entries, auto change) {
        Program p;
        p.entries = std::move(entries);
        change(p);
        return p;
    };
    auto keep = [](Program&) {};
    // The names that climb out aim at places checked below. From a folder OVEXPAND-x in the
    // temporary folder, both ../escaped.txt and Docs/../../escaped.txt would end up as escaped.txt
    // in the temporary folder itself. The error is only a part of the expected message.
    const Case cases[] = {
        {"parent folder", with({{"SETUP.EXE", Script}, {"../escaped.txt", "x"}}, keep), "leaves the unpack folder"},
        {"parent folder inside", with({{"SETUP.EXE", Script}, {"Docs/../../escaped.txt", "x"}}, keep),
         "leaves the unpack folder"},
        {"backslashes", with({{"SETUP.EXE", Script}, {"..\\escaped.txt", "x"}}, keep), "leaves the unpack folder"},
        {"absolute name", with({{"SETUP.EXE", Script}, {outside, "x"}}, keep), "leaves the unpack folder"},
        {"drive", with({{"SETUP.EXE", Script}, {"C:\\escaped.txt", "x"}}, keep), "leaves the unpack folder"},
        {"zip longer than the file", with({{"SETUP.EXE", Script}}, [](Program& p) { p.zipLengthChange = 1; }),
         "incomplete"},
        {"unpack folder outside the temporary folder",
         with({{"SETUP.EXE", Script}}, [](Program& p) { p.unpackFolder = "<WinTemp>\\.."; }),
         "not below the temporary folder"},
        {"setup program outside the package",
         with({{"SETUP.EXE", Script}}, [](Program& p) { p.start = "0;Z:\\bin\\true"; }), "not in its package"},
        {"setup program missing", with({{"OTHER.EXE", Script}}, keep), "is not in the package"},
        // 4 MiB where 10 bytes are listed; the stub runs with a file size limit of 1 MiB.
        {"entry running past its listed size",
         with({{"SETUP.EXE", Script}, {"Docs/big.dat", std::string(4u << 20, 'x')}},
              [](Program& p) { p.runsOn = "Docs/big.dat"; }),
         "its package holds more data for big.dat than it lists"},
        // 2 MiB, listed as such: its write meets the limit, which ends the write, not the program.
        {"entry past the file-size limit",
         with({{"SETUP.EXE", Script}, {"Docs/big.dat", std::string(2u << 20, 'x')}}, keep),
         "Docs/big.dat: File too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with the same shared folder, so what one run does to it cannot hide in
        // the next.
        fs::remove_all(unpackFolder());
        writeFile(unpackFolder() / "LEFTOVER.TXT", "from an earlier run");
        // The limit is set in the shell and passes to the program it starts. The program file is
        // written by the test process beforehand and is not subject to it.
        const RunResult r = run(writeProgram(c.program), "", "ulimit -f 1024;");
        EXPECT_EQ(r.exitCode, 1);
        // The message begins with the program's file name, here the default name of writeProgram.
        EXPECT_EQ(r.output.rfind("setup-program: error: ", 0), 0u) << r.output;
        EXPECT_NE(r.output.find(c.error), std::string::npos) << r.output;
        // A single line also shows that the setup script did not run, as it would have printed
        // several.
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
        EXPECT_FALSE(fs::exists(orvane::platform::tempDir() / "escaped.txt"));
        EXPECT_FALSE(fs::exists(testDir() / "escaped.txt"));
        EXPECT_FALSE(fs::exists(outside));
        // Clean-up must stop at the run's own folder, also when the package names "<WinTemp>\.."
        // as its unpack folder.
        EXPECT_TRUE(fs::exists(orvane::platform::tempDir()));
        // The shared folder is left alone, and this run's own folder is gone.
        EXPECT_EQ(readFile(unpackFolder() / "LEFTOVER.TXT"), "from an earlier run");
        EXPECT_EQ(namesIn(orvane::platform::tempDir()), std::vector<std::string>{"OVEXPAND"});
    }

    // The stub alone carries no package.
    const fs::path bare = writeFile(testDir() / "bare", readFile(binDir() / "Release" / "OVSFX.BIN"));
    fs::permissions(bare, fs::perms::owner_all);
    const RunResult r = run(bare);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.output, "bare: error: This program is damaged: it carries no setup package.\n");
}

} // namespace
