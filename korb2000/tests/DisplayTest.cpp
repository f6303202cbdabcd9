/*
 * Checks display, font, colour, picture, window and bitness functions through their return codes
 * and output arguments. Small byte builders compose the headers of pictures, fonts and programs in
 * memory; the tests write these to disk and pass the file names to the functions. Registry content
 * and the platform ini set the simulated Windows that the calls see, so a test must write them
 * before the call that depends on them. Text and window calls go instead to a callback or a
 * FakeHost, installed per test and removed by the DisplayHooks fixture. Success is -1 for some
 * functions and 1 for others, so exact values are compared.
 */
#include "korb2000/Display.h"
#include "korb2000/RegistryFamily.h"

#include "platform/Display.h"
#include "platform/Prefix.h"
#include "platform/Registry.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;
namespace platform = orvane::platform;
namespace reg = orvane::platform::registry;
using orvane::test::readFile;
using orvane::test::writeFile;

namespace {

// The tests pass this path together with root number 2, and the program path below is the name of
// the value inside the key, not a subkey.
constexpr const char* LayersKey = "Software\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Layers";
constexpr const char* Program = "C:\\Program Files\\Tool\\tool.exe";

void writePlatformIni(const std::string& text) { writeFile(platform::platformIniPath(), text); }
// The extra text is appended while [System] is still the open section, so a line such as "Is64Bit
// = 0" becomes a System entry unless it brings its own section header.
void useProfile(const std::string& profile, const std::string& more = "")
{
    writePlatformIni("[System]\r\nProfile = " + profile + "\r\n" + more);
}

// ---- Little-endian / big-endian byte builders for the fixtures ---------------------------

struct Bytes {
    std::string b;
    // A plain literal becomes a string_view that ends at its first NUL. Tags with embedded NULs,
    // such as "JFIF\0", must therefore be passed as a std::string with an explicit length.
    Bytes& raw(std::string_view s)
    {
        b += s;
        return *this;
    }
    // Keeps only the low eight bits, which lets the wider builders pass shifted values without
    // masking them: le16(0x1234) calls u8(0x1234) for 34 and u8(0x12) for 12.
    Bytes& u8(unsigned v)
    {
        b += static_cast<char>(v & 0xFF);
        return *this;
    }
    Bytes& le16(unsigned v) { return u8(v).u8(v >> 8); }
    // Low half first, so 0x12345678 is stored as 78 56 34 12. A negative argument converts modulo
    // 2^32: -200 becomes 0xFFFFFF38, which is how a top-down bitmap height is stored.
    Bytes& le32(std::uint32_t v) { return le16(v & 0xFFFF).le16(v >> 16); }
    Bytes& be16(unsigned v) { return u8(v >> 8).u8(v); }
    Bytes& be32(std::uint32_t v) { return be16(v >> 16).be16(v & 0xFFFF); }
    Bytes& zeros(std::size_t n)
    {
        b.append(n, '\0');
        return *this;
    }
};

std::string bmp(std::int32_t width, std::int32_t height)
{
    // The declared size of 70 is the real length: 14 bytes of file header, 40 of info header and
    // 16 of pixel data. The last 40 zeros cover the remaining 24 header bytes and those 16 pixel
    // bytes, whatever width and height say.
    return Bytes{}.raw("BM").le32(70).le32(0).le32(54).le32(40).le32(width).le32(height).le16(1).le16(24).zeros(40).b;
}

std::string gif(unsigned width, unsigned height) { return Bytes{}.raw("GIF89a").le16(width).le16(height).zeros(8).b; }

std::string png(std::uint32_t width, std::uint32_t height)
{
    // The IHDR chunk length of 13 counts width, height and five more bytes, but not the checksum.
    // The nine zeros are those five bytes and a four-byte checksum that is not computed.
    return Bytes{}.raw("\x89PNG\r\n\x1A\n").be32(13).raw("IHDR").be32(width).be32(height).zeros(9).b;
}

std::string tiff(bool intel, std::uint32_t width, std::uint32_t height)
{
    Bytes t;
    // The explicit reference return type matters: with plain auto each call would return a copy of
    // the whole buffer. The byte order is chosen once here, so the directory below is written the
    // same way for both variants.
    auto u16 = [&](unsigned v) -> Bytes& { return intel ? t.le16(v) : t.be16(v); };
    auto u32 = [&](std::uint32_t v) -> Bytes& { return intel ? t.le32(v) : t.be32(v); };
    t.raw(intel ? "II" : "MM");
    u16(42);
    // The directory starts at offset 8, directly after this header: two order bytes, the 42 and
    // this four-byte offset.
    u32(8);
    // Entry count; it must match the number of 12-byte entries that follow.
    u16(3);
    // BitsPerSample, ImageWidth as SHORT, ImageLength as LONG.
    u16(258), u16(3), u32(1), u16(8), u16(0);
    // A SHORT fills only the first two of the four value bytes in either byte order, so the
    // padding follows the number. Widths above 65535 would lose their high bits here.
    u16(256), u16(3), u32(1), u16(width), u16(0);
    u16(257), u16(4), u32(1), u32(height);
    // A zero offset to the next directory ends the chain.
    u32(0);
    return t.b;
}

// A frame header segment: marker C0 or C2, size and component count.
std::string sof(unsigned marker, unsigned width, unsigned height, unsigned components)
{
    Bytes s;
    // The length counts itself but not the two marker bytes: 2 for the length, 1 for precision, 4
    // for the size, 1 for the count, and 3 per component, so three components give 17. Height is
    // stored before width, the reverse of the parameter order.
    s.u8(0xFF).u8(marker).be16(8 + 3 * components).u8(8).be16(height).be16(width).u8(components);
    for (unsigned c = 0; c < components; ++c)
        s.u8(c + 1).u8(0x11).u8(0);
    return s.b;
}

// The length 67 is 2 for itself, 1 for the table id and 64 table entries.
std::string dqt() { return Bytes{}.u8(0xFF).u8(0xDB).be16(67).u8(0).zeros(64).b; }
// The length 8 covers the scan header only; the two bytes after it stand for compressed picture
// data, which a reader cannot skip by length.
std::string sos() { return Bytes{}.u8(0xFF).u8(0xDA).be16(8).u8(1).u8(1).u8(0).u8(0).u8(63).u8(0).raw("\x12\x34").b; }
std::string eoi() { return "\xFF\xD9"; }

// Puts the given frame segments between a quantisation table and the scan. The header length of 16
// is fixed by the fields written here. An empty argument gives a well-formed start with no frame,
// hence no size to find.
std::string jfif(const std::string& frames)
{
    return Bytes{}
               .u8(0xFF)
               .u8(0xD8)
               .u8(0xFF)
               .u8(0xE0)
               .be16(16)
               .raw(std::string("JFIF\0", 5))
               .u8(1)
               .u8(1)
               .u8(0)
               .be16(1)
               .be16(1)
               .u8(0)
               .u8(0)
               .b +
           dqt() + frames + sos() + eoi();
}

// A camera file: no JFIF header, and a thumbnail with its own baseline frame inside the
// Exif segment, before the frame of the picture itself.
std::string exifJpeg(unsigned marker, unsigned width, unsigned height)
{
    // The fixed 160 x 120 differs from the sizes the tests ask for, so a reader that took the
    // thumbnail's frame for the picture's would be noticed.
    std::string thumbnail = "\xFF\xD8" + dqt() + sof(0xC0, 160, 120, 3) + sos() + eoi();
    std::string exif = std::string("Exif\0\0", 6) + thumbnail;
    // The segment length includes its own two bytes. The thumbnail takes 104 bytes and the Exif
    // tag 6, so 112 is written; a reader that steps by this length passes over the embedded frame.
    std::string app1 = Bytes{}.u8(0xFF).u8(0xE1).be16(static_cast<unsigned>(exif.size() + 2)).raw(exif).b;
    return "\xFF\xD8" + app1 + dqt() + sof(marker, width, height, 3) + sos() + eoi();
}

std::string ico(unsigned w, unsigned h)
{
    // The image data offset of 22 is the 6-byte file header plus one 16-byte directory entry. Each
    // dimension has a single byte, so 256 would be stored as 0.
    return Bytes{}.le16(0).le16(1).le16(1).u8(w).u8(h).u8(0).u8(0).le16(1).le16(32).le32(8).le32(22).zeros(8).b;
}

// A program file: DOS header, PE signature, file header and an optional header.
std::string peFile(unsigned machine, bool pe32Plus, bool dll = false)
{
    // The optional header differs in size between the two formats, and the file header must
    // announce the same number of bytes as are appended at the end.
    const unsigned optionalSize = pe32Plus ? 0xF0 : 0xE0;
    Bytes p;
    // The two letters and 0x3A zeros reach offset 0x3C, where the DOS header keeps the position of
    // the PE signature. The value 0x40 points right behind this field, so the machine number lands
    // at 0x44.
    p.raw("MZ").zeros(0x3A).le32(0x40);
    p.raw(std::string("PE\0\0", 4)).le16(machine).le16(0).le32(0).le32(0).le32(0).le16(optionalSize);
    // 0x0002 marks an executable image and 0x2000 a library; the last flag marks large address
    // support for PE32+ and a 32-bit machine otherwise.
    p.le16(0x0002 | (dll ? 0x2000 : 0) | (pe32Plus ? 0x0020 : 0x0100));
    // The format number is itself the first two bytes of the optional header, hence the two zeros
    // fewer after it.
    p.le16(pe32Plus ? 0x20B : 0x10B).zeros(optionalSize - 2);
    return p.b;
}

// A font file holding only a naming table, with Windows (UTF-16) names. Loaders that need
// the other tables find minimal ones.
std::string fontFile(const std::string& family, const std::string& style, const std::string& fullName)
{
    // Writes a zero high byte before each character, which is big-endian UTF-16 for ASCII names
    // only. The braces build a two-character string, so the NUL is kept.
    auto utf16 = [](const std::string& s) {
        std::string out;
        for (char c : s)
            out += std::string{'\0', c};
        return out;
    };
    // The name ids are 1 for the family, 2 for the style and 4 for the full name.
    std::vector<std::pair<unsigned, std::string>> names = {{1, utf16(family)}, {2, utf16(style)}, {4, utf16(fullName)}};
    Bytes name;
    // The third number is where the strings start: a 6-byte header plus three 12-byte records
    // gives 42.
    name.be16(0).be16(static_cast<unsigned>(names.size())).be16(static_cast<unsigned>(6 + 12 * names.size()));
    std::string storage;
    for (auto& [id, text] : names) {
        // Platform 3, encoding 1 and language 0x409 mark a Windows Unicode name in US English. The
        // last field is relative to the string storage, so it has to be taken before the text is
        // added. For "Orvane Test" and "Regular", 22 and 14 bytes long, the three offsets are 0,
        // 22 and 36.
        name.be16(3)
            .be16(1)
            .be16(0x409)
            .be16(id)
            .be16(static_cast<unsigned>(text.size()))
            .be16(static_cast<unsigned>(storage.size()));
        storage += text;
    }
    name.raw(storage);
    // The map keeps its keys sorted, which gives the table directory the ascending tag order that
    // the font format requires, from glyf to name.
    std::map<std::string, std::string> tables = {
        {"name", name.b},
        {"head", Bytes{}
                     .be32(0x10000)
                     .be32(0x10000)
                     .be32(0)
                     .be32(0x5F0F3CF5)
                     .be16(0)
                     .be16(1000)
                     .zeros(16)
                     .zeros(8)
                     .be16(0)
                     .be16(3)
                     .be16(2)
                     .be16(0)
                     .be16(0)
                     .b},
        {"hhea", Bytes{}.be32(0x10000).be16(800).be16(0xFF38).be16(0).be16(500).zeros(20).be16(0).be16(1).b},
        {"maxp", Bytes{}.be32(0x5000).be16(1).b},
        {"hmtx", Bytes{}.be16(500).be16(0).b},
        {"loca", Bytes{}.be16(0).be16(0).b},
        {"glyf", ""},
    };
    Bytes font;
    font.be32(0x10000).be16(static_cast<unsigned>(tables.size())).be16(0).be16(0).be16(0);
    std::string body;
    // Table data begins after the 12-byte header and one 16-byte directory entry per table: 12 +
    // 16 * 7 = 124.
    std::size_t offset = 12 + 16 * tables.size();
    for (auto& [tag, data] : tables) {
        // The position is taken before the data is appended, and the length recorded is the
        // unpadded one. The checksum stays zero.
        font.raw(tag)
            .be32(0)
            .be32(static_cast<std::uint32_t>(offset + body.size()))
            .be32(static_cast<std::uint32_t>(data.size()));
        body += data;
        // Pads to a multiple of four so that the next table starts aligned: 6 bytes get 2 more,
        // while 8 get none because of the outer remainder.
        body.append((4 - data.size() % 4) % 4, '\0');
    }
    return font.b + body;
}

// Records what the library asks of the graphical host.
class FakeHost : public platform::WindowHost {
public:
    // The one window handle the fake accepts. Tests pass another number, such as 77, to see how a
    // refused call is reported.
    static constexpr std::int32_t Known = 0x1234;
    std::map<std::int32_t, bool> topMost;
    std::uint32_t currentStyle = 0x16CF0000;
    // Left, top, right and bottom, so the window is 801 wide and 600 high. The odd width makes the
    // rounding in the centring test visible.
    platform::WindowRect rect{100, 50, 901, 650};
    // Order of style changes and redraws; the other methods do not write here.
    std::vector<std::string> calls;
    std::vector<std::int32_t> stops;
    platform::TabControl kind = platform::TabControl::ListBox;
    std::int32_t movedX = 0, movedY = 0;

