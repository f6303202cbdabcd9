/*
 * Runs the built verstamp program as a separate process and checks what it does to PE files and
 * self-extracting packages. A test writes a program file, usually puts a job into the registry key
 * that verstamp reads, starts it, and then compares exit code, error text and the file's content.
 * The registry is the only channel for the job, so the hand-off has to be written before the run
 * and names the file by its Windows path. Refused jobs are expected to end with exit code 2, a
 * reason on stderr and an untouched file. One group of cases links real programs with the MinGW
 * tools and reads them back through a Python parser, so the result is not judged by the project's
 * own reader alone.
 */
#include "platform/PeFile.h"
#include "platform/Registry.h"
#include "platform/SelfExtractFormat.h"
#include "platform/VersionWriter.h"
#include "platform/WinPath.h"
#include "testsupport/PeFixture.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>

namespace fs = std::filesystem;
namespace pe = orvane::test::pe;
namespace registry = orvane::platform::registry;
using orvane::test::readFile;
using orvane::test::writeFile;

namespace {

constexpr const char* Key = "Software\\Tarnwick\\Verstamp";

// The defaults matter to the tests: a version whose four parts are all zero, or an empty text,
// asks for no change, so a case sets just the fields it wants stamped.
struct Handoff {
    std::string filePath;
    std::uint32_t file[4] = {};
    std::uint32_t product[4] = {};
    std::string description, productName, company, copyright, comments;
};

// The key as the builder writes it: every value, texts in ANSI.
void writeHandoff(const Handoff& h)
{
    // ASSERT_EQ returns from the function it stands in, which is why this helper returns void.
    // Inside the lambda below it leaves just the lambda, so a failed text is reported while the
    // remaining values are still written.
    ASSERT_EQ(registry::createKey(registry::Root::CurrentUser, Key), 0);
    auto text = [](const char* name, const std::string& value) {
        ASSERT_EQ(
            registry::setValue(registry::Root::CurrentUser, Key, name, registry::RegSz, registry::stringData(value)),
            0);
    };
    text("FilePath", h.filePath);
    text("CompanyName", h.company);
    text("ProductName", h.productName);
    text("FileDescription", h.description);
    text("LegalCopyright", h.copyright);
    text("Comments", h.comments);
    // The value names count from 1 while the arrays count from 0, so file[0] goes to FileVersion1
    // and product[3] to ProductVersion4. Zeros are written as well, so nothing from an earlier
    // case in the same key survives into the next one.
    for (int i = 0; i < 4; ++i) {
        std::string n = std::to_string(i + 1);
        registry::setValue(registry::Root::CurrentUser, Key, "FileVersion" + n, registry::RegDword,
                           registry::dwordData(h.file[i]));
        registry::setValue(registry::Root::CurrentUser, Key, "ProductVersion" + n, registry::RegDword,
                           registry::dwordData(h.product[i]));
    }
}

// The exit code starts at -1, which no process can return, so a run that did not end normally
// can't be mistaken for one that did.
struct Outcome {
    int exitCode = -1;
    std::string errors;
};

// The arguments go into a shell command as they are, so a caller has to quote paths itself. stderr
// is sent to a file because std::system gives back nothing but the status.
Outcome runVerstamp(const std::string& arguments = {})
{
    fs::path errors = orvane::test::testDir() / "verstamp.err";
    std::string command = orvane::test::shellQuoted(orvane::test::binDir() / "verstamp") + " " + arguments + " 2>" +
                          orvane::test::shellQuoted(errors);
    int status = std::system(command.c_str());
    Outcome r;
    // std::system returns a wait status, not an exit code: an exit with 2 is unpacked to 2 here,
    // and an end by a signal becomes -1.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.errors = readFile(errors);
    return r;
}

pe::VersionSpec demoVersion()
{
    pe::VersionSpec v;
    v.strings = {{u"CompanyName", u"Old Company"}, {u"FileDescription", u"Old description"},
                 {u"FileVersion", u"2.3.4.5"},     {u"ProductName", u"Old"},
                 {u"ProductVersion", u"2.3.4.5"},  {u"Comments", u"keep me"}};
    return v;
}

// Any resources in the given spec are replaced by these two, while its other settings, such as an
// overlay, are kept. Type 16 is the Windows version resource. Equal arguments must give equal
// bytes, because tests call this again to get the content they compare with.
std::string demoPe(pe::PeSpec spec = {}, const pe::VersionSpec& v = demoVersion())
{
    spec.resources = {{10, 5, 0x409, "other"}, {16, 1, 0x409, pe::versionResource(v)}};
    return pe::peFile(spec);
}

std::u16string stringOf(const orvane::platform::PeVersionInfo& v, std::u16string_view name)
{
    // 0x409 and 0x4B0 are US English and the Unicode code page 1200, the pair that a string table
    // names as 040904B0. A missing string is given back as a visible marker, so it differs from a
    // string that is present but empty.
    const orvane::platform::PeVersionString* s = v.findString(0x409, 0x4B0, name);
    return s ? s->value : u"<absent>";
}

// A job that changes everything except Comments, which stays empty so that tests can see the old
// comment survive.
Handoff fullHandoff(const fs::path& file)
{
    Handoff h;
    h.filePath = orvane::platform::toWindowsPath(file);
    // File and product version both become 2, 1, 3, 4. The four parts differ from each other, so
    // parts written in the wrong order would show in the result.
    for (int i = 0; i < 4; ++i)
        h.file[i] = h.product[i] = std::uint32_t(std::array{2, 1, 3, 4}[std::size_t(i)]);
    h.description = "Setup of Demo";
    h.productName = "Demo";
    // A hex escape takes as many hex digits as follow it. It ends after C5 here because "k" is not
    // one, and the blank after A9 below does the same job.
    h.company = "Tarnwick \xC5kersberga"; // Windows-1252
    h.copyright = "\xA9 2026";
    return h;
}

} // namespace

