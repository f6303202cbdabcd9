// Self-extracting programs put together by hand (the stub of the Release folder, a zip, the
// run-time block and the footer), run as child processes.
#include "setup-engine/SelfExtractFormat.h"
#include "platform/Prefix.h"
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
using orvane::test::readFile;
using orvane::test::runCommand;
using orvane::test::testDir;
using orvane::test::writeFile;

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>; // name, bytes

std::string zipOf(const Entries& entries)
{
    const fs::path file = testDir() / "package.zip";
    fs::remove(file);
    int error = 0;
    zip_t* za = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(za, nullptr);
    if (!za) return {};
    for (const auto& [name, bytes] : entries) {
        zip_source_t* source = zip_source_buffer(za, bytes.data(), bytes.size(), 0);
        EXPECT_GE(zip_file_add(za, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0) << name;
    }
    EXPECT_EQ(zip_close(za), 0);
    return readFile(file);
}

struct Program {
    Entries entries;
    std::string unpackFolder = "<WinTemp>\\OVEXPAND";
    std::string start = "0;<WinTemp>\\OVEXPAND\\SETUP.EXE";
    std::string preloader;
    std::string icon;
    std::int64_t zipLengthChange = 0; // a damaged footer
};

// The stub followed by the package, written as an executable program.
fs::path writeProgram(const Program& p, const std::string& name = "setup-program")
{
    const std::string stub = readFile(binDir() / "Release" / "OVSFX.BIN");
    const std::string zip = zipOf(p.entries);
    const std::string block = selfextract::encodeBlock({p.unpackFolder, p.start, p.preloader, p.icon});
    const std::string footer = selfextract::encodeFooter(
        {stub.size(), std::uint64_t(std::int64_t(zip.size()) + p.zipLengthChange), stub.size() + zip.size(), block.size()});
    const fs::path program = writeFile(testDir() / name, stub + zip + block + footer);
    fs::permissions(program, fs::perms::owner_all);
    return program;
}

struct RunResult {
    int exitCode = -1;
    std::string output; // stdout and stderr
};

RunResult run(const fs::path& program, const std::string& arguments = "")
{
    const std::string out = runCommand("'" + program.string() + "' " + arguments + " 2>&1; echo \"exit=$?\"");
    RunResult r;
    const std::size_t at = out.rfind("exit=");
    if (at == std::string::npos) return r;
    r.exitCode = std::stoi(out.substr(at + 5));
    r.output = out.substr(0, at);
    return r;
}

fs::path unpackFolder()
{
    return orvane::platform::tempDir() / "OVEXPAND";
}

const std::string Script = "#!/bin/sh\n"
                           "echo \"cwd=$(pwd)\"\n"
                           "for a in \"$@\"; do echo \"arg=$a\"; done\n"
                           "exit 7\n";

TEST(SelfExtractStub, UnpacksAndRunsTheSetupProgram)
{
    writeFile(unpackFolder() / "LEFTOVER.TXT", "from an earlier run");
    Program p;
    p.entries = {{"SETUP.EXE", Script}, {"OVSETUP.INF", "[Setup]\r\n"}, {"Docs/read me.txt", std::string(70000, 'r')}};
    p.preloader = "Entpacke Dateien f\xFCr Hello...";
    p.icon = "ICON";
    const RunResult r = run(writeProgram(p), "/TARGET:/opt/a\\ b /TEST");

    EXPECT_EQ(r.exitCode, 7) << r.output;
    const fs::path folder = fs::canonical(unpackFolder());
    EXPECT_EQ(r.output, "Entpacke Dateien für Hello...\n"
                        "cwd=" +
                            folder.string() +
                            "\n"
                            "arg=/TARGET:/opt/a b\n"
                            "arg=/TEST\n");
    EXPECT_EQ(orvane::test::namesIn(unpackFolder()), (std::vector<std::string>{"Docs", "OVSETUP.INF", "SETUP.EXE"}));
    EXPECT_EQ(readFile(unpackFolder() / "Docs" / "read me.txt"), std::string(70000, 'r'));
}

TEST(SelfExtractStub, RefusesDamagedPrograms)
{
    struct Case {
        const char* what;
        Program program;
        const char* error;
        bool refusedBeforeUnpacking = true; // what an earlier run left is still there
    };
    const std::string outside = (orvane::platform::tempDir() / "escaped.txt").string();
    auto with = [](Entries entries, auto change) {
        Program p;
        p.entries = std::move(entries);
        change(p);
        return p;
    };
    auto keep = [](Program&) {};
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
         with({{"SETUP.EXE", Script}}, [](Program& p) { p.start = "0;Z:\\bin\\true"; }), "not in its package", false},
        {"setup program missing", with({{"OTHER.EXE", Script}}, keep), "is not in the package", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(unpackFolder());
        writeFile(unpackFolder() / "LEFTOVER.TXT", "from an earlier run");
        const RunResult r = run(writeProgram(c.program));
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.output.rfind("setup-program: error: ", 0), 0u) << r.output;
        EXPECT_NE(r.output.find(c.error), std::string::npos) << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
        EXPECT_FALSE(fs::exists(orvane::platform::tempDir() / "escaped.txt"));
        EXPECT_FALSE(fs::exists(testDir() / "escaped.txt"));
        EXPECT_FALSE(fs::exists(outside));
        EXPECT_TRUE(fs::exists(orvane::platform::tempDir()));
        EXPECT_EQ(fs::exists(unpackFolder() / "LEFTOVER.TXT"), c.refusedBeforeUnpacking);
    }

    // The stub alone carries no package.
    const fs::path bare = writeFile(testDir() / "bare", readFile(binDir() / "Release" / "OVSFX.BIN"));
    fs::permissions(bare, fs::perms::owner_all);
    const RunResult r = run(bare);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.output, "bare: error: This program is damaged: it carries no setup package.\n");
}

} // namespace