    bool setTopMost(std::int32_t w, bool on) override
    {
        if (w != Known) return false;
        topMost[w] = on;
        return true;
    }
    std::optional<std::uint32_t> style(std::int32_t w) override
    {
        return w == Known ? std::optional<std::uint32_t>(currentStyle) : std::nullopt;
    }
    bool setStyle(std::int32_t w, std::uint32_t s) override
    {
        // An unknown window is refused before anything is logged, so a failed style change leaves
        // no trace in calls.
        if (w != Known) return false;
        currentStyle = s;
        calls.push_back("style");
        return true;
    }
    bool redrawFrame(std::int32_t w) override
    {
        // Logged before the handle is checked, so even a redraw aimed at an unknown window shows
        // up in calls.
        calls.push_back("redraw");
        return w == Known;
    }
    std::optional<platform::WindowRect> windowRect(std::int32_t w) override
    {
        return w == Known ? std::optional<platform::WindowRect>(rect) : std::nullopt;
    }
    bool moveToTop(std::int32_t w, std::int32_t x, std::int32_t y) override
    {
        // The position is stored for an unknown window too; only the return value tells the two
        // apart.
        movedX = x;
        movedY = y;
        return w == Known;
    }
    std::int32_t setTabStops(std::int32_t w, platform::TabControl k, const std::vector<std::int32_t>& s) override
    {
        // A refused call leaves kind and stops as they were, so a test that compares them
        // afterwards has to clear stops first.
        if (w != Known) return 0;
        kind = k;
        stops = s;
        return 1;
    }
};

// The hooks are process-wide: every test that installs one removes it again.
class DisplayHooks : public testing::Test {
protected:
    // Runs after a failed assertion as well. Drawers installed by the tests capture local
    // variables by reference, so one left in place would refer to variables that no longer exist.
    void TearDown() override
    {
        platform::setTextDrawer(nullptr);
        platform::setWindowHost(nullptr);
    }
};

} // namespace

