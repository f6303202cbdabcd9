/*
 * Runs the signing tools the way a build would, from a batch file handed to batchrun, and lets
 * osslsigncode and openssl judge the results. Each test first needs SigningKeys::start to succeed,
 * because it makes the keys, starts the time-stamp server and points platform.ini at it. The small
 * helpers build command lines, writeBatch stores them and runBatch returns exit code and output.
 * The table of cases is shared: two tests walk through it, and the process list test picks the
 * entry that uses both tools.
 */
#include "platform/signtools/tests/SigningKeys.h"

#include "platform/Process.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace signtest;
using orvane::test::binDir;
using orvane::test::readFile;
using orvane::test::runForResult;
using orvane::test::shellQuoted;
using orvane::test::testDir;

// Fake providers: platform.ini sends both to the test's server.
const std::string AuthenticodeUrl = "http://timestamp.invalid/authenticode";
const std::string Rfc3161Url = "http://timestamp.invalid/rfc3161";

// Adds quotes but escapes nothing, so the text must not hold a quote itself.
std::string q(const std::string& s) { return "\"" + s + "\""; }

std::string tool(const char* name) { return q(windowsPath(binDir() / name)); }

// Names no digest, so the tool's default applies, and /t asks for the older Authenticode kind of
// time stamp. The password's percent sign is doubled because a batch file reads two as one; the
// tool then receives KeyPassword.
std::string sha1Line(const std::string& pfx, const std::string& file)
{
    return tool("signtool") + " sign /f " + q(pfx) + " /p \"Zq7 se%%cret-Pw\" /t " + AuthenticodeUrl + " /v " + q(file);
}

// /as adds a signature beside those already in the file, which is what makes dual signing work
// after sha1Line. The same line also has to work on a file with no signature yet, as the case with
// SHA-2 alone shows.
std::string sha2Line(const std::string& pfx, const std::string& file)
{
    return tool("signtool") + " sign /f " + q(pfx) + " /p \"Zq7 se%%cret-Pw\" /fd sha256 /tr " + Rfc3161Url +
           " /td sha256 /as /v " + q(file);
}

// -pi opens the PVK and -po protects the new PFX. Both are the same password, so the signing lines
// that follow can open either PFX without knowing where it came from.
std::string conversionLine(const SigningKeys& keys, const std::string& pfx)
{
    return tool("pvk2pfx") + " -pvk " + q(windowsPath(keys.dir / "signer.pvk")) + " -pi \"Zq7 se%%cret-Pw\" -spc " +
           q(windowsPath(keys.dir / "signer.spc")) + " -pfx " + q(pfx) + " -po \"Zq7 se%%cret-Pw\"";
}

// Ends lines with CR LF, as Windows batch files do. The name is fixed, so a batch has to be run
// before the next one is written.
fs::path writeBatch(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& l : lines)
        bytes += l + "\r\n";
    return orvane::test::writeFile("SIGN.BAT", bytes);
}

orvane::test::CommandResult runBatch(const fs::path& batch)
{
    // With /dev/null as input, a tool that asks a question meets the end of input instead of
    // hanging the test. Standard error is joined in, so the output can be compared as a whole.
    return runForResult(shellQuoted(binDir() / "batchrun") + " " + shellQuoted(batch) + " </dev/null 2>&1");
}

// Moves on by one character after a hit, so overlapping hits count too: "aa" is found twice in
// "aaa". The words searched for here cannot overlap themselves.
size_t count(const std::string& text, const std::string& word)
{
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++n;
    return n;
}

// One way of signing: which signatures to make, whether the PFX must first be converted from PVK
// and SPC, and how many signatures the verifier should find.
struct SigningCase {
    const char* name;
    bool sha1, sha2, fromPvk;
    int signatures;
};
// The position matters: ThePasswordNeverShowsInTheProcessList takes the last entry by its index 3.
const SigningCase Cases[] = {
    {"SHA-1 with a PFX", true, false, false, 1},
    {"SHA-2 with a PFX", false, true, false, 1},
    {"dual with a PFX", true, true, false, 2},
    {"dual with PVK and SPC", true, true, true, 2},
};