// Goes through one full stamping and also checks what lies around the content: the file mode and
// the folder. The program gets its own folder "out", because verstamp.err is written to the test
// folder and would otherwise appear in the listing at the end.
TEST(Verstamp, StampsTheHandoffIntoTheProgram)
{
    fs::create_directories(orvane::test::testDir() / "out");
    fs::path file = writeFile("out/setup.exe", demoPe());
    // 0750 is an unusual mode for a new file, so finding it again after the run shows that it was
    // carried over and not just set by a default.
    fs::permissions(file, fs::perms(0750));
    writeHandoff(fullHandoff(file));

    Outcome r = runVerstamp();
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(r.errors, "");
    auto info = orvane::platform::readPeFile(file.string());
    ASSERT_TRUE(info && info->version && info->version->fixed);
    const auto& v = *info->version;
    // Each 32-bit half packs two parts, the first in the high 16 bits: 2 and 1 give 0x00020001, 3
    // and 4 give 0x00030004.
    EXPECT_EQ(v.fixed->fileVersionMS, 0x00020001u);
    EXPECT_EQ(v.fixed->fileVersionLS, 0x00030004u);
    EXPECT_EQ(v.fixed->productVersionMS, 0x00020001u);
    EXPECT_EQ(stringOf(v, u"FileVersion"), u"2, 1, 3, 4");
    EXPECT_EQ(stringOf(v, u"ProductVersion"), u"2, 1, 3, 4");
    EXPECT_EQ(stringOf(v, u"FileDescription"), u"Setup of Demo");
    // The hand-off held the single Windows-1252 byte C5, and the resource holds UTF-16, so this
    // checks the conversion as well as the copying.
    EXPECT_EQ(stringOf(v, u"CompanyName"), u"Tarnwick \u00C5kersberga");
    EXPECT_EQ(stringOf(v, u"LegalCopyright"), u"\u00A9 2026");
    EXPECT_EQ(stringOf(v, u"Comments"), u"keep me"); // the empty Comments changes nothing
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms(0750));
    EXPECT_EQ(orvane::test::namesIn(file.parent_path()),
              std::vector<std::string>{"setup.exe"}); // no temporary file left
}

