/*
 * Stamps version data into PE images and self-extracting packages built in memory, then reads the
 * results back with parsePe and with raw reads at known header offsets. The raw reads bypass the
 * parser, so a mistake shared by writer and parser can still show. demoPe builds the input,
 * fullStamp the change, and expectStamped checks what must hold after a full stamp. The new block
 * may stay in place, grow .rsrc or move to a new section; where none of these works, a status and
 * a reason come back without bytes.
 */
#include "platform/VersionWriter.h"
#include "platform/PeFile.h"
#include "platform/SelfExtractFormat.h"
#include "testsupport/PeFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace orvane::platform;
namespace pe = orvane::test::pe;

namespace {

// CheckSum lies 64 bytes into the optional header in both PE32 and PE32+, so one constant serves
// both formats.
constexpr std::size_t ChecksumField = pe::OptionalHeader + 64;

// The fixture's PE signature stands at 0x80; its four bytes and the two-byte machine field put the
// section count at 0x86.
std::size_t sectionCount(const std::string& f) { return pe::get16(f, 0x80 + 6); }

// Maps an address in the loaded image to a file offset by searching the section headers. The
// table's start depends on the optional header's size, read from 0x80 + 20, because PE32 and PE32+
// differ in it.
std::size_t rvaToFile(const std::string& f, std::uint32_t rva)
{
    std::size_t table = pe::OptionalHeader + pe::get16(f, 0x80 + 20);
    for (std::size_t i = 0; i < sectionCount(f); ++i) {
        std::size_t h = table + 40 * i;
        std::uint32_t va = pe::get32(f, h + 12), raw = pe::get32(f, h + 16);
        // The range ends at the size of the data in the file, not the size in memory, so an
        // address in a zero-filled tail gives npos. With a section at 0x2000 and its data at
        // offset 0x600, 0x2010 maps to 0x610.
        if (rva >= va && rva < va + raw) return pe::get32(f, h + 20) + (rva - va);
    }
    return std::string::npos;
}

// The data of the first resource of a type, through the directory as the loader walks it.
std::string resourceData(const std::string& f, std::uint32_t type)
{
    // The root is looked up at 0x2000 even after a stamp has added a section, so the directory
    // there must still lead to the resources.
    std::size_t root = rvaToFile(f, 0x2000);
    for (std::size_t i = 0; i < pe::get16(f, root + 14); ++i) {
        if (pe::get32(f, root + 16 + 8 * i) != type) continue;
        // The top bit marks a subdirectory and must be masked off. Offset 20 below is the offset
        // field of a directory's first entry (16 bytes of header, 4 of id), so the first name and
        // first language are taken.
        std::size_t nameDir = root + (pe::get32(f, root + 20 + 8 * i) & 0x7FFFFFFF);
        std::size_t langDir = root + (pe::get32(f, nameDir + 20) & 0x7FFFFFFF);
        std::size_t entry = root + pe::get32(f, langDir + 20);
        // Directory offsets count from the root, but a data entry holds an image address, which
        // has to go through the section table again.
        std::size_t at = rvaToFile(f, pe::get32(f, entry));
        if (at == std::string::npos) return {};
        return f.substr(at, pe::get32(f, entry + 4));
    }
    return {};
}

// Tests replace strings by position, index 1 for FileDescription and index 2 for FileVersion, so
// this order must stay. fullStamp leaves Comments out, which makes it the witness that untouched
// strings survive.
pe::VersionSpec demoVersion()
{
    pe::VersionSpec v;
    v.strings = {{u"CompanyName", u"Old Company"}, {u"FileDescription", u"Old description"},
                 {u"FileVersion", u"2.3.4.5"},     {u"ProductName", u"Old"},
                 {u"ProductVersion", u"2.3.4.5"},  {u"LegalCopyright", u"(c) old"},
                 {u"Comments", u"keep me"}};
    return v;
}

const std::string OtherResource = "other resource \x01\x02\x03 bytes";

// Overwrites the format and the resources of the given spec; section order, symbols and overlay
// stay as the caller set them. Type 16 is the version, and the resource before it shows whether
// neighbours survive.
std::string demoPe(bool pe32Plus, const pe::VersionSpec& v = demoVersion(), pe::PeSpec spec = {})
{
    spec.pe32Plus = pe32Plus;
    spec.resources = {{10, 5, 0x409, OtherResource}, {16, 1, 0x409, pe::versionResource(v)}};
    return pe::peFile(spec);
}

// Sets both version numbers but neither FileVersion nor ProductVersion as a string: the writer has
// to derive those texts itself. The two versions differ, so a swap would show, and the zeros in
// the second reveal a dropped part.
VersionStamp fullStamp(std::u16string description = u"A new description of this program")
{
    VersionStamp s;
    s.fileVersion = {{2, 1, 3, 4}};
    s.productVersion = {{0, 0, 7, 0}};
    s.strings = {{u"FileDescription", std::move(description)},
                 {u"ProductName", u"Product"},
                 {u"CompanyName", u"Tarnwick"},
                 {u"LegalCopyright", u"(c) 2026"}};
    return s;
}

// The marker text keeps a missing string apart from an empty one.
std::u16string stringOf(const PeVersionInfo& v, std::u16string_view name)
{
    const PeVersionString* s = v.findString(0x409, 0x4B0, name);
    return s ? s->value : u"<absent>";
}

// Returns void because the ASSERT macros leave the function with a plain return. The description
// is left to the caller, since fullStamp lets it vary.
void expectStamped(const std::string& image)
{
    std::optional<PeInfo> info = parsePe(image);
    ASSERT_TRUE(info && info->version && info->version->fixed);
    const PeVersionInfo& v = *info->version;
    // Each 32-bit half packs two parts, the higher first: 2, 1, 3, 4 gives 2 << 16 | 1 =
    // 0x00020001 and 3 << 16 | 4 = 0x00030004.
    EXPECT_EQ(v.fixed->fileVersionMS, 0x00020001u);
    EXPECT_EQ(v.fixed->fileVersionLS, 0x00030004u);
    EXPECT_EQ(v.fixed->productVersionMS, 0x00000000u);
    EXPECT_EQ(v.fixed->productVersionLS, 0x00070000u);
    EXPECT_EQ(v.fixed->fileType, 1u); // the rest of the fixed part stays
    EXPECT_EQ(stringOf(v, u"FileVersion"), u"2, 1, 3, 4");
    EXPECT_EQ(stringOf(v, u"ProductVersion"), u"0, 0, 7, 0");
    EXPECT_EQ(stringOf(v, u"ProductName"), u"Product");
    EXPECT_EQ(stringOf(v, u"CompanyName"), u"Tarnwick");
    EXPECT_EQ(stringOf(v, u"LegalCopyright"), u"(c) 2026");
    EXPECT_EQ(stringOf(v, u"Comments"), u"keep me");
    ASSERT_EQ(v.translations.size(), 1u);
    EXPECT_EQ(v.translations[0], 0x04B00409u);
    EXPECT_EQ(resourceData(image, 10), OtherResource);
    EXPECT_NE(pe::get32(image, ChecksumField), 0u);
    // The field's offset is passed along because the stored sum can't count towards itself.
    EXPECT_EQ(pe::get32(image, ChecksumField), peChecksum(image, ChecksumField));
}

} // namespace

