/*
 * Checks the list of setup variables, the picking of one from it, and the editors that store their
 * values. A project and the main form state go into one fill function, which returns rows of name,
 * contents, tip and header flag in display order. Some contents come from the computer, so tests
 * set the clock, the system profile or the registry before filling the list. The editor tests load
 * values from a project, change them, store them and load again, expecting equal values and a
 * project marked as changed.
 */
#include "editor/options/SetupVariables.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectData.h"

#include "editor/project/General.h"
#include "editor/project/Korb2000Bindings.h"
#include "platform/Prefix.h"
#include "platform/Registry.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

namespace V = ov::DlgVariables;
namespace P = orvane::platform;
using Rows = QList<V::Row>;

QString q(const char* utf8) { return QString::fromUtf8(utf8); }

// Keeps the order of the rows, which the checks on neighbours rely on.
QStringList names(const Rows& rows)
{
    QStringList list;
    for (const V::Row& r : rows)
        list << r.name;
    return list;
}

// Returns the first row with this name, as a reference into the caller's list, so that list must
// outlive it. For a missing name the test fails but goes on with an empty row; that row is static
// so that the reference stays valid.
const V::Row& row(const Rows& rows, const char* name)
{
    static const V::Row none{};
    for (const V::Row& r : rows)
        if (r.name == q(name)) return r;
    ADD_FAILURE() << "no row " << name;
    return none;
}

// The name right after `name`, "" at the end or when absent.
QString after(const Rows& rows, const char* name)
{
    const QStringList list = names(rows);
    const qsizetype at = list.indexOf(q(name));
    return at >= 0 && at + 1 < list.size() ? list.at(at + 1) : QString();
}

// Writes the profile into the platform settings file. It has to run before the list is filled,
// because the rows depend on it.
void useProfile(const char* profile)
{
    orvane::test::writeFile(P::platformIniPath(), std::string("[System]\r\nProfile = ") + profile + "\r\n");
}

