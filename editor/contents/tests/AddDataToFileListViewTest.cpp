/*
 * Checks what happens when a single file is offered to the file list: which copy options,
 * destination, icon and colour its row gets, and when it is turned down as a duplicate, hidden,
 * missing, not fit for the package or one too many. The tests write real files, because the add
 * reads size, date, version data and the neighbours' names from disk. They then compare the
 * returned outcome with the rows and the message boxes. The same add also runs with a BulkAdd,
 * which collects refusals and the full list instead of showing boxes.
 */
#include "editor/contents/AddDataToFileListView.h"
#include "editor/project/FileListRow.h"

#include "editor/project/General.h"
#include "editor/project/Korb2000Bindings.h"
#include "tests/ContentsFixture.h"
#include "testsupport/PeFixture.h"

namespace {

using namespace contentstest;
namespace A = ov::AddDataToFileListView;
namespace pe = orvane::test::pe;

// Gathers the helpers that turn a file on disk into a call of the add. Paths are Windows paths on
// the side of the editor and native ones where bytes are written.
class AddFileTest : public ContentsTest {
protected:
    // Adds as Add files does for one chosen file.
    static A::AddResult addOne(const QString& name, const QString& src,
                               const QString& dest = QStringLiteral("%DESTDIR"), bool analyze = false,
                               bool trap = false)
    {
        // The bulk calls further down differ from this one in two places: they pass false as the
        // sixth argument and a BulkAdd as the last.
        return A::AddFileToFileListView(name, src, dest, false, true, true, QString(), analyze, trap);
    }
    // For C:\a\x.dll the last backslash is at 4, so the name starts at 5. Without a backslash
    // lastIndexOf gives -1 and the whole text comes back.
    static QString nameOf(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('\\')) + 1); }
    // Writes a file into the folder that the system directory maps to and returns its Windows
    // path. The folder is created first, as nothing here guarantees that it is there.
    static QString sysFile(const std::string& name, const std::string& bytes = "x")
    {
        const QString sys = ov::KORB2000::GetSystemDir();
        const fs::path folder = native(sys);
        fs::create_directories(folder);
        orvane::test::writeFile(folder / name, bytes);
        return sys + QLatin1Char('\\') + QString::fromStdString(name);
    }
};

TEST_F(AddFileTest, DefaultCopyOptionsByTypeVersionAndRuntimeName)
{
    struct Case {
        const char* type;
        const char* name;
        const char* dest;
        std::optional<A::VersionFacts> version;
        const char* expected;
    };
    // The first flag is set when the file has version data, the second when it registers itself.
    // The table also uses nullopt, for which no version facts were handed over at all.
    const A::VersionFacts none{false, false}, plain{true, false}, selfReg{true, true};
    // The letters come in a fixed order: D or V, then R, A, W and E. MYLIB.DLL shows how they
    // build up: DA without version data, VA with it, and VRA if it also registers itself. An OCX
    // gets VRA even without version facts, an EXE gets no A, and W appears here only for certain
    // runtime names. Those names count more than missing version facts, so MFC42.DLL gets V
    // although nothing was read from it.
    const Case cases[] = {
        {"TXT", "README.TXT", "%DESTDIR", std::nullopt, "D"},
        {"DLL", "MYLIB.DLL", "%DESTDIR", std::nullopt, "DA"},
        {"DLL", "MYLIB.DLL", "%DESTDIR", none, "DA"},
        {"DLL", "MYLIB.DLL", "%DESTDIR", plain, "VA"},
        {"DLL", "MYLIB.DLL", "%DESTDIR", selfReg, "VRA"},
        {"OCX", "X.OCX", "%DESTDIR", std::nullopt, "VRA"},
        {"EXE", "X.EXE", "%DESTDIR", std::nullopt, "D"},
        {"EXE", "X.EXE", "%DESTDIR", plain, "V"},
        {"DLL", "COMCAT.DLL", "%SYSDIR", selfReg, "VRAW"},
        {"DLL", "COMCAT.DLL", "%sysdir", std::nullopt, "VAW"}, // only the exact "%SYSDIR"
        {"DLL", "MFC42.DLL", "%DESTDIR", std::nullopt, "VAW"},
        {"DLL", "MSVBVM60.DLL", "%DESTDIR", std::nullopt, "VRAW"},
        {"DLL", "COMDLG32.DLL", "%SYSDIR", plain, "VAWE"},
        {"TLB", "STDOLE2.TLB", "%SYSDIR", std::nullopt, "VAW"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.dest);
        EXPECT_EQ(str(A::DefaultInstallFlags(QString::fromLatin1(c.type), QString::fromLatin1(c.name),
                                             QString::fromLatin1(c.dest), c.version)),
                  c.expected);
    }
    struct SysCase {
        const char* name;
        bool reg;
        const char* expected;
    };
    // For Comctl32.ocx the second argument decides about R and W: VA without it, VRAW with it. An
    // ordinary type library stays at D even when it is set, while StdOle2.tlb is known by name in
    // any letter case and gets VAW.
    const SysCase sys[] = {{"Comctl32.ocx", false, "VA"},
                           {"Comctl32.ocx", true, "VRAW"},
                           {"x.TLB", true, "D"},
                           {"StdOle2.tlb", false, "VAW"}};
    for (const SysCase& c : sys) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(str(A::SystemFileInstallFlags(QString::fromLatin1(c.name), c.reg)), c.expected);
    }
}

