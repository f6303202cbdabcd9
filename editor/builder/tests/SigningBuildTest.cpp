/*
 * Runs whole package builds with signing switched on and checks the outcome, the status lines and
 * the files left on disk. Signing and upload settings live in the global project options, which
 * CreateSetup() works from, so a case first restores good settings with signWithPfx(), then spoils
 * one thing, then builds. Failed builds are compared with a good package or an emptied server
 * folder, to show that nothing half done gets out. Successful ones are verified with openssl
 * against the test's own certificate.
 */
#include "editor/builder/CodeSign.h"
#include "editor/builder/SelfExtractingProgram.h"
#include "editor/project/ProjectOptionsData.h"

#include "SigningFixture.h"

#include "controls/ferrylink/tests/FtpServer.h"
#include "platform/Process.h"
#include "testsupport/TestEnv.h"

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

using namespace buildtest;
using ov::DlgCreate::BuildJob;
using ov::DlgCreate::BuildOutcome;
namespace D = ov::DlgCreate;
using namespace std::chrono_literals;

// Adds a signing tool that does not finish by itself within the time a test allows, for the cases
// where the build has to end it.
class SigningBuildTest : public SigningBuildFixture {
public:
    // A signing tool that waits for half a minute; it leaves its process id behind.
    void useHangingTool()
    {
        // $$ is the shell's process id, and exec lets sleep take over that same process. The
        // number in tool.pid therefore belongs to the process that must be gone later, not to a
        // parent of it.
        writeC("Slow/signtool.exe",
               "#!/bin/sh\necho $$ > '" + (orvane::test::testDir() / "tool.pid").string() + "'\nexec sleep 30\n");
        // A freshly written script has no execute permission and could not be started.
        fs::permissions(cPath("Slow/signtool.exe"), fs::perms::owner_all);
        // Stays in the global options until signWithPfx() looks up the normal tool again.
        ov::optionsData().sSignerProgram = q("C:\\Slow\\signtool.exe");
    }
};

TEST_F(SigningBuildTest, TheProgramIsSignedBeforeThePackageIsComplete)
{
    BuildJob job(settingsFor(D::MediaInternet));
    // Without a finished package there is nothing to verify, so the test stops here and prints the
    // status list.
    ASSERT_EQ(job.CreateSetup(), BuildOutcome::Ready) << u(job.statusLines().join(q("\n")));
    const fs::path program = cPath("Package/MYFILES-setup.exe");
    const auto verify = verifySignature(program);
    EXPECT_EQ(verify.exitCode, 0) << verify.output;
    const QStringList& lines = job.statusLines();
    const QString path = ov::text::windowsPathOf(program);
    // The tool's lines, after four blanks, name the program where it was built.
    EXPECT_EQ(lines.filter(q("    Successfully signed: ")).size(), 2) << u(lines.join(q("\n")));
    EXPECT_TRUE(lines.contains(q("  Code signing with SIGNTOOL.EXE")));
    // Our programs carry RFC 3161 time stamps, also where an Authenticode one was asked.
    EXPECT_EQ(keys.requests(), "rfc3161\nrfc3161\n");
    expectNoSecretsLeft(job.statusLines());
}