// ---- Display ------------------------------------------------------------------------------

TEST(DisplayTest, ScreenFiguresDefaultToAFullHdScreen)
{
    std::int16_t width = 0, height = 0;
    // The height is both the return value and the second output.
    EXPECT_EQ(GetScreenResolution(&width, &height), 1080);
    EXPECT_EQ(width, 1920);
    EXPECT_EQ(height, 1080);
    EXPECT_EQ(GetDisplayBitsPerPixel(), 32);
    // Two to the power of the bit depth. For 32 bits that is one more than an unsigned 32-bit
    // integer can hold, so it is compared as a floating-point number.
    EXPECT_EQ(GetDisplayNumColors(), 4294967296.0);
    EXPECT_EQ(GetDisplayCharSize(), 96);
}

TEST(DisplayTest, ScreenFiguresComeFromPlatformIni)
{
    // Written before the first query. The later rewrite in the same test shows that the calls
    // follow the current file rather than an earlier answer.
    writePlatformIni("[Display]\r\nWidth = 1280\r\nHeight = 1024\r\nDpi = 120\r\nBits = 16\r\n");
    std::int16_t width = 0, height = 0;
    EXPECT_EQ(GetScreenResolution(&width, &height), 1024);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(GetDisplayCharSize(), 120);
    EXPECT_EQ(GetDisplayBitsPerPixel(), 16);
    EXPECT_EQ(GetDisplayNumColors(), 65536.0);

    // Values that cannot be a screen keep the defaults.
    writePlatformIni("[Display]\r\nWidth = wide\r\nHeight = 0\r\nDpi = -5\r\nBits = 64\r\n");
    // One value is no number, one is zero, one is negative and one is a depth of 64; each falls
    // back by itself to the default checked in the previous test.
    EXPECT_EQ(GetScreenResolution(&width, &height), 1080);
    EXPECT_EQ(width, 1920);
    EXPECT_EQ(GetDisplayCharSize(), 96);
    EXPECT_EQ(GetDisplayBitsPerPixel(), 32);
}

TEST(DisplayTest, AppliedDpiIsReadFromTheUsersWindowMetrics)
{
    // With no such value in the registry the answer is 0, not the 96 used as the default for
    // GetDisplayCharSize.
    EXPECT_EQ(GetDisplayAppliedDPI(), 0);
    ASSERT_TRUE(reg::importRegText("REGEDIT4\r\n[HKEY_CURRENT_USER\\Control Panel\\Desktop\\WindowMetrics]\r\n"
                                   "\"AppliedDPI\"=dword:00000090\r\n"));
    // The dword is hexadecimal: 0x90 is 9 * 16 = 144.
    EXPECT_EQ(GetDisplayAppliedDPI(), 144);
}

// ---- High-DPI compatibility flags ---------------------------------------------------------

TEST(DisplayTest, HighDpiFlagsNeedTheLayersKey)
{
    EXPECT_EQ(EnableHighDPI_UserInterface(Program), 0);
    EXPECT_EQ(DisableHighDPI_UserInterface(Program), 0);
    EXPECT_EQ(IsEnabled_HighDPI_UserInterface(Program), 0);
    // Checked after the enable call: it fails when the key is absent and does not create it.
    EXPECT_EQ(RegKeyExists(2, LayersKey), 0);
    EXPECT_EQ(EnableHighDPI_UserInterface(nullptr), 0);
    EXPECT_EQ(IsEnabled_HighDPI_UserInterface(nullptr), 0);
}

