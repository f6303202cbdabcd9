/*
 * Checks the batch file that SignFile writes for the signing tool: its exact bytes, the settings
 * it is refused for, who may read it and when it is removed. A case's settings go through apply
 * into the global project options, from which SignFile builds the command lines. The file lies in
 * a folder named after the process, so two programs signing at once do not share one.
 * DeleteSigningSecrets clears that folder between cases, and setPasswordAsker puts a function in
 * place of the password question and returns the earlier one, which the tests put back. The last
 * test runs a whole build to see which folders of other processes it clears away.
 */
#include "editor/builder/CodeSign.h"
#include "editor/project/ProjectOptionsData.h"

#include "BuildFixture.h"

#include "platform/Prefix.h"
#include "platform/Process.h"
#include "testsupport/WaitingChild.h"

#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace buildtest;
using ov::DlgCreate::BuildJob;
namespace CS = ov::CodeSign;

// The path has spaces in it, so a command line that leaves out the quotation marks does not pass.
const char* const Tool = "C:\\Program Files\\Windows Kits\\10\\bin\\10.0.22621.0\\x86\\signtool.exe";
const char* const OldTool = "C:\\Tools\\SIGNCODE.EXE";

fs::path signRoot() { return orvane::platform::tempDir() / "OVSIGN"; }
// The folder of a process: its pid and start time.
std::string ownerName(int pid)
{
    // Process 4321 started at 987654 gives "4321-987654". The start time tells a running process
    // from an earlier one that had the same number. If it cannot be read, the name ends in "-0".
    return std::to_string(pid) + "-" + std::to_string(orvane::platform::processStartTime(pid).value_or(0));
}
fs::path signFolder() { return signRoot() / ownerName(::getpid()); }
fs::path batchFile() { return signFolder() / "OVSIGNFILE.BAT"; }

// The project's signing settings of one case; files named exist on C:.
struct Settings {
    // The defaults describe a PFX signing that works. A case names only the members it changes, so
    // what stands in the table is what the case is about.
    const char* tool = Tool;
    const char* pfx = "C:\\Keys\\my key.pfx";
    const char* spc = "";
    const char* pvk = "";
    const char* hash = "";
    const char* password = "pw";
    const char* url = "";
    qint16 timeStamp = 3;
    bool token = false;
    bool extendedMessages = false;
    const char* typed = "typed"; // what the author types when asked; "" for Cancel
};

struct Case {
    const char* name;
    Settings s;
    // "SHA-1|SHA-2" asks for both signatures and gives two sign lines.
    const char* algorithm;
    bool answer;
    // Not a plain success code: it is 1 without a time-stamp service, 2 for SignCode on a token,
    // and 0 for the other refusals as well as for success. Only the answer tells whether a file
    // was written.
    qint16 status;
    // The batch file's lines; {T} the tool, {P} OVPFX.PFX, {F} the file, {D} the tool's folder.
    std::vector<std::string> lines;
};

// Two addresses, because the SHA-1 line asks for an Authenticode time stamp with /t and the SHA-2
// line for an RFC 3161 one with /tr.
const std::string Sha1Url = "http://timestamp.comodoca.com/authenticode";
const std::string Sha2Url = "http://timestamp.comodoca.com/rfc3161";