TEST(Verstamp, VersionPartsAndTexts)
{
    struct Case {
        const char* name;
        std::uint32_t file[4], product[4];
        std::string company;
        std::uint32_t fileMS, fileLS, productMS, productLS;
        std::u16string companyAfter;
    };
    const Case cases[] = {
        {"only ProductVersion3", {0, 0, 0, 0}, {0, 0, 7, 0}, "", 0x00020003, 0x00040005, 0, 0x00070000, u"Old Company"},
        {"low 16 bits", {65537, 2, 3, 4}, {1, 0, 0, 0}, "X", 0x00010002, 0x00030004, 0x00010000, 0, u"X"},
        {"text of 256 characters counts as empty",
         {0, 0, 0, 0},
         {0, 0, 0, 1},
         std::string(256, 'c'),
         0x00020003,
         0x00040005,
         0,
         1,
         u"Old Company"},
        {"text of 255 characters",
         {0, 0, 0, 0},
         {0, 0, 0, 1},
         std::string(255, 'c'),
         0x00020003,
         0x00040005,
         0,
         1,
         std::u16string(255, u'c')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same name is written anew for each case, since the stamp of the case before would
        // otherwise be the starting point.
        fs::path file = writeFile("setup.exe", demoPe());
        Handoff h;
        h.filePath = orvane::platform::toWindowsPath(file);
        // C arrays can't be assigned, so the four parts are copied one by one.
        std::copy(std::begin(c.file), std::end(c.file), h.file);
        std::copy(std::begin(c.product), std::end(c.product), h.product);
        h.company = c.company;
        writeHandoff(h);
        Outcome r = runVerstamp();
        EXPECT_EQ(r.exitCode, 0) << r.errors;
        auto info = orvane::platform::readPeFile(file.string());
        ASSERT_TRUE(info && info->version && info->version->fixed);
        EXPECT_EQ(info->version->fixed->fileVersionMS, c.fileMS);
        EXPECT_EQ(info->version->fixed->fileVersionLS, c.fileLS);
        EXPECT_EQ(info->version->fixed->productVersionMS, c.productMS);
        EXPECT_EQ(info->version->fixed->productVersionLS, c.productLS);
        EXPECT_EQ(stringOf(*info->version, u"CompanyName"), c.companyAfter);
    }
}

// A hand-off with nothing but a path is a valid job that succeeds without touching the program.
TEST(Verstamp, NothingToChangeWritesNothing)
{
    fs::path file = writeFile("setup.exe", demoPe());
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    Handoff h;
    h.filePath = orvane::platform::toWindowsPath(file);
    writeHandoff(h);
    Outcome r = runVerstamp();
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    // Comparing bytes alone would miss a file that was written again with the same content. A
    // replacement put in place by a rename would have another inode number.
    EXPECT_EQ(after.st_ino, before.st_ino); // not replaced
    EXPECT_EQ(readFile(file), demoPe());
}

// A file named on the command line is not the job: with no hand-off nothing is stamped, and
// the reason says where the job comes from.
TEST(Verstamp, CommandLineIsNoJob)
{
    // No hand-off is written in this test, so it needs a registry that does not hold the key when
    // it starts. Both argument forms name an existing, stampable program, which proves that the
    // refusal is about where the job comes from and not about the file.
    const fs::path file = writeFile(orvane::test::testDir() / "anything.exe", demoPe());
    for (const std::string& arguments :
         {orvane::test::shellQuoted(file), "--help " + orvane::test::shellQuoted(file)}) {
        SCOPED_TRACE(arguments);
        Outcome r = runVerstamp(arguments);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.errors.find("verstamp takes its job from the build's hand-off, not from its command line"),
                  std::string::npos)
            << r.errors;
        EXPECT_EQ(readFile(file), demoPe());
    }
}

// Each case breaks one thing about the job or the program. The run must fail with a reason that
// names this thing, leave the bytes as they were and leave no other file in the folder.
TEST(Verstamp, BadInputLeavesTheFileAndSaysWhy)
{
    pe::PeSpec overlay;
    overlay.overlay = "appended payload";
    pe::PeSpec noVersion;
    noVersion.resources = {{10, 5, 0x409, "other"}};
    struct Case {
        const char* name;
        std::string bytes; // empty: no file
        std::string filePath;
        fs::perms mode;
        std::string reason;
    };
    // The overlay "appended payload" is 16 bytes long, the number quoted in the expected reason.
    // The last reason leaves out its first letter, so it matches with a capital or a small "p".
    const Case cases[] = {
        {"empty FilePath", demoPe(), "", fs::perms(0644), "FilePath is empty"},
        {"missing file", "", "missing.exe", fs::perms(0644), "No such file"},
        {"no version resource", pe::peFile(noVersion), "setup.exe", fs::perms(0644), "no version resource"},
        {"not a program", "plain text", "setup.exe", fs::perms(0644), "no version resource"},
        {"no safe place", demoPe(overlay), "setup.exe", fs::perms(0644),
         "no safe place for the grown version resource: the 16 bytes after the last section are not a symbol table"},
        {"read-only file", demoPe(), "setup.exe", fs::perms(0444), "ermission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path folder = orvane::test::testDir() / "bad";
        // Starting from an empty folder keeps the program of the case before from standing in for
        // the missing one. The read-only file is no obstacle, since removing a file needs write
        // permission on its folder, not on the file.
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::path file = folder / "setup.exe";
        if (!c.bytes.empty()) {
            writeFile(file, c.bytes);
            fs::permissions(file, c.mode);
        }
        Handoff h = fullHandoff(file);
        h.description = std::string(200, 'd'); // outgrows the block's room
        // The job's path is separate from the file that was written: it can be empty although a
        // program exists, or name missing.exe in a folder that holds nothing.
        h.filePath = c.filePath.empty() ? "" : orvane::platform::toWindowsPath(folder / c.filePath);
        writeHandoff(h);
        Outcome r = runVerstamp();
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.errors.find(c.reason), std::string::npos) << r.errors;
        // For the missing file this list stays empty, so the comparison below also shows that
        // verstamp did not create the program it failed to find.
        std::vector<std::string> expected;
        if (!c.bytes.empty()) {
            EXPECT_EQ(readFile(file), c.bytes);
            expected.push_back("setup.exe");
        }
        EXPECT_EQ(orvane::test::namesIn(folder), expected);
    }
}