TEST(DisplayTest, HighDpiFlagsAreAddedOnceAndRemovedWithTheValue)
{
    ASSERT_EQ(CreateRegKey(2, LayersKey), -1);
    char value[1024] = {};

    EXPECT_EQ(EnableHighDPI_UserInterface(Program), -1);
    // A second enable also reports success, yet the text read below holds each flag once.
    EXPECT_EQ(EnableHighDPI_UserInterface(Program), -1);
    ASSERT_EQ(GetRegKeyStr(2, LayersKey, Program, value), -1);
    EXPECT_STREQ(value, "~ GDIDPISCALING DPIUNAWARE");
    EXPECT_EQ(IsEnabled_HighDPI_UserInterface(Program), -1);

    EXPECT_EQ(DisableHighDPI_UserInterface(Program), -1);
    // With no other layer left the whole value is deleted, so the read fails instead of returning
    // a lone "~".
    EXPECT_EQ(GetRegKeyStr(2, LayersKey, Program, value), 0);
    EXPECT_EQ(IsEnabled_HighDPI_UserInterface(Program), 0);
    EXPECT_EQ(DisableHighDPI_UserInterface(Program), 0); // nothing left to remove
}

TEST(DisplayTest, HighDpiFlagsKeepTheProgramsOtherLayers)
{
    ASSERT_EQ(CreateRegKey(2, LayersKey), -1);
    ASSERT_EQ(SetRegKeyStr(2, LayersKey, Program, "~ RUNASADMIN DPIUNAWARE"), -1);
    char value[1024] = {};

    // DPIUNAWARE alone is not enough; the setting counts as enabled only with GDIDPISCALING beside
    // it.
    EXPECT_EQ(IsEnabled_HighDPI_UserInterface(Program), 0);
    EXPECT_EQ(EnableHighDPI_UserInterface(Program), -1);
    ASSERT_EQ(GetRegKeyStr(2, LayersKey, Program, value), -1);
    // Only the missing flag is appended, at the end, and the existing entries keep their order.
    EXPECT_STREQ(value, "~ RUNASADMIN DPIUNAWARE GDIDPISCALING");

    EXPECT_EQ(DisableHighDPI_UserInterface(Program), -1);
    ASSERT_EQ(GetRegKeyStr(2, LayersKey, Program, value), -1);
    // Disabling takes out both flags, including the DPIUNAWARE that was there before enabling.
    // RUNASADMIN remains, so the value is kept.
    EXPECT_STREQ(value, "~ RUNASADMIN");
}

TEST(DisplayTest, HighDpiFlagsLeaveValuesTheyCannotHandleAlone)
{
    ASSERT_EQ(CreateRegKey(2, LayersKey), -1);
    char value[1024] = {};

    // Without the "~" the value is not in the form this family writes.
    ASSERT_EQ(SetRegKeyStr(2, LayersKey, Program, "WIN7RTM"), -1);
    EXPECT_EQ(EnableHighDPI_UserInterface(Program), 0);
    EXPECT_EQ(DisableHighDPI_UserInterface(Program), 0);
    ASSERT_EQ(GetRegKeyStr(2, LayersKey, Program, value), -1);
    EXPECT_STREQ(value, "WIN7RTM");

    // A value too long for the work area is neither cut nor extended.
    const std::string longValue = "~ " + std::string(520, 'X');
    ASSERT_EQ(SetRegKeyStr(2, LayersKey, Program, longValue.c_str()), -1);
    EXPECT_EQ(EnableHighDPI_UserInterface(Program), 0);
    EXPECT_EQ(DisableHighDPI_UserInterface(Program), 0);
    ASSERT_EQ(GetRegKeyStr(2, LayersKey, Program, value), -1);
    EXPECT_EQ(std::string(value), longValue);

    // One that would grow past it is not written either.
    const std::string nearlyFull = "~ " + std::string(500, 'Y');
    ASSERT_EQ(SetRegKeyStr(2, LayersKey, Program, nearlyFull.c_str()), -1);
    EXPECT_EQ(EnableHighDPI_UserInterface(Program), 0);
    ASSERT_EQ(GetRegKeyStr(2, LayersKey, Program, value), -1);
    EXPECT_EQ(std::string(value), nearlyFull);
}

// ---- Fonts --------------------------------------------------------------------------------

TEST(DisplayTest, BasicFontsAreKnownWhateverTheCase)
{
    // Names are compared as a whole: "Arial Black" is not accepted for starting with "Arial".
    // Empty and null names give 0.
    const struct {
        const char* name;
        std::int32_t expected;
    } cases[] = {{"Arial", -1},  {"courier new", -1}, {"MS SANS SERIF", -1}, {"Times New Roman", -1},
                 {"Symbol", -1}, {"wingdings", -1},   {"Arial Black", 0},    {"Tahoma", 0},
                 {"", 0},        {nullptr, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "(null)");
        EXPECT_EQ(IsWindowsBasicFont(c.name), c.expected);
    }
}

TEST(DisplayTest, FontInformationEnumeratesTheFontsKey)
{
    ASSERT_TRUE(reg::importRegText("REGEDIT4\r\n"
                                   "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts]\r\n"
                                   "\"Arial (TrueType)\"=\"arial.ttf\"\r\n"
                                   "\"Courier 10,12,15\"=\"COURE.FON\"\r\n"));
    char name[255], file[255];
    EXPECT_EQ(GetFontInformation(0, name, file), -1);
    EXPECT_STREQ(name, "Arial (TrueType)");
    EXPECT_STREQ(file, "arial.ttf");
    EXPECT_EQ(GetFontInformation(1, name, file), -1);
    EXPECT_STREQ(name, "Courier 10,12,15");
    EXPECT_STREQ(file, "COURE.FON");

    // An index past the last entry empties both outputs, so a caller that loops until 0 finds no
    // leftovers from the previous font.
    EXPECT_EQ(GetFontInformation(2, name, file), 0);
    EXPECT_STREQ(name, "");
    EXPECT_STREQ(file, "");
    EXPECT_EQ(GetFontInformation(-1, name, file), 0);
    // Even when the name output is null and the call fails, the other output is still emptied.
    EXPECT_EQ(GetFontInformation(0, nullptr, file), 0);
    EXPECT_STREQ(file, "");
}

TEST(DisplayTest, FontInformationOnTheWindows95FamilyReadsItsOwnKey)
{
    useProfile("Windows98");
    ASSERT_TRUE(reg::importRegText("REGEDIT4\r\n"
                                   "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Fonts]\r\n"
                                   "\"Tahoma (TrueType)\"=\"TAHOMA.TTF\"\r\n"));
    char name[255], file[255];
    EXPECT_EQ(GetFontInformation(0, name, file), -1);
    EXPECT_STREQ(name, "Tahoma (TrueType)");
    EXPECT_STREQ(file, "TAHOMA.TTF");

    // The registry is unchanged, but this profile reads the "Windows NT" key, where nothing was
    // imported, so the same index now fails.
    useProfile("Windows10");
    EXPECT_EQ(GetFontInformation(0, name, file), 0);
}