// Builds the batch for one case. With fromPvk the PFX is a new file in the test folder, which the
// tests remove again after the run.
std::vector<std::string> signingLines(const SigningCase& c, const SigningKeys& keys, const fs::path& file)
{
    std::string pfx = windowsPath(keys.dir / "signer.pfx");
    std::vector<std::string> lines;
    if (c.fromPvk) {
        pfx = windowsPath(testDir() / "OVPFX.PFX");
        // Conversion has to come first, since the signing lines read the PFX it writes.
        lines.push_back(conversionLine(keys, pfx));
    }
    // SHA-1 goes before SHA-2, because only the SHA-2 line carries /as and can add to an existing
    // signature.
    if (c.sha1) lines.push_back(sha1Line(pfx, windowsPath(file)));
    if (c.sha2) lines.push_back(sha2Line(pfx, windowsPath(file)));
    return lines;
}

// Lists the requests in the order signingLines makes them, so a dual case gives "authenticode",
// then "rfc3161", each on its own line.
std::string expectedRequests(const SigningCase& c)
{
    return std::string(c.sha1 ? "authenticode\n" : "") + (c.sha2 ? "rfc3161\n" : "");
}

TEST(SignToolsTest, WindowsProgramsGetVerifiedAuthenticodeSignaturesWithTimeStamps)
{
    SigningKeys keys;
    ASSERT_TRUE(keys.start());
    for (const SigningCase& c : Cases) {
        SCOPED_TRACE(c.name);
        // The request log belongs to the server and outlives a case; without this, the comparison
        // below would also see the requests of earlier cases.
        fs::remove(keys.dir / "requests");
        // The blank in the name checks that the path stays one argument all the way through the
        // batch file and the tool.
        const fs::path file = testDir() / "tiny program.exe";
        fs::copy_file(dataDir() / "tiny.exe", file, fs::copy_options::overwrite_existing);
        const auto run = runBatch(writeBatch(signingLines(c, keys, file)));
        EXPECT_EQ(run.exitCode, 0) << run.output;
        // The flags add up as numbers, so a dual case expects the success line twice.
        EXPECT_EQ(count(run.output, "Successfully signed: " + windowsPath(file) + "\n"), size_t(c.sha1 + c.sha2));
        const auto verify =
            runForResult("osslsigncode verify -in " + shellQuoted(file) + " -CAfile " +
                         shellQuoted(keys.dir / "signer.pem") + " -TSA-CAfile " + shellQuoted(keys.dir / "tsa.pem"));
        EXPECT_EQ(verify.exitCode, 0) << verify.output;
        EXPECT_NE(verify.output.find("Number of verified signatures: " + std::to_string(c.signatures)),
                  std::string::npos)
            << verify.output;
        // One good time stamp for each signature; a count of one in a dual case would mean that a
        // signature lacks its own.
        EXPECT_EQ(count(verify.output, "Timestamp Server Signature verification: ok"), size_t(c.signatures));
        EXPECT_EQ(keys.requests(), expectedRequests(c));
        if (c.fromPvk) {
            // The converted PFX holds the private key, so its mode must be exactly 0600, with
            // nothing for group or others.
            EXPECT_EQ(fs::status(testDir() / "OVPFX.PFX").permissions() & fs::perms::all,
                      fs::perms::owner_read | fs::perms::owner_write);
            fs::remove(testDir() / "OVPFX.PFX");
        }
        for (const std::string& name : orvane::test::namesIn(testDir()))
            EXPECT_EQ(name.find(".ovsign-"), std::string::npos) << "a temporary copy stayed: " << name;
    }
}

