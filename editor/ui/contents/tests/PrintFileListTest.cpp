/*
 * Prints the file list through its dialog and reads the PDF back with pdftotext to check which
 * words stand where. The fixture installs a handler that answers the question for the printer with
 * target, so a test chooses the outcome by changing target before it creates a dialog. wordsOf()
 * turns the PDF into words in page order, and pageCount() and expectAt() work on that list. The
 * remaining tests look at the dialog itself and at the output folder, where a refused print must
 * change nothing and a good one must leave just the PDF.
 */
#include "editor/ui/contents/PrintFileList.h"
#include "editor/project/LoadSaveProjects.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectLoad.h"
#include "editor/project/ProjectStateData.h"
#include "tests/ContentsUiFixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <optional>
#include <vector>

namespace {

using namespace contentsui;
using ov::ui::PrintTarget;

// A word of the PDF's text with its box, as pdftotext places it (millimetres from the page's
// top-left corner).
struct Word {
    int page = 0;
    double x = 0, y = 0;
    QString text;
};

// The tool's error text is discarded. Output without words gives an empty list, which pageCount()
// reports as 0 pages.
std::vector<Word> wordsOf(const fs::path& pdf)
{
    const QString html = QString::fromStdString(
        orvane::test::runCommand("pdftotext -bbox " + orvane::test::shellQuoted(pdf) + " - 2>/dev/null"));
    // One pattern matches either a page tag or a word, so a single pass meets both in document
    // order and the page counter is right for each word. The raw string needs its re delimiter
    // because the pattern itself contains a bracket followed by a quote.
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page |<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="[0-9.]+" yMax="[0-9.]+">([^<]*)</word>)re"));
    std::vector<Word> words;
    int page = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0) == QStringLiteral("<page ")) {
            ++page;
            continue;
        }
        QString text = m.captured(3);
        // The ampersand is decoded last. A printed "&lt;" arrives as "&amp;lt;" and must end as
        // "&lt;"; decoding the ampersand first would turn it into "<".
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        // PDF points are 1/72 inch and an inch is 25.4 mm, so a word at 48.19 points lies at 17
        // mm.
        const double mm = 25.4 / 72;
        words.push_back({page, m.captured(1).toDouble() * mm, m.captured(2).toDouble() * mm, text});
    }
    return words;
}

// Relies on the words being in page order. A last page without any text would not be counted.
int pageCount(const std::vector<Word>& words) { return words.empty() ? 0 : words.back().page; }

class PrintFileListTest : public ContentsUiTest {
protected:
    void SetUp() override
    {
        ContentsUiTest::SetUp();
        pdf = orvane::test::testDir() / "out" / "list.pdf";
        fs::create_directories(pdf.parent_path());
        // The handler reads target when it is called, so later changes count. The previous handler
        // is kept and put back in TearDown, since this one holds a pointer to the fixture.
        m_targets = ov::ui::PrintTargetSeam::setHandler([this] { return target; });
        target = PrintTarget{QStringLiteral("PDF"), ov::text::windowsPathOf(pdf), ov::text::windowsPathOf(pdf)};
    }
    void TearDown() override
    {
        ov::ui::PrintTargetSeam::setHandler(m_targets);
        ContentsUiTest::TearDown();
    }

    // Numbers start at 1 and are padded to three digits, so fill(111) gives file001.txt to
    // file111.txt. Rows are added to those already there.
    static void fill(int n)
    {
        for (int i = 1; i <= n; ++i) {
            ov::FileListRow r;
            r.text = QStringLiteral("file%1.txt").arg(i, 3, 10, QChar(u'0'));
            r.at(ov::FileColumn::Destination) = QStringLiteral("%DESTDIR\\Sub");
            r.at(ov::FileColumn::Size) = QStringLiteral("1.0");
            r.at(ov::FileColumn::Date) = QStringLiteral("2024-05-01");
            r.at(ov::FileColumn::Time) = QStringLiteral("12:00");
            r.at(ov::FileColumn::InstallFlags) = QStringLiteral("D");
            r.at(ov::FileColumn::Component) = QStringLiteral("1");
            rows().append(r);
        }
    }

    // Prints through the dialog, answered by a click on Print.
    void printByDialog()
    {
        // Set before the dialog opens, because the next call does not come back until the dialog
        // has been answered.
        onModal = [](QDialog& d) { click(d, "cmdPrint"); };
        ov::ui::OpenPrintFileListDialogBox(nullptr);
    }