TEST(DisplayTest, FontInformationRefusesEntriesLongerThanItsOutputs)
{
    const std::string longFile(300, 'f');
    ASSERT_TRUE(reg::importRegText("REGEDIT4\r\n"
                                   "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts]\r\n"
                                   "\"Long\"=\"" +
                                   longFile + "\"\r\n"));
    // Sixteen bytes beyond the 255 the function may fill act as a guard area. They are set to 'z',
    // and the check on file[255] would catch a write just past the end.
    char name[255], file[255 + 16];
    std::memset(file, 'z', sizeof file);
    EXPECT_EQ(GetFontInformation(0, name, file), 0);
    EXPECT_STREQ(file, "");
    EXPECT_EQ(file[255], 'z');
}

TEST(DisplayTest, FontFamilyInformationListsTheStylesOfOneFace)
{
    const fs::path fonts = platform::prefixDir() / "drive_c/Windows/Fonts";
    // Two files share one family and differ in style; the third has another family and must not be
    // counted.
    writeFile(fonts / "orvtest.ttf", fontFile("Orvane Test", "Regular", "Orvane Test"));
    writeFile(fonts / "orvtestb.ttf", fontFile("Orvane Test", "Bold", "Orvane Test Bold"));
    writeFile(fonts / "other.ttf", fontFile("Orvane Other", "Regular", "Orvane Other"));

    char out[300] = {};
    EXPECT_EQ(GetFontFamilyInformation("Orvane Test", 0, out), 1);
    EXPECT_STREQ(out, "Orvane Test");
    // The family matches whatever its case. The index runs over the styles of that family, and the
    // output is the full name, "Orvane Test Bold", not the style or the family.
    EXPECT_EQ(GetFontFamilyInformation("orvane test", 1, out), 1);
    EXPECT_STREQ(out, "Orvane Test Bold");

    // On failure this function leaves the output alone, unlike GetFontInformation, which empties
    // its own.
    std::strcpy(out, "untouched");
    EXPECT_EQ(GetFontFamilyInformation("Orvane Test", 2, out), 0);
    EXPECT_EQ(GetFontFamilyInformation("Orvane Missing", 0, out), 0);
    EXPECT_EQ(GetFontFamilyInformation("Orvane Test", -1, out), 0);
    EXPECT_STREQ(out, "untouched");
    EXPECT_EQ(GetFontFamilyInformation(nullptr, 0, out), 0);
    EXPECT_EQ(GetFontFamilyInformation("Orvane Test", 0, nullptr), 0);
}

// ---- Colours ------------------------------------------------------------------------------

TEST(DisplayTest, ColoursSplitAndConvertToHexText)
{
    // Red is in the lowest byte: 10 + 2816 + 786432 = 789258, or 0x0C0B0A. The split returns the
    // blue part, 12, as its result.
    const std::int32_t color = 10 + 11 * 256 + 12 * 65536;
    std::int32_t r = -1, g = -1, b = -1;
    EXPECT_EQ(SplitRGBColor(color, &r, &g, &b), 12);
    EXPECT_EQ(r, 10);
    EXPECT_EQ(g, 11);
    EXPECT_EQ(b, 12);

    char out[7];
    EXPECT_EQ(ConvertRGBValueToHexString(color, out), 6);
    // The text starts with red, so its byte pairs run opposite to the hexadecimal form of the
    // number: 0x0C0B0A becomes "0A0B0C".
    EXPECT_STREQ(out, "0A0B0C");
    EXPECT_EQ(ConvertRGBValueToHexString(0x00FFEEDD, out), 6);
    EXPECT_STREQ(out, "DDEEFF");
}

TEST(DisplayTest, HexTextConvertsToAColourValue)
{
    // A start value that no successful row produces, so a refused text can be seen to leave the
    // output unwritten.
    const std::int32_t untouched = 0x55AA55AA;
    // One leading "#" or "&" may be followed by a lower-case "0x", and exactly six characters must
    // then remain. A capital "0X" or a doubled "#" is therefore refused as a wrong length.
    const struct {
        const char* text;
        std::int32_t result;
        std::int32_t color;
    } cases[] = {
        {"0A0B0C", -1, 0x0C0B0A},   {"#0A0B0C", -1, 0x0C0B0A},   {"&0a0b0c", -1, 0x0C0B0A},
        {"0x0A0B0C", -1, 0x0C0B0A}, {"#0x0A0B0C", -1, 0x0C0B0A}, {"FF0000", -1, 0x0000FF},
        {"12345G", -1, 0x5}, // reading stops at the first character that is no digit: "5G3412"
        {"0X0A0B0C", 0, untouched}, {"0A0B0", 0, untouched},     {"0A0B0C0", 0, untouched},
        {"##0A0B0C", 0, untouched}, {"", 0, untouched},          {"0A0B0C0A0B0C0A0B0", 0, untouched},
        {nullptr, 0, untouched},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        std::int32_t color = untouched;
        EXPECT_EQ(ConvertHexStringToRGBValue(c.text, &color), c.result);
        EXPECT_EQ(color, c.color);
    }
    EXPECT_EQ(ConvertHexStringToRGBValue("0A0B0C", nullptr), 0);
}

TEST(DisplayTest, ColoursCompareByComponentsThenBySums)
{
    auto rgb = [](int r, int g, int b) { return r + g * 256 + b * 65536; };
    // The packed numbers themselves are not what is compared: rgb(200, 0, 0) is the smaller
    // integer against rgb(10, 20, 30), yet its sum of 200 against 60 makes it the greater colour.
    const struct {
        std::int32_t a, b, expected;
    } cases[] = {
        {rgb(10, 20, 30), rgb(10, 20, 30), 0},
        {rgb(255, 0, 0), rgb(0, 0, 255), 0},    // equal sums, neither all greater nor all smaller
        {rgb(20, 30, 40), rgb(10, 20, 30), 1},  // every component greater
        {rgb(10, 20, 30), rgb(20, 30, 40), -1}, // every component smaller
        {rgb(200, 0, 0), rgb(10, 20, 30), 1},   // mixed, larger sum
        {rgb(0, 0, 50), rgb(10, 20, 30), -1},   // mixed, smaller sum
        {rgb(10, 20, 30), rgb(10, 20, 31), -1}, // one greater, others equal: sums decide
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.a << " vs " << c.b);
        EXPECT_EQ(CompareColors(c.a, c.b), c.expected);
    }
}

