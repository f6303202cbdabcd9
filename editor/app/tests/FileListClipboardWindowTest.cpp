// The main window's Copy and Paste (136, 137) on the file list's rows while the list has the
// focus, the Sort command (115) and the components tab, with the example project loaded.
#include "editor/app/EditorAreas.h"
#include "editor/builder/BatchBuild.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectStateData.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/shell/MainForm.h"
#include "platform/Prefix.h"
#include "testsupport/ScriptedMessages.h"
#include "testsupport/TestEnv.h"
#include "testsupport/UiTestApp.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;
using ov::ui::MainForm;

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// Each test gets a newly built main window with a copy of the example project open. Modal windows
// are answered by the handler set in SetUp, so none waits for a user: `modals` keeps their names
// in order, and `onModal` lets a test work the controls first.
class FileListClipboardWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        uitest::app();
        fs::create_directories(orvane::platform::platformIniPath().parent_path());
        orvane::test::writeFile(orvane::platform::platformIniPath(), "[Display]\nWidth = 1920\nHeight = 1080\n");
        // Both setters hand back the handler they replace; TearDown puts those back. The empty
        // exit handler keeps an exit request from the window from ending the test process.
        m_exit = MainForm::setExitHandler([](int) {});
        // The name is recorded first, then the test's callback runs, and only a dialog it left
        // open is rejected. A callback that clicks OK therefore keeps its accepted result.
        m_modal = ov::ui::DialogSeam::setModalHandler([this](QDialog& dialog) {
            modals << dialog.objectName();
            if (onModal) onModal(dialog);
            if (dialog.isVisible()) dialog.reject();
        });
        // The window works on a copy, so nothing a test does can change the example in the source
        // tree.
        const fs::path project = orvane::test::testDir() / "projects" / "Hello.ovp";
        fs::create_directories(project.parent_path());
        fs::copy_file(orvane::test::sourceDir() / "examples/hello/Hello.ovp", project,
                      fs::copy_options::overwrite_existing);
        // Must be set before the window is made, because start-up takes the project to open from
        // this command line.
        ov::BatchBuild::setCommandLine({QString::fromStdString(project.string())});
        window = std::make_unique<MainForm>();
        ov::app::installEditorAreas(*window);
        EXPECT_TRUE(QTest::qWaitFor([this] { return window->startupComplete(); }, 5000));
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        // Forget the windows shown during start-up, so that a test can compare `modals` with
        // exactly what it opened.
        modals.clear();
    }
    void TearDown() override
    {
        // Destroy the window while the test's handlers are still in place; anything it raises on
        // closing then still reaches them and not the restored ones.
        window.reset();
        MainForm::setExitHandler(m_exit);
        ov::ui::DialogSeam::setModalHandler(m_modal);
        ov::BatchBuild::setCommandLine({});
    }
    QTreeView& fileList() { return *window->findChild<QTreeView*>(S("ListViewFiles")); }
    // The rows of the shared form state, not of the widget. The reference is live, so tests copy
    // the size before a paste changes it.
    static QList<ov::FileListRow>& rows() { return ov::mainForm().ListViewFiles.rows; }

    std::unique_ptr<MainForm> window;
    uitest::ScriptedMessages messages;
    QStringList modals;
    std::function<void(QDialog&)> onModal;

private:
    MainForm::ExitHandler m_exit;
    ov::ui::DialogSeam::ModalHandler m_modal;
};

