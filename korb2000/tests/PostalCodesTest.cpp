#include "korb2000/PostalCodes.h"
#include "platform/Messages.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// One source record of the default layout: code, name from offset 5, 82 bytes with CR LF.
std::string record(const std::string& code, const std::string& name)
{
    std::string r = code + name;
    r.resize(80, ' ');
    return r + "\r\n";
}

std::string le32(std::uint32_t v)
{
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

// A table file put together by hand, for files the writer would never produce.
std::string handTable(const std::string& names, const std::vector<std::pair<std::int32_t, std::int32_t>>& index)
{
    std::string t = "TARNWICK_PNR_FILE@@" + le32(static_cast<std::uint32_t>(names.size())) + names;
    t += std::string(4, '\0');
    for (auto [code, offset] : index)
        t += le32(static_cast<std::uint32_t>(code)) + le32(static_cast<std::uint32_t>(offset));
    return t + std::string(8, '\0');
}

struct Place {
    char data[64];
    Place()
    {
        std::memset(data, 'Z', sizeof data);
        data[sizeof data - 1] = '\0';
    }
    std::string str() const { return data; }
};

int messages = 0;
std::string lastText, lastTitle;
int recordMessage(std::string_view text, std::string_view title, unsigned)
{
    ++messages;
    lastText = text;
    lastTitle = title;
    return orvane::platform::IdOk;
}

class PostalCodes : public testing::Test {
protected:
    void SetUp() override
    {
        XPNrUnloadTable();
        XPNrSetSrcLineWidth(82);
        XPNrSetPlaceSourcePos(5);
        orvane::platform::setMessageHandler({});
        messages = 0;
    }
    void TearDown() override { orvane::platform::setMessageHandler({}); }

    // Writes the source, creates and loads its table.
    void loadFrom(const std::string& source)
    {
        orvane::test::writeFile("src.txt", source);
        ASSERT_EQ(XPNrCreateTable("src.txt", "table.pnr"), 0);
        ASSERT_EQ(XPNrLoadTable("table.pnr"), 0);
    }
};

} // namespace

TEST_F(PostalCodes, TableFileMatchesTheLayoutByteForByte)
{
    orvane::test::writeFile("src.txt", record("22100", "Lund") + record("23456", "Malm\xF6") + record("24010", "Lund"));
    ASSERT_EQ(XPNrCreateTable("src.txt", "table.pnr"), 0);

    std::string expected("TARNWICK_PNR_FILE@@", 19);
    expected += std::string("\x0D\x00\x00\x00", 4); // L = 13
    expected += "Lund@Malm\xF6@@@";                 // names block
    expected += std::string("\x00\x00\x00\x00", 4);
    expected += std::string("\x54\x56\x00\x00\x00\x00\x00\x00", 8); // 22100, offset 0
    expected += std::string("\xA0\x5B\x00\x00\x05\x00\x00\x00", 8); // 23456, offset 5
    expected += std::string("\xCA\x5D\x00\x00\x00\x00\x00\x00", 8); // 24010, offset 0
    expected += std::string(8, '\0');                               // end record
    EXPECT_EQ(orvane::test::readFile("table.pnr"), expected);

    // Creating leaves no table loaded.
    Place out;
    EXPECT_EQ(XPNrGetPlace("22100", out.data), 2);
}