    // The first word `text` on `page`; its top-left corner should be at (x, y) mm (x < 0: any x).
    static void expectAt(const std::vector<Word>& words, int page, const QString& text, double x, double y)
    {
        SCOPED_TRACE(text.toStdString() + " on page " + std::to_string(page));
        // Only the first match counts: a second one at the right place does not rescue a first one
        // at the wrong place.
        for (const Word& w : words) {
            if (w.page != page || w.text != text) continue;
            if (x >= 0) {
                EXPECT_NEAR(w.x, x, 0.3);
            }
            EXPECT_NEAR(w.y, y, 0.5);
            return;
        }
        ADD_FAILURE() << "not printed";
    }

    // Empty means that the printer could not be read.
    std::optional<PrintTarget> target;
    fs::path pdf;

private:
    ov::ui::PrintTargetSeam::Handler m_targets;
};

TEST_F(PrintFileListTest, ExampleProjectPrintsToPdf)
{
    const fs::path project = orvane::test::testDir() / "Hello" / "Hello.ovp";
    // The project is copied into the test's own folder, so that loading and printing leave the
    // example in the source tree alone.
    fs::create_directories(project.parent_path());
    fs::copy_file(orvane::test::sourceDir() / "examples/hello/Hello.ovp", project);
    fs::copy(orvane::test::sourceDir() / "examples/hello/files", project.parent_path() / "files",
             fs::copy_options::recursive);
    ov::stateData().sProjectFilePath = ov::text::windowsPathOf(project);
    ASSERT_TRUE(ov::MainForm::LoadCurrentProject());
    ASSERT_EQ(rows().size(), 5);
    // Taken from the loaded list instead of being written out here. It must be free of blanks,
    // since pdftotext would split it into several words.
    const QString first = rows()[0].text;

    printByDialog();
    EXPECT_EQ(shown, std::vector<std::string>{"PrintFileList"});
    // Any message is a failure here, and its text is reported to show why.
    for (const auto& m : messages.messages)
        ADD_FAILURE() << m.title << ": " << m.text;
    ASSERT_TRUE(fs::exists(pdf));
    // Also shows that no temporary file stays beside the PDF.
    EXPECT_EQ(orvane::test::namesIn(pdf.parent_path()), std::vector<std::string>{"list.pdf"});

    const std::vector<Word> words = wordsOf(pdf);
    EXPECT_EQ(pageCount(words), 1);
    expectAt(words, 1, QStringLiteral("Orvane"), 17, 15);
    expectAt(words, 1, QStringLiteral("[Hello.ovp]"), -1, 15);
    expectAt(words, 1, QStringLiteral("Page"), 180, 15);
    expectAt(words, 1, QStringLiteral("Project:"), 17, 25);
    expectAt(words, 1, QStringLiteral("Hello"), 47, 25);
    expectAt(words, 1, QStringLiteral("%PROGRAMFILES\\Hello"), 47, 32);
    expectAt(words, 1, QStringLiteral("Filename"), 17, 52);
    expectAt(words, 1, QStringLiteral("Inst"), 174, 52);
    expectAt(words, 1, first, 17, 61);
    expectAt(words, 1, QStringLiteral("24-05-01"), 139, 61);
}

TEST_F(PrintFileListTest, HundredElevenRowsFillTwoPages)
{
    ov::stateData().sProjectFilePath = QStringLiteral("C:\\Work\\Sample.ovp");
    ov::mainForm().tProjectName = QStringLiteral("Sample");
    ov::mainForm().cComp[1] = 1;
    fill(111);
    printByDialog();
    ASSERT_TRUE(fs::exists(pdf));
    const std::vector<Word> words = wordsOf(pdf);
    ASSERT_EQ(pageCount(words), 2);
    for (int page : {1, 2}) {
        expectAt(words, page, QStringLiteral("Orvane"), 17, 15);
        expectAt(words, page, QStringLiteral("[Sample.ovp]"), -1, 15);
        expectAt(words, page, QStringLiteral("Page"), 180, 15);
        // The rows carry a component 1 too, so on page 1 the header's number must come first in
        // the text.
        expectAt(words, page, QString::number(page), -1, 15);
    }
    expectAt(words, 1, QStringLiteral("111"), 47, 36);
    expectAt(words, 1, QStringLiteral("Filename"), 17, 52);
    expectAt(words, 1, QStringLiteral("K"), 187, 52);
    expectAt(words, 1, QStringLiteral("file001.txt"), 17, 61);
    // Page 1 holds 52 rows: from 61 to 265 mm are 51 steps of 4 mm. Page 2 has no project block,
    // so its rows start at 34 mm and the other 59 fit, with 58 steps of 4 mm ending at 266.
    expectAt(words, 1, QStringLiteral("file052.txt"), 17, 265);
    expectAt(words, 2, QStringLiteral("Filename"), 17, 25);
    expectAt(words, 2, QStringLiteral("K"), 187, 25);
    expectAt(words, 2, QStringLiteral("file053.txt"), 17, 34);
    expectAt(words, 2, QStringLiteral("file111.txt"), 17, 266);
}