// ---- Pictures -----------------------------------------------------------------------------

TEST(DisplayTest, PictureTypesComeFromTheFileHeader)
{
    // 0 means there was nothing to read, and 1 that there was content of a kind not recognised.
    // Three bytes are enough for a GIF, so the cut file still gives 102, while a JPEG needs its
    // JFIF header.
    const struct {
        const char* name;
        std::string bytes;
        std::int32_t type;
    } cases[] = {
        {"p.bmp", bmp(4, 4), 101},
        {"p.gif", gif(4, 4), 102},
        {"p.jpg", jfif(sof(0xC0, 4, 4, 3)), 103},
        {"camera.jpg", exifJpeg(0xC0, 4, 4), 1}, // no JFIF header
        {"p.tif", tiff(true, 4, 4), 104},
        {"m.tif", tiff(false, 4, 4), 1}, // Motorola byte order
        {"p.png", png(4, 4), 105},
        {"p.ico", ico(16, 16), 1},
        {"notes.txt", "plain text, no picture", 1},
        {"short.gif", "GIF", 102},
        {"empty.bmp", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(c.name, c.bytes);
        EXPECT_EQ(GetPictureFileType(c.name), c.type);
    }
    EXPECT_EQ(GetPictureFileType("missing.bmp"), 0);
    EXPECT_EQ(GetPictureFileType(nullptr), 0);
    // A directory with a picture's extension is treated like a missing file.
    fs::create_directory("folder.bmp");
    EXPECT_EQ(GetPictureFileType("folder.bmp"), 0);
}

TEST(DisplayTest, PictureDimensionsOfBmpGifAndJpeg)
{
    // Success is -1 for bitmaps and GIFs but 1 for JPEGs. PNG and Intel TIFF have type numbers of
    // their own, yet give no size here. A negative bitmap height comes back as 200, and the
    // 12-byte bitmap header holds its dimensions in 16 bits instead of 32.
    const struct {
        const char* name;
        std::string bytes;
        std::int32_t result, width, height;
    } cases[] = {
        {"p.bmp", bmp(300, 200), -1, 300, 200},
        {"topdown.bmp", bmp(300, -200), -1, 300, 200},
        {"os2.bmp", Bytes{}.raw("BM").le32(40).le32(0).le32(26).le32(12).le16(640).le16(480).le16(1).le16(24).b, -1,
         640, 480},
        {"p.gif", gif(640, 480), -1, 640, 480},
        {"p.png", png(1024, 768), 0, 0, 0},
        {"intel.tif", tiff(true, 800, 600), 0, 0, 0},
        {"baseline.jpg", jfif(sof(0xC0, 320, 240, 3)), 1, 320, 240},
        {"progressive.jpg", jfif(sof(0xC2, 321, 241, 3)), 1, 321, 241},
        {"camera.jpg", exifJpeg(0xC0, 1600, 1200), 0, 0, 0},
        {"p.ico", ico(32, 48), 0, 0, 0},
        {"noframe.jpg", jfif(""), 0, 0, 0},
        {"notes.txt", "plain text, no picture", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(c.name, c.bytes);
        // The start value is neither zero nor a size in the table, so the zeros expected for
        // failing files must have been written by the call.
        std::int32_t w = -7, h = -7;
        EXPECT_EQ(GetPictureFileDimensions(c.name, &w, &h), c.result);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
    }
    std::int32_t w = -7, h = -7;
    EXPECT_EQ(GetPictureFileDimensions("missing.gif", &w, &h), 0);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
}

TEST(DisplayTest, JpegColourSystemComesFromTheFirstBaselineFrame)
{
    // For 1, 3 and 4 components the code is 200 plus the count; two components give 2. A
    // progressive frame, accepted for the dimensions, does not count here and gives 0. Files not
    // taken for a JPEG give 10, empty or missing ones 0.
    const struct {
        const char* name;
        std::string bytes;
        std::int32_t code;
    } cases[] = {
        {"grey.jpg", jfif(sof(0xC0, 8, 8, 1)), 201},
        {"colour.jpg", jfif(sof(0xC0, 8, 8, 3)), 203},
        {"cmyk.jpg", jfif(sof(0xC0, 8, 8, 4)), 204},
        {"two.jpg", jfif(sof(0xC0, 8, 8, 2)), 2},
        {"progressive.jpg", jfif(sof(0xC2, 8, 8, 1)), 0},
        {"camera.jpg", exifJpeg(0xC0, 8, 8), 10}, // not JFIF: not taken for a JPEG
        {"p.gif", gif(8, 8), 10},
        {"notes.txt", "plain text", 10},
        {"empty.jpg", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(c.name, c.bytes);
        EXPECT_EQ(GetJPEGColorSystem(c.name), c.code);
    }
    EXPECT_EQ(GetJPEGColorSystem("missing.jpg"), 0);
}

TEST(DisplayTest, TruncatedPicturesGiveNoSizeAndNoStrayRead)
{
    const std::string pictures[] = {
        bmp(30, 20), gif(30, 20), png(30, 20), tiff(true, 30, 20), jfif(sof(0xC0, 30, 20, 3)),
    };
    for (const std::string& full : pictures) {
        // Tries each proper prefix from the empty file to one byte short. A bitmap cut to 24 bytes
        // has its whole width but half of its height, and must report zeros rather than the one
        // number it has.
        for (std::size_t n = 0; n < full.size(); ++n) {
            SCOPED_TRACE(testing::Message() << "picture of " << full.size() << " bytes cut to " << n);
            writeFile("cut.pic", full.substr(0, n));
            std::int32_t w = -7, h = -7;
            const std::int32_t result = GetPictureFileDimensions("cut.pic", &w, &h);
            if (result == 0) {
                EXPECT_EQ(w, 0);
                EXPECT_EQ(h, 0);
            } else {
                // A camera file cut before its own frame still holds its thumbnail's.
                EXPECT_TRUE((w == 30 && h == 20) || (w == 160 && h == 120)) << w << " x " << h;
            }
            // The result is not compared, because it depends on where the cut falls; the call runs
            // the frame search over the same prefix.
            GetJPEGColorSystem("cut.pic");
        }
    }
}

// ---- Text on the host's device contexts ---------------------------------------------------

TEST_F(DisplayHooks, TextNeedsAHostToDrawOn)
{
    EXPECT_EQ(TextVertical(1, 0, 0, "abc"), 0);
    EXPECT_EQ(TextRotate(1, 0, 0, 900, "abc"), 0);
}

TEST_F(DisplayHooks, VerticalTextDrawsOneCharacterPerLine)
{
    std::vector<platform::TextRequest> drawn;
    // The text is copied into strings of its own, so the comparison does not depend on what a
    // saved request's text refers to once the callback has returned.
    std::vector<std::string> texts;
    int failAt = -1;
    platform::setTextDrawer([&](platform::TextRequest& r) {
        // Measuring requests are answered without being recorded, so drawn holds real drawing
        // only. The fixed height of 13 makes the line step predictable.
        if (r.measureOnly) {
            r.width = static_cast<std::int32_t>(7 * r.text.size());
            r.height = 13;
            return true;
        }
        // Fails the draw whose zero-based position equals failAt; -1 matches none. With 1, "a" is
        // drawn and "b" refused, and "c" must not be tried.
        if (static_cast<int>(drawn.size()) == failAt) return false;
        drawn.push_back(r);
        texts.emplace_back(r.text);
        return true;
    });

    EXPECT_EQ(TextVertical(5, 10, 20, "abc"), 1);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "b", "c"}));
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(drawn[i].deviceContext, 5);
        EXPECT_EQ(drawn[i].x, 10);
        // Each character moves down by the measured height, giving 20, 33 and 46, while x stays
        // put.
        EXPECT_EQ(drawn[i].y, 20 + 13 * static_cast<int>(i));
    }

    drawn.clear();
    failAt = 1;
    EXPECT_EQ(TextVertical(5, 10, 20, "abc"), 0);
    EXPECT_EQ(drawn.size(), 1u); // stops at the first character that fails

    drawn.clear();
    EXPECT_EQ(TextVertical(5, 10, 20, ""), 0);
    EXPECT_EQ(TextVertical(5, 10, 20, nullptr), 0);
    EXPECT_TRUE(drawn.empty());
}