TEST(SignToolsTest, NativeProgramsGetADetachedSignatureWithATimeStampPerSigner)
{
    SigningKeys keys;
    ASSERT_TRUE(keys.start());
    for (const SigningCase& c : Cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = testDir() / "native program";
        fs::copy_file("/bin/true", file, fs::copy_options::overwrite_existing);
        // Clears the signature of the case before, so that the checks below can only see what this
        // run wrote.
        fs::remove(testDir() / "native program.p7s");
        const std::string before = readFile(file);
        const auto run = runBatch(writeBatch(signingLines(c, keys, file)));
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(readFile(file), before) << "the program itself stays as it is";
        const fs::path signature = testDir() / "native program.p7s";
        // -binary keeps openssl from changing line ends in the content, and -purpose any is needed
        // because its default check wants an e-mail certificate, not one for code signing.
        const auto verify = runForResult("openssl cms -verify -binary -inform DER -purpose any -out /dev/null -in " +
                                         shellQuoted(signature) + " -content " + shellQuoted(file) + " -CAfile " +
                                         shellQuoted(keys.dir / "signer.pem") + " 2>&1");
        EXPECT_EQ(verify.exitCode, 0) << verify.output;
        const std::string printed =
            orvane::test::runCommand("openssl cms -cmsout -print -inform DER -in " + shellQuoted(signature));
        // Verification alone does not show how many signers there are or whether they carry time
        // stamps, so both are counted in the printed structure.
        EXPECT_EQ(count(printed, "id-smime-aa-timeStampToken"), size_t(c.signatures));
        EXPECT_EQ(count(printed, "signatureAlgorithm:"), size_t(c.signatures));
        if (c.fromPvk) fs::remove(testDir() / "OVPFX.PFX");
    }
    // A signature of a changed program no longer verifies.
    const fs::path file = testDir() / "native program";
    // Works on what the last case left behind, the program and its dual signature, and makes the
    // program one byte longer.
    orvane::test::writeFile(file, readFile(file) + "x");
    EXPECT_NE(runForResult("openssl cms -verify -binary -inform DER -purpose any -out /dev/null -in " +
                           shellQuoted(testDir() / "native program.p7s") + " -content " + shellQuoted(file) +
                           " -CAfile " + shellQuoted(keys.dir / "signer.pem") + " 2>&1")
                  .exitCode,
              0);
}

TEST(SignToolsTest, RefusalsEndWithOneAndAClearLineAndLeaveTheFileAlone)
{
    SigningKeys keys;
    ASSERT_TRUE(keys.start());
    // Already quoted here, so the arguments below insert it as it is.
    const std::string pfx = q(windowsPath(keys.dir / "signer.pfx"));
    const struct {
        const char* name;
        std::string arguments; // before the file
        const char* line;
    } cases[] = {
        {"wrong password", "sign /f " + pfx + " /p wrong /v",
         "SignTool Error: The specified PFX password is not correct.\n"},
        {"thumbprint of another certificate",
         "sign /sha1 0123456789ABCDEF0123456789ABCDEF01234567 /f " + pfx + " /p \"Zq7 se%%cret-Pw\" /v",
         "SignTool Error: No certificates were found that met all the given criteria.\n"},
        {"no certificate file (a USB token)", "sign /sha1 " + keys.thumbprint() + " /t " + AuthenticodeUrl + " /v",
         "SignTool Error: No certificates were found that met all the given criteria.\n"},
        {"an option it does not know", "sign /f " + pfx + " /zz", "SignTool Error: Invalid option: /zz\n"},
    };
    // Both kinds of file are tried, since one takes its signature inside and the other in a .p7s
    // beside it. All refusals share one copy, which works because each must leave it unchanged.
    for (const char* program : {"tiny.exe", "native"}) {
        const fs::path file = testDir() / program;
        if (std::string(program) == "native")
            fs::copy_file("/bin/true", file, fs::copy_options::overwrite_existing);
        else
            fs::copy_file(dataDir() / "tiny.exe", file, fs::copy_options::overwrite_existing);
        const std::string before = readFile(file);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(program) + ": " + c.name);
            const auto run = runBatch(writeBatch({tool("signtool") + " " + c.arguments + " " + q(windowsPath(file))}));
            EXPECT_EQ(run.exitCode, 1);
            // Compares the whole output, so an extra line before or after the message fails as
            // well.
            EXPECT_EQ(run.output, c.line);
            EXPECT_EQ(readFile(file), before);
            EXPECT_FALSE(fs::exists(testDir() / (std::string(program) + ".p7s")));
        }
    }
    // The right thumbprint, in any spelling, is accepted.
    const fs::path file = testDir() / "tiny.exe";
    const auto run = runBatch(writeBatch({tool("signtool") + " sign /sha1 \"" + keys.thumbprint() + "\" /f " + pfx +
                                          " /p \"Zq7 se%%cret-Pw\" " + q(windowsPath(file))}));
    EXPECT_EQ(run.exitCode, 0) << run.output;

    const auto convert = runBatch(writeBatch({tool("pvk2pfx") + " -pvk " + q(windowsPath(keys.dir / "signer.pvk")) +
                                              " -pi wrong -spc " + q(windowsPath(keys.dir / "signer.spc")) + " -pfx " +
                                              q(windowsPath(testDir() / "OUT.PFX")) + " -po x"}));
    EXPECT_EQ(convert.exitCode, 1);
    EXPECT_EQ(convert.output, "ERROR: The private key could not be read. The password may be wrong.\n");
    // A failed conversion must not leave an empty or half-written PFX behind.
    EXPECT_FALSE(fs::exists(testDir() / "OUT.PFX"));
}

