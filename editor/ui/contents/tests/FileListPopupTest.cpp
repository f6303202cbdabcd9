/*
 * Sends mouse and key events to the file list and checks what its popup, keys and model do in
 * response. Rows are appended straight to the shared project rows, so a test that clicks on them
 * must call reload() first to let the view know. Some commands come out as numbers, which the
 * fixture collects in raised; deleting and the run-program item instead act on the project state
 * and are answered through the base fixture's message and dialog hooks.
 */
#include "editor/project/MainFormState.h"
#include "editor/project/ModelChanges.h"
#include "editor/project/ProjectOptionsData.h"
#include "editor/project/ProjectStateData.h"
#include "editor/ui/contents/FileListEvents.h"
#include "editor/ui/contents/ListViewFiles.h"
#include "editor/ui/dialogs/DlgRunAppAfter.h"
#include "tests/ContentsUiFixture.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QTest>

#include <iterator>
#include <optional>

namespace {

using namespace contentsui;

// Both rightClick() and allBut() walk this array, so their results have the same order and compare
// as whole vectors. An item left out here would go unnoticed, whether it shows or not.
const char* const Items[] = {"mPopupIcon",    "mPopupCopyOptions", "mPopupOSVer",        "mPopupRegNetAssembly",
                             "mPopupRegFont", "mPopupRunAsAdmin",  "mPopupSep1",         "mPopupDestDir",
                             "mPopupSrcFile", "mPopupCompNr",      "mPopupSep2",         "mPopupShowDoc",
                             "mPopupRunProg", "mPopupSep3",        "mPopupFilelistCopy", "mPopupFilelistPaste",
                             "mPopupSep4",    "mPopupDeleteFiles", "mPopupSep5",         "mPopupMoreFilesFromSameDir",
                             "mPopupSep6",    "mPopupComment",     "mPopupFileInfo"};

class FileListPopupTest : public ContentsUiTest {
protected:
    void SetUp() override
    {
        ContentsUiTest::SetUp();
        m_view = std::make_unique<ov::ui::ListViewFiles>();
        m_events = new ov::ui::FileListEvents(
            *m_view, [this](int id) { raised.push_back(id); }, m_dialogs);
        // High enough to leave blank space below the few rows of these tests, which rightClick(-1)
        // needs.
        m_view->resize(900, 300);
        m_view->show();
    }
    void TearDown() override
    {
        // The popup is reached through m_events, which was built on the view, so it is closed
        // while the view still exists.
        m_events->menuPopupFileList()->hide();
        m_view.reset();
        ContentsUiTest::TearDown();
    }
    // The source path follows from the name, Readme.txt giving c:\src\Readme.txt, but the
    // extension is passed separately and the caller must keep the two in step.
    static void add(const char* name, const char* ext)
    {
        ov::FileListRow r;
        r.text = QString::fromLatin1(name);
        r.at(ov::FileColumn::Destination) = QStringLiteral("%DESTDIR");
        r.at(ov::FileColumn::Extension) = QString::fromLatin1(ext);
        r.at(ov::FileColumn::SourcePath) = QStringLiteral("c:\\src\\") + r.text;
        rows().append(r);
    }
    // MarksProject::No asks that the announcement itself does not count as an edit of the project.
    void reload() { ov::announceChange(ov::ModelPart::FileList, ov::MarksProject::No); }
    // In viewport coordinates, as the mouse calls need them. A row the model does not have yet
    // gives an empty rectangle, and the click would miss.
    QPoint rowCentre(int row) const { return m_view->visualRect(m_view->fileListModel()->index(row, 0)).center(); }
    // The names of the popup's visible items after a right click on `row` (-1: below the rows).
    std::vector<std::string> rightClick(int row)
    {
        const QPoint at = row < 0 ? QPoint(20, m_view->viewport()->height() - 5) : rowCentre(row);
        // The click must return with the popup still open, because the items are read right after
        // it; a popup run by a blocking exec() would hold the test here.
        QTest::mouseClick(m_view->viewport(), Qt::RightButton, {}, at);
        EXPECT_TRUE(m_events->menuPopupFileList()->isVisible());
        std::vector<std::string> out;
        // This reads the action's own visible flag, so a greyed item still counts as shown.
        for (const char* name : Items)
            if (m_events->item(name)->isVisible()) out.push_back(name);
        // Closed again so that the next call's visibility check cannot pass on a popup left open.
        m_events->menuPopupFileList()->hide();
        return out;
    }
    // The expected counterpart of rightClick(). A misspelt name hides nothing and gives no warning
    // here; it shows up only as a failed comparison.
    static std::vector<std::string> allBut(std::initializer_list<std::string> hidden)
    {
        std::vector<std::string> out;
        for (const char* name : Items)
            if (std::find(hidden.begin(), hidden.end(), name) == hidden.end()) out.push_back(name);
        return out;
    }