namespace {

// Picks the lines that start with the prefix, in their order and without the newline. An empty
// text gives an empty list.
std::vector<std::string> lines(const std::string& text, std::string_view prefix)
{
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        // The last line may have no newline. It then ends with the text, and the step to end + 1
        // goes past the size and stops the loop.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        if (line.starts_with(prefix)) out.push_back(line);
        at = end + 1;
    }
    return out;
}

std::string peReport(const fs::path& file)
{
    fs::path script = orvane::test::sourceDir() / "programs/verstamp/tests/data/pe_report.py";
    // stderr is joined to the output, so when the script fails its message turns up in the text
    // the assertions print.
    return orvane::test::runCommand("/usr/bin/python3 " + orvane::test::shellQuoted(script) + " " +
                                    orvane::test::shellQuoted(file) + " 2>&1");
}

// The symbol table as objdump lists it: the symbols with their sections and values.
std::string symbolLines(const std::string& tool, const fs::path& file)
{
    // The tool argument is the prefix of a MinGW tool set, such as "i686-w64-mingw32-". In
    // objdump's COFF listing the symbol lines begin with "[", which leaves out the heading that
    // names the file.
    const std::string listing =
        orvane::test::runCommand(tool + "objdump -t " + orvane::test::shellQuoted(file) + " 2>&1");
    std::string out;
    for (const std::string& line : lines(listing, "["))
        out += line + "\n";
    return out;
}

} // namespace