TEST_F(DisplayHooks, RotatedTextPassesTheAngleToTheHost)
{
    platform::TextRequest seen;
    std::string text;
    platform::setTextDrawer([&](platform::TextRequest& r) {
        seen = r;
        text = std::string(r.text);
        // Accepts one device context only, so the last call, on context 8, shows that a refusal by
        // the host comes back as 0.
        return r.deviceContext == 9;
    });
    EXPECT_EQ(TextRotate(9, 3, 4, 450, "turned"), 1);
    EXPECT_EQ(seen.angle, 450);
    EXPECT_EQ(seen.x, 3);
    EXPECT_EQ(seen.y, 4);
    EXPECT_FALSE(seen.measureOnly);
    EXPECT_EQ(text, "turned");
    EXPECT_EQ(TextRotate(8, 3, 4, 450, "turned"), 0);
}

// ---- Windows and controls -----------------------------------------------------------------

TEST_F(DisplayHooks, WindowCallsFailWithoutAHost)
{
    EXPECT_EQ(SetWindowTopMost(FakeHost::Known), 0);
    EXPECT_EQ(SetWindowNotTopMost(FakeHost::Known), 0);
    EXPECT_EQ(HideFormCaption(FakeHost::Known, 1), 0);
    EXPECT_EQ(CenterWin(FakeHost::Known), 0);
    EXPECT_EQ(SetListBoxTabs(FakeHost::Known, 20, 40, 0, 0, 0), 0);
    EXPECT_EQ(SetTextBoxTabs(FakeHost::Known, 20, 40, 0, 0, 0), 0);
}

TEST_F(DisplayHooks, TopMostAndCaption)
{
    // The test keeps its own shared reference so that it can inspect the fake after handing it
    // over.
    auto host = std::make_shared<FakeHost>();
    platform::setWindowHost(host);

    EXPECT_EQ(SetWindowTopMost(FakeHost::Known), -1);
    EXPECT_TRUE(host->topMost[FakeHost::Known]);
    EXPECT_EQ(SetWindowNotTopMost(FakeHost::Known), -1);
    EXPECT_FALSE(host->topMost[FakeHost::Known]);
    EXPECT_EQ(SetWindowTopMost(77), 0);

    // Any non-zero flag tested here hides the caption; 0 brings it back.
    EXPECT_EQ(HideFormCaption(FakeHost::Known, -1), -1);
    // The caption bits 0x00C00000 are cleared and the rest stays: CF becomes 0F in the second
    // byte. The frame is redrawn after the new style is set.
    EXPECT_EQ(host->currentStyle, 0x160F0000u);
    EXPECT_EQ(host->calls, (std::vector<std::string>{"style", "redraw"}));
    EXPECT_EQ(HideFormCaption(FakeHost::Known, 0), -1);
    EXPECT_EQ(host->currentStyle, 0x16CF0000u);
    host->calls.clear();
    EXPECT_EQ(HideFormCaption(77, 1), 0);
    // The fake logs a redraw even for an unknown window, so an empty list means that the call gave
    // up before asking for one.
    EXPECT_TRUE(host->calls.empty());
}

TEST_F(DisplayHooks, CenterWinUsesTheScreenAndWholeNumberDivision)
{
    auto host = std::make_shared<FakeHost>();
    platform::setWindowHost(host);

    EXPECT_EQ(CenterWin(FakeHost::Known), -1); // 801 x 600 on 1920 x 1080
    // (1920 - 801) / 2 is 1119 / 2, cut to 559; vertically (1080 - 600) / 2 is 240.
    EXPECT_EQ(host->movedX, 559);
    EXPECT_EQ(host->movedY, 240);

    writePlatformIni("[Display]\r\nWidth = 640\r\nHeight = 480\r\n");
    EXPECT_EQ(CenterWin(FakeHost::Known), -1); // wider than the screen: off its left edge
    // (640 - 801) / 2 is -161 / 2. Integer division rounds toward zero and gives -80, where
    // rounding down would give -81. The negative position is passed on, not limited to the screen
    // edge.
    EXPECT_EQ(host->movedX, -80);
    EXPECT_EQ(host->movedY, -60);
    EXPECT_EQ(CenterWin(77), 0);
}

