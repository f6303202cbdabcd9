/*
 * Tests the Ifc calls that gather a file list, fill a command record and hand it to a compression
 * engine. The ZipbridgeCalls tests put a recording function in the engine's place, so nothing is
 * packed: a test adds items, makes an archive call and compares what the function copied into
 * g_call. Record, list and disk count live on from one call to the next, which is why the fixture
 * initialises the record and starts a new list before each test. The ZipbridgeFrame tests load the
 * library itself and check the names it exports.
 */
#include "zipbridge/Zipbridge.h"

#include "zipbridge/Bridge.h"
#include "zipbridge/Engine.h"

#include "platform/Loader.h"
#include "platform/Messages.h"
#include "testsupport/LibraryChecks.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <set>
#include <string>
#include <vector>

using namespace zipbridge;
using orvane::platform::Library;

namespace {

std::unique_ptr<Library> zipbridgeLibrary() { return orvane::test::loadLibrary("Zipbridge.DLL"); }

// Reads by byte offset, so the tests pin the layout of the record and not just its field names.
// Copying with memcpy keeps the read valid whatever type the field there has.
std::uint32_t word(const ZipCommandRecord& r, std::size_t offset)
{
    std::uint32_t v;
    std::memcpy(&v, reinterpret_cast<const char*>(&r) + offset, sizeof v);
    return v;
}

std::uint16_t half(const ZipCommandRecord& r, std::size_t offset)
{
    std::uint16_t v;
    std::memcpy(&v, reinterpret_cast<const char*>(&r) + offset, sizeof v);
    return v;
}

// A null text becomes "<null>", because building a std::string from a null pointer is undefined;
// it also keeps a missing text apart from an empty one.
std::string text(std::uint32_t handle)
{
    const char* t = textOf(handle);
    return t ? t : "<null>";
}

// What the engine received at its last call.
struct EngineCall {
    int calls = 0;
    ZipCommandRecord record{};
    std::string list;
    std::vector<std::string> sources; // {"<none>"} when the list had none to give
    std::string archive;
    std::string password;
    std::string suffixes;
};
// Global because recordingEngine is a plain function with no object to keep its state in; SetUp
// clears both variables, so no test sees the calls of another.
EngineCall g_call;
std::int32_t g_engineAnswer = 0;

// Copies the texts while the call is still running: the record holds only handles, and the
// password behind one of them is zeroed before the archive call returns. The answer is whatever
// the test put in g_engineAnswer.
std::int32_t recordingEngine(ZipCommandRecord* record)
{
    ++g_call.calls;
    g_call.record = *record;
    g_call.list = text(record->itemList);
    const std::vector<std::string>* sources = itemSources(textOf(record->itemList));
    g_call.sources = sources ? *sources : std::vector<std::string>{"<none>"};
    g_call.archive = text(record->archivePath);
    g_call.password = text(record->password);
    g_call.suffixes = text(record->storeSuffixes);
    return g_engineAnswer;
}

// Every test starts with an initialised record, an empty list and the recording engine, and the
// engine that was set before comes back afterwards.
class ZipbridgeCalls : public testing::Test {
protected:
    void SetUp() override
    {
        g_call = {};
        g_engineAnswer = 0;
        m_engineBefore = setCompressionEngine(&recordingEngine);
        // The 5 given here is what EachArchiveKindSetsItsFields later expects at offset 40.
        IfcInitDynaZipStruct("", 0, 5);
        IfcResetFileList();
    }
    void TearDown() override
    {
        // Freeing leaves no list at all, while IfcResetFileList leaves an empty one. Adding an
        // item works only after a reset.
        IfcFreeFileList();
        setCompressionEngine(m_engineBefore);
        // The handler set by DiskPromptsAskInSwedish refers to that test's local variables, so it
        // must not outlive the test.
        orvane::platform::setMessageHandler({});
    }

private:
    CompressionEngine m_engineBefore = nullptr;
};

} // namespace

