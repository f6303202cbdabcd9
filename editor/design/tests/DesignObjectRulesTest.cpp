/*
 * Pins down the correction rules behind the design dialogs by table: text as typed goes in, and
 * the corrected text or number is compared. The later tests fill a ProjectDesignData and check
 * what is derived from it: the switchable picture list, the rows of the object overview, the size
 * check of the preview and the plan of files to copy. File lengths come from a lambda and folders
 * are plain strings, so the results depend only on the values written here. Cases sit at and just
 * beside each limit, so moving a limit by one breaks a test.
 */
#include "editor/design/DesignObjectRules.h"

#include "editor/project/ProjectDesignData.h"

#include <gtest/gtest.h>

#include <map>

using namespace ov;

namespace {

struct TextCase {
    const char* in;
    const char* out;
};

QString q(const char* s) { return QString::fromUtf8(s); }

// Runs each input through the rule and compares the result with the expected text. EXPECT_EQ lets
// the loop go on after a failure, and the trace names the input, so one run shows every failing
// case.
void expectRule(const std::vector<TextCase>& cases, const std::function<QString(const QString&)>& rule)
{
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(rule(q(c.in)), q(c.out));
    }
}

} // namespace

TEST(DesignObjectRules, PictureAndSwitchableSizesStayWithin10And2000)
{
    // Text that is no number ends at the lower limit, 10, just as "-3" does; only numbers above
    // 2000 end at the upper one. Both picture dialogs must pass the same table.
    const std::vector<TextCase> cases{{"5", "10"},      {"9", "10"},      {"10", "10"},  {"2000", "2000"},
                                      {"2001", "2000"}, {"2500", "2000"}, {"abc", "10"}, {"", "10"},
                                      {"-3", "10"},     {"1.5", "10"},    {"640", "640"}};
    expectRule(cases, DlgDesPictures::SizeRule);
    expectRule(cases, DlgDesPicturesAnim::SizeRule);
}

TEST(DesignObjectRules, IntervalIsAtLeastOneSecond)
{
    // Zero, negative, empty and unreadable input all become 1. The table expects no cap at 3600,
    // which comes back unchanged.
    expectRule({{"0", "1"}, {"-2", "1"}, {"", "1"}, {"x", "1"}, {"1", "1"}, {"7", "7"}, {"3600", "3600"}},
               DlgDesPicturesAnim::IntervalRule);
}

