/*
 * Checks the facts shown about one file of the list. Small text functions format size, date,
 * attributes and bitness. Read combines what the row says with what the file on disk holds and
 * gives nothing when the file is gone, whereas ReadSignature still answers with placeholders. The
 * second test writes real files, including a program with version data, and describes them through
 * rows.
 */
#include "editor/contents/FileInformation.h"
#include "editor/project/FileListRow.h"

#include "tests/ContentsFixture.h"
#include "testsupport/PeFixture.h"

#include <sys/stat.h>

namespace {

using namespace contentstest;
namespace I = ov::FileInformation;

// Needs no project or files, so it is a plain TEST. It has its own suite name because GoogleTest
// does not allow TEST and TEST_F to share one.
TEST(FileInformationTextTest, SizeDateAttributesAndBitness)
{
    struct Size {
        qint64 bytes;
        const char* text;
    };
    // Only the last two groups of three digits are split off, so from a thousand million upwards
    // the first group grows: 1234567890 becomes "1234 567 890".
    const Size sizes[] = {{0, "0 bytes"},
                          {7, "7 bytes"},
                          {999, "999 bytes"},
                          {1000, "1 000 bytes"},
                          {1234567, "1 234 567 bytes"},
                          {1234567890, "1234 567 890 bytes"}};
    for (const Size& s : sizes)
        EXPECT_EQ(I::SizeText(s.bytes), QString::fromLatin1(s.text)) << s.bytes;

    EXPECT_EQ(I::DateTimeText(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9))), QStringLiteral("2024-03-05    07:08:09"));

    struct Attr {
        ov::WindowsAttributes::Attributes a;
        const char* text;
    };
    // The text has its own order, not that of the fields: hidden is the first field but is written
    // after write protected. Two spaces follow each entry, the last one included.
    const Attr attrs[] = {
        {{}, ""},
        {{false, true, false, true, false}, "[Write protected]  [Archive]  "},
        {{true, true, true, true, false}, "[Write protected]  [Hidden]  [Archive]  [System]  "},
        {{true, false, false, false, false}, "[Hidden]  "},
    };
    for (const Attr& a : attrs)
        EXPECT_EQ(I::AttributeText(a.a), QString::fromLatin1(a.text));

    EXPECT_EQ(I::BitnessText(32), QStringLiteral("32 bit"));
    EXPECT_EQ(I::BitnessText(64), QStringLiteral("64 bit"));
    EXPECT_TRUE(I::BitnessText(0).isEmpty());
    EXPECT_TRUE(I::BitnessText(16).isEmpty());
}

class FileInformationTest : public ContentsTest {
protected:
    // Puts spaces around the source path, so Read can find the file only if it trims the path
    // first.
    static ov::FileListRow rowOf(const QString& name, const QString& source, const char* ext)
    {
        ov::FileListRow r = row(name, QStringLiteral("%DESTDIR"), QStringLiteral("  ") + source + QStringLiteral(" "));
        r.at(ov::FileColumn::Extension) = QString::fromLatin1(ext);
        return r;
    }
};

TEST_F(FileInformationTest, FactsOfATextFileAProgramAndAVanishedFile)
{
    const QString text = file("info/Readme.txt", std::string(999, 'a'));
    const auto facts = I::Read(rowOf(QStringLiteral("Readme.txt"), text, "txt"));
    ASSERT_TRUE(facts.has_value());
    EXPECT_EQ(facts->sFileName, QStringLiteral("Readme.txt"));
    EXPECT_EQ(facts->sFileSrc, text); // trimmed
    EXPECT_EQ(facts->sFileDest, QStringLiteral("%DESTDIR"));
    EXPECT_EQ(facts->sFileSize, QStringLiteral("999 bytes"));
    // Ten characters of date, four spaces and eight of time make 22. The file was just written, so
    // its exact time is not known here.
    EXPECT_EQ(facts->sFileDateTime.size(), 22);
    EXPECT_TRUE(facts->sFileVersion.isEmpty());
    EXPECT_TRUE(facts->sFileBitness.isEmpty());
    EXPECT_FALSE(facts->mdaDetails);
    const I::Signature unsignedText = I::ReadSignature(text);
    EXPECT_EQ(unsignedText.sIsCodeSigned, QStringLiteral("No"));
    EXPECT_TRUE(unsignedText.sOrganization.isEmpty());

    const QString program =
        file("info/App.exe", orvane::test::pe::programWithVersion({{u"FileVersion", u"2.3.4.5"},
                                                                   {u"FileDescription", u"The app"},
                                                                   {u"LegalCopyright", u"(c) Someone"}}));
    // The extension is in upper case and still counts as a program.
    const auto app = I::Read(rowOf(QStringLiteral("App.exe"), program, "EXE"));
    ASSERT_TRUE(app.has_value());
    EXPECT_EQ(app->sFileVersion, QStringLiteral("2.3.4.5"));
    EXPECT_EQ(app->sFileDescription, QStringLiteral("The app"));
    EXPECT_EQ(app->sCopyright, QStringLiteral("(c) Someone"));
    EXPECT_EQ(app->sFileBitness, QStringLiteral("32 bit"));
    // The same file under a name that is no program shows no bitness.
    EXPECT_TRUE(I::Read(rowOf(QStringLiteral("App.bin"), program, "bin"))->sFileBitness.isEmpty());
    // The source is the same text file that gave false as Readme.txt, so this flag follows from
    // the row and not from the file's content.
    EXPECT_TRUE(I::Read(rowOf(QStringLiteral("mdac_typ.zip"), text, "zip"))->mdaDetails);

    // Created first to get a valid Windows path, then removed, so the row names a file that did
    // exist.
    const QString gone = file("info/gone.txt");
    std::filesystem::remove(native(gone));
    EXPECT_FALSE(I::Read(rowOf(QStringLiteral("gone.txt"), gone, "txt")).has_value());
    const I::Signature missing = I::ReadSignature(gone);
    // A dash means that nothing could be read, as distinct from "No" for a file that is there but
    // unsigned.
    EXPECT_EQ(missing.sIsCodeSigned, QStringLiteral("-"));
    EXPECT_EQ(missing.sOrganization, QStringLiteral("-"));
}

} // namespace
