// A batch build of an Internet package with signing on: it signs and never uploads, and a
// signing that fails ends it with exit code 1. No password reaches the log. What a signer killed
// on the way left goes at the next build or editor start.
#include "BatchFixture.h"
#include "editor/project/ProjectOptionsData.h"

#include "platform/Process.h"
#include "platform/signtools/tests/SigningKeys.h"
#include "testsupport/WaitingChild.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <functional>

namespace {

using namespace orvane::test;

class SigningBatchTest : public BatchFixture {};

// Each row changes nothing but the password; the exit code and the presence of a signature must
// then follow from it. The checks after the build run for failing rows too, since a failed signing
// must also leave no password and no files behind.
TEST_F(SigningBatchTest, SignsOrFailsWithExitCodeOne)
{
    signtest::SigningKeys keys;
    ASSERT_TRUE(keys.start());
    const struct {
        const char* name;
        // The wrong password contains "se%cret", the text the log is searched for after the build.
        QString password;
        int exitCode;
    } cases[] = {
        {"the key's password", QString::fromUtf8(signtest::KeyPassword), 0},
        {"a wrong password", QStringLiteral("wrong se%cret"), 1},
        {"no password: nobody is asked", QString(), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restoreExample();
        changeProject([&] {
            ov::ProjectOptionsData& p = ov::optionsData();
            p.bSignSelfExtractFile = true;
            p.sSignerProgram =
                QStringLiteral("C:\\Program Files\\Windows Kits\\10\\bin\\10.0.22621.0\\x86\\signtool.exe");
            p.sSignPFXFilename = QString::fromStdString(signtest::windowsPath(keys.dir / "signer.pfx"));
            p.sSignP = c.password;
            p.iSignShaAlgorithm = 2;
            p.iSignTimeStampSystem = 2;
            // The transfer settings are filled in so that an upload would have somewhere to go; a
            // log without "Uploading" then says something.
            p.sFTPTransferServer = QStringLiteral("127.0.0.1");
            p.sFTPTransferServerPath = QStringLiteral("/");
            p.sFTPTransferUsername = QStringLiteral("u");
            p.sFTPTransferPassword = QStringLiteral("p");
        });
        EXPECT_EQ(build("/INTERNET"), c.exitCode);
        // A missing log counts as an empty one, so both searches below still run.
        const std::string log = fs::exists(BatchFixture::log()) ? readFile(BatchFixture::log()) : std::string();
        EXPECT_EQ(log.find("se%cret"), std::string::npos) << log;
        EXPECT_EQ(log.find("Uploading"), std::string::npos) << "a batch build never uploads";
        const fs::path folder = orvane::platform::tempDir() / "OVSIGN";
        // An absent signing folder and an empty one both count as cleaned up.
        EXPECT_TRUE(!fs::exists(folder) || namesIn(folder).empty());
        // Stays false when there is no package folder, which a failed build may leave.
        bool signedProgram = false;
        if (fs::exists(package()))
            for (const std::string& name : namesIn(package()))
                if (name.ends_with(".p7s")) signedProgram = true;
        // Checks both directions: exit code 0 needs a .p7s file, exit code 1 must leave none.
        EXPECT_EQ(signedProgram, c.exitCode == 0);
    }
}

// The signing folder of a process: its pid and start time.
fs::path signFolderOf(int pid)
{
    // The start time tells a process from a later one with the same pid. When it can not be read,
    // 0 takes its place: pid 4711 gives "4711-0".
    return orvane::platform::tempDir() / "OVSIGN" /
           (std::to_string(pid) + "-" + std::to_string(orvane::platform::processStartTime(pid).value_or(0)));
}

TEST_F(SigningBatchTest, WhatAKilledSignerLeftGoesAtTheNextBuildOrEditorStart)
{
    const struct {
        const char* name;
        std::function<void(SigningBatchTest&, const fs::path& stale)> start;
    } cases[] = {
        {"a batch build that does not sign",
         [](SigningBatchTest& t, const fs::path&) { EXPECT_EQ(t.build("/CD"), 0); }},
        {"the editor's start",
         [](SigningBatchTest&, const fs::path& stale) {
             namespace P = orvane::platform;
             const int pid = P::startProcess((binDir() / "ov").string(), {}, P::WindowMode::Hidden);
             // A failed ASSERT leaves this lambda only; the checks after c.start still run.
             ASSERT_GT(pid, 0);
             // The second condition ends the wait early when the editor exits, instead of using up
             // the 30 seconds.
             orvane::test::waitUntil([&] { return !fs::exists(stale) || !P::processRunning(pid); },
                                     std::chrono::seconds(30));
             // The editor must still run here, so that the folder went at its start and not as it
             // closed.
             EXPECT_TRUE(P::processRunning(pid)) << "the editor ended";
             P::killProcess(pid);
             P::waitForChild(pid);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restoreExample();
        orvane::test::WaitingChild signer;
        ASSERT_GT(signer.pid(), 0);
        // Taken before reap(): afterwards the child's start time can no longer be read and the
        // name would be a different one.
        const fs::path stale = signFolderOf(signer.pid());
        signer.reap();
        // The test's own process plays the signer that is still running.
        const fs::path live = signFolderOf(::getpid());
        for (const fs::path& folder : {stale, live}) {
            writeFile(folder / "OVSIGNFILE.BAT", "signtool.exe sign /f \"C:\\k.pfx\" /p \"fake se%cret\"\r\n");
            writeFile(folder / "OVPFX.PFX", "key");
        }
        c.start(*this, stale);
        EXPECT_FALSE(fs::exists(stale));
        EXPECT_TRUE(fs::exists(live / "OVSIGNFILE.BAT") && fs::exists(live / "OVPFX.PFX")) << "a running signer's";
        // The build or editor must leave this folder alone, so the test removes it itself.
        fs::remove_all(live);
    }
}

} // namespace