TEST(DesignObjectRules, TitleInterspaceRule)
{
    // The rule returns the text for the box together with the number for its arrows, and the two
    // must agree. Out-of-range numbers are clamped to -10 or 100, but "99999999999" does not fit
    // an int and counts as unreadable, so it gives 0 and not 100.
    const struct {
        const char* in;
        const char* text;
        int arrows;
    } cases[]{{"", "0", 0},        {"-11", "-10", -10}, {"-10", "-10", -10}, {"101", "100", 100},
              {"100", "100", 100}, {"abc", "0", 0},     {"7", "7", 7},       {"99999999999", "0", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(DlgDesTitle::InterSpaceRule(q(c.in)), (RuledValue{q(c.text), c.arrows}));
    }
}

TEST(DesignObjectRules, FontSizesAreHeldTo8Through100)
{
    // The size arrives as a double and leaves as a whole number: 12.4 becomes 12, while 7.6 and 6
    // both end at the minimum, 8.
    const std::pair<double, int> cases[]{{6, 8}, {7.6, 8}, {8, 8}, {12.4, 12}, {100, 100}, {120, 100}, {0, 8}};
    for (const auto& [in, out] : cases) {
        SCOPED_TRACE(in);
        EXPECT_EQ(DlgDesTitle::FontSizeRule(in), out);
    }
}

TEST(DesignObjectRules, UnderlineKindsAndHeights)
{
    // An otherwise unused value, so the checks below can tell whether the title's colour went to
    // the first or the second underline colour.
    const qint32 title = 0x123456;
    const auto none = DlgUnderline::Kind(0, title);
    // Kind 0 switches both colours off and supplies no height and no minimum for the arrows.
    EXPECT_FALSE(none.color1Enabled || none.color2Enabled || none.color1 || none.height || none.arrowsMinimum);
    const auto simple = DlgUnderline::Kind(1, title);
    EXPECT_TRUE(simple.color1Enabled);
    EXPECT_FALSE(simple.color2Enabled);
    EXPECT_EQ(simple.color1, title);
    EXPECT_FALSE(simple.color2);
    EXPECT_EQ(simple.height, q("3"));
    // Here the title's colour moves to the second place and the first becomes 0, the reverse of
    // kind 1, where it is the first colour.
    const auto misty = DlgUnderline::Kind(2, title);
    EXPECT_EQ(misty.color1, 0);
    EXPECT_EQ(misty.color2, title);
    EXPECT_EQ(misty.height, q("10"));
    EXPECT_EQ(misty.arrowsMinimum, 10);
    const auto blend = DlgUnderline::Kind(3, title);
    // 127 << 16 is 0x7F0000. Neither colour of this kind comes from the title.
    EXPECT_EQ(blend.color1, 127 << 16);
    EXPECT_EQ(blend.color2, 0xFFFFFF);
    EXPECT_EQ(blend.height, q("4"));
    EXPECT_EQ(blend.arrowsMinimum, 3);

    // The lower limit is 10 with misty on and 3 otherwise; the upper limit is 50 for both. Empty
    // and unreadable text differ when misty is on: "" gives 10 but "x" gives 3, so the two cases
    // cannot be merged.
    const struct {
        const char* in;
        bool misty;
        const char* out;
    } cases[]{{"9", true, "10"},   {"10", true, "10"}, {"2", false, "3"}, {"3", false, "3"}, {"4", false, "4"},
              {"60", false, "50"}, {"60", true, "50"}, {"", false, "3"},  {"", true, "10"},  {"x", true, "3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.in) + (c.misty ? " misty" : ""));
        const RuledValue r = DlgUnderline::HeightRule(q(c.in), c.misty);
        EXPECT_EQ(r.text, q(c.out));
        // The arrows must hold the same number as the corrected text, or the next click would
        // start from a stale value.
        EXPECT_EQ(r.arrows, q(c.out).toInt());
    }
    // Storing falls back to 3 for empty or unreadable text, without regard to the underline kind,
    // since the function takes only the text.
    EXPECT_EQ(DlgUnderline::StoredHeight(q("")), 3);
    EXPECT_EQ(DlgUnderline::StoredHeight(q("no")), 3);
    EXPECT_EQ(DlgUnderline::StoredHeight(q("12")), 12);
    // A stored height below the minimum is raised when the dialog opens: 1 becomes 3, and 7 stays.
    EXPECT_EQ(DlgUnderline::OpeningHeight(1), 3);
    EXPECT_EQ(DlgUnderline::OpeningHeight(7), 7);
}

TEST(DesignObjectRules, TextAndRtfBoxSizesAreCappedByTheCanvas)
{
    // The fraction shows that the cap is the rounded canvas size: "700" becomes 613, not 612,
    // while "612" is still below the cap and stays.
    const double canvas = 612.6;
    expectRule({{"", "50"}, {"abc", "50"}, {"20", "50"}, {"50", "50"}, {"300", "300"}, {"612", "612"}, {"700", "613"}},
               [&](const QString& t) { return DlgDesTextbox::SizeRule(t, canvas); });
    // The RTF box has a higher minimum width than the text box: "50" is raised to 100 here but
    // accepted there.
    expectRule({{"50", "100"}, {"", "100"}, {"x", "100"}, {"100", "100"}, {"1500", "613"}, {"400", "400"}},
               [&](const QString& t) { return DlgDesRTFbox::WidthRule(t, canvas); });
    // The height's own bound comes before the canvas's.
    expectRule({{"20", "50"}, {"1500", "1000"}, {"", "50"}, {"999", "999"}},
               [](const QString& t) { return DlgDesRTFbox::HeightRule(t, 1200); });
    // With a canvas of 480 both limits act in turn: 1500 is first cut to 1000 and then to 480. In
    // the table before, the canvas of 1200 changes nothing because 1000 is already smaller.
    expectRule({{"1500", "480"}, {"700", "480"}, {"60", "60"}},
               [](const QString& t) { return DlgDesRTFbox::HeightRule(t, 480); });
}

TEST(DesignObjectRules, RtfFileNames)
{
    // The suggestion is the project's file name with its ending exchanged, whatever the case of
    // that ending. A name without the ending gives an empty suggestion.
    expectRule({{"C:\\Projects\\Demo.ovp", "Demo.rtf"}, {"C:\\P\\Setup1.OVP", "Setup1.rtf"}, {"noname", ""}, {"", ""}},
               DlgDesRTFbox::SuggestedName);
    // The ending is added only to the bare name. "Readme.RTF" keeps its capitals, and "a.rtf.txt"
    // does not get a second ending.
    expectRule({{"Readme", "Readme.rtf"}, {"Readme.RTF", "Readme.RTF"}, {"a.rtf.txt", "a.rtf.txt"}},
               DlgDesRTFbox::WithRtfExtension);
    // Refused are the empty name, path separators, the other characters Windows forbids in file
    // names, a control character (the tab) and "..", which names a folder.
    for (const char* bad : {"", "a/b.rtf", "a\\b", "c:x", "a*", "a?", "a\"b", "a<b", "a>b", "a|b", "a\tb", ".."}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(DlgDesRTFbox::IsUsableFileName(q(bad)));
    }
    EXPECT_TRUE(DlgDesRTFbox::IsUsableFileName(q("Read me (1).rtf")));
    EXPECT_EQ(DlgDesRTFbox::NotFoundText(q("Readme.rtf")), q("Can not find the RTF file 'Readme.rtf'!"));
}

TEST(DesignObjectRules, TransparentColours)
{
    // Number 8 maps to 0, so a zero result is a real colour here and cannot double as a sign for
    // "no such number".
    const std::map<int, qint32> expected{{0, 0x00FFFF}, {1, 0x0000FF}, {2, 0xFF0000},  {3, 0x00FF00},
                                         {4, 0xFFFF00}, {5, 0xFF00FF}, {6, 0x000080},  {7, 0x800000},
                                         {8, 0},        {9, 0x808080}, {10, 0xC0C0C0}, {11, 0xFFFFFF}};
    for (const auto& [n, rgb] : expected) {
        SCOPED_TRACE(n);
        EXPECT_EQ(DlgDesPictures::TransparentColorRgb(n), rgb);
    }
}

TEST(DesignObjectRules, SwitchableListReadsNoFurtherThanTwenty)
{
    ProjectDesignData d;
    // Fills 21 slots, one more than may be read. Without the cap, a count of 300 would therefore
    // return a 21st name and fail the size check.
    for (int i = 0; i < 21; ++i)
        d.aDesPicturesAnimP[std::size_t(i)] = QStringLiteral("p%1.bmp").arg(i + 1);
    d.iNrAnimPictures = 300;
    EXPECT_EQ(DlgDesPicturesAnim::StoredList(d).size(), 20);
    // A negative count must give an empty list and not be turned into a huge unsigned number.
    d.iNrAnimPictures = -4;
    EXPECT_TRUE(DlgDesPicturesAnim::StoredList(d).isEmpty());

    d.iNrAnimPictures = 5;
    // Storing two names lowers the count from 5 to 2 and overwrites only the first two slots. The
    // count alone decides what is in use, so readers must not stop at the first empty slot
    // instead.
    DlgDesPicturesAnim::StoreList(d, {QStringLiteral("a.bmp"), QStringLiteral("b.bmp")});
    EXPECT_EQ(d.iNrAnimPictures, 2);
    EXPECT_EQ(d.aDesPicturesAnimP[1], QStringLiteral("b.bmp"));
    EXPECT_EQ(d.aDesPicturesAnimP[2], QStringLiteral("p3.bmp")); // kept, not used
    EXPECT_EQ(DlgDesPicturesAnim::StoredList(d), (QStringList{QStringLiteral("a.bmp"), QStringLiteral("b.bmp")}));
}

TEST(DesignOverview, SizeFormat)
{
    // Zero gives an empty text. At most two groups of three are split off from the right, so
    // 12345678901 keeps "12345" in one piece.
    const std::pair<qint64, const char*> cases[]{{0, ""},
                                                 {7, "7"},
                                                 {999, "999"},
                                                 {1000, "1 000"},
                                                 {1234567, "1 234 567"},
                                                 {123456789, "123 456 789"},
                                                 {12345678901, "12345 678 901"}};
    for (const auto& [n, text] : cases) {
        SCOPED_TRACE(n);
        EXPECT_EQ(DlgDesOverview::FormatSize(n), q(text));
    }
}

TEST(DesignOverview, RowsAreFilteredAndSortedAsText)
{
    ProjectDesignData d;
    d.sRTFfilename = QStringLiteral("Readme.rtf");
    d.bShowRTFbox = true;
    // Slot 1 stays empty between two filled ones. It must give no row, and the later picture keeps
    // the number of its slot: index 2 is "Picture 3", not "Picture 2".
    d.aPictureFilename[0] = QStringLiteral("C:\\p1.bmp");
    d.aPictureFilename[2] = QStringLiteral("C:\\p3.bmp");
    for (int i = 0; i < 12; ++i)
        d.aDesPicturesAnimP[std::size_t(i)] = QStringLiteral("C:\\a%1.bmp").arg(i + 1);
    // Twelve names are filled but only eleven count, so a row for the twelfth would be an error.
    d.iNrAnimPictures = 11;
    d.sLogotypeFilename = QStringLiteral("C:\\logo.bmp");
    d.sBackSoundFilename = QStringLiteral("C:\\gone.wav");
    // Stands in for the file size lookup: the size is the path's length times 1000, and a path
    // containing "gone" has none, which marks a missing file.
    const auto length = [](const QString& f) -> std::optional<qint64> {
        if (f.contains(QStringLiteral("gone"))) return std::nullopt;
        return f.size() * 1000;
    };
    const auto rows = DlgDesOverview::Rows(d, QStringLiteral("C:\\RTF\\"), length);
    QStringList objects;
    for (const auto& r : rows)
        objects << r.object;
    // Rows are ordered as text, so 10 and 11 come right after 1 and before 2. The loop below
    // appends 2 to 9, which gives 16 rows.
    QStringList expected{QStringLiteral("Logotype"),
                         QStringLiteral("Picture 1"),
                         QStringLiteral("Picture 3"),
                         QStringLiteral("RTF box"),
                         QStringLiteral("Sound"),
                         QStringLiteral("Switch. picture 1"),
                         QStringLiteral("Switch. picture 10"),
                         QStringLiteral("Switch. picture 11")};
    for (int i = 2; i <= 9; ++i)
        expected << QStringLiteral("Switch. picture %1").arg(i);
    EXPECT_EQ(objects, expected);
    // The folder has 7 characters and the file name 10, so the lambda returns 17000, shown as "17
    // 000". This also proves that the folder is put before the name.
    EXPECT_EQ(rows[3], (DlgDesOverview::Row{QStringLiteral("RTF box"), QStringLiteral("C:\\RTF\\Readme.rtf"),
                                            QStringLiteral("17 000")}));
    // A missing file keeps its row and shows this text in place of the size.
    EXPECT_EQ(rows[4].size, QStringLiteral("(file not found)"));

    // The RTF name and the switchable names stay filled on purpose: the cleared flag and the zero
    // count must be enough to remove their rows.
    d.bShowRTFbox = false;
    d.iNrAnimPictures = 0;
    d.aPictureFilename = {};
    d.sLogotypeFilename.clear();
    d.sBackSoundFilename.clear();
    EXPECT_TRUE(DlgDesOverview::Rows(d, QStringLiteral("C:\\RTF\\"), length).empty());
}

TEST(PreviewSetupScreen, SizeCheck)
{
    // In percent mode 14 is too small and 15 is enough; with fixed sizes the limits are 150 by
    // 100. Empty, unreadable and "40000" all count as too small, the last being beyond a 16-bit
    // signed number. noScreen makes the answer true whatever the sizes are, and without it and
    // without user sizes even 1 by 1 passes.
    const struct {
        bool user, percent, noScreen;
        int pc;
        const char *w, *h;
        bool tooSmall;
    } cases[]{
        {true, true, false, 14, "", "", true},        {true, true, false, 15, "", "", false},
        {true, false, false, 0, "149", "100", true},  {true, false, false, 0, "150", "99", true},
        {true, false, false, 0, "150", "100", false}, {true, false, false, 0, "", "100", true},
        {true, false, false, 0, "abc", "100", true},  {true, false, false, 0, "40000", "100", true},
        {false, false, false, 0, "1", "1", false},    {false, false, true, 50, "800", "600", true},
        {true, true, true, 50, "", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.user << c.percent << c.noScreen << c.pc << c.w << "x" << c.h);
        ProjectDesignData d;
        d.bScreenUserScreen = c.user;
        d.bSetSizePercent = c.percent;
        d.bNoScreen = c.noScreen;
        d.iUser_DesSizeInPercent = qint16(c.pc);
        d.sUser_DesWidth = q(c.w);
        d.sUser_DesHeight = q(c.h);
        // Must not influence the result: 150 by 100 still passes although this minimum width is
        // far larger.
        d.sUser_DesMinWidth = QStringLiteral("5000");
        EXPECT_EQ(PreviewSetupScreen::IsTooSmall(d), c.tooSmall);
    }
}

TEST(PreviewSetupScreen, FolderAndFilesPerWindows)
{
    using PreviewSetupScreen::FileCopy;
    const QString app = QStringLiteral("C:\\OV");
    // The temp path ends in a backslash here, and the folder must still contain just one between
    // "Temp" and "OVTEST".
    const auto win10 = PreviewSetupScreen::MakePlan(true, false, app, QStringLiteral("C:\\Temp\\"));
    EXPECT_EQ(win10.folder, QStringLiteral("C:\\Temp\\OVTEST"));
    EXPECT_TRUE(win10.createFolder);
    EXPECT_TRUE(win10.throughShell);
    EXPECT_EQ(win10.copies,
              (std::vector<FileCopy>{{QStringLiteral("C:\\OV\\Release\\Manifest\\W6-S-OVS32X.EXE.manifest"),
                                      QStringLiteral("C:\\Temp\\OVTEST\\OVS32X.EXE.manifest")},
                                     {QStringLiteral("C:\\OV\\Release\\Full32\\OVS32X.EXE"),
                                      QStringLiteral("C:\\Temp\\OVTEST\\OVS32X.EXE")}}));
    EXPECT_EQ(win10.setupFile, QStringLiteral("C:\\Temp\\OVTEST\\OVSETUP.INF"));
    // Windows 7 reports Vista and later too: the same plan.
    const auto win7 = PreviewSetupScreen::MakePlan(true, false, app, QStringLiteral("C:\\Temp"));
    // The temp path has no closing backslash this time, so equal copies also show that both
    // spellings lead to the same targets. The comparison includes the order: manifest first, then
    // the program.
    EXPECT_EQ(win7.copies, win10.copies);

    // This plan works in the Test folder below the application, ignores the temp path, creates
    // nothing and copies only the manifest; the engine is started from that folder.
    const auto xp = PreviewSetupScreen::MakePlan(false, true, app, QStringLiteral("C:\\Temp"));
    EXPECT_EQ(xp.folder, QStringLiteral("C:\\OV\\Test"));
    EXPECT_FALSE(xp.createFolder);
    EXPECT_FALSE(xp.throughShell);
    EXPECT_EQ(xp.copies, (std::vector<FileCopy>{{QStringLiteral("C:\\OV\\Release\\Manifest\\W5-OVS32X.EXE.manifest"),
                                                 QStringLiteral("C:\\OV\\Test\\OVS32X.EXE.manifest")}}));
    EXPECT_EQ(xp.engine, QStringLiteral("C:\\OV\\Test\\OVS32X.EXE"));
    // With neither flag set there is nothing to copy, and an empty temp path is accepted.
    EXPECT_TRUE(PreviewSetupScreen::MakePlan(false, false, app, QString()).copies.empty());

    // Only 0, 1 and 2 are restored as saved; other numbers fall back to 0.
    for (const auto& [saved, restored] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}, {3, 0}, {999, 0}}) {
        SCOPED_TRACE(saved);
        EXPECT_EQ(PreviewSetupScreen::RestoredWindowState(saved), restored);
    }
}