TEST(SetupVariablesTest, ListingFollowsComponentsBitnessAndRegionAndZip)
{
    const struct {
        const char* name;
        std::vector<std::size_t> ticked;
        bool both;
        bool regionAndZip;
        // Checking neighbours pins the place of optional rows without repeating the whole list.
        // For instance, %USERPHONE follows %USERADDRESS directly unless region and zip come
        // between them.
        std::vector<std::pair<const char*, const char*>> follows; // row, the row right after it
        std::vector<const char*> absent;
    } cases[] = {
        {"nothing optional",
         {},
         false,
         false,
         {{"%DESTDIR", "%SYSDIR"},
          {"%SYSDIR", "%WINDIR"},
          {"%PROGRAMFILES", "%COMMONFILES"},
          {"%USERADDRESS", "%USERPHONE"}},
         {"%COMPDIR1", "%SYSDIR32", "%PROGRAMFILES64", "%USERREGION", "%USERZIPCODE"}},
        {"components 5 and 2",
         {5, 2},
         false,
         false,
         {{"%DESTDIR", "%COMPDIR2"}, {"%COMPDIR2", "%COMPDIR5"}, {"%COMPDIR5", "%SYSDIR"}},
         {"%COMPDIR3"}},
        {"both bitnesses",
         {},
         true,
         false,
         {{"%SYSDIR", "%SYSDIR32"},
          {"%SYSDIR32", "%SYSDIR64"},
          {"%SYSDIR64", "%WINDIR"},
          {"%PROGRAMFILES", "%PROGRAMFILES32"},
          {"%PROGRAMFILES32", "%PROGRAMFILES64"},
          {"%PROGRAMFILES64", "%COMMONFILES"}},
         {}},
        {"region and zip",
         {},
         false,
         true,
         {{"%USERADDRESS", "%USERREGION"}, {"%USERREGION", "%USERZIPCODE"}, {"%USERZIPCODE", "%USERPHONE"}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ov::ProjectData d;
        ov::MainFormState m;
        m.cComp[3] = 2; // greyed, not ticked
        // Component 3 has a folder but is only greyed, so %COMPDIR3 staying absent shows that the
        // tick decides and not the folder.
        m.tCompDir[3] = q("C:\\Three");
        m.tCompDir[5] = q("%DESTDIR\\Five");
        // The numbers are ticked as 5 and then 2, yet the rows are expected in the order 2, 5.
        for (std::size_t n : c.ticked)
            m.cComp[n] = 1;
        d.bBitness_Both32And64bitFilesIncluded = c.both;
        d.bAskRegionAndZip = c.regionAndZip;
        // Set in every case, so a missing %USERREGION row comes from the option and not from an
        // empty region.
        d.sUserRegion = q("Skåne");
        const Rows rows = V::FillVariableList(d, m);
        for (const auto& [first, next] : c.follows)
            EXPECT_EQ(after(rows, first), q(next)) << first;
        for (const char* name : c.absent)
            EXPECT_FALSE(names(rows).contains(q(name))) << name;
        if (c.both) {
            // These rows are listed for their names only; the plain %SYSDIR row is the one that
            // shows a folder.
            for (const char* name : {"%SYSDIR32", "%SYSDIR64", "%PROGRAMFILES32", "%PROGRAMFILES64"})
                EXPECT_EQ(row(rows, name).contents, QString()) << name;
        }
        if (!c.ticked.empty()) {
            EXPECT_EQ(row(rows, "%COMPDIR2").contents, QString()); // an empty folder box still lists
            EXPECT_EQ(row(rows, "%COMPDIR5").contents, q("%DESTDIR\\Five"));
        }
        if (c.regionAndZip) {
            EXPECT_EQ(row(rows, "%USERREGION").contents, q("Skåne"));
        }
        // Headers have no contents and come before their group; only the %REGn rows carry tips.
        EXPECT_EQ(rows.first(), (V::Row{q("---- Folders ----"), {}, {}, true}));
        EXPECT_EQ(after(rows, "---- Drives ----"), q("%DESTDRIVE"));
        EXPECT_EQ(names(rows).last(), q("%REG5"));
        for (const V::Row& r : rows) {
            EXPECT_EQ(r.header, r.name.startsWith(u'-')) << r.name.toStdString();
            if (!r.name.startsWith(q("%REG"))) {
                EXPECT_TRUE(r.toolTip.isEmpty()) << r.name.toStdString();
            }
        }
    }
}

TEST(SetupVariablesTest, ContentsComeFromTheProjectAndThisComputer)
{
    // Fixes the clock, so %DATE and %TIME have known values. It is removed once the rows are
    // built, since they already hold the text and later tests should see the real time.
    qputenv("ORVANE_NOW", "2024-05-01T08:05:09");
    ov::ProjectData d;
    ov::MainFormState m;
    m.tProjectName = q("Hello World");
    m.tDestinationDirectory = q("%PROGRAMFILES\\Hello");
    d.sCompanyName = q("Acme");
    d.sUseremail = q("a@b.c");
    const Rows rows = V::FillVariableList(d, m);
    qunsetenv("ORVANE_NOW");

    EXPECT_EQ(row(rows, "%SYSDIR").contents, q("C:\\Windows\\System32"));
    EXPECT_EQ(row(rows, "%WINDIR").contents, q("C:\\Windows"));
    EXPECT_EQ(row(rows, "%FONTDIR").contents, q("C:\\Windows\\Fonts"));
    // This folder depends on the computer, so the expected text is computed rather than written
    // out. The application data path has its parts capitalized, while the documents folder below
    // is shown as returned.
    EXPECT_EQ(row(rows, "%APPDATADIR").contents,
              ov::General::CapitalizePathParts(ov::KORB2000::GetSysAppDataDirectory()));
    EXPECT_EQ(row(rows, "%MYDOCUMENTS").contents, ov::KORB2000::GetMyDocumentsDir());
    EXPECT_EQ(row(rows, "%DATE").contents, q("2024-05-01"));
    EXPECT_EQ(row(rows, "%TIME").contents, q("08:05:09"));
    // A variable inside a folder is shown as entered and not expanded.
    EXPECT_EQ(row(rows, "%DESTDIR").contents, q("%PROGRAMFILES\\Hello"));
    EXPECT_EQ(row(rows, "%COMPANY").contents, q("Acme"));
    EXPECT_EQ(row(rows, "%USEREMAIL").contents, q("a@b.c"));
    EXPECT_EQ(row(rows, "%XPRODUCTVERSION").contents, QString());
    // An empty program group becomes the project name, in the project too.
    EXPECT_EQ(row(rows, "%PROGRAMGROUP").contents, q("Hello World"));
    EXPECT_EQ(d.sProgramGroup, q("Hello World"));
}

TEST(SetupVariablesTest, OlderSystemsShowTheFixedDocumentsFolder)
{
    // Under this profile the documents folder is a fixed text and the pictures folder stays empty,
    // whatever the computer has.
    useProfile("Windows2000");
    ov::ProjectData d;
    const Rows rows = V::FillVariableList(d, ov::MainFormState{});
    EXPECT_EQ(row(rows, "%MYDOCUMENTS").contents, q("C:\\Mina dokument"));
    EXPECT_EQ(row(rows, "%MYPICTURES").contents, QString());
}

TEST(SetupVariablesTest, UserVariablesReadTheRegistryViewOfTheProgram)
{
    const std::string long78(78, 'x');
    // 79 characters, one over the limit. The four z at the end make the cut visible: 75 y and
    // three dots remain, 78 in all.
    const std::string long79 = std::string(75, 'y') + "zzzz";
    // The same key is written to the normal view and to the WOW6432Node view. Only "Where" differs
    // between them, so its text tells which view was read.
    const std::string reg = "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\OvTest]\r\n\"Where\"=\"sixty-four\"\r\n"
                            "\"Long78\"=\"" +
                            long78 + "\"\r\n\"Long79\"=\"" + long79 +
                            "\"\r\n\r\n"
                            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\OvTest]\r\n\"Where\"=\"thirty-two\"\r\n"
                            "\"Long78\"=\"" +
                            long78 + "\"\r\n\"Long79\"=\"" + long79 + "\"\r\n";
    std::string error;
    ASSERT_TRUE(P::registry::importRegText(reg, &error)) << error;

    const struct {
        // Chooses the registry view by the bitness of the user's program: 64 reads "sixty-four"
        // and 32 reads "thirty-two" for the same definition.
        qint16 bitness;
        const char* definition;
        std::string tip;
    } cases[] = {
        {64, "HKEY_LOCAL_MACHINE\\SOFTWARE\\OvTest::Where", "\"sixty-four\""},
        {32, "HKEY_LOCAL_MACHINE\\SOFTWARE\\OvTest::Where", "\"thirty-two\""},
        {64, "HKEY_LOCAL_MACHINE\\SOFTWARE\\OvTest::Long78", "\"" + long78 + "\""},
        {64, "HKEY_LOCAL_MACHINE\\SOFTWARE\\OvTest::Long79", "\"" + std::string(75, 'y') + "...\""},
        {64, "HKEY_LOCAL_MACHINE\\SOFTWARE\\OvTest::Nothing", "(no value available on this computer)"},
        {64, "NOROOT\\SOFTWARE\\OvTest::Where", "(no value available on this computer)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.definition);
        ov::ProjectData d;
        d.iBitness_UserProg_32or64 = c.bitness;
        d.sReg3 = q(c.definition);
        const Rows rows = V::FillVariableList(d, ov::MainFormState{});
        EXPECT_EQ(row(rows, "%REG3").contents, u'[' + q(c.definition) + u']');
        // The tip holds the value in quotes, added after shortening, so a value of 78 characters
        // gives a tip of 80. An unknown root and a missing value give the same message.
        EXPECT_EQ(row(rows, "%REG3").toolTip.toStdString(), c.tip);
        EXPECT_EQ(row(rows, "%REG1"), (V::Row{q("%REG1"), {}, {}})); // no definition: no contents, no tip
    }
    EXPECT_EQ(V::ShortenForTip(QString(78, u'a')).size(), 78);
    EXPECT_EQ(V::ShortenForTip(QString(79, u'a')), QString(75, u'a') + q("..."));
}

TEST(SetupVariablesTest, PickingTakesOnlyVariableRowsInPickerUse)
{
    const struct {
        bool canPick;
        int rows;
        const char* text;
        // Empty means that nothing is picked. Each refused case breaks one condition: a header
        // row, an empty text, a list not opened for picking, or a list without rows.
        std::optional<const char*> picked;
    } cases[] = {
        {true, 60, "%DESTDIR", "%DESTDIR"},  {true, 60, "---- Drives ----", std::nullopt},
        {true, 60, "", std::nullopt},        {false, 60, "%DESTDIR", std::nullopt},
        {true, 0, "%DESTDIR", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto picked = V::PickedVariable(c.canPick, c.rows, q(c.text));
        // Stops here on a mismatch, because both sides are dereferenced below once picked has a
        // value.
        ASSERT_EQ(picked.has_value(), c.picked.has_value());
        if (picked) {
            EXPECT_EQ(*picked, q(*c.picked));
        }
    }
}

TEST(VariableEditorsTest, TransfersStoreEveryFieldAndMarkTheProject)
{
    ov::ProjectData d;
    // Longer than the field accepts by typing, to show that loading and storing do not cut a value
    // that is already in the project.
    const QString longCompany(150, u'C');
    d.sCompanyName = longCompany;
    d.sReg5 = q("HKEY_CURRENT_USER\\X::Y");
    d.sUserRegion = q("North");
    namespace C = ov::DlgChVariables;
    C::Values v = C::FromProject(d);
    EXPECT_EQ(v.tVerOrganization, longCompany); // shown whole although only 100 can be typed
    EXPECT_EQ(v.tReg5, d.sReg5);
    v.tVerXProductVersion.clear();
    v.tUserFax = q("555");
    v.tReg1 = q("not validated");
    // Stores the text without checking it, so even a definition with no root or value name reaches
    // the project.
    C::ToProject(v, d);
    EXPECT_TRUE(d.bProjectChanged);
    EXPECT_EQ(d.sCompanyName, longCompany);
    EXPECT_EQ(d.sUserFax, q("555"));
    EXPECT_EQ(d.sReg1, q("not validated"));
    EXPECT_EQ(d.sUserRegion, q("North")); // the editor leaves region and zip alone
    EXPECT_EQ(C::FromProject(d), v);

    // A new project is used because d is already marked as changed, which would hide a missing
    // mark here.
    ov::ProjectData r;
    ov::DlgRegionAndZip::ToProject(q("South"), q("12345"), r);
    EXPECT_EQ(r.sUserRegion, q("South"));
    EXPECT_EQ(r.sUserZipCode, q("12345"));
    EXPECT_TRUE(r.bProjectChanged);

    namespace I = ov::DlgVersionInfo;
    const I::Values info{q("Acme"), q("Hello"), q("Greets"), q("(c) Acme"), q("1.2.3"), q("One line"), true};
    ov::ProjectData vi;
    I::ToProject(info, vi);
    EXPECT_TRUE(vi.bProjectChanged);
    EXPECT_EQ(vi.sVersionCopyright, q("(c) Acme"));
    EXPECT_EQ(I::FromProject(vi), info);
    EXPECT_GT(I::CommentsLimit(), 0);
}

} // namespace