// Every process's command line, as the process list shows it to anyone.
// The parent of a process, 0 when it has gone.
int parentOf(int pid)
{
    std::error_code gone;
    const fs::path stat = fs::path("/proc") / std::to_string(pid) / "stat";
    if (!fs::exists(stat, gone)) return 0;
    const std::string text = readFile(stat);
    // "pid (name) state ppid ...": the name may hold blanks and parentheses.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    // What follows the name is the state and then the parent: "42 (a b) S 7" leaves " S 7" and
    // gives 7. If the text ends too early, parent stays 0.
    std::istringstream rest(text.substr(close + 1));
    std::string state;
    int parent = 0;
    rest >> state >> parent;
    return parent;
}

// The command lines of `root` and every process below it (other tests run beside this one).
std::vector<std::string> commandLines(int root)
{
    std::vector<std::string> all;
    std::error_code ec;
    for (fs::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Only the folders named by a number are processes.
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        int pid = std::stoi(name);
        // Climbs from the process towards root, at most eight steps. It stops at pid 1 or at 0
        // when a parent has gone, and such a process is left out.
        for (int depth = 0; pid > 1 && pid != root && depth < 8; ++depth)
            pid = parentOf(pid);
        if (pid != root) continue;
        std::error_code gone;
        if (!fs::exists(it->path() / "cmdline", gone)) continue;
        std::string line = readFile(it->path() / "cmdline");
        // The arguments in cmdline are separated by zero bytes; as blanks they let the caller
        // search for a program name followed by a blank.
        for (char& c : line)
            if (c == '\0') c = ' ';
        all.push_back(line);
    }
    return all;
}

TEST(SignToolsTest, ThePasswordNeverShowsInTheProcessList)
{
    SigningKeys keys;
    ASSERT_TRUE(keys.start(1.5)); // every time stamp holds the tools for a while
    const SigningCase& dualFromPvk = Cases[3];
    for (const char* program : {"tiny.exe", "native"}) {
        SCOPED_TRACE(program);
        const fs::path file = testDir() / program;
        if (std::string(program) == "native")
            fs::copy_file("/bin/true", file, fs::copy_options::overwrite_existing);
        else
            fs::copy_file(dataDir() / "tiny.exe", file, fs::copy_options::overwrite_existing);
        const fs::path batch = writeBatch(signingLines(dualFromPvk, keys, file));
        // Started without waiting, so the test can look at the process list while the batch runs.
        const int pid = orvane::platform::startProcess((binDir() / "batchrun").string(), {batch.string()},
                                                       orvane::platform::WindowMode::Hidden);
        ASSERT_NE(pid, 0);
        bool sawSigner = false;
        bool sawOsslsigncode = false;
        while (orvane::platform::isRunningChild(pid)) {
            for (const std::string& line : commandLines(pid)) {
                // Looks for the form with a single percent sign, which is how the tools receive
                // the password once the batch line has been read.
                EXPECT_EQ(line.find("se%cret"), std::string::npos) << line;
                if (line.find("/signtool ") != std::string::npos) sawSigner = true;
                // Must stand at the very start of the line, so a process that merely mentions the
                // name among its arguments does not count.
                if (line.rfind("osslsigncode", 0) == 0) sawOsslsigncode = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_EQ(orvane::platform::waitForChild(pid), 0);
        EXPECT_TRUE(sawSigner) << "the look must fall while the tool waits";
        // Only the Windows program goes through osslsigncode; for the native one it must not
        // appear at all.
        EXPECT_EQ(sawOsslsigncode, std::string(program) == "tiny.exe");
        fs::remove(testDir() / "OVPFX.PFX");
    }
}

} // namespace