    // Collects over the whole test and is not cleared between steps, so a comparison covers the
    // order of all commands so far.
    std::vector<int> raised;
    std::unique_ptr<ov::ui::ListViewFiles> m_view;
    ov::ui::FileListEvents* m_events = nullptr;
    ov::ui::CommonDialogs m_dialogs;
};

TEST_F(FileListPopupTest, RightClickShowsTheItemsOfTheRowType)
{
    const char* const fileTypeItems[] = {"mPopupRegNetAssembly", "mPopupRegFont", "mPopupRunAsAdmin", "mPopupShowDoc",
                                         "mPopupRunProg"};
    // The list is still empty, and of all items just the five that depend on the file type are
    // hidden.
    EXPECT_EQ(rightClick(-1),
              allBut({fileTypeItems[0], fileTypeItems[1], fileTypeItems[2], fileTypeItems[3], fileTypeItems[4]}));
    EXPECT_FALSE(m_events->item("mPopupCompNr")->isEnabled()); // no component in use

    add("Readme.txt", "txt");
    add("Setup.exe", "exe");
    add("Lib.dll", "dll");
    reload();
    struct Case {
        int row;
        std::vector<std::string> shown;
    };
    // Of the five type items the text file keeps only mPopupShowDoc, the program keeps
    // mPopupRunAsAdmin and mPopupRunProg, and the library keeps mPopupRegNetAssembly and
    // mPopupShowDoc.
    const Case cases[] = {
        {0, allBut({"mPopupRegNetAssembly", "mPopupRegFont", "mPopupRunAsAdmin", "mPopupRunProg"})},
        {1, allBut({"mPopupRegNetAssembly", "mPopupRegFont", "mPopupShowDoc"})},
        {2, allBut({"mPopupRegFont", "mPopupRunAsAdmin", "mPopupRunProg"})},
    };
    // One component in use is enough to enable mPopupCompNr, which was disabled above.
    ov::mainForm().cComp[3] = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(rows()[c.row].text.toStdString());
        EXPECT_EQ(rightClick(c.row), c.shown);
        // The right click also has to select the row, since the popup's commands work on the
        // selected one.
        EXPECT_EQ(list().selectedRow, c.row);
        EXPECT_TRUE(m_events->item("mPopupCompNr")->isEnabled());
    }
    m_events->item("mPopupFileInfo")->trigger();
    m_events->item("mPopupIcon")->trigger();
    EXPECT_EQ(raised, (std::vector<int>{119, 116}));
}

TEST_F(FileListPopupTest, DeleteAnsweredNoKeepsTheRowsButMarksTheProject)
{
    add("a.txt", "txt");
    add("b.txt", "txt");
    add("c.txt", "txt");
    rows()[0].selected = rows()[1].selected = true;
    list().selectedRow = 0;
    reload();
    // Cleared after reload(), so that the flag found set below can only come from the declined
    // deletion.
    ov::stateData().bProjectChanged = false;
    messages.answers = {orvane::platform::IdNo};
    m_view->setFocus();
    QTest::keyClick(m_view.get(), Qt::Key_Delete);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Do you want to delete the selected items from the list?");
    EXPECT_EQ(messages.messages[0].title, "File list");
    EXPECT_EQ(rows().size(), 3);
    EXPECT_TRUE(ov::stateData().bProjectChanged);

    // Yes from the popup item removes them.
    messages.answers = {orvane::platform::IdYes};
    // The selection outlived the No, so a.txt and b.txt go. The view drops to one row without a
    // reload() from the test.
    m_events->item("mPopupDeleteFiles")->trigger();
    EXPECT_EQ(names(), QStringList{QStringLiteral("c.txt")});
    EXPECT_EQ(m_view->model()->rowCount(), 1);
}