const Case Cases[] = {
    {"a PFX, SHA-1: one line, no conversion",
     {},
     "SHA-1",
     true,
     0,
     {"\"{T}\" sign /f \"C:\\Keys\\my key.pfx\" /p \"pw\" /t " + Sha1Url + " /v \"{F}\""}},
    {"a PFX, SHA-2, thumbprint and URL",
     {.hash = "AB CD", .url = "http://example.com/?a=1"},
     "SHA-2",
     true,
     0,
     {"\"{T}\" sign /sha1 \"AB CD\" /f \"C:\\Keys\\my key.pfx\" /p \"pw\" /fd sha256 /tr " + Sha2Url +
      " /du \"http://example.com/?a=1\" /td sha256 /as /v \"{F}\""}},
    {"dual: SHA-1 line first, the password asked once",
     {.password = ""},
     "SHA-1|SHA-2",
     true,
     0,
     {"\"{T}\" sign /f \"C:\\Keys\\my key.pfx\" /p \"typed\" /t " + Sha1Url + " /v \"{F}\"",
      "\"{T}\" sign /f \"C:\\Keys\\my key.pfx\" /p \"typed\" /fd sha256 /tr " + Sha2Url +
          " /td sha256 /as /v \"{F}\""}},
    {"SPC and PVK: the conversion line first, signing with OVPFX.PFX",
     {.pfx = "", .spc = "C:\\Keys\\my.spc", .pvk = "C:\\Keys\\my.pvk"},
     "SHA-1",
     true,
     0,
     {"\"{D}\\pvk2pfx.exe\" -pvk \"C:\\Keys\\my.pvk\" -pi \"pw\" -spc \"C:\\Keys\\my.spc\" -pfx \"{P}\" -po \"pw\"",
      "\"{T}\" sign /f \"{P}\" /p \"pw\" /t " + Sha1Url + " /v \"{F}\""}},
    {"an empty password: no /p, the conversion line passes empty ones",
     {.pfx = "", .spc = "C:\\Keys\\my.spc", .pvk = "C:\\Keys\\my.pvk", .password = "", .typed = ""},
     "SHA-2",
     true,
     0,
     {"\"{D}\\pvk2pfx.exe\" -pvk \"C:\\Keys\\my.pvk\" -pi \"\" -spc \"C:\\Keys\\my.spc\" -pfx \"{P}\" -po \"\"",
      "\"{T}\" sign /f \"{P}\" /fd sha256 /tr " + Sha2Url + " /td sha256 /as /v \"{F}\""}},
    {"percent signs doubled, a closing backslash kept",
     {.pfx = "C:\\Keys\\100%.pfx", .password = "p%w\\", .url = "http://x/%20"},
     "SHA-1",
     true,
     0,
     {"\"{T}\" sign /f \"C:\\Keys\\100%%.pfx\" /p \"p%%w\\\\\" /t " + Sha1Url + " /du \"http://x/%%20\" /v \"{F}\""}},
    {"/PAUSE: the tool without it and a last PAUSE line",
     {.tool = "C:\\Program Files\\Windows Kits\\10\\bin\\10.0.22621.0\\x86\\signtool.exe /pause now"},
     "SHA-1",
     true,
     0,
     {"\"{T}\" sign /f \"C:\\Keys\\my key.pfx\" /p \"pw\" /t " + Sha1Url + " /v \"{F}\"", "PAUSE"}},
    {"extended messages pause the SignTool file",
     {.extendedMessages = true},
     "SHA-1",
     true,
     0,
     {"\"{T}\" sign /f \"C:\\Keys\\my key.pfx\" /p \"pw\" /t " + Sha1Url + " /v \"{F}\"", "PAUSE"}},
    {"SignCode, whatever the algorithm, without pause or password",
     {.tool = OldTool,
      .pfx = "",
      .spc = "C:\\Keys\\my.spc",
      .pvk = "C:\\Keys\\my.pvk",
      .hash = "AB",
      .url = "http://i",
      .extendedMessages = true},
     "SHA-2",
     true,
     0,
     {"\"C:\\Tools\\SIGNCODE.EXE\" -t " + Sha1Url +
      " -i \"http://i\" -spc \"C:\\Keys\\my.spc\" -v \"C:\\Keys\\my.pvk\" \"{F}\""}},
    {"a USB token: no file, password or URL",
     {.pfx = "", .hash = "AB", .url = "http://i", .token = true, .extendedMessages = true},
     "SHA-1|SHA-2",
     true,
     0,
     {"\"{T}\" sign /sha1 \"AB\" /t " + Sha1Url + " /v \"{F}\"",
      "\"{T}\" sign /sha1 \"AB\" /fd sha256 /tr " + Sha2Url + " /td sha256 /as /v \"{F}\"", "PAUSE"}},
    // Refusals: nothing is written.
    {"no time-stamp service", {.timeStamp = 0}, "SHA-1", false, 1, {}},
    {"SignCode on a token", {.tool = OldTool, .token = true}, "SHA-1", false, 2, {}},
    {"only a PVK: the certificate data is unusable", {.pfx = "", .pvk = "C:\\Keys\\my.pvk"}, "SHA-1", false, 0, {}},
    {"SignCode with a PFX only", {.tool = OldTool}, "SHA-1", false, 0, {}},
    {"a quote in the password", {.password = "p\"w"}, "SHA-1", false, 0, {}},
    {"a line break in the URL", {.url = "http://a\r\nPAUSE"}, "SHA-1", false, 0, {}},
    {"a tool that is neither", {.tool = "C:\\Tools\\other.exe"}, "SHA-1", false, 0, {}},
    {"a tool that does not exist", {.tool = "C:\\Tools\\signtool.exe"}, "SHA-1", false, 0, {}},
    {"a certificate that does not exist", {.pfx = "C:\\Keys\\none.pfx"}, "SHA-1", false, 0, {}},
};