TEST_F(DisplayHooks, TabStopsAreTheLeadingNonZeroValues)
{
    auto host = std::make_shared<FakeHost>();
    platform::setWindowHost(host);
    // The first zero ends the list, so in the second row 30, 40 and 50 are dropped. A zero in
    // first place leaves no stops, and the call returns 0.
    const struct {
        std::int32_t tabs[5];
        std::vector<std::int32_t> stops;
        std::int32_t result;
    } cases[] = {
        {{20, 40, 0, 0, 0}, {20, 40}, 1},
        {{10, 0, 30, 40, 50}, {10}, 1},
        {{8, 16, 24, 32, 40}, {8, 16, 24, 32, 40}, 1},
        {{0, 10, 20, 30, 40}, {}, 0}, // nothing is sent
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tabs[0] << "," << c.tabs[1] << "," << c.tabs[2]);
        // Cleared per row, otherwise the stops of the previous row would still be there when
        // nothing is sent.
        host->stops.clear();
        EXPECT_EQ(SetListBoxTabs(FakeHost::Known, c.tabs[0], c.tabs[1], c.tabs[2], c.tabs[3], c.tabs[4]), c.result);
        EXPECT_EQ(host->stops, c.stops);
        EXPECT_EQ(host->kind, platform::TabControl::ListBox);
    }
    EXPECT_EQ(SetTextBoxTabs(FakeHost::Known, 12, 0, 0, 0, 0), 1);
    // The fake starts out with ListBox, so this change shows that the text box call names its own
    // kind of control.
    EXPECT_EQ(host->kind, platform::TabControl::TextBox);
    EXPECT_EQ(host->stops, std::vector<std::int32_t>{12});
    EXPECT_EQ(SetTextBoxTabs(77, 12, 0, 0, 0, 0), 0);
}

// ---- Bitness ------------------------------------------------------------------------------

TEST(DisplayTest, SixtyFourBitWindowsNeedsNt6AndTheWowQuery)
{
    // Two conditions must hold together: XP gives 0 even with Is64Bit set, and Windows10 gives 0
    // once IsWow64Process is listed as missing.
    const struct {
        const char* profile;
        const char* more;
        std::int32_t expected;
    } cases[] = {
        {"Windows10", "", -1},
        {"Windows7", "", -1},
        {"Windows10", "Is64Bit = 0\r\n", 0},
        {"Windows10", "MissingFunctions = IsWow64Process\r\n", 0},
        {"WindowsXP", "Is64Bit = 1\r\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.profile) + " " + c.more);
        useProfile(c.profile, c.more);
        EXPECT_EQ(Is64BitWindows(), c.expected);
    }
}

TEST(DisplayTest, BinaryFileBitnessReadsTheProgramHeader)
{
    // The extension is checked as well, in either case: the same 64-bit bytes give 64 as .exe and
    // 0 as .dat. The file cut at 0x44 ends just before the machine number, and the one with offset
    // 0x7FFFFFF0 points far beyond its end; both give 0, as does an ARM machine.
    const struct {
        const char* name;
        std::string bytes;
        std::int32_t expected;
    } cases[] = {
        {"tool64.exe", peFile(0x8664, true), 64},
        {"tool64.dat", peFile(0x8664, true), 0},
        {"LIB32.DLL", peFile(0x014C, false, true), 32},
        {"control.ocx", peFile(0x014C, false, true), 32},
        {"arm.exe", peFile(0xAA64, true), 0},
        {"dos.exe", Bytes{}.raw("MZ").zeros(62).b, 0},
        {"cut.exe", peFile(0x8664, true).substr(0, 0x44), 0},
        {"far.exe", Bytes{}.raw("MZ").zeros(0x3A).le32(0x7FFFFFF0).zeros(64).b, 0},
        {"text.exe", "not a program", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(c.name, c.bytes);
        EXPECT_EQ(GetBinaryFileBitness(c.name), c.expected);
    }
    EXPECT_EQ(GetBinaryFileBitness("missing.exe"), 0);
    EXPECT_EQ(GetBinaryFileBitness(""), 0);
    EXPECT_EQ(GetBinaryFileBitness(nullptr), 0);
}

TEST(DisplayTest, ApplicationBitnessAsksTheBinaryTypeQuery)
{
    writeFile("app64.exe", peFile(0x8664, true));
    writeFile("app32.exe", peFile(0x014C, false));
    writeFile("lib32.dll", peFile(0x014C, false, true));
    writeFile("notes.txt", "no program");
    EXPECT_EQ(GetApplicationBitness("app64.exe"), 64);
    EXPECT_EQ(GetApplicationBitness("app32.exe"), 32);
    // A library gives 0 here, although GetBinaryFileBitness reports 32 for the same kind of file.
    EXPECT_EQ(GetApplicationBitness("lib32.dll"), 0);
    EXPECT_EQ(GetApplicationBitness("notes.txt"), 0);
    EXPECT_EQ(GetApplicationBitness("missing.exe"), 0);
    EXPECT_EQ(GetApplicationBitness(nullptr), 0);

    useProfile("WindowsXP");
    EXPECT_EQ(GetApplicationBitness("app64.exe"), 64);

    useProfile("Windows10", "MissingFunctions = GetBinaryTypeA\r\n");
    // The 64-bit program is unchanged; only the query is absent from this profile, so there is no
    // bitness to report.
    EXPECT_EQ(GetApplicationBitness("app64.exe"), 0);

    // Before XP every existing file counts as a 32-bit program.
    useProfile("Windows2000");
    EXPECT_EQ(GetApplicationBitness("notes.txt"), 32);
    // The existence check still applies on this profile, so the blanket answer of 32 is not given
    // for a missing file.
    EXPECT_EQ(GetApplicationBitness("missing.exe"), 0);
}

// ---- Button style -------------------------------------------------------------------------

TEST(DisplayTest, ButtonStyleIsStoredForThePushButtons)
{
    constexpr const char* key = "Software\\Tarnwick\\Components\\VIDoziza";
    EXPECT_EQ(GetVIDozizaStyle(), 0);
    // Reading the style returns 0 by default and does not create the key.
    EXPECT_EQ(RegKeyExists(2, key), 0);

    EXPECT_EQ(SetVIDozizaStyle(3), 0);
    EXPECT_EQ(RegKeyExists(2, key), -1); // created all the same
    std::int32_t stored = -5;
    // The key exists after the refused 3 but holds no iStyle value, so later reads still get the
    // default.
    EXPECT_EQ(GetRegKeyVal(2, key, "iStyle", &stored), 0);

    EXPECT_EQ(SetVIDozizaStyle(2), -1);
    EXPECT_EQ(GetVIDozizaStyle(), 2);
    EXPECT_EQ(SetVIDozizaStyle(0), -1);
    EXPECT_EQ(GetVIDozizaStyle(), 0);
    EXPECT_EQ(SetVIDozizaStyle(1), -1);
    // A value below the range fails like one above it, and the stored 1 survives. The styles
    // accepted here are 0, 1 and 2.
    EXPECT_EQ(SetVIDozizaStyle(-1), 0);
    EXPECT_EQ(GetVIDozizaStyle(), 1);
}