TEST_F(FileListPopupTest, KeysDoubleClickSelectionStatusAndHeaderClick)
{
    for (const char* n : {"b.txt", "a.txt", "c.txt", "d.txt"})
        add(n, "txt");
    reload();
    QTest::keyClick(m_view.get(), Qt::Key_Plus); // the main keyboard's plus does nothing
    QTest::keyClick(m_view.get(), Qt::Key_Plus, Qt::KeypadModifier);
    QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, {}, rowCentre(1));
    // The keypad plus raises 205. The double click raises 119, the number mPopupFileInfo also
    // raises.
    EXPECT_EQ(raised, (std::vector<int>{205, 119}));

    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, rowCentre(0));
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::ShiftModifier, rowCentre(2));
    EXPECT_EQ(ov::mainForm().statusBarText, QStringLiteral("3 selected items"));
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, rowCentre(3));
    // A plain click leaves one row selected, and the text goes back to the total. Only its first
    // ten characters are compared; what follows is left open.
    EXPECT_EQ(ov::mainForm().statusBarText.left(10), QStringLiteral("4 items,  "));

    // Emits the header's signal directly, without a mouse click. The sort must reorder the
    // project's rows themselves, and the model must follow.
    m_view->header()->sectionClicked(0);
    EXPECT_EQ(names().first(), QStringLiteral("a.txt"));
    EXPECT_EQ(m_view->model()->index(0, 0).data().toString(), QStringLiteral("a.txt"));
}

TEST_F(FileListPopupTest, RunThisProgramFillsTheFreeSlot)
{
    add("APP.EXE", "EXE");
    list().selectedRow = 0;
    ov::optionsData().sAppFileName1.clear();
    ov::optionsData().sAppFileName2 = QStringLiteral("%DESTDIR\\two.exe");
    std::optional<ov::DlgRunAppAfter::Values> seen;
    onModal = [&](QDialog& d) {
        // A failed ASSERT leaves only this lambda, with seen still empty, and the check after
        // trigger() then stops the test. It also guards the cast below.
        ASSERT_EQ(d.objectName(), QStringLiteral("DlgRunAppAfter"));
        auto& form = static_cast<ov::ui::DlgRunAppAfter&>(d);
        seen.emplace();
        // Read before accepting, so seen holds what the dialog proposed: the new program in the
        // empty first slot, the second untouched.
        form.store(*seen);
        // Set by hand because accept() is called directly and no OK button is clicked.
        form.OKPressed = true;
        form.accept();
    };
    m_events->item("mPopupRunProg")->trigger();
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->tProgramName1, QStringLiteral("%DESTDIR\\APP.EXE"));
    EXPECT_EQ(seen->tProgramName2, QStringLiteral("%DESTDIR\\two.exe"));
    EXPECT_EQ(ov::optionsData().sAppFileName1, QStringLiteral("%DESTDIR\\APP.EXE"));
    EXPECT_EQ(ov::optionsData().sAppFileName2, QStringLiteral("%DESTDIR\\two.exe"));

    // Emptied so that a dialog opened by the second trigger would be noticed.
    seen.reset();
    m_events->item("mPopupRunProg")->trigger(); // both filled now
    EXPECT_FALSE(seen.has_value());
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].title, "Information");
}

// The first column shows the picture of the row's kind, from the style; other columns and
// unknown kinds show none. The pictures are asked once and served again for every row.
TEST_F(FileListPopupTest, EachRowShowsThePictureOfItsKind)
{
    const struct {
        qint16 kind;
        std::optional<QStyle::StandardPixmap> picture;
    } cases[] = {
        {0, std::nullopt},
        {1, QStyle::SP_DirIcon},
        {2, QStyle::SP_FileLinkIcon},
        {3, QStyle::SP_ComputerIcon},
        {4, QStyle::SP_FileDialogDetailedView},
        {9, std::nullopt},
        {2, QStyle::SP_FileLinkIcon}, // asked before
    };
    for (const auto& c : cases) {
        add("a.txt", "txt");
        rows().back().smallIcon = c.kind;
    }
    reload();
    const ov::ui::FileListModel& model = *m_view->fileListModel();
    for (int row = 0; row < static_cast<int>(std::size(cases)); ++row) {
        SCOPED_TRACE(row);
        const auto icon = model.data(model.index(row, 0), Qt::DecorationRole).value<QIcon>();
        EXPECT_TRUE(model.data(model.index(row, 1), Qt::DecorationRole).value<QIcon>().isNull());
        const auto& c = cases[row];
        if (!c.picture) {
            EXPECT_TRUE(icon.isNull());
            continue;
        }
        // QIcon has no comparison of its own, so both icons are rendered at the same size and
        // compared as images.
        const QImage expected = QApplication::style()->standardIcon(*c.picture).pixmap(16).toImage();
        EXPECT_EQ(icon.pixmap(16).toImage(), expected);
    }
}

} // namespace