TEST(VersionWriter, StampsWhereTheBlockLivesOrMovesItSafely)
{
    struct Case {
        const char* name;
        bool pe32Plus;
        pe::PeSpec spec;
        std::u16string description;
        std::size_t sections; // after the stamp
        bool grows;
        std::size_t oldDescription = 15; // characters: the room the block has
    };
    const std::u16string longText(600, u'x');
    pe::PeSpec notLast;
    notLast.rsrcLast = false;
    // .text and .rsrc make two sections, and a .data behind them makes three. Shrinking the
    // description from 100 characters to 5 frees more than the other strings gain, so the block
    // stays put; going from 15 to 600 forces growth. A last .rsrc can be extended, but with .data
    // behind it a fourth section is needed.
    const Case cases[] = {
        {"in place, PE32", false, {}, u"Short", 2, false, 100},
        {"in place, PE32+", true, {}, u"Short", 2, false, 100},
        {"grown .rsrc, PE32", false, {}, longText, 2, true},
        {"grown .rsrc, PE32+", true, {}, longText, 2, true},
        {"new section after .data, PE32", false, notLast, longText, 4, true},
        {"new section after .data, PE32+", true, notLast, longText, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pe::VersionSpec v = demoVersion();
        v.strings[1].second = std::u16string(c.oldDescription, u'o');
        const std::string before = demoPe(c.pe32Plus, v, c.spec);
        StampResult r = stampPeImage(before, fullStamp(c.description));
        ASSERT_EQ(r.status, StampStatus::Changed);
        expectStamped(r.bytes);
        EXPECT_EQ(stringOf(*parsePe(r.bytes)->version, u"FileDescription"), c.description);
        EXPECT_EQ(sectionCount(r.bytes), c.sections);
        EXPECT_EQ(r.bytes.size() > before.size(), c.grows);
        EXPECT_EQ(r.bytes.size() % pe::FileAlignment, 0u);
        // The image size covers the last section.
        std::size_t last = pe::OptionalHeader + pe::get16(r.bytes, 0x80 + 20) + 40 * (c.sections - 1);
        std::uint32_t end = pe::get32(r.bytes, last + 12) + pe::get32(r.bytes, last + 8);
        std::uint32_t sizeOfImage = pe::get32(r.bytes, pe::OptionalHeader + 56);
        EXPECT_GE(sizeOfImage, end);
        EXPECT_EQ(sizeOfImage % pe::SectionAlignment, 0u);
        if (!c.spec.rsrcLast) { // .data stays where and what it was
            // .data takes up the last FileAlignment bytes of the input, so comparing at the same
            // offset shows that the new section was added behind it without shifting it.
            EXPECT_TRUE(r.bytes.compare(before.size() - pe::FileAlignment, pe::FileAlignment, before,
                                        before.size() - pe::FileAlignment, pe::FileAlignment) == 0);
        }
    }
}

namespace {

// COFF keeps names of up to 8 bytes inside the symbol record and longer ones in a string table
// behind the records; the 25-character name puts that table to use.
const std::vector<std::string> DemoSymbols = {"_start", "a_symbol_with_a_long_name", "__end__"};

std::uint32_t symbolTablePointer(const std::string& image) { return pe::get32(image, 0x80 + 12); }

} // namespace

TEST(VersionWriter, SymbolTableMovesBehindTheGrownBlock)
{
    struct Case {
        const char* name;
        bool pe32Plus;
        bool rsrcLast;
        std::size_t sections; // after the stamp
    };
    const Case cases[] = {
        {"grown .rsrc, PE32", false, true, 2},
        {"grown .rsrc, PE32+", true, true, 2},
        {"new section, PE32", false, false, 4},
        {"new section, PE32+", true, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pe::PeSpec spec;
        spec.rsrcLast = c.rsrcLast;
        spec.symbols = DemoSymbols;
        const std::string before = demoPe(c.pe32Plus, demoVersion(), spec);
        const std::string symbols = before.substr(symbolTablePointer(before));
        StampResult r = stampPeImage(before, fullStamp(std::u16string(600, u'x')));
        ASSERT_EQ(r.status, StampStatus::Changed) << r.reason;
        expectStamped(r.bytes);
        ASSERT_EQ(sectionCount(r.bytes), c.sections);
        // The table and its names follow the last section's data, unchanged, and end the file.
        const std::size_t last = pe::OptionalHeader + pe::get16(r.bytes, 0x80 + 20) + 40 * (c.sections - 1);
        // Data offset plus data size of the last section; the symbol table must start right there,
        // and its pointer in the header must follow.
        const std::uint32_t dataEnd = pe::get32(r.bytes, last + 20) + pe::get32(r.bytes, last + 16);
        EXPECT_EQ(symbolTablePointer(r.bytes), dataEnd);
        EXPECT_EQ(dataEnd % pe::FileAlignment, 0u);
        EXPECT_EQ(r.bytes.substr(dataEnd), symbols);
        EXPECT_EQ(pe::get32(r.bytes, 0x80 + 16), DemoSymbols.size());
        // Nothing before the old table moved but the headers and the grown section.
        const std::size_t firstData = pe::get32(before, pe::OptionalHeader + pe::get16(before, 0x80 + 20) + 20);
        EXPECT_EQ(r.bytes.compare(firstData, pe::FileAlignment, before, firstData, pe::FileAlignment), 0);
    }
}

TEST(VersionWriter, BlockWithoutSafePlaceIsNotWritten)
{
    pe::PeSpec overlay;
    overlay.overlay = "appended data after the last section";
    pe::PeSpec full;
    full.rsrcLast = false;
    full.headersFull = true;
    pe::PeSpec symbolsThenOverlay = overlay;
    symbolsThenOverlay.symbols = DemoSymbols;
    struct Case {
        const char* name;
        pe::PeSpec spec;
        const char* reason;
    };
    // A description of 600 characters can't stay in place. With .rsrc last, the block would have
    // to grow over appended bytes, which the writer doesn't move as it does a symbol table; with
    // .data last, it would need another section header in a header area that is already full.
    const Case cases[] = {
        {"data after the last section", overlay, "not a symbol table"},
        {"data after the symbol table", symbolsThenOverlay, "not a symbol table"},
        {"no room for a section header", full, "no room for another section header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StampResult r = stampPeImage(demoPe(false, demoVersion(), c.spec), fullStamp(std::u16string(600, u'x')));
        EXPECT_EQ(r.status, StampStatus::NoRoom);
        EXPECT_NE(r.reason.find(c.reason), std::string::npos) << r.reason;
        EXPECT_TRUE(r.bytes.empty());
    }
    // What fits in place is still stamped with data after the last section.
    VersionStamp shorter;
    // With no versions set, no version strings get longer; the description shrinks from 15
    // characters to 5, so the block fits where it is.
    shorter.strings = {{u"FileDescription", u"Short"}};
    StampResult inPlace = stampPeImage(demoPe(false, demoVersion(), overlay), shorter);
    ASSERT_EQ(inPlace.status, StampStatus::Changed);
    EXPECT_EQ(inPlace.bytes.substr(inPlace.bytes.size() - overlay.overlay.size()), overlay.overlay);
}

TEST(VersionWriter, StampThatChangesNothingLeavesTheImage)
{
    const std::string image = demoPe(false);
    VersionStamp same;
    same.fileVersion = {{2, 3, 4, 5}};
    same.strings = {{u"companyname", u"Old Company"}, {u"Comments", u"keep me"}};
    pe::VersionSpec v = demoVersion();
    v.strings[2].second = u"2, 3, 4, 5";
    StampResult r = stampPeImage(demoPe(false, v), same);
    EXPECT_EQ(r.status, StampStatus::Unchanged);
    EXPECT_EQ(stampPeImage(image, VersionStamp{}).status, StampStatus::Unchanged);
}

TEST(VersionWriter, ImagesWithoutVersionBlock)
{
    pe::PeSpec noVersion;
    noVersion.resources = {{10, 5, 0x409, OtherResource}};
    pe::PeSpec brokenBlock;
    brokenBlock.resources = {{16, 1, 0x409, std::string(4, '\0')}};
    // The last image does have a version resource, but four bytes can't hold the three 16-bit
    // words that open a version block, so it counts as having no version rather than as damaged.
    const std::string cases[] = {"", "MZ not a program", pe::peFile(noVersion), pe::peFile(brokenBlock)};
    for (const std::string& image : cases) {
        SCOPED_TRACE(image.size());
        EXPECT_EQ(stampPeImage(image, fullStamp()).status, StampStatus::NoVersion);
    }
}

TEST(VersionWriter, StringsGoIntoTheFirstTranslationsTable)
{
    struct Case {
        const char* name;
        std::vector<std::u16string> tables;
        std::vector<std::uint32_t> translations;
        std::uint16_t language, codePage; // where the strings must be found
        std::size_t tablesAfter;
    };
    // A table's key is language then code page, a translation the reverse: 0x04E40409 asks for
    // table 040904E4. It is the second table in the first case and has to be added in the next.
    // Without translations the first table, 041D04B0, is used; without tables one is created from
    // the translation.
    const Case cases[] = {
        {"second table matches", {u"040704B0", u"040904E4"}, {0x04E40409, 0x04B00407}, 0x409, 0x4E4, 2},
        {"table missing: added", {u"040704B0"}, {0x04E40409}, 0x409, 0x4E4, 2},
        {"no translation: first table", {u"041D04B0", u"040904B0"}, {}, 0x41D, 0x4B0, 2},
        {"no StringFileInfo", {}, {0x04B00409}, 0x409, 0x4B0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pe::VersionSpec v;
        v.strings = {{u"InternalName", u"demo"}};
        v.tables = c.tables;
        v.translations = c.translations;
        StampResult r = stampPeImage(demoPe(false, v), fullStamp());
        ASSERT_EQ(r.status, StampStatus::Changed);
        std::optional<PeInfo> image = parsePe(r.bytes);
        ASSERT_TRUE(image && image->version);
        const PeVersionInfo& info = *image->version;
        const PeVersionString* s = info.findString(c.language, c.codePage, u"CompanyName");
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->value, u"Tarnwick");
        // Eight characters and the terminating zero; the length counts characters, not bytes.
        EXPECT_EQ(s->reportedLength, 9);
        ASSERT_NE(info.findString(c.language, c.codePage, u"FileVersion"), nullptr);
        EXPECT_EQ(info.stringTables.size(), c.tablesAfter);
    }
}

TEST(VersionWriter, UnknownBlocksAndStringsTravelUnchanged)
{
    pe::VersionSpec v = demoVersion();
    // Carries data as well as a child of its own, so rebuilding it from partly understood fields
    // could lose something. The search below demands the very same bytes in one run.
    const std::string custom = pe::block(u"CustomInfo", 0, "\x10\x20\x30\x40", 4, {pe::textBlock(u"Inner", u"value")});
    v.extraChildren = {custom};
    const std::string before = pe::versionResource(v);
    bool changed = false;
    std::optional<std::string> after = stampVersionBlock(before, fullStamp(), &changed);
    ASSERT_TRUE(after);
    EXPECT_TRUE(changed);
    EXPECT_NE(after->find(custom), std::string::npos);
    EXPECT_NE(after->find(pe::textBlock(u"Comments", u"keep me")), std::string::npos);
    std::optional<PeVersionInfo> info = parseVersionResource(*after);
    ASSERT_TRUE(info);
    EXPECT_EQ(stringOf(*info, u"FileDescription"), u"A new description of this program");
    // The root's length covers exactly the rebuilt block.
    EXPECT_EQ(pe::get16(*after, 0), after->size());
}

TEST(VersionWriter, VersionText)
{
    // Parts are joined by a comma and a space; 65535, the largest 16-bit part, must not come out
    // negative.
    EXPECT_EQ(versionText({2, 1, 3, 4}), u"2, 1, 3, 4");
    EXPECT_EQ(versionText({65535, 0, 10, 1}), u"65535, 0, 10, 1");
}

namespace {

// stub | zip | run-time block | footer; the older layout ends the block after the icon.
std::string package(const selfextract::RunTimeBlock& fields, bool olderLayout = false)
{
    // The literal is split after \x7F because a hex escape takes in all hex digits that follow,
    // and the E of ELF is one. The stub is 9 bytes and the zip 8, so the block starts at 17.
    const std::string stub = "\x7F"
                             "ELF stub",
                      zip = "PK\x03\x04 zip";
    std::string block = selfextract::encodeBlock(fields);
    // The version is the block's last field, behind a 4-byte length; cutting off 4 bytes plus its
    // size leaves a block that ends after the icon.
    if (olderLayout) block.resize(block.size() - 4 - fields.version.size());
    return stub + zip + block +
           selfextract::encodeFooter({stub.size(), zip.size(), stub.size() + zip.size(), block.size()});
}

} // namespace

TEST(VersionWriter, SelfExtractingProgramsCarryTheBlockInTheirRunTimeFields)
{
    // The icon is built with an explicit length because it starts with a zero byte, at which a
    // plain literal would end.
    const selfextract::RunTimeBlock fields{"%TEMP%\\pkg", "SETUP.EXE", "Please wait", std::string("\0icon", 5),
                                           defaultVersionBlock()};
    const std::string before = package(fields);

    // The file starts as ELF, not MZ, yet parsePe answers with the version block from the run-time
    // fields. The default block has zero versions and one empty table, ready to take a stamp's
    // strings.
    std::optional<PeInfo> fresh = parsePe(before);
    ASSERT_TRUE(fresh && fresh->version && fresh->version->fixed);
    EXPECT_EQ(fresh->version->fixed->fileVersionMS | fresh->version->fixed->fileVersionLS, 0u);
    ASSERT_EQ(fresh->version->stringTables.size(), 1u);
    EXPECT_EQ(fresh->version->stringTables[0].key, u"040904B0");
    EXPECT_TRUE(fresh->version->stringTables[0].strings.empty());
    EXPECT_EQ(fresh->version->translations, std::vector<std::uint32_t>{0x04B00409});

    StampResult r = stampProgram(before, fullStamp());
    ASSERT_EQ(r.status, StampStatus::Changed);
    std::optional<PeInfo> stamped = parsePe(r.bytes);
    ASSERT_TRUE(stamped && stamped->version && stamped->version->fixed);
    EXPECT_EQ(stamped->version->fixed->fileVersionMS, 0x00020001u);
    EXPECT_EQ(stringOf(*stamped->version, u"FileVersion"), u"2, 1, 3, 4");
    EXPECT_EQ(stringOf(*stamped->version, u"CompanyName"), u"Tarnwick");
    // The stub reads the same fields as before from the same place.
    std::optional<selfextract::Footer> footer =
        selfextract::decodeFooter(std::string_view(r.bytes).substr(r.bytes.size() - selfextract::FooterSize));
    ASSERT_TRUE(footer);
    // Stub and zip must be the same bytes at the same place; only the block and the footer behind
    // it may differ.
    EXPECT_EQ(r.bytes.compare(0, footer->blockOffset, before, 0, footer->blockOffset), 0);
    std::optional<selfextract::RunTimeBlock> after =
        selfextract::decodeBlock(std::string_view(r.bytes).substr(footer->blockOffset, footer->blockLength));
    ASSERT_TRUE(after);
    EXPECT_EQ(after->unpackFolder, fields.unpackFolder);
    EXPECT_EQ(after->start, fields.start);
    EXPECT_EQ(after->preloader, fields.preloader);
    EXPECT_EQ(after->icon, fields.icon);

    EXPECT_EQ(stampProgram(before, VersionStamp{}).status, StampStatus::Unchanged);
    // A package of the older layout has no version block.
    const std::string older = package(fields, true);
    // 17 skips the stub and the zip. The block still decodes, so it is the absent version field
    // that makes the stamp answer NoVersion.
    EXPECT_TRUE(
        selfextract::decodeBlock(std::string_view(older).substr(17, older.size() - 17 - selfextract::FooterSize)));
    EXPECT_EQ(stampProgram(older, fullStamp()).status, StampStatus::NoVersion);
    EXPECT_FALSE(parsePe(older));
}

// Damaged images: every answer is one of the statuses, nothing is read or written outside.
TEST(VersionWriter, DamagedImagesAreRefusedOrStampedSafely)
{
    pe::PeSpec notLast;
    notLast.rsrcLast = false;
    const std::string image = demoPe(false, demoVersion(), notLast);
    const VersionStamp stamp = fullStamp(std::u16string(300, u'x'));
    // Every third byte is tried with three values: 0xFF and 0x7F can make sizes and offsets huge,
    // with and without the top bit, and 0x00 can empty them. Damage in plain data may still leave
    // a stampable image, so no status is demanded, but a Changed result has to parse again.
    for (std::size_t at = 0; at < image.size(); at += 3) {
        for (char value : {'\xFF', '\x00', '\x7F'}) {
            std::string damaged = image;
            damaged[at] = value;
            StampResult r = stampProgram(damaged, stamp);
            if (r.status == StampStatus::Changed) {
                EXPECT_TRUE(parsePe(r.bytes).has_value()) << at;
            }
        }
    }
    // A cut file lacks at least the end of its last section, so no prefix may be stamped.
    for (std::size_t size = 0; size < image.size(); size += 61)
        EXPECT_NE(stampProgram(image.substr(0, size), stamp).status, StampStatus::Changed) << size;
}

// Sizes and offsets that point outside the file: refused before anything is copied, with what is
// wrong. The reader leaves the version unread where the walk to it would leave the file.
TEST(VersionWriter, SizesAndOffsetsOutsideTheFileAreRefused)
{
    pe::PeSpec spec;
    spec.symbols = DemoSymbols;
    const std::string image = demoPe(false, demoVersion(), spec);
    // The COFF header follows the 4-byte signature, and PE32 has its data directories 96 bytes
    // into a 224-byte optional header. Skipping one 40-byte section header then leads to .rsrc.
    const std::size_t coff = 0x84, opt = pe::OptionalHeader, directories = opt + 96;
    const std::size_t rsrcHeader = opt + 224 + 40;
    const std::size_t root = pe::get32(image, rsrcHeader + 20);
    // Two resources: the root's entries, then a name and a language directory each (24 bytes),
    // then their data entries; the version is the second.
    const std::size_t versionLanguages = root + 32 + 3 * 24, versionEntry = root + 32 + 4 * 24 + 16;
    // These offsets are worked out by hand, so the two checks stop the test if the fixture lays
    // out its resources differently; the cases below would then damage the wrong fields.
    ASSERT_EQ(pe::get32(image, versionLanguages + 20), versionEntry - root);
    ASSERT_EQ(pe::get32(image, versionEntry + 4), pe::versionResource(demoVersion()).size());
    const std::size_t symbolNames = symbolTablePointer(image) + 18 * DemoSymbols.size();

    struct Case {
        const char* name;
        std::size_t at;
        std::uint32_t value;
        int width; // 16 or 32 bits; 0: the file is cut at `at`
        const char* reason;
        bool readerReads; // the reader still finds the version
    };
    // The last column shows what the reader depends on: it finds the version despite a bad import
    // table, symbol table or memory size, because the walk to the resource doesn't need them,
    // while the writer refuses them all. Setting root + 28 to 0x80010000 keeps the subdirectory
    // bit but sends the second entry 64 KiB past the root.
    const Case cases[] = {
        {"cut inside .text", 0x500, 0, 0, "(.text) has 512 bytes at offset 1024, past the end of the file", false},
        {"cut inside .rsrc", root + 0x100, 0, 0, "(.rsrc)", false},
        {".rsrc data longer than the file", rsrcHeader + 16, 0x10000, 32, "past the end of the file", false},
        {".rsrc data offset past the end", rsrcHeader + 20, 0xFFFFFF00, 32, "past the end of the file", false},
        {"more sections than the file holds", coff + 2, 0xFFFF, 16, "65535 sections runs past", false},
        {"optional header longer than the file", coff + 16, 0xFFFF, 16, "optional header", false},
        {".rsrc 2 GiB in memory", rsrcHeader + 8, 0x80000000, 32, "claims 2147483648 bytes in memory", true},
        {"resource directory past its section", root + 28, 0x80010000, 32, "outside its section", false},
        {"huge entry count", root + 14, 0xFFFF, 16, "counts 65535 entries", false},
        {"data entry past its section", versionLanguages + 20, 0x7FFF0, 32, "data entry at offset", false},
        {"version data of a huge size", versionEntry + 4, 0xFFFFFF00, 32, "lie outside the sections' data", false},
        {"version data address outside", versionEntry, 0x7FFFFFF0, 32, "lie outside the sections' data", false},
        {"resource table outside the image", directories + 16, 0x00F00000, 32, "data directory 2", false},
        {"import table outside the image", directories + 8, 0xFFFFF000, 32, "data directory 1", true},
        {"certificate table longer than the file", directories + 36, 0xFFFFFF00, 32, "data directory 4", true},
        {"symbol table past the end", coff + 8, 0x00100000, 32, "symbol table", true},
        {"huge symbol count", coff + 12, 0x10000000, 32, "symbol table", true},
        {"symbol names longer than the file", symbolNames, 0x7FFFFFFF, 32, "symbol names", true},
        {"headers longer than the file", opt + 60, 0x00100000, 32, "headers' size", true},
        {"file alignment of 2 GiB", opt + 36, 0x80000000, 32, "alignment", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bad = image;
        if (c.width == 0) bad.resize(c.at);
        if (c.width == 16) pe::put16(bad, c.at, c.value);
        if (c.width == 32) pe::put32(bad, c.at, c.value);
        ASSERT_LE(bad.size(), image.size());
        // Refused whether the block would stay or grow.
        for (const VersionStamp& stamp : {fullStamp(u"Short"), fullStamp(std::u16string(600, u'x'))}) {
            // The short description would fit in place, so the same refusal for both shows that
            // the checks don't depend on where the block would go.
            StampResult r = stampProgram(bad, stamp);
            EXPECT_EQ(r.status, StampStatus::Damaged);
            EXPECT_NE(r.reason.find(c.reason), std::string::npos) << r.reason;
            EXPECT_TRUE(r.bytes.empty());
        }
        std::optional<PeInfo> read = parsePe(bad);
        EXPECT_EQ(read && read->version, c.readerReads);
    }
}