TEST_F(PrintFileListTest, DialogShowsTargetPrintIsDefaultEscCloses)
{
    fill(3);
    struct Case {
        const char* what;
        std::function<void(ov::ui::PrintFileList&)> act;
        bool printed;
    };
    // The printing case must stay last: the file is not removed between cases, and the two before
    // it expect none.
    const Case cases[] = {
        {"Esc", [](ov::ui::PrintFileList& d) { QTest::keyClick(&d, Qt::Key_Escape); }, false},
        {"Close", [](ov::ui::PrintFileList& d) { click(d, "cmdClose"); }, false},
        {"Enter", [](ov::ui::PrintFileList& d) { QTest::keyClick(&d, Qt::Key_Return); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ov::ui::PrintFileList dialog;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print file list"));
        EXPECT_EQ(dialog.sDeviceName->text(), QStringLiteral("PDF"));
        EXPECT_EQ(dialog.sPort->text(), target->pdfFile);
        EXPECT_TRUE(dialog.cmdPrint->isDefault());
        // Shown without exec(), so control returns at once and the case can act on the open
        // dialog.
        dialog.show();
        c.act(dialog);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), c.printed ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(fs::exists(pdf), c.printed);
    }
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(PrintFileListTest, RefusalsKeepTheDialogOpenAndLeaveNoFile)
{
    struct Case {
        const char* what;
        int rows;
        std::function<void()> setUp;
        const char* message;
        const char* title;
    };
    const Case cases[] = {
        {"empty list", 0, nullptr, "There are no files in the file list!", "Information"},
        {"folder missing", 3,
         [this] { target->pdfFile = ov::text::windowsPathOf(orvane::test::testDir() / "out" / "gone" / "list.pdf"); },
         "Can not print!", "Error"},
        {"a folder where the file goes", 3, [this] { fs::create_directories(pdf / "keep"); }, "Can not print!",
         "Error"},
        {"printer not readable", 3, [this] { target.reset(); }, "Can not print!", "Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rows().clear();
        fill(c.rows);
        // Wiped for each case, because one of them leaves a folder named list.pdf behind.
        fs::remove_all(pdf.parent_path());
        fs::create_directories(pdf.parent_path());
        // Rebuilt each time, as a case may redirect or empty it. The case's own setUp has to run
        // after this, or its change would be lost.
        target = PrintTarget{QStringLiteral("PDF"), ov::text::windowsPathOf(pdf), ov::text::windowsPathOf(pdf)};
        if (c.setUp) c.setUp();
        // Taken after setUp, so that what the case itself created is not mistaken for a leftover
        // of the print. For the missing folder it also proves that printing does not create it.
        const std::vector<std::string> before = orvane::test::namesIn(pdf.parent_path());
        messages.messages.clear();

        ov::ui::PrintFileList dialog;
        if (!target) {
            EXPECT_EQ(dialog.sDeviceName->text(), QStringLiteral("Error!"));
            EXPECT_EQ(dialog.sPort->text(), QString());
        }
        dialog.show();
        click(dialog, "cmdPrint");
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, c.message);
        EXPECT_EQ(messages.messages[0].title, c.title);
        EXPECT_EQ(orvane::test::namesIn(pdf.parent_path()), before);
        // True only for the case that put a folder in the file's place; its content must survive
        // the attempt.
        if (fs::is_directory(pdf)) {
            EXPECT_EQ(orvane::test::namesIn(pdf), std::vector<std::string>{"keep"});
        }
    }
}

TEST_F(PrintFileListTest, AnotherPrintReplacesTheFile)
{
    orvane::test::writeFile(pdf, "old");
    fill(2);
    printByDialog();
    const std::string bytes = orvane::test::readFile(pdf);
    // Searching backwards from position 0 can match only at the start, so this tests that the file
    // begins with %PDF and the old text is gone.
    EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
    EXPECT_EQ(orvane::test::namesIn(pdf.parent_path()), std::vector<std::string>{"list.pdf"});
    // Other users must be able to read the result. A temporary file kept private to its owner and
    // then renamed into place would fail here.
    EXPECT_EQ(fs::status(pdf).permissions() & fs::perms::others_read, fs::perms::others_read);
}

} // namespace
