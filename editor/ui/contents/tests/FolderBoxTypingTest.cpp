// The folder boxes' typing abbreviations as the author meets them: each box in its shown dialog,
// the keys typed one by one to the focused widget through the application.
#include "editor/project/ProjectStateData.h"
#include "editor/ui/contents/DlgDestinationDirectory.h"
#include "editor/ui/contents/DlgIcon.h"
#include "editor/ui/dialogs/DlgRunAppAfter.h"
#include "editor/ui/options/DlgShowDocAfter.h"
#include "tests/ContentsUiFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using namespace contentsui;

class FolderBoxTypingTest : public ContentsUiTest {
protected:
    // Shows the dialog, puts the focus into its box (emptied) and types `keys` ("\b" is
    // Backspace) to whatever widget has the focus.
    static void type(QDialog& dialog, QWidget& box, const QString& keys)
    {
        dialog.show();
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        box.setFocus();
        if (auto* line = qobject_cast<QLineEdit*>(&box)) line->clear();
        if (auto* combo = qobject_cast<QComboBox*>(&box)) combo->setEditText(QString());
        ASSERT_EQ(QApplication::focusWidget(), &box);
        for (const QChar key : keys) {
            if (key == QLatin1Char('\b'))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
            else
                QTest::keyClicks(QApplication::focusWidget(), QString(key));
        }
    }
};

// A box of one dialog: made fresh for each typing, its text read back.
struct Box {
    const char* what;
    std::function<std::unique_ptr<QDialog>()> make;
    const char* name;
};

QString textOf(QWidget& box)
{
    if (auto* combo = qobject_cast<QComboBox*>(&box)) return combo->currentText();
    return qobject_cast<QLineEdit*>(&box)->text();
}

template <typename Dialog> std::function<std::unique_ptr<QDialog>()> maker()
{
    return [] { return std::make_unique<Dialog>(); };
}

TEST_F(FolderBoxTypingTest, EveryBoxKeepsWhatIsTypedAndOffersTheNameOfAnAbbreviation)
{
    const Box boxes[] = {
        {"destination folder", maker<ov::ui::DlgDestinationDirectory>(), "ctDirectory"},
        {"shortcut's working folder", maker<ov::ui::DlgIcon>(), "tWorkDir"},
        {"shortcut's icon file", maker<ov::ui::DlgIcon>(), "tIconFile"},
        {"program run after installation", maker<ov::ui::DlgRunAppAfter>(), "tProgramName1"},
        {"document shown after installation", maker<ov::ui::DlgShowDocAfter>(), "tDocumentFileName"},
    };
    const struct {
        const char* what;
        const char* keys;
        const char* shown;
    } cases[] = {
        {"the abbreviation alone", "%PR", "%PROGRAMFILES\\"},
        {"the whole name", "%PROGRAMFILES\\", "%PROGRAMFILES\\"},
        {"the whole name with a path after it", "%PROGRAMFILES\\Tool", "%PROGRAMFILES\\Tool"},
        {"the whole name in lower case", "%programfiles\\Tool", "%programfiles\\Tool"},
        {"the abbreviation with a path after it", "%PRTool", "%PROGRAMFILES\\Tool"},
        {"the abbreviation and a backslash", "%MY\\Data", "%MYDOCUMENTS\\Data"},
        {"part of the name, then a path", "%PROG\\Tool", "%PROGRAMFILES\\Tool"},
        {"backspace after the expansion", "%PR\b", "%PR"},
        {"backspace after a typed letter of the name", "%PRO\b\b", "%PR"},
        {"the abbreviation typed again", "%PR\b\bR", "%PROGRAMFILES\\"},
        {"no abbreviation", "C:\\Tools", "C:\\Tools"},
    };
    for (const Box& b : boxes) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(b.what) + ": " + c.what);
            const std::unique_ptr<QDialog> dialog = b.make();
            auto* box = dialog->findChild<QWidget*>(QLatin1String(b.name));
            ASSERT_NE(box, nullptr);
            type(*dialog, *box, QString::fromLatin1(c.keys));
            EXPECT_EQ(textOf(*box).toStdString(), c.shown);
        }
    }
}

// The destination folder dialog's own abbreviations, and what OK saves: Return pressed as the
// window receives it.
TEST_F(FolderBoxTypingTest, TheDestinationFolderTypedWholeIsSavedAsTyped)
{
    const struct {
        const char* keys;
        const char* saved;
        const char* recent; // a folder of the recent list, or none
    } cases[] = {
        {"%DESTDIR\\Bin", "%DESTDIR\\Bin", nullptr},
        {"%DESTDIR\\Bin", "%DESTDIR\\Bin", "%DESTDIR\\Help"}, // the list completes it on the way
        {"%DE\\Bin", "%DESTDIR\\Bin", nullptr},
        {"%DE", "%DESTDIR", nullptr},
        {"%DESTDIR", "%DESTDIR", nullptr},
        {"%COMPDIR\\Data", "%COMPDIR\\Data", nullptr},
        {"%COMP", "%COMPDIR", nullptr},
        {"%COMMONFILES\\x", "%COMMONFILES\\x", nullptr},
        {"%FONTDIR", "%FONTDIR", nullptr},
        {"%destdir\\Bin", "%destdir\\Bin", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + (c.recent ? std::string(" with ") + c.recent : std::string()));
        for (QString& folder : ov::stateData().aRecentDestinationDirs)
            folder.clear();
        if (c.recent) ov::stateData().aRecentDestinationDirs[0] = QString::fromLatin1(c.recent);
        ov::ui::DlgDestinationDirectory dialog;
        type(dialog, *dialog.ctDirectory, QString::fromLatin1(c.keys));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(dialog.OKPressed);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.sDestinationDirectory.toStdString(), c.saved);
    }
}

} // namespace