// Goes on searching behind the inserted text, so a value that happens to contain its own key
// cannot keep the loop running.
std::string replaced(std::string s, const std::map<std::string, std::string>& values)
{
    for (const auto& [key, value] : values)
        for (size_t at = s.find(key); at != std::string::npos; at = s.find(key, at + value.size()))
            s.replace(at, key.size(), value);
    return s;
}

class CodeSignBatchTest : public BuildTest {
protected:
    void apply(const Settings& s)
    {
        // Tools/signtool.exe and Keys/none.pfx are left out on purpose: two refusals depend on
        // their not being there.
        for (const char* f : {"Keys/my key.pfx", "Keys/my.spc", "Keys/my.pvk", "Keys/100%.pfx", "Tools/SIGNCODE.EXE",
                              "Tools/other.exe", "Out/SETUP.EXE"})
            writeC(f, "x");
        // Sets every option from the case, empty ones too, so nothing of the previous case
        // remains. Only the typed password is left out, as it belongs to the asker.
        ov::ProjectOptionsData& p = ov::optionsData();
        p.sSignerProgram = q(s.tool);
        p.sSignPFXFilename = q(s.pfx);
        p.sSignSPCFilename = q(s.spc);
        p.sSignPVKFilename = q(s.pvk);
        p.sSignHash = q(s.hash);
        p.sSignP = q(s.password);
        p.sSignURL = q(s.url);
        p.iSignTimeStampSystem = s.timeStamp;
        p.bSignUsbToken = s.token;
        ov::editorSettings().bShowExtendedMessages = s.extendedMessages;
    }
};

TEST_F(CodeSignBatchTest, BatchFileBytesAndRefusals)
{
    const QString file = q("C:\\Out\\SETUP.EXE");
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        // Removes the batch file of the previous case. Otherwise the check that a refusal writes
        // nothing would find the old one.
        CS::DeleteSigningSecrets();
        apply(c.s);
        int asked = 0;
        const auto before = CS::setPasswordAsker([&asked, &c] {
            ++asked;
            return q(c.s.typed);
        });
        BuildJob job(settingsFor(ov::DlgCreate::MediaInternet));
        // Starts with a value that no case expects, so SignFile must set the status even when it
        // refuses.
        qint16 status = -1;
        EXPECT_EQ(CS::SignFile(job, q(c.algorithm), file, status), c.answer);
        CS::setPasswordAsker(before);
        EXPECT_EQ(status, c.status);
        // The question comes only for an empty password without a token, and then once: the dual
        // case has two sign lines but still expects 1.
        EXPECT_EQ(asked, std::string(c.s.password).empty() && !c.s.token && c.answer ? 1 : 0);
        if (!c.answer) {
            EXPECT_FALSE(fs::exists(batchFile()));
            EXPECT_TRUE(job.statusLines().isEmpty());
            continue;
        }
        std::string tool = c.s.tool;
        // Cuts "signtool.exe /pause now" down to the bare path. The option is meant for the batch
        // file and must not reach the tool's command line.
        if (const size_t at = tool.find(" /pause"); at != std::string::npos) tool.resize(at);
        const std::map<std::string, std::string> values{{"{T}", tool},
                                                        {"{D}", tool.substr(0, tool.rfind('\\'))},
                                                        {"{P}", u(CS::GetTempPfxFilePath())},
                                                        {"{F}", u(file)}};
        std::string expected;
        // Each line ends in CR LF, the last one too, and the comparison is byte for byte.
        for (const std::string& line : c.lines)
            expected += replaced(line, values) + "\r\n";
        EXPECT_EQ(orvane::test::readFile(batchFile()), expected);
        EXPECT_EQ(job.statusLines(), QStringList({q("  Opening command line tool"),
                                                  q(tool == OldTool ? "  Code signing with SIGNCODE.EXE"
                                                                    : "  Code signing with SIGNTOOL.EXE")}));
    }
}