// Programs made by the GNU tools for Windows, read back by an independent PE parser.
TEST(Verstamp, LinkedProgramsReadBackByPefile)
{
    // The shell gives 0 only if both linkers and the Python module are found. Anything else skips
    // the test, so a machine without these tools does not fail it.
    if (std::system("command -v i686-w64-mingw32-ld >/dev/null && command -v x86_64-w64-mingw32-ld >/dev/null && "
                    "/usr/bin/python3 -c 'import pefile' 2>/dev/null") != 0)
        GTEST_SKIP() << "binutils-mingw-w64 or python3-pefile is not installed";
    struct Case {
        const char* name;
        const char* triplet;
        bool relocations; // .reloc follows .rsrc
        bool symbols;     // the COFF symbol table stays after the last section
        std::size_t descriptionLength;
        const char* sectionsAfter; // empty: not stamped
        bool appended = false;     // data appended after the symbols
    };
    // Three things decide the layout. A description of 3 characters fits where the old block was.
    // One of 250 makes .rsrc grow if it is the last section, and otherwise asks for a new last
    // section .verinfo, since .reloc lies behind it. A symbol table after the sections has to
    // survive both. Data appended after the symbols makes the job a refusal, shown by the empty
    // section list.
    const Case cases[] = {
        {"PE32 in place", "i686", false, false, 3, "sections .text .data .idata .rsrc"},
        {"PE32+ in place", "x86_64", false, false, 3, "sections .text .data .idata .rsrc"},
        {"PE32 in place before symbols", "i686", false, true, 3, "sections .text .data .idata .rsrc"},
        {"PE32 grown .rsrc", "i686", false, false, 250, "sections .text .data .idata .rsrc"},
        {"PE32+ grown .rsrc", "x86_64", false, false, 250, "sections .text .data .idata .rsrc"},
        {"PE32 .rsrc not last", "i686", true, false, 250, "sections .text .data .idata .rsrc .reloc .verinfo"},
        {"PE32+ .rsrc not last", "x86_64", true, false, 250, "sections .text .data .idata .rsrc .reloc .verinfo"},
        {"PE32 grown .rsrc before symbols", "i686", false, true, 250, "sections .text .data .idata .rsrc"},
        {"PE32+ grown .rsrc before symbols", "x86_64", false, true, 250, "sections .text .data .idata .rsrc"},
        {"PE32 new section before symbols", "i686", true, true, 250,
         "sections .text .data .idata .rsrc .reloc .verinfo"},
        {"PE32+ new section before symbols", "x86_64", true, true, 250,
         "sections .text .data .idata .rsrc .reloc .verinfo"},
        {"PE32+ data appended after the symbols", "x86_64", false, true, 250, "", true},
    };
    const fs::path data = orvane::test::sourceDir() / "programs/verstamp/tests/data";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path folder = orvane::test::testDir() / "linked";
        fs::remove_all(folder);
        fs::create_directories(folder);
        const std::string tool = std::string(c.triplet) + "-w64-mingw32-";
        auto q = [](const fs::path& p) { return orvane::test::shellQuoted(p); };
        // Builds the program in three steps joined by "&&", so the first that fails ends the
        // command and the assertion below prints it. The relocation flags decide whether .reloc
        // exists, and "-s" strips the symbols. WIDE is defined for the 64-bit assembly only.
        std::string link = "cd " + q(folder) + " && " + tool + "windres --preprocessor=cat -i " + q(data / "app.rc") +
                           " -o res.o && " + tool + "as " +
                           (std::string_view(c.triplet) == "x86_64" ? "--defsym WIDE=1 " : "") + q(data / "start.s") +
                           " -o start.o && " + tool + "ld -e _start --subsystem console " +
                           (c.relocations ? "--enable-reloc-section --dynamicbase " : "--disable-reloc-section ") +
                           (c.symbols ? "" : "-s ") + "start.o res.o -o app.exe";
        ASSERT_EQ(std::system(link.c_str()), 0) << link;
        const fs::path file = folder / "app.exe";
        if (c.appended) writeFile(file, readFile(file) + "PK\x05\x06 an appended archive");
        const std::string before = peReport(file);
        ASSERT_EQ(lines(before, "string 040904B0 FileDescription").size(), 1u) << before;
        const std::string symbolsBefore = symbolLines(tool, file);
        // Checks the fixture itself: _start has to be listed exactly when the case wants symbols,
        // or the comparison after stamping would prove nothing.
        ASSERT_EQ(symbolsBefore.find("_start") != std::string::npos, c.symbols) << symbolsBefore;

        const std::string bytes = readFile(file);
        // The descriptions in the table are 3 or 250 long, so 10 tells them apart. For the short
        // ones the other texts are emptied too, as they could make the block outgrow its place.
        const bool inPlace = c.descriptionLength < 10;
        Handoff h = fullHandoff(file);
        h.description = std::string(c.descriptionLength, 'd');
        if (inPlace) h.company = h.copyright = h.productName = "";
        writeHandoff(h);
        Outcome r = runVerstamp();
        // An empty section list marks a refusal. The case ends here, because the checks below are
        // about a stamped program.
        if (!*c.sectionsAfter) {
            EXPECT_EQ(r.exitCode, 2);
            EXPECT_NE(r.errors.find("not a symbol table"), std::string::npos) << r.errors;
            EXPECT_EQ(readFile(file), bytes);
            continue;
        }
        EXPECT_EQ(r.exitCode, 0) << r.errors;
        // Growing a section moves what follows it. The listing stays equal only if the symbol
        // table is still found and its entries still have the same sections and values.
        EXPECT_EQ(symbolLines(tool, file), symbolsBefore);

        const std::string after = peReport(file);
        EXPECT_EQ(lines(after, "checksum"), std::vector<std::string>{"checksum ok"}) << after;
        EXPECT_EQ(lines(after, "sections"), std::vector<std::string>{c.sectionsAfter});
        EXPECT_EQ(lines(after, "fixed"), std::vector<std::string>{"fixed 00020001.00030004 00020001.00030004"});
        // The report is UTF-8, so the Windows-1252 byte C5 appears as C3 85 and A9 as C2 A9. In
        // the short cases ProductName and LegalCopyright are missing from the list, because empty
        // texts add no string.
        const std::vector<std::string> strings =
            inPlace ? std::vector<std::string>{"string 040904B0 Comments = keep me",
                                               "string 040904B0 CompanyName = Old Company",
                                               "string 040904B0 FileDescription = ddd",
                                               "string 040904B0 FileVersion = 2, 1, 3, 4",
                                               "string 040904B0 ProductVersion = 2, 1, 3, 4"}
                    : std::vector<std::string>{"string 040904B0 Comments = keep me",
                                               "string 040904B0 CompanyName = Tarnwick \xC3\x85kersberga",
                                               "string 040904B0 FileDescription = " + h.description,
                                               "string 040904B0 FileVersion = 2, 1, 3, 4",
                                               "string 040904B0 LegalCopyright = \xC2\xA9 2026",
                                               "string 040904B0 ProductName = Demo",
                                               "string 040904B0 ProductVersion = 2, 1, 3, 4"};
        // Stamping in place must not change the length of the file; for the grown cases no size is
        // expected.
        if (inPlace) {
            EXPECT_EQ(fs::file_size(file), bytes.size());
        }
        EXPECT_EQ(lines(after, "string"), strings) << after;
        EXPECT_EQ(lines(after, "resource"), lines(before, "resource"));
        EXPECT_EQ(lines(after, "resource").size(), 1u);
    }
}