TEST_F(FileListClipboardWindowTest, CopyAndPasteActOnRowsOnlyWhileTheListHasTheFocus)
{
    const qsizetype loaded = rows().size();
    ASSERT_GT(loaded, 0);
    window->SelectTab(0);
    QTreeView& list = fileList();
    list.setFocus();
    QApplication::processEvents();
    list.selectAll();
    // A marker text: if Copy ran without the list's focus, it would be overwritten.
    QApplication::clipboard()->setText(S("kept"));

    // With the name box focused, neither command touches rows or clipboard.
    auto& name = *window->findChild<QLineEdit*>(S("tProjectName"));
    name.setFocus();
    QApplication::processEvents();
    window->raiseCommand(136);
    window->raiseCommand(137);
    EXPECT_EQ(QApplication::clipboard()->text(), S("kept"));
    EXPECT_EQ(rows().size(), loaded);

    list.setFocus();
    QApplication::processEvents();
    // Cleared just before Copy, so the checks below can tell that Copy leaves the flag alone and
    // that Paste is what sets it.
    ov::stateData().bProjectChanged = false;
    window->raiseCommand(136);
    const QString copied = QApplication::clipboard()->text();
    // One line end for each loaded row shows that the whole selection was copied, with no heading
    // line added.
    EXPECT_EQ(copied.count(S("\r\n")), loaded);
    EXPECT_TRUE(copied.startsWith(S("Orvane\t")));
    EXPECT_FALSE(ov::stateData().bProjectChanged);
    window->raiseCommand(137);
    // The state's rows and the view's model are checked separately, as a paste that reached only
    // one of them would leave the list showing something other than the project holds.
    EXPECT_EQ(rows().size(), 2 * loaded);
    EXPECT_EQ(list.model()->rowCount(), 2 * loaded);
    EXPECT_TRUE(ov::stateData().bProjectChanged);
    // Each pasted row stands beside its original: the list keeps its file-name order.
    for (qsizetype i = 0; i + 1 < rows().size(); i += 2)
        EXPECT_EQ(rows()[i].text, rows()[i + 1].text);
}

// The keys as the author presses them in the list: Ctrl+A, Ctrl+C, Ctrl+V doubles the rows.
TEST_F(FileListClipboardWindowTest, KeysSelectCopyAndPasteRowsInTheList)
{
    const qsizetype loaded = rows().size();
    window->SelectTab(0);
    QTreeView& list = fileList();
    list.setFocus();
    QApplication::processEvents();
    QTest::keyClick(&list, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&list, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().count(S("\r\n")), loaded);
    QTest::keyClick(&list, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(rows().size(), 2 * loaded);
}

TEST_F(FileListClipboardWindowTest, SortCommandAndTheComponentsTab)
{
    // The example uses components 1 and 2: tab 5 shows them, and Sort offers the component key.
    QWidget* page = window->page(5) ? window->page(5)->widget() : nullptr;
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->objectName(), S("ComponentsPage"));
    EXPECT_TRUE(window->findChild<QTabWidget*>(S("AppMainTab"))->widget(5)->isAncestorOf(page));
    EXPECT_TRUE(page->findChild<QCheckBox*>(S("cComp_1"))->isChecked());
    EXPECT_TRUE(page->findChild<QCheckBox*>(S("cComp_2"))->isChecked());
    EXPECT_FALSE(page->findChild<QCheckBox*>(S("cComp_3"))->isChecked());
    EXPECT_TRUE(page->findChild<QLineEdit*>(S("tCompName_1"))->isEnabled());
    // The name box follows its check box: component 3 is unused, so its name can't be edited.
    EXPECT_FALSE(page->findChild<QLineEdit*>(S("tCompName_3"))->isEnabled());
    // The loaded components show the file list's "K" column beside a narrower destination.
    const auto& width = ov::mainForm().ListViewFiles.columnWidth;
    // The widths and the view count columns differently: the "K" column is 8 in `columnWidth` but
    // 7 for isColumnHidden.
    EXPECT_EQ(width[8], 320);
    EXPECT_EQ(width[2], ov::mainForm().iDefaultColumn2Width - 350);
    EXPECT_GT(width[2], 0);
    EXPECT_FALSE(fileList().isColumnHidden(7));

    // Only checks that sorting by component is on offer, then picks the extension instead and
    // confirms.
    onModal = [](QDialog& d) {
        EXPECT_TRUE(d.findChild<QRadioButton*>(S("oComponents"))->isEnabled());
        d.findChild<QRadioButton*>(S("oExtension"))->setChecked(true);
        d.findChild<QAbstractButton*>(S("cmdOK"))->click();
    };
    window->raiseCommand(115);
    EXPECT_EQ(modals, QStringList{S("DlgSortList")});
    EXPECT_EQ(ov::mainForm().ListViewFiles.sortKey, 9);
    // Compares neighbours in upper case, so "txt" and "TXT" count as equal, and equal extensions
    // may follow each other.
    for (qsizetype i = 0; i + 1 < rows().size(); ++i)
        EXPECT_LE(rows()[i].at(ov::FileColumn::Extension).toUpper(),
                  rows()[i + 1].at(ov::FileColumn::Extension).toUpper());
}

} // namespace