TEST_F(AddFileTest, RowsOfRealFilesWithAndWithoutVersionAnalysis)
{
    const std::string dllWithVersion = pe::programWithVersion({{u"FileVersion", u"1.2.3.4"}}, true);
    // Differs from the DLL above by the OLESelfRegister entry, and that is what turns VA into VRA
    // once the version is analysed.
    const std::string selfRegistering =
        pe::programWithVersion({{u"FileVersion", u"1.0"}, {u"OLESelfRegister", u""}}, true);
    const std::string exeWithVersion = pe::programWithVersion({{u"FileVersion", u"2.0"}});
    struct Case {
        const char* file;
        // A reference lets several cases share the same bytes, so the strings have to outlive the
        // table.
        const std::string& bytes;
        bool analyze;
        const char* flags;
        const char* dest;
        qint16 icon;
    };
    const std::string small(2048, 'a');
    // Pairs with the same bytes show what the analysis changes: a and b go from DA to VA, f and e
    // from D to V. The file d is analysed too, but 2048 letters hold no version data, so it stays
    // at DA. The font is asked for in %DESTDIR and still ends up in %FONTDIR with icon 4. Separate
    // subfolders keep the equal names from meeting as neighbours on disk.
    const Case cases[] = {
        {"a/MyLib.dll", dllWithVersion, false, "DA", "%DESTDIR", 0},
        {"b/MyLib.dll", dllWithVersion, true, "VA", "%DESTDIR", 0},
        {"c/MyLib.dll", selfRegistering, true, "VRA", "%DESTDIR", 0},
        {"d/plain.dll", small, true, "DA", "%DESTDIR", 0},
        {"e/App.exe", exeWithVersion, true, "V", "%DESTDIR", 0},
        {"f/App.exe", exeWithVersion, false, "D", "%DESTDIR", 0},
        {"g/x.ocx", small, false, "VRA", "%DESTDIR", 0},
        {"h/Arial.TTF", small, false, "D", "%FONTDIR", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        rows().clear();
        const QString src = file(c.file, c.bytes);
        const A::AddResult r = addOne(nameOf(src), src, QStringLiteral("%DESTDIR"), c.analyze);
        ASSERT_EQ(r.outcome, A::Outcome::Added);
        ASSERT_EQ(rows().size(), 1);
        const ov::FileListRow& row = rows()[0];
        EXPECT_EQ(str(row.at(ov::FileColumn::InstallFlags)), c.flags);
        EXPECT_EQ(str(row.at(ov::FileColumn::Destination)), c.dest);
        EXPECT_EQ(row.smallIcon, c.icon);
        EXPECT_EQ(row.at(ov::FileColumn::Extension), ov::General::GetFileExtension(nameOf(src)));
        EXPECT_EQ(row.at(ov::FileColumn::SourcePath), ov::text::ansiLower(src));
        // The text depends on the current cell format, so the expected value is made with the same
        // function instead of being written out.
        EXPECT_EQ(row.at(ov::FileColumn::Size), ov::FileListRows::formatSize(static_cast<qint64>(c.bytes.size()),
                                                                             ov::FileListRows::CellFormat::current()));
        // The files are written during the run and their date changes, so only the length is
        // fixed, as in 2024-01-02.
        EXPECT_EQ(row.at(ov::FileColumn::Date).size(), 10);
        EXPECT_EQ(row.foreColor, ov::FileListRows::ColorDefault); // the signed column is off
    }
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(AddFileTest, DuplicateNeedsOtherSourceAndOtherDestination)
{
    const QString a = file("one/x.dll"), b = file("two/X.DLL");
    ASSERT_EQ(addOne(QStringLiteral("x.dll"), a).outcome, A::Outcome::Added);
    struct Case {
        const char* what;
        QString name, src, dest;
        A::Outcome outcome;
    };
    // A file counts as present if its source is already listed, or if its name is listed with the
    // same destination, both without regard to letter case. The first case fails on the source
    // although it asks for %SYSDIR, the second on name and destination although the source
    // differs. Only the third differs in both and becomes the second row.
    const Case cases[] = {
        {"same source in other case", QStringLiteral("X.DLL"), a.toUpper(), QStringLiteral("%SYSDIR"),
         A::Outcome::NotAdded},
        {"other source, same destination", QStringLiteral("x.dll"), b, QStringLiteral("%destdir"),
         A::Outcome::NotAdded},
        {"other source and destination", QStringLiteral("x.dll"), b, QStringLiteral("%DESTDIR\\Two"),
         A::Outcome::Added},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = messages.messages.size();
        EXPECT_EQ(addOne(c.name, c.src, c.dest).outcome, c.outcome);
        // Both the index of a bulk add and the plain test see the same rows.
        A::BulkAdd bulk;
        // Made anew for each case, so that its index covers the rows as they are after the add.
        // The file of the third case is therefore found as well, because it has just been added.
        EXPECT_TRUE(bulk.index.contains(c.name, c.src, c.dest));
        EXPECT_TRUE(A::IsFileAlreadyInFileList(c.name, c.src, c.dest));
        if (c.outcome == A::Outcome::NotAdded) {
            ASSERT_EQ(messages.messages.size(), before + 1);
            EXPECT_EQ(messages.messages.back().title, str(c.name));
        }
    }
    EXPECT_EQ(rows().size(), 2);
    // The last row's name also sorts among 150 others: every row is still looked at.
    for (int i = 0; i < 150; ++i)
        ov::FileListRows::insertRow(list(), row(QStringLiteral("f%1.txt").arg(i, 3, 10, QLatin1Char('0'))));
    // The destination is empty and matches no row, so the file must be found through its source
    // alone.
    EXPECT_TRUE(A::IsFileAlreadyInFileList(QStringLiteral("X.dll"), b, QString()));
    EXPECT_TRUE(A::IsFileNameInFileList(QStringLiteral("f149.TXT")));
    // The loop above ends at f149, so f150 is the first name that is not in the list.
    EXPECT_FALSE(A::IsFileNameInFileList(QStringLiteral("f150.txt")));
}

TEST_F(AddFileTest, NamesThePackageCannotCarryAreRefusedOnARealFolder)
{
    struct Case {
        const char* file;
        A::PathProblem problem;
    };
    // A name is refused if the package cannot carry it: outside Windows-1252, with a character
    // that Windows file names do not allow, with a semicolon, or ending in a dot or blank. The
    // folder counts as well, so inside.txt fails because of the folder it lies in. Case twins are
    // names in one folder that differ only in case, and for Twins2 and TWINS2 the clash is between
    // the folders, not the files. The entry other.txt shows that a neighbour of twins is not
    // affected.
    const Case cases[] = {
        {"names/plain \u00e9\u20ac.txt", A::PathProblem::None}, // in Windows-1252
        {"names/greek \u03a9.txt", A::PathProblem::InvalidCharacters},
        {"names/what?.txt", A::PathProblem::InvalidCharacters},
        {"names/pi|pe.txt", A::PathProblem::InvalidCharacters},
        {"names/quote\".txt", A::PathProblem::InvalidCharacters},
        {"names/tab\t.txt", A::PathProblem::InvalidCharacters},
        {"names/ends in dot.", A::PathProblem::InvalidCharacters},
        {"names/ends in blank ", A::PathProblem::InvalidCharacters},
        {"names/semi;colon.txt", A::PathProblem::InvalidCharacters},
        {"bad\u03a9folder/inside.txt", A::PathProblem::InvalidCharacters},
        {"twins/Readme.txt", A::PathProblem::CaseTwins},
        {"twins/README.TXT", A::PathProblem::CaseTwins},
        {"Twins2/a.txt", A::PathProblem::CaseTwins},
        {"TWINS2/b.txt", A::PathProblem::CaseTwins},
        {"twins/other.txt", A::PathProblem::None},
    };
    // All files are written before the first one is tried, since a twin can be noticed only when
    // both names are on disk.
    for (const Case& c : cases)
        file(c.file);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        rows().clear();
        messages.messages.clear();
        const fs::path n = orvane::test::testDir() / "src" / c.file;
        const QString name = QString::fromStdString(n.filename().string());
        // Only the folder is converted to a Windows path. The name is joined on unchanged, so
        // characters such as ? and | reach the add just as they are on disk.
        const QString src = ov::text::windowsPathOf(n.parent_path()) + QLatin1Char('\\') + name;
        const A::AddResult r = addOne(name, src);
        if (c.problem == A::PathProblem::None) {
            EXPECT_EQ(r.outcome, A::Outcome::Added);
            EXPECT_TRUE(messages.messages.empty());
            continue;
        }
        EXPECT_EQ(r.outcome, A::Outcome::Refused);
        EXPECT_TRUE(rows().isEmpty());
        // The outcome Refused always comes with one box here, unlike NotAdded for a hidden file,
        // which stays silent.
        ASSERT_EQ(messages.messages.size(), 1u);
        const std::string& said = messages.messages[0].text;
        if (c.problem == A::PathProblem::InvalidCharacters) {
            EXPECT_EQ(said, ov::text::ansi(A::InvalidCharactersMessage(name)));
        } else {
            // The refusal as for any path the package cannot carry, and why: names that differ
            // only in case.
            const std::string refused = ov::text::ansi(A::NotCarriedMessage(name));
            EXPECT_EQ(said.substr(0, refused.size()), refused);
            EXPECT_NE(said.find("differ only in case"), std::string::npos) << said;
        }
        // A bulk add lists it instead of showing a box: the name with its folder, and why, as the
        // single add says it.
        A::BulkAdd bulk;
        EXPECT_EQ(A::AddFileToFileListView(name, src, QStringLiteral("%DESTDIR"), false, true, false, QString(), false,
                                           false, &bulk)
                      .outcome,
                  A::Outcome::Refused);
        ASSERT_EQ(bulk.refused.size(), 1);
        const std::string line = bulk.refused[0].toStdString();
        const std::string folder = ov::text::windowsPathOf(n.parent_path()).toStdString();
        EXPECT_TRUE(line.starts_with(name.toStdString() + " in " + folder + ": ")) << line;
        EXPECT_NE(line.find(c.problem == A::PathProblem::InvalidCharacters ? "contains invalid characters"
                                                                           : "can not be used in a setup package"),
                  std::string::npos)
            << line;
        // Comparing two truth values checks both directions: the reason must be there for case
        // twins and must be absent for invalid characters.
        EXPECT_EQ(line.find("differ only in case") != std::string::npos, c.problem == A::PathProblem::CaseTwins)
            << line;
        // Still the one box of the single add above, so the bulk add has shown none.
        EXPECT_EQ(messages.messages.size(), 1u);
    }
}

TEST_F(AddFileTest, APathWithoutAShortFormWithin199CharactersIsRefused)
{
    std::string deep;
    // Makes 24 folders, level10 to level33, of 8 characters each with the slash. That is 192, and
    // deep.txt brings it to 200 even before the leading folders. The names have at most 8
    // characters, so a short form cannot make them any shorter.
    for (int i = 0; i < 24; ++i)
        deep += "level" + std::to_string(10 + i) + "/";
    const QString src = file(deep + "deep.txt");
    const auto shortForm = ov::ShortNames::shortPath(src);
    // These two conditions make sure that the refusal below comes from the length: a short form
    // exists, but it is longer than 199 characters.
    ASSERT_TRUE(shortForm.has_value());
    ASSERT_GT(shortForm->size(), 199);
    EXPECT_EQ(addOne(QStringLiteral("deep.txt"), src).outcome, A::Outcome::Refused);
    EXPECT_EQ(messageTexts(),
              std::vector<std::string>{ov::text::ansi(A::NotCarriedMessage(QStringLiteral("deep.txt")))});
}

TEST_F(AddFileTest, HiddenAndMissingFiles)
{
    const QString hidden = file("h/.secret.dll");
    EXPECT_TRUE(A::IsHiddenFile(hidden));
    // A leading dot makes the file hidden, and a hidden file is passed over without a message.
    EXPECT_EQ(addOne(QStringLiteral(".secret.dll"), hidden).outcome, A::Outcome::NotAdded);
    EXPECT_TRUE(messages.messages.empty());

    const QString present = file("m/here.txt");
    const QString folder = present.left(present.lastIndexOf(QLatin1Char('\\')));
    struct Case {
        const char* what;
        QString src;
        int error;
        const char* reason;
    };
    // Error 53 stands for a missing file and 76 for a missing folder, each with its own text. The
    // third case has a dotted name, but a file that does not exist is not hidden, so it must fail
    // like the first one and not be passed over in silence.
    const Case cases[] = {
        {"file missing", folder + QStringLiteral("\\gone.txt"), 53, "The file doesn't exists at the specified source"},
        {"folder missing", folder + QStringLiteral("\\nofolder\\gone.txt"), 76, "One of the folders that is specified"},
        {"hidden and missing", folder + QStringLiteral("\\.gone"), 53, "The file doesn't exists"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.messages.clear();
        EXPECT_FALSE(A::IsHiddenFile(c.src));
        // Without trapping the caller gets the error number and nothing is said.
        A::AddResult r = addOne(QStringLiteral("gone.txt"), c.src);
        EXPECT_EQ(r.outcome, A::Outcome::Failed);
        EXPECT_EQ(r.error, c.error);
        EXPECT_TRUE(messages.messages.empty());
        // With trapping on, the same number comes back, and one box now gives the reason and the
        // path.
        r = addOne(QStringLiteral("gone.txt"), c.src, QStringLiteral("%DESTDIR"), false, true);
        EXPECT_EQ(r.error, c.error);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_NE(messages.messages[0].text.find(c.reason), std::string::npos) << messages.messages[0].text;
        EXPECT_NE(messages.messages[0].text.find(ov::text::ansi(c.src)), std::string::npos);
        EXPECT_EQ(messages.messages[0].title, "Error");
    }
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(AddFileTest, TheListStopsAt32767Rows)
{
    const QString src = file("full/new.txt"), more = file("full/more.txt");
    // Blank rows are enough to fill the list up to one free place: the first add takes it, and the
    // second must find the list full.
    rows().resize(ov::FileListRows::MaxRows - 1);
    EXPECT_EQ(addOne(QStringLiteral("new.txt"), src).outcome, A::Outcome::Added);
    EXPECT_EQ(rows().size(), ov::FileListRows::MaxRows);
    EXPECT_EQ(addOne(QStringLiteral("more.txt"), more).outcome, A::Outcome::ListFull);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "The file list is full!");
    EXPECT_EQ(messages.messages[0].title, "File list is full");
    // The same add in bulk only sets listFull and shows no box, so the caller can stop and say it
    // once. The message count therefore stays at 1.
    A::BulkAdd bulk;
    EXPECT_EQ(A::AddFileToFileListView(QStringLiteral("more.txt"), more, QStringLiteral("%X"), false, true, false,
                                       QString(), false, false, &bulk)
                  .outcome,
              A::Outcome::ListFull);
    EXPECT_TRUE(bulk.listFull);
    EXPECT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(rows().size(), ov::FileListRows::MaxRows);
}

TEST_F(AddFileTest, NewerWindowsRuntimeFilesOfTheSystemFolder)
{
    // Both files have the same name, one in the system folder and one outside it, so that the
    // cases can tell apart whether name or place decides.
    const QString fromSystem = sysFile("oleaut32.dll");
    const QString elsewhere = file("redist/OLEAUT32.DLL");
    struct Case {
        const char* profile;
        QString src;
        bool added;
    };
    // The system folder's own copy is left out under three of the profiles and added under
    // Windows2000. A copy from another folder is added even under Windows10, so the name alone
    // does not keep a file out.
    const Case cases[] = {
        {"Windows10", fromSystem, false},  {"WindowsServer2003", fromSystem, false}, {"Windows7", fromSystem, false},
        {"Windows2000", fromSystem, true}, {"Windows10", elsewhere, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.profile) + " " + str(c.src));
        profile(c.profile);
        rows().clear();
        addOne(QStringLiteral("OLEAUT32.DLL"), c.src, QStringLiteral("%DESTDIR"));
        EXPECT_EQ(rows().size(), c.added ? 1 : 0);
        if (c.added) {
            EXPECT_EQ(str(rows()[0].at(ov::FileColumn::InstallFlags)), "VAW");
        }
    }
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(AddFileTest, SystemFolderFiles)
{
    sysFile("comctl32.ocx");
    sysFile(".hidden.dll");
    // The name is passed by reference and rewritten: COMCTL32.OCX comes back as Comctl32.ocx. It
    // therefore has to be a variable, not a literal.
    QString name = QStringLiteral("COMCTL32.OCX");
    EXPECT_TRUE(A::AddSystemFileToFileList(name, true));
    EXPECT_EQ(name, QStringLiteral("Comctl32.ocx"));
    ASSERT_EQ(rows().size(), 1);
    EXPECT_EQ(str(rows()[0].at(ov::FileColumn::Destination)), "%SYSDIR");
    EXPECT_EQ(str(rows()[0].at(ov::FileColumn::InstallFlags)), "VRAW");
    EXPECT_EQ(rows()[0].smallIcon, 3);
    EXPECT_EQ(rows()[0].at(ov::FileColumn::SourcePath),
              ov::text::ansiLower(ov::KORB2000::GetSystemDir() + QStringLiteral("\\comctl32.ocx")));
    EXPECT_FALSE(rows()[0].selected);

    QString hidden = QStringLiteral(".hidden.dll");
    // True does not mean that a row was added: the hidden file is passed over, and the row count
    // at the end is still 1.
    EXPECT_TRUE(A::AddSystemFileToFileList(hidden, false));
    QString newer = QStringLiteral("STDOLE2.TLB");
    // False comes back here without a message, whereas the missing nothere.dll below is reported.
    // A caller cannot tell the two apart by the return value.
    EXPECT_FALSE(A::AddSystemFileToFileList(newer, false));
    EXPECT_TRUE(messages.messages.empty());
    QString missing = QStringLiteral("nothere.dll");
    EXPECT_FALSE(A::AddSystemFileToFileList(missing, false));
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"The file 'nothere.dll' doesn't exists in the system directory! "
                                                       "Can not add file to the file list!"});
    EXPECT_EQ(rows().size(), 1);
}