TEST_F(PostalCodes, LookUp)
{
    // VIK is the tail of STORVIK and shares its text in the names block.
    loadFrom(record("11120", "STOCKHOLM") + record("22100", "LUND") + record("81291", "STORVIK") +
             record("81300", "VIK") + record("90325", "UME\xC5 SYD"));
    std::string file = orvane::test::readFile("table.pnr");
    const std::size_t length = 34;
    EXPECT_EQ(file.substr(19, 4), le32(length));
    EXPECT_EQ(file.substr(23, length), "STOCKHOLM@LUND@STORVIK@UME\xC5 SYD@@@");
    EXPECT_EQ(file.substr(27 + length + 3 * 8 + 4, 4), le32(19)); // VIK's offset, inside STORVIK

    struct Case {
        const char* code;
        int result;
        const char* place;
    } cases[] = {
        {"22100", 0, "LUND"},      {"81300", 0, "VIK"}, {"81291", 0, "STORVIK"}, {"90325", 0, "UME\xC5 SYD"},
        {"11120", 0, "STOCKHOLM"}, {"10000", 1, ""},    {"22101", 1, ""},        {"99999", 1, ""},
        {" 2210", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Place out;
        EXPECT_EQ(XPNrGetPlace(c.code, out.data), c.result);
        EXPECT_EQ(out.str(), c.place);
    }
    for (const char* bad : {"123 45", "1234", "", "00000", "abcde"}) {
        SCOPED_TRACE(bad);
        Place out;
        EXPECT_EQ(XPNrGetPlace(bad, out.data), 6);
    }
    Place out;
    EXPECT_EQ(XPNrGetPlace(nullptr, out.data), 6);
    EXPECT_EQ(XPNrGetPlace("22100", nullptr), 6);

    XPNrUnloadTable();
    EXPECT_EQ(XPNrGetPlace("22100", out.data), 2);
}

TEST_F(PostalCodes, LookUpStopsAtAGreaterCode)
{
    loadFrom(record("30000", "LATER") + record("20000", "EARLIER"));
    Place out;
    EXPECT_EQ(XPNrGetPlace("30000", out.data), 0);
    EXPECT_EQ(XPNrGetPlace("20000", out.data), 1);
}

TEST_F(PostalCodes, LoadRefusesBadFiles)
{
    std::string good = handTable("A@@@", {{12345, 0}});
    struct Case {
        const char* name;
        std::string bytes;
        int result;
    } cases[] = {
        {"short", "TARNWICK", 3},
        {"other magic", "TARNWICK_PNR_FILE@X" + good.substr(19), 3},
        {"names too long", "TARNWICK_PNR_FILE@@" + le32(50000) + std::string(50100, '@'), 4},
        {"no length", "TARNWICK_PNR_FILE@@\x01", 4},
        {"names cut short", good.substr(0, 23 + 3), 4},
        {"no index", good.substr(0, 23 + 4 + 4), 4},
        {"empty file", "", 3},
        {"good", good, 0},
    };
    orvane::test::writeFile("g.pnr", good);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        orvane::test::writeFile("t.pnr", c.bytes);
        // A failed load also drops the table loaded before it.
        ASSERT_EQ(XPNrLoadTable("g.pnr"), 0);
        EXPECT_EQ(XPNrLoadTable("t.pnr"), c.result);
        Place out;
        EXPECT_EQ(XPNrGetPlace("12345", out.data), c.result == 0 ? 0 : 2);
    }
    EXPECT_EQ(XPNrLoadTable("missing.pnr"), 2);
    EXPECT_EQ(XPNrLoadTable(nullptr), 2);
    EXPECT_EQ(messages, 0);
}

TEST_F(PostalCodes, OlderFormatIsReportedOnce)
{
    orvane::test::writeFile("old.pnr", "VORSDALE_PNR_FILE@@" + le32(4) + "A@@@" + std::string(4, '\0') + le32(12345) +
                                           le32(0) + std::string(8, '\0'));
    orvane::platform::setMessageHandler(recordMessage);
    EXPECT_EQ(XPNrLoadTable("old.pnr"), 10);
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(lastTitle, "F\xF6r gammal postnummerfil");
    EXPECT_EQ(lastText, "Postnummerfilen \xE4r f\xF6r gammal f\xF6r att fungera tillsammans med denna version av "
                        "KORB2000.DLL! Kontakta din tillverkare f\xF6r att erh\xE5lla en nyare version av "
                        "postnummerfilen.");
    Place out;
    EXPECT_EQ(XPNrGetPlace("12345", out.data), 2);

    // Without a hook the message goes to standard error, as UTF-8.
    orvane::platform::setMessageHandler({});
    testing::internal::CaptureStderr();
    EXPECT_EQ(XPNrLoadTable("old.pnr"), 10);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("F\xC3\xB6r gammal postnummerfil: Postnummerfilen \xC3\xA4r f\xC3\xB6r gammal", 0), 0u) << err;
    EXPECT_EQ(messages, 1);
}