TEST(ZipbridgeFrame, EveryExportResolvesByBothNames)
{
    auto lib = zipbridgeLibrary();
    ASSERT_TRUE(lib);
    const std::set<std::string> names = orvane::test::expectExportsResolveByBothNames(*lib);
    // The whole set is compared, so an export that is added or removed has to be entered here too.
    EXPECT_EQ(names, (std::set<std::string>{"IfcInitDynaZipStruct", "IfcResetFileList", "IfcAddFileListItem",
                                            "IfcAddFileListSource", "IfcFreeFileList", "IfcCreateZipFile",
                                            "IfcCreateDesignZipFile", "IfcGetNrFloppiesUsed", "IfcGetPackedItem",
                                            "IfcGetLastSystemError", "IfcSetCancelCallback", "IfcDeflateAhead",
                                            "IfcDeflateSourcesAhead", "IfcAppendDesignZip"}));
    // The number after @ is the size of the arguments in bytes, four for each: three arguments
    // give @12, one gives @4.
    EXPECT_NE(lib->resolve("_IfcInitDynaZipStruct@12"), nullptr);
    EXPECT_NE(lib->resolve("_IfcSetCancelCallback@4"), nullptr);
    EXPECT_NE(lib->resolve("_IfcCreateZipFile@12"), nullptr);
    EXPECT_NE(lib->resolve("_IfcCreateDesignZipFile@4"), nullptr);

    const std::string korbcall = (orvane::test::binDir() / "korbcall").string();
    std::string list = orvane::test::runCommand(korbcall + " --lib Zipbridge --list");
    EXPECT_NE(list.find("IfcAddFileListItem\t_IfcAddFileListItem@4\tis\n"), std::string::npos) << list;
    // The command runs in a process of its own, so the disk count is still at its starting value.
    EXPECT_EQ(orvane::test::runCommand(korbcall + " --lib Zipbridge _IfcGetNrFloppiesUsed@0"), "0\n");
}

TEST(ZipbridgeFrame, ExportTableAndDynamicSymbolsAgree)
{
    auto lib = zipbridgeLibrary();
    ASSERT_TRUE(lib);
    orvane::test::expectOnlyExportsVisible(*lib);
}

// A temp folder of 351 characters is used; one of 352 is treated like an empty one, and offsets 48
// and 52 stay zero. The archive call before each initialisation leaves a password and span values
// behind, so a field that is not cleared shows up.
TEST_F(ZipbridgeCalls, InitialisationClearsTheRecordAndSetsItsFields)
{
    const std::string longest(351, 't');
    struct Case {
        std::string tempFolder;
        bool used;
    } cases[] = {{"", false}, {"C:\\Temp\\Zip", true}, {longest, true}, {longest + "t", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tempFolder.size());
        ASSERT_EQ(IfcAddFileListItem("C:\\a.txt"), 1);
        ASSERT_EQ(IfcCreateZipFile("C:\\out.zip", 1, "pw"), 0); // leaves values all over the record
        IfcInitDynaZipStruct(c.tempFolder.c_str(), 1, 9);
        const ZipCommandRecord& r = commandRecord();
        std::set<std::size_t> set = {0, 40, 124, 136, 148};
        EXPECT_EQ(word(r, 0), 220u);
        EXPECT_EQ(word(r, 40), 9u);
        EXPECT_EQ(word(r, 124), 1u);
        EXPECT_EQ(word(r, 136), 1u);
        EXPECT_EQ(callbackOf(word(r, 148)), &DiskPromptCallback);
        if (c.used) {
            EXPECT_EQ(word(r, 48), 1u);
            EXPECT_EQ(text(word(r, 52)), c.tempFolder);
            set.insert({48, 52});
        }
        // Walks all 55 words of the 220-byte record; those not named in the set must be zero.
        for (std::size_t offset = 0; offset < 220; offset += 4) {
            if (!set.count(offset)) {
                EXPECT_EQ(word(r, offset), 0u) << "offset " << offset;
            }
        }
        IfcResetFileList();
    }
}

TEST_F(ZipbridgeCalls, ListHoldsQuotedItemsUpTo256Characters)
{
    // Three characters and 253 more make 256, the longest path accepted; one more is refused.
    const std::string longest = "C:\\" + std::string(253, 'p');
    struct Case {
        const char* path;
        std::int32_t result;
    } cases[] = {
        {"C:\\My Files\\a b.txt", 1}, {longest.c_str(), 1}, {"", 0}, {nullptr, 0},
        {"C:\\x\"y.txt", 0},          {"C:\\y.txt", 1},
    };
    const std::string tooLong = longest + "q";
    // Refused before the others are added, so the comparison of the whole list below also shows
    // that nothing of it was left behind.
    EXPECT_EQ(IfcAddFileListItem(tooLong.c_str()), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path ? c.path : "null");
        EXPECT_EQ(IfcAddFileListItem(c.path), c.result);
    }
    ASSERT_EQ(IfcCreateZipFile("C:\\out.zip", 0, ""), 0);
    ASSERT_EQ(g_call.calls, 1);
    EXPECT_EQ(g_call.list, "\"C:\\My Files\\a b.txt\" \"" + longest + "\" \"C:\\y.txt\"");

    IfcFreeFileList();
    EXPECT_EQ(IfcAddFileListItem("C:\\a.txt"), 0) << "no list";
}