TEST_F(CodeSignBatchTest, SecretFilesArePrivate)
{
    // SPC and PVK need the conversion to OVPFX.PFX, the way of signing that puts a key file into
    // the folder.
    apply({.pfx = "", .spc = "C:\\Keys\\my.spc", .pvk = "C:\\Keys\\my.pvk"});
    // A crashed run's files, and folders someone opened up.
    fs::create_directories(signFolder());
    // Folders that already exist keep their old rights unless SignFile narrows them, so both start
    // out open to everyone.
    fs::permissions(signRoot(), fs::perms::all);
    fs::permissions(signFolder(), fs::perms::all);
    orvane::test::writeFile(signFolder() / "OVPFX.PFX", "old key");
    orvane::test::writeFile(signFolder() / ".OVSIGNFILE-abc123", "half");
    BuildJob job(settingsFor(ov::DlgCreate::MediaInternet));
    qint16 status = 0;
    ASSERT_TRUE(CS::SignFile(job, q("SHA-1"), q("C:\\Out\\SETUP.EXE"), status));
    struct stat st {};
    for (const fs::path& folder : {signRoot(), signFolder()}) {
        ASSERT_EQ(::stat(folder.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
    }
    ASSERT_EQ(::stat(batchFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_FALSE(fs::exists(signFolder() / "OVPFX.PFX")) << "an old key file goes before the conversion";

    CS::DeleteSigningSecrets();
    EXPECT_FALSE(fs::exists(signFolder()));
    // The leftover half-written file has to be gone as well, or the folder could not have been
    // removed.
    EXPECT_TRUE(orvane::test::namesIn(signRoot()).empty());

    // A link in the folder's place is never written through.
    fs::remove_all(signFolder());
    fs::create_directories(orvane::test::testDir() / "elsewhere");
    // Were the link followed, the batch file with its password would land in a folder that someone
    // else chose. SignFile must refuse, and the target must stay empty.
    fs::create_directory_symlink(orvane::test::testDir() / "elsewhere", signFolder());
    BuildJob second(settingsFor(ov::DlgCreate::MediaInternet));
    EXPECT_FALSE(CS::SignFile(second, q("SHA-1"), q("C:\\Out\\SETUP.EXE"), status));
    EXPECT_TRUE(orvane::test::namesIn(orvane::test::testDir() / "elsewhere").empty());
}

TEST_F(CodeSignBatchTest, ABatchBuildNeverAsksForThePassword)
{
    apply({.password = ""});
    ov::bBatchBuildMode = true;
    bool asked = false;
    const auto before = CS::setPasswordAsker([&asked] {
        asked = true;
        return q("typed");
    });
    BuildJob job(settingsFor(ov::DlgCreate::MediaInternet));
    qint16 status = 0;
    EXPECT_TRUE(CS::SignFile(job, q("SHA-1"), q("C:\\Out\\SETUP.EXE"), status));
    CS::setPasswordAsker(before);
    EXPECT_FALSE(asked);
    // Signing goes on without a password item instead of failing. The space after /p keeps other
    // words that begin with /p from matching.
    EXPECT_EQ(orvane::test::readFile(batchFile()).find("/p "), std::string::npos);
}

TEST_F(CodeSignBatchTest, ARefusedTypedPasswordNeverReachesTheBatchFile)
{
    const struct {
        const char* name;
        const char* refused;
        const char* then; // "" for Cancel
        const char* item; // the password item of the sign line; "" for none
    } cases[] = {
        {"a quotation mark, then the right one", "p\"w", "pw", " /p \"pw\" "},
        {"a carriage return, then Cancel", "p\rw", "", ""},
        {"a line feed, then the right one", "p\nw /f evil.pfx", "pw", " /p \"pw\" "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CS::DeleteSigningSecrets();
        messages.clear();
        apply({.password = ""});
        // One entry is used up for each question, and after the last one the asker answers like
        // Cancel. The list can be empty at the end only if the refusal led to a second question.
        std::vector<const char*> typed{c.refused, c.then};
        const auto before = CS::setPasswordAsker([&typed] {
            const char* next = typed.empty() ? "" : typed.front();
            if (!typed.empty()) typed.erase(typed.begin());
            return q(next);
        });
        BuildJob job(settingsFor(ov::DlgCreate::MediaInternet));
        qint16 status = 0;
        EXPECT_TRUE(CS::SignFile(job, q("SHA-1"), q("C:\\Out\\SETUP.EXE"), status));
        CS::setPasswordAsker(before);
        EXPECT_TRUE(typed.empty()) << "asked again after the refusal";
        // One message for the refused entry and none for the second, so neither a good password
        // nor Cancel is complained about.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].title, "Invalid Character");
        const std::string batch = orvane::test::readFile(batchFile());
        EXPECT_EQ(batch.find(c.refused), std::string::npos) << batch;
        // A case without an expected item searches for "/p " instead and must not find it: after
        // Cancel the file is still written, but without a password.
        const size_t item = batch.find(*c.item ? c.item : "/p ");
        EXPECT_EQ(item != std::string::npos, *c.item != '\0') << batch;
    }
}

TEST_F(CodeSignBatchTest, ABuildRemovesTheSigningFilesOfEndedProcessesOnly)
{
    using orvane::test::WaitingChild;
    const std::optional<unsigned long long> ownStart = orvane::platform::processStartTime(::getpid());
    ASSERT_TRUE(ownStart);
    const std::string self = std::to_string(::getpid());
    // Three states of a process: one that still runs, one that has ended and been collected, and
    // one that has ended but is still in the process table.
    WaitingChild signing, killed, zombie;
    ASSERT_TRUE(signing.pid() > 0 && killed.pid() > 0 && zombie.pid() > 0);
    // The names are made while all three still run, because the start time of a collected process
    // can no longer be read.
    const std::string signingName = ownerName(signing.pid());
    const std::string killedName = ownerName(killed.pid());
    const std::string zombieName = ownerName(zombie.pid());
    killed.reap();
    zombie.kill();

    const fs::path temp = orvane::platform::tempDir();
    // A folder goes when its process has ended or when the start time does not match: if this
    // process is 500 and began at 9000, "500-8999" belongs to an earlier one. A name ending in
    // "-0" is judged by the process number alone. Names that do not fit the pattern exactly stay,
    // and so does everything outside the signing folder.
    const struct {
        const char* name;
        fs::path path;
        bool folder; // a signing folder with a batch and a key file
        bool stays;
    } cases[] = {
        {"a process killed while it signed", signRoot() / killedName, true, false},
        {"a killed process not reaped yet", signRoot() / zombieName, true, false},
        {"this pid when an earlier process had it", signRoot() / (self + "-" + std::to_string(*ownStart - 1)), true,
         false},
        {"an ended process named without a start time",
         signRoot() / (killedName.substr(0, killedName.find('-')) + "-0"), true, false},
        {"an earlier version's batch file", signRoot() / "OVSIGNFILE.BAT", false, false},
        {"an earlier version's half-written batch file", signRoot() / ".OVSIGNFILE-abc123", false, false},
        {"this process", signFolder(), true, true},
        {"another process signing now", signRoot() / signingName, true, true},
        {"a running process named without a start time", signRoot() / (self + "-0"), true, true},
        {"another file in the signing folder", signRoot() / "notes.txt", false, true},
        {"a name that is no process's", signRoot() / (killedName + "x"), true, true},
        {"a batch file in the temporary folder", temp / "OVSIGNFILE.BAT", false, true},
        {"an ended process's name in the temporary folder", temp / killedName, true, true},
    };
    // Lays out all the files first, so that a single build has to tell them apart side by side.
    for (const auto& c : cases) {
        if (c.folder) {
            orvane::test::writeFile(c.path / "OVSIGNFILE.BAT", "signtool sign /p \"se%cret\"\r\n");
            orvane::test::writeFile(c.path / "OVPFX.PFX", "key");
        } else {
            orvane::test::writeFile(c.path, "se%cret");
        }
    }
    BuildJob job(settingsFor(ov::DlgCreate::MediaCdCompressed));
    ASSERT_EQ(job.CreateSetup(), ov::DlgCreate::BuildOutcome::Ready) << u(job.statusLines().join(q("\n")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fs::exists(c.path), c.stays);
        // A folder that stays must keep its contents too, since a running process may be about to
        // use both files.
        if (c.stays && c.folder) {
            EXPECT_TRUE(fs::exists(c.path / "OVSIGNFILE.BAT") && fs::exists(c.path / "OVPFX.PFX"));
        }
    }
}

} // namespace