TEST_F(PostalCodes, DamagedOffsetsNeverLeaveTheNamesBlock)
{
    std::string noAt(60, 'A');
    orvane::test::writeFile("bad.pnr", handTable(noAt, {{11111, 0},
                                                        {22222, -1},
                                                        {33333, -50000},
                                                        {44444, INT32_MIN},
                                                        {55555, 50001},
                                                        {66666, INT32_MAX},
                                                        {77777, 50000}}));
    ASSERT_EQ(XPNrLoadTable("bad.pnr"), 0);
    struct Case {
        const char* code;
        int result;
        std::string place;
    } cases[] = {
        {"11111", 0, std::string(50, 'A')}, // no "@": cut at 50 characters
        {"22222", 7, ""},
        {"33333", 7, ""},
        {"44444", 7, ""},
        {"55555", 7, ""},
        {"66666", 7, ""},
        {"77777", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Place out;
        EXPECT_EQ(XPNrGetPlace(c.code, out.data), c.result);
        EXPECT_EQ(out.str(), c.place);
        EXPECT_EQ(std::string(out.data + 51, sizeof out.data - 52), std::string(sizeof out.data - 52, 'Z'));
    }
}

TEST_F(PostalCodes, CreateFailures)
{
    EXPECT_EQ(XPNrCreateTable("missing.txt", "table.pnr"), 2);
    EXPECT_FALSE(std::filesystem::exists("table.pnr"));
    EXPECT_EQ(XPNrCreateTable(nullptr, "table.pnr"), 2);
    orvane::test::writeFile("src.txt", record("12345", "ORT"));
    EXPECT_EQ(XPNrCreateTable("src.txt", "no-such-folder/table.pnr"), 5);
    EXPECT_EQ(XPNrCreateTable("src.txt", nullptr), 5);

    // Creating drops the loaded table.
    loadFrom(record("12345", "ORT"));
    ASSERT_EQ(XPNrCreateTable("src.txt", "other.pnr"), 0);
    Place out;
    EXPECT_EQ(XPNrGetPlace("12345", out.data), 2);
}

TEST_F(PostalCodes, NamesBlockLimit)
{
    // 20-character names take 21 bytes each: after 2380 of them the block is past 49968.
    auto source = [](int names) {
        std::string s;
        char name[32];
        for (int i = 0; i < names; ++i) {
            std::snprintf(name, sizeof name, "PLACE%015d", i);
            s += record(std::to_string(10000 + i), name);
        }
        return s;
    };
    orvane::test::writeFile("over.txt", source(2381));
    EXPECT_EQ(XPNrCreateTable("over.txt", "over.pnr"), 9);

    loadFrom(source(2380));
    Place out;
    EXPECT_EQ(XPNrGetPlace("12379", out.data), 0);
    EXPECT_EQ(out.str(), "PLACE000000000002379");
}

TEST_F(PostalCodes, IndexLimit)
{
    // Six-byte records (code and a one-letter name) keep the sources small.
    ASSERT_EQ(XPNrSetSrcLineWidth(6), 6);
    auto source = [](int records) {
        std::string s;
        for (int i = 0; i < records; ++i)
            s += std::to_string(10000 + i) + "X";
        return s;
    };
    orvane::test::writeFile("over.txt", source(31251));
    EXPECT_EQ(XPNrCreateTable("over.txt", "over.pnr"), 9);

    loadFrom(source(31250));
    Place out;
    EXPECT_EQ(XPNrGetPlace("41249", out.data), 0);
    EXPECT_EQ(out.str(), "X");
}

TEST_F(PostalCodes, SourceLayoutSettings)
{
    EXPECT_EQ(XPNrSetSrcLineWidth(40), 40);
    EXPECT_EQ(XPNrSetPlaceSourcePos(12), 12);
    // Values the 256-byte record cannot hold are refused; the setting in effect is returned.
    EXPECT_EQ(XPNrSetSrcLineWidth(0), 40);
    EXPECT_EQ(XPNrSetSrcLineWidth(257), 40);
    EXPECT_EQ(XPNrSetSrcLineWidth(-82), 40);
    EXPECT_EQ(XPNrSetPlaceSourcePos(237), 12);
    EXPECT_EQ(XPNrSetPlaceSourcePos(-1), 12);

    auto rec = [](const std::string& code, const std::string& name) {
        std::string r = code + "|xxxxxx" + name;
        r.resize(38, ' ');
        return r + "\r\n";
    };
    // The last record is short and is ignored.
    std::string source = rec("11111", "ALFA") + rec("22222", "A NAME OF TWENTY CHA") + rec("33333", "GAMMA");
    loadFrom(source.substr(0, source.size() - 1));
    struct Case {
        const char* code;
        int result;
        const char* place;
    } cases[] = {{"11111", 0, "ALFA"}, {"22222", 0, "A NAME OF TWENTY CHA"}, {"33333", 1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Place out;
        EXPECT_EQ(XPNrGetPlace(c.code, out.data), c.result);
        EXPECT_EQ(out.str(), c.place);
    }
}

TEST_F(PostalCodes, FormatAndValidate)
{
    struct Format {
        const char* in;
        int spaced;
        const char* out;
    } formats[] = {
        {"12345", 1, "123 45"}, {"123 45", 1, "123 45"}, {" 1 2 3 4 5 ", 1, "123 45"}, {"12345", 0, "12345"},
        {"123 45", 0, "12345"}, {"12", 1, "12"},         {"123", 1, "123 "},           {"", 1, ""},
    };
    for (const Format& f : formats) {
        SCOPED_TRACE(std::string(f.in) + (f.spaced ? " spaced" : ""));
        char buf[16] = {};
        std::strcpy(buf, f.in);
        XPNrFormatPnr(buf, f.spaced);
        EXPECT_EQ(std::string(buf), f.out);
    }
    XPNrFormatPnr(nullptr, 1);

    // The space goes in only where the text, with its zero, stays within the caller's 300-byte
    // buffer, or a space was removed to make room in a longer one.
    struct Long {
        std::string in;
        std::string out;
    } longs[] = {
        {std::string(298, '1'), "111 " + std::string(295, '1')},
        {std::string(299, '1'), std::string(299, '1')},
        {std::string(500, '1'), std::string(500, '1')},
        {"1 " + std::string(400, '1'), "111 " + std::string(398, '1')},
    };
    for (const Long& l : longs) {
        SCOPED_TRACE(l.in.size());
        std::vector<char> buf(std::max<std::size_t>(300, l.in.size() + 1), '#');
        std::memcpy(buf.data(), l.in.c_str(), l.in.size() + 1);
        XPNrFormatPnr(buf.data(), 1);
        EXPECT_EQ(std::string(buf.data()), l.out);
    }

    struct Valid {
        std::string code;
        int result;
    } valids[] = {
        {"123 45", -1},
        {"12345", -1},
        {" 1 2 3 4 5 ", -1},
        {"1234", 0},
        {"123456", 0},
        {"12a45", 0},
        {"", 0},
        {"12\xB3"
         "45",
         0},
        {"12345" + std::string(250, ' '), -1},
        {"12345" + std::string(251, ' '), 0},
    };
    for (const Valid& v : valids) {
        SCOPED_TRACE(v.code);
        EXPECT_EQ(XPNrPnrValid(v.code.c_str()), v.result);
    }
    EXPECT_EQ(XPNrPnrValid(nullptr), 0);
}