// The paths differ in length, up to 199 letters in the file name, and the list text passes 300,000
// characters. Comparing all of it shows an item lost, cut or moved when the text grows.
TEST_F(ZipbridgeCalls, LongListsGrowWithoutLosingItems)
{
    std::string expected;
    for (int i = 0; i < 3000; ++i) {
        std::string path = "C:\\Folder " + std::to_string(i) + "\\" + std::string(i % 200, 'n') + ".dat";
        ASSERT_EQ(IfcAddFileListItem(path.c_str()), 1);
        // The space goes between items, so the first one has none before it.
        expected += (i ? " \"" : "\"") + path + "\"";
    }
    ASSERT_EQ(IfcCreateZipFile("C:\\out.zip", 0, ""), 0);
    EXPECT_EQ(g_call.list, expected);
}

// The two archive calls differ on an empty list: IfcCreateZipFile answers 12 itself, while
// IfcCreateDesignZipFile does so only when there is no list.
TEST_F(ZipbridgeCalls, NothingToPackNeverReachesTheEngine)
{
    EXPECT_EQ(IfcCreateZipFile("C:\\out.zip", 0, ""), 12) << "empty list";
    IfcFreeFileList();
    EXPECT_EQ(IfcCreateZipFile("C:\\out.zip", 0, ""), 12) << "no list";
    EXPECT_EQ(IfcCreateDesignZipFile("C:\\out.zip"), 12) << "no list";
    EXPECT_EQ(g_call.calls, 0);

    // An empty list is handed on by the design-objects call; the engine answers.
    IfcResetFileList();
    g_engineAnswer = 12;
    EXPECT_EQ(IfcCreateDesignZipFile("C:\\DESOBJ.DAT"), 12);
    // The count shows that this 12 came from the engine and not from the call's own check.
    EXPECT_EQ(g_call.calls, 1);
    EXPECT_EQ(g_call.list, "");
}

// Archive paths and passwords may have 351 characters; 352 gives 16 before the engine is called. A
// refusal leaves the list alone, so the last call still packs the one item.
TEST_F(ZipbridgeCalls, TextsLongerThanTheirBuffersAreRefused)
{
    const std::string fits = "C:\\" + std::string(348, 'a');
    const std::string tooLong = fits + "b";
    ASSERT_EQ(IfcAddFileListItem("C:\\a.txt"), 1);
    EXPECT_EQ(IfcCreateZipFile(tooLong.c_str(), 0, ""), 16);
    EXPECT_EQ(IfcCreateZipFile("C:\\out.zip", 0, tooLong.c_str()), 16);
    EXPECT_EQ(IfcCreateDesignZipFile(tooLong.c_str()), 16);
    EXPECT_EQ(g_call.calls, 0);

    EXPECT_EQ(IfcCreateZipFile(fits.c_str(), 0, fits.c_str()), 0);
    EXPECT_EQ(g_call.archive, fits);
    EXPECT_EQ(g_call.password, fits);
    EXPECT_EQ(g_call.list, "\"C:\\a.txt\"");
}