// Covers a package that is no PE file. Its version block lies between the leading bytes and a
// footer, and it is stamped through the same hand-off and read back by the same reader.
TEST(Verstamp, StampsOurSelfExtractingPrograms)
{
    // The literal is split because "E" is a hex digit: written in one piece, the escape would read
    // 7FE and not fit into a char.
    const std::string head = "\x7F"
                             "ELF stub and zip";
    const std::string block =
        selfextract::encodeBlock({"folder", "SETUP.EXE", "", "", orvane::platform::defaultVersionBlock()});
    // The block begins at head.size() and is block.size() bytes long, the two figures that end the
    // footer. Stamping may change the block, but the bytes before it must stay the same, which the
    // last check compares.
    fs::path file =
        writeFile("package.exe", head + block + selfextract::encodeFooter({0, head.size(), head.size(), block.size()}));
    writeHandoff(fullHandoff(file));
    Outcome r = runVerstamp();
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    auto info = orvane::platform::readPeFile(file.string());
    ASSERT_TRUE(info && info->version && info->version->fixed);
    EXPECT_EQ(info->version->fixed->productVersionLS, 0x00030004u);
    EXPECT_EQ(stringOf(*info->version, u"ProductName"), u"Demo");
    EXPECT_EQ(readFile(file).substr(0, head.size()), head);
}

// Programs whose sizes or offsets point outside the file are refused before anything is read
// into memory by them, and stay as they were.
TEST(Verstamp, DamagedProgramsAreRefusedAndLeftAsTheyWere)
{
    const std::string good = demoPe();
    // A PE32 optional header is 224 bytes and a section header 40, so this is the second section
    // header, that of .rsrc. Its size in memory is 8 bytes in.
    const std::size_t rsrcHeader = pe::OptionalHeader + 224 + 40;
    // Patches a copy, so each damaged program differs from the good one in a single 32-bit field.
    auto patched = [&](std::size_t at, std::uint32_t value) {
        std::string bad = good;
        pe::put32(bad, at, value);
        return bad;
    };
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // 0x7FFFF000 is 2147479552, the number in the expected reason. The second program just loses
    // its last 256 bytes. In the third, 0x80 is where the PE signature lies, and 12 bytes on is
    // the file offset of the symbol table, set here to 2 MiB.
    const Case cases[] = {
        // The resource section claims 2 GiB in memory; a grown block would go after that.
        {"2 GiB resource section", patched(rsrcHeader + 8, 0x7FFFF000),
         "section .rsrc claims 2147479552 bytes in memory"},
        {"section data past the end", good.substr(0, good.size() - 0x100), "past the end of the file"},
        {"symbol table past the end", patched(0x80 + 12, 0x00200000), "symbol table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path file = writeFile("damaged.exe", c.bytes);
        Handoff h = fullHandoff(file);
        h.description = std::string(200, 'd'); // outgrows the block's room
        writeHandoff(h);
        Outcome r = runVerstamp();
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.errors.find("damaged.exe: damaged program, left unchanged: "), std::string::npos) << r.errors;
        EXPECT_NE(r.errors.find(c.reason), std::string::npos) << r.errors;
        EXPECT_EQ(readFile(file), c.bytes);
    }
}