TEST_F(AddFileTest, SignatureColourWhenTheSignedColumnIsAllowed)
{
    const QString plainDll = file("sig/plain.dll", pe::programWithVersion({{u"FileVersion", u"1.0"}}, true));
    const QString plainExe = file("sig/plain.exe", pe::programWithVersion({{u"FileVersion", u"1.0"}}));
    const fs::path signedExe = native(plainExe).parent_path() / "signed.exe";
    // Writes a signed copy beside the plain program. If signing fails the test ends here, as the
    // colour check would have nothing to compare.
    ASSERT_TRUE(pe::signProgram(native(plainExe), signedExe));
    const QString readme = file("sig/readme.txt");
    // Has to be on before the adds, because the mark and colour are set when the row is made. With
    // the column off, rows keep the default colour.
    ov::editorSettings().bAllowedToShowSignedColumn = true;
    struct Case {
        QString src;
        const char* mark;
        qint32 color;
    };
    // Unsigned has a colour of its own only for programs and libraries. The text file has no
    // signature either, but it stays in the default colour. The mark cell is empty in both cases,
    // so only the colour separates them.
    const Case cases[] = {
        {plainDll, "", ov::FileListRows::ColorUnsigned},
        {ov::text::windowsPathOf(signedExe), "Signed", ov::FileListRows::ColorSigned},
        {readme, "", ov::FileListRows::ColorDefault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(str(c.src));
        rows().clear();
        ASSERT_EQ(addOne(nameOf(c.src), c.src).outcome, A::Outcome::Added);
        EXPECT_EQ(str(rows()[0].at(ov::FileColumn::Signed)), c.mark);
        EXPECT_EQ(rows()[0].foreColor, c.color);
    }
}

} // namespace