// The password goes whether the engine succeeds or fails. The longest one is used so that nearly
// the whole buffer has something to lose.
TEST_F(ZipbridgeCalls, ThePasswordIsWipedWhenTheCallReturns)
{
    ASSERT_EQ(IfcAddFileListItem("C:\\a.txt"), 1);
    const std::string longest(351, 'p');
    struct Case {
        const char* name;
        std::int32_t answer;
    } cases[] = {{"archive written", 0}, {"engine failed", 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_engineAnswer = c.answer;
        ASSERT_EQ(IfcCreateZipFile("C:\\out.zip", 0, longest.c_str()), c.answer);
        EXPECT_EQ(g_call.password, longest) << "the engine saw it";
        const auto* buffer = static_cast<const char*>(addressOf(commandRecord().password));
        ASSERT_NE(buffer, nullptr);
        // Compares the full buffer by length, since a comparison that stopped at the first zero
        // would miss what remains after it.
        EXPECT_EQ(std::string(buffer, TextBufferSize), std::string(TextBufferSize, '\0'));
    }
}

// The order of the steps matters: the design archive follows one with span and password, and a
// plain one follows the design archive, so a field carried over from the step before fails the
// check.
TEST_F(ZipbridgeCalls, EachArchiveKindSetsItsFields)
{
    ASSERT_EQ(IfcAddFileListItem("C:\\a.txt"), 1);
    ASSERT_EQ(IfcAddFileListItem("C:\\b.txt"), 1);
    EXPECT_EQ(IfcGetNrFloppiesUsed(), 0);

    struct Step {
        const char* name;
        bool design;
        std::int32_t span;
        const char* password;
        std::uint32_t options; // 76, 120 and 128
        std::uint16_t spanControl;
        const char* suffixes;
    } steps[] = {
        {"packed, span, password", false, 1, "S3cret", 0, 0x9000, ".JPG:.ZIP:.MPG:.MP3:.MPEG"},
        {"design", true, 0, nullptr, 1, 0, ".JPG:.WAV:.MOV:.AVI:.MP3"},
        {"packed, no password", false, 0, "", 0, 0, ".JPG:.ZIP:.MPG:.MP3:.MPEG"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        g_engineAnswer = 7;
        EXPECT_EQ(s.design ? IfcCreateDesignZipFile("C:\\Out\\DESOBJ.DAT")
                           : IfcCreateZipFile("C:\\Out\\FILEDATA.DAT", s.span, s.password),
                  7)
            << "the engine's answer comes back unchanged";
        const ZipCommandRecord& r = g_call.record;
        EXPECT_EQ(word(r, 4), 4u);
        EXPECT_EQ(g_call.archive, s.design ? "C:\\Out\\DESOBJ.DAT" : "C:\\Out\\FILEDATA.DAT");
        EXPECT_EQ(g_call.list, "\"C:\\a.txt\" \"C:\\b.txt\"") << "the same files each time";
        EXPECT_EQ(word(r, 76), s.options);
        EXPECT_EQ(word(r, 120), s.options);
        EXPECT_EQ(word(r, 128), 1u);
        EXPECT_EQ(g_call.suffixes, s.suffixes);
        EXPECT_EQ(half(r, 156), s.spanControl);
        // Both a null and an empty password mean no encryption: the flag at offset 140 and the
        // handle at 144 are then zero.
        bool encrypted = s.password && *s.password;
        EXPECT_EQ(word(r, 140), encrypted ? 1u : 0u);
        if (encrypted) {
            EXPECT_EQ(g_call.password, s.password);
        } else {
            EXPECT_EQ(word(r, 144), 0u);
        }
        EXPECT_EQ(word(r, 40), 5u) << "the initialisation stays in force";
        // The first step raises the count from 0 to 1 although the recording engine never asks for
        // a disk.
        EXPECT_EQ(IfcGetNrFloppiesUsed(), 1) << "a design archive leaves the count alone";
    }
    IfcResetFileList();
    EXPECT_EQ(IfcGetNrFloppiesUsed(), 0);
}

// Sources stand beside the list by item: the list text is what the items alone would give, and
// an item that is refused takes no source with it.
TEST_F(ZipbridgeCalls, SourcesStandBesideTheirItems)
{
    // Three adds are refused: a quote in the path, an empty source and an empty path. Four remain,
    // and the two added without a source hold an empty string, so the positions still match the
    // list.
    struct Add {
        const char* path;
        const char* source; // nullptr: IfcAddFileListItem
        std::int32_t result;
    } adds[] = {
        {"c:\\progra~1\\a.txt", "C:\\Program Files\\a.txt", 1},
        {"c:\\b.txt", nullptr, 1},
        {"c:\\q\"uote.txt", "C:\\q.txt", 0},
        {"c:\\e.txt", "", 0},
        {"c:\\n.txt", nullptr, 1},
        {"", "C:\\empty.txt", 0},
        {"c:\\docume~1\\d.txt", "/home/ann/Documents and more/d.txt", 1},
    };
    for (const Add& a : adds) {
        SCOPED_TRACE(a.path);
        EXPECT_EQ(a.source ? IfcAddFileListSource(a.path, a.source) : IfcAddFileListItem(a.path), a.result);
    }
    ASSERT_EQ(IfcCreateZipFile("C:\\out.zip", 0, ""), 0);
    EXPECT_EQ(g_call.list, "\"c:\\progra~1\\a.txt\" \"c:\\b.txt\" \"c:\\n.txt\" \"c:\\docume~1\\d.txt\"");
    EXPECT_EQ(g_call.sources,
              (std::vector<std::string>{"C:\\Program Files\\a.txt", "", "", "/home/ann/Documents and more/d.txt"}));
    // A second archive of the same list keeps them; a new list starts without.
    ASSERT_EQ(IfcCreateDesignZipFile("C:\\DESOBJ.DAT"), 0);
    EXPECT_EQ(g_call.sources.size(), 4u);
    IfcResetFileList();
    ASSERT_EQ(IfcAddFileListItem("c:\\z.txt"), 1);
    ASSERT_EQ(IfcCreateZipFile("C:\\out.zip", 0, ""), 0);
    // One empty entry for the one item: the four sources of the earlier list are gone.
    EXPECT_EQ(g_call.sources, std::vector<std::string>{""});
    IfcFreeFileList();
    EXPECT_EQ(IfcAddFileListSource("c:\\z.txt", "C:\\z.txt"), 0) << "no list";
}

// Drives the callback as an engine would, with a message handler that records each box and returns
// the chosen button.
TEST_F(ZipbridgeCalls, DiskPromptsAskInSwedish)
{
    struct Box {
        std::string text, title;
        unsigned flags;
    };
    std::vector<Box> boxes;
    int answer = 1;
    orvane::platform::setMessageHandler([&](std::string_view t, std::string_view title, unsigned flags) {
        boxes.push_back({std::string(t), std::string(title), flags});
        return answer;
    });
    ASSERT_EQ(IfcAddFileListItem("C:\\a.txt"), 1);
    ASSERT_EQ(IfcCreateZipFile("C:\\out.zip", 1, ""), 0);
    DiskPromptFunction callback = callbackOf(g_call.record.messageCallback);
    ASSERT_EQ(callback, &DiskPromptCallback);

    const std::string writeProtected = "Disketten du stoppade i \xE4r skrivskyddad eller skadad! Kan ej skriva data!";
    // The events run in order and build on each other: the first request with disk -1 is silent
    // and the second shows a box. Where a box is shown, the pressed button is returned unchanged.
    // Where none is, the result is 1 even with 2 as the button, so the handler was not asked.
    struct Event {
        std::int32_t code;
        std::int32_t disk;
        int pressed;
        std::int32_t expected;
        const char* text; // null: no box
        const char* title;
        unsigned flags;
    } events[] = {
        {0, -1, 1, 1, nullptr, nullptr, 0},
        {0, -1, 1, 1, "Stoppa in diskett nr 1 igen!", "Diskett", 0x40},
        {0, 2, 2, 2, "Stoppa in diskett nr 2!", "Ny diskett", 0x41},
        {0, 3, 1, 1, "Stoppa in diskett nr 3!", "Ny diskett", 0x41},
        {10, 0, 4, 4, "Detta \xE4r ej diskett nr 1!", "Fel diskett", 0x45},
        {11, 0, 2, 1, nullptr, nullptr, 0},
        {12, 0, 2, 1, nullptr, nullptr, 0},
        {12, 0, 4, 4, writeProtected.c_str(), "Kan ej skriva", 0x45},
        {99, 0, 2, 1, nullptr, nullptr, 0},
    };
    // One buffer serves all events. It starts as an empty text followed by 'x' bytes, which reveal
    // how far the callback writes.
    char buffer[100];
    std::memset(buffer, 'x', sizeof buffer);
    buffer[0] = '\0';
    for (const Event& e : events) {
        SCOPED_TRACE(testing::Message() << "event " << e.code << " disk " << e.disk);
        boxes.clear();
        answer = e.pressed;
        EXPECT_EQ(callback(e.code, 0, e.disk, 0, buffer, 0, 0), e.expected);
        if (!e.text) {
            EXPECT_TRUE(boxes.empty());
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, e.text);
        EXPECT_EQ(boxes[0].title, e.title);
        EXPECT_EQ(boxes[0].flags, e.flags);
    }
    EXPECT_EQ(std::string(buffer), writeProtected);
    // The text has 73 characters and its closing zero makes 74 bytes, so index 74 is the first
    // that must still hold 'x'.
    for (std::size_t i = 74; i < sizeof buffer; ++i)
        ASSERT_EQ(buffer[i], 'x') << "written past 74 bytes at " << i;
    EXPECT_EQ(IfcGetNrFloppiesUsed(), 3) << "the disk the engine asked for last";
    // Without a buffer, code 12 still answers 1.
    EXPECT_EQ(callback(12, 0, 0, 0, nullptr, 0, 0), 1);

    // Every archive call makes the first prompt for disk 1 silent again.
    ASSERT_EQ(IfcCreateDesignZipFile("C:\\d.dat"), 0);
    boxes.clear();
    EXPECT_EQ(callback(0, 0, -1, 0, buffer, 0, 0), 1);
    EXPECT_TRUE(boxes.empty());
}