TEST_F(SigningBuildTest, AFailedRefusedLateOrCancelledSigningEndsTheBuildWithoutThePackage)
{
    BuildJob first(settingsFor(D::MediaInternet));
    ASSERT_EQ(first.CreateSetup(), BuildOutcome::Ready);
    // The good build gives the yardstick: the file names of the package and the bytes of its
    // program, which each failing build must leave as they are.
    const std::set<std::string> before = packageFiles();
    const std::string program = orvane::test::readFile(cPath("Package/MYFILES-setup.exe"));
    const struct {
        const char* name;
        std::function<void(SigningBuildTest&)> arrange;
        bool cancelSoon;
        BuildOutcome outcome;
        const char* line; // the failure line, "" for none
    } cases[] = {
        {"a wrong key password", [](SigningBuildTest&) { ov::optionsData().sSignP = q("wrong se%cret"); }, false,
         BuildOutcome::Aborting, "  Error occurred. Code signing failed (exit code 1)."},
        {"a thumbprint of another certificate",
         [](SigningBuildTest&) { ov::optionsData().sSignHash = q("0123456789ABCDEF0123456789ABCDEF01234567"); }, false,
         BuildOutcome::Aborting, "  Error occurred. Code signing failed (exit code 1)."},
        {"refused: only a key file",
         [](SigningBuildTest&) {
             // The name has to be copied before the PFX field is cleared, or both fields would end
             // up empty.
             ov::ProjectOptionsData& p = ov::optionsData();
             p.sSignPVKFilename = p.sSignPFXFilename;
             p.sSignPFXFilename.clear();
         },
         false, BuildOutcome::Aborting, "  Error occurred. Can not code sign. Data is wrong or missing."},
        {"the time limit",
         [](SigningBuildTest& t) {
             t.useHangingTool();
             // One second against a tool that sleeps for thirty, so only the limit can end the
             // run. The "cancelled" case keeps the two minutes from signWithPfx(), which leaves
             // the cancel request to end it.
             D::signRunLimit() = 1s;
         },
         false, BuildOutcome::Aborting, "  Error occurred. Code signing did not end in time."},
        {"cancelled", [](SigningBuildTest& t) { t.useHangingTool(); }, true, BuildOutcome::Aborting, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes what the case before changed: password, thumbprint, key files, tool and time
        // limit.
        signWithPfx();
        // With the old file gone, a tool.pid found after the build was written by this case's
        // tool.
        fs::remove(orvane::test::testDir() / "tool.pid");
        c.arrange(*this);
        BuildJob job(settingsFor(D::MediaInternet));
        std::thread canceller;
        if (c.cancelSoon)
            canceller = std::thread([&job] {
                std::this_thread::sleep_for(500ms);
                job.requestCancel();
            });
        const auto start = std::chrono::steady_clock::now();
        const BuildOutcome outcome = job.CreateSetup();
        // The thread holds a reference to job and must end before job does. Destroying a
        // std::thread that is still joinable would also terminate the whole test program, so no
        // ASSERT may stand between its start and this line.
        if (canceller.joinable()) canceller.join();
        EXPECT_EQ(outcome, c.outcome);
        // Well under the tool's thirty seconds: a build that simply waited for the tool would fail
        // here.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
        const QStringList& lines = job.statusLines();
        EXPECT_EQ(lines.last(), q("Aborting!")) << u(lines.join(q("\n")));
        if (*c.line != '\0') {
            EXPECT_TRUE(lines.contains(q(c.line))) << u(lines.join(q("\n")));
            // The status list indents the line by two blanks, failedStep() gives it without them.
            EXPECT_EQ(job.failedStep(), q(c.line).trimmed());
        }
        EXPECT_EQ(packageFiles(), before) << "the old package stays whole";
        EXPECT_EQ(orvane::test::readFile(cPath("Package/MYFILES-setup.exe")), program);
        expectNoSecretsLeft(job.statusLines());
        // A tool that was ended took its children with it; a killed child may take a moment to go.
        if (fs::exists(orvane::test::testDir() / "tool.pid")) {
            // atoi stops at the line break that echo puts after the number.
            const int pid = std::atoi(orvane::test::readFile(orvane::test::testDir() / "tool.pid").c_str());
            EXPECT_TRUE(orvane::test::waitUntil([pid] { return !orvane::platform::processRunning(pid); }, 10s));
        }
    }
}

TEST_F(SigningBuildTest, TheSignedProgramIsUploadedOrTheBuildEndsWithoutUpload)
{
    const fs::path root = orvane::test::testDir() / "ftproot";
    fs::create_directories(root / "setups");
    ferrylink::test::LocalServer server;
    std::string error;
    ASSERT_TRUE(server.startFtp(root, &error)) << error;
    // Each case spoils one link of the chain at most. With the wrong key password the server and
    // login are good, so an empty server folder there shows that a failed signing stops the build
    // ahead of the upload.
    const struct {
        const char* name;
        const char* ftpPassword;
        bool closedPort;
        const char* keyPassword;
        BuildOutcome outcome;
        const char* line; // in the status list
    } cases[] = {
        {"uploaded", ferrylink::test::FtpPassword, false, signtest::KeyPassword, BuildOutcome::Ready,
         "The setup package MYFILES-SETUP.EXE has now been uploaded to '127.0.0.1'!"},
        {"a wrong FTP password", "wrong", false, signtest::KeyPassword, BuildOutcome::Aborting,
         "  Can not establish connection with the server!"},
        {"a closed port", ferrylink::test::FtpPassword, true, signtest::KeyPassword, BuildOutcome::Aborting,
         "  Can not establish connection with the server!"},
        {"a wrong key password", ferrylink::test::FtpPassword, false, "wrong se%cret", BuildOutcome::Aborting,
         "  Error occurred. Code signing failed (exit code 1)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        signWithPfx();
        // Must follow signWithPfx(), which puts the right password back.
        ov::optionsData().sSignP = q(c.keyPassword);
        // Also empties the server folder, otherwise the files of the "uploaded" case would still
        // lie there when the failing cases expect none.
        uploadToSetups(root, c.closedPort ? ferrylink::test::freePort() : server.port(), c.ftpPassword);
        D::BuildSettings settings = settingsFor(D::MediaInternet);
        // The options only say where to upload and with which login; this switch asks for the
        // transfer in this build.
        settings.cDoFTPTransfer = true;
        BuildJob job(settings);
        EXPECT_EQ(job.CreateSetup(), c.outcome);
        const QStringList& lines = job.statusLines();
        EXPECT_TRUE(lines.contains(q(c.line))) << u(lines.join(q("\n")));
        EXPECT_EQ(lines.last(), q(c.outcome == BuildOutcome::Ready ? "Ready!" : "Aborting!"));
        // The FTP password is looked for separately, as expectNoSecretsLeft() searches the lines
        // only for the key's password.
        for (const QString& line : lines)
            EXPECT_FALSE(line.contains(q(ferrylink::test::FtpPassword))) << u(line);
        expectNoSecretsLeft(job.statusLines());
        if (c.outcome != BuildOutcome::Ready) {
            EXPECT_TRUE(orvane::test::namesIn(root / "setups").empty());
            continue;
        }
        const fs::path program = cPath("Package/MYFILES-setup.exe");
        // Program and detached signature must both arrive, byte for byte as they are in the local
        // package.
        for (const char* name : {"MYFILES-setup.exe", "MYFILES-setup.exe.p7s"})
            EXPECT_EQ(orvane::test::readFile(root / "setups" / name),
                      orvane::test::readFile(cPath(std::string("Package/") + name)))
                << name;
        // The signature is read from beside the program, so this check uses the uploaded copies
        // alone.
        const auto verify = verifySignature(root / "setups/MYFILES-setup.exe");
        EXPECT_EQ(verify.exitCode, 0) << verify.output;
    }
}

} // namespace
