// The common-dialog control: Windows filters, indexes and paths through the seam's handler and
// through Qt's own dialogs driven offscreen.
#include "editor/ui/project/CommonDialogs.h"

#include "QStringPrinter.h"
#include "editor/ui/project/DialogSeam.h"
#include "platform/SystemColors.h"
#include "platform/WinPath.h"
#include "testsupport/ScriptedMessages.h"
#include "testsupport/TestEnv.h"
#include "testsupport/UiTestApp.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <utility>

namespace {

namespace fs = std::filesystem;
using ov::ui::CommonDialogs;
namespace cds = ov::ui::CommonDialogSeam;
namespace seam = ov::ui::DialogSeam;
using namespace Qt::StringLiterals;

const QChar Nul = QChar(u'\0');

// Installs a handler for the length of a block and puts the earlier one back at its end, also when
// a failed ASSERT leaves the test early. It relies on the setter returning the handler it
// replaces. Copying is forbidden because a second copy would restore again.
template <typename Set, typename Handler> class Scope {
public:
    Scope(Set set, Handler handler) : m_set(set), m_previous(set(std::move(handler))) {}
    ~Scope() { m_set(m_previous); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    Set m_set;
    Handler m_previous;
};
using PickerScope = Scope<decltype(&cds::setHandler), cds::Handler>;
using ModalScope = Scope<decltype(&seam::setModalHandler), seam::ModalHandler>;

// C:\Work with a few files, natively.
fs::path makeWorkFolder()
{
    const fs::path work = orvane::platform::driveCRoot() / "Work";
    // The names serve different tests: b.TXT has an upper-case extension that a *.txt filter must
    // still match, and old.sel is the existing file for the overwrite question.
    for (const char* name : {"a.txt", "b.TXT", "c.dat", "old.sel"})
        orvane::test::writeFile(work / name, "x");
    return work;
}

// Resolves links and relative parts, so two spellings of one folder compare equal. A folder that
// does not exist gives an empty string.
QString canonical(const QString& path) { return QDir(path).canonicalPath(); }

// A Windows filter alternates description and patterns, separated by bars; Qt wants one string
// with the patterns in parentheses, separated by spaces. Patterns already shown in the description
// are not repeated, *.* becomes *, and the spelling of the pattern half wins, so (*.INI) with
// *.ini gives (*.ini).
TEST(CommonDialogs, WindowsFiltersBecomeQtNameFilters)
{
    const struct {
        QString windows;
        QStringList qt;
    } cases[] = {
        {u"Text (*.txt)|*.txt|All (*.*)|*.*"_s, {u"Text (*.txt)"_s, u"All (*)"_s}},
        {u"Executable files (*.exe;*.dll;*.ocx;*.vbx)|*.exe;*.dll;*.ocx;*.vbx"_s,
         {u"Executable files (*.exe *.dll *.ocx *.vbx)"_s}},
        {u"All picture files|*.bmp;*.wmf;*.jpg|Bitmaps (*.bmp)|*.bmp"_s,
         {u"All picture files (*.bmp *.wmf *.jpg)"_s, u"Bitmaps (*.bmp)"_s}},
        // A description whose parentheses say something else keeps them.
        {u"Setup (recommended)|*.ovp"_s, {u"Setup (recommended) (*.ovp)"_s}},
        {u"Mixed case (*.INI)|*.ini"_s, {u"Mixed case (*.ini)"_s}},
        {u"|*.x"_s, {u"(*.x)"_s}},
        {u"A|*.a|B"_s, {u"A (*.a)"_s}}, // an unpaired description is dropped
        {QString(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windows.toStdString());
        EXPECT_EQ(ov::ui::qtNameFilters(c.windows), c.qt);
    }
}

// The handler plays the user, and ShowOpen() or ShowSave() then completes the name, checks its
// length and derives the title. Every failing case must leave the caller's fields as they were.
TEST(CommonDialogs, HandlerAnswersAndTheDialogFinishesTheName)
{
    enum Kind { Open, Save };
    const struct {
        const char* name;
        Kind kind;
        // Accepted with or without a leading dot: both .sel and sel turn Selector and x into names
        // ending in .sel. It is applied when saving, and just to a name without an extension of
        // its own.
        QString defaultExt;
        // Counts the closing NUL. C:\Work\a.txt has 13 characters, so 14 is enough and 13 is not.
        // C:\Work\abcde also has 13, but the added .sel makes 17, which no longer fits in 14.
        int maxFileSize;
        bool answerOk;
        // Several files come as the folder followed by each name, with NUL between them; the title
        // expected for that case is the first name.
        QString answer;
        bool ok;
        QString fileName;
        QString fileTitle;
    } cases[] = {
        {"open", Open, u"sel"_s, 260, true, u"C:\\Work\\a.txt"_s, true, u"C:\\Work\\a.txt"_s, u"a.txt"_s},
        {"open adds no extension", Open, u"sel"_s, 260, true, u"C:\\Work\\a"_s, true, u"C:\\Work\\a"_s, u"a"_s},
        {"save adds the extension", Save, u".sel"_s, 260, true, u"C:\\Work\\Selector"_s, true,
         u"C:\\Work\\Selector.sel"_s, u"Selector.sel"_s},
        {"save keeps an extension", Save, u"sel"_s, 260, true, u"C:\\Work\\x.txt"_s, true, u"C:\\Work\\x.txt"_s,
         u"x.txt"_s},
        {"a dot in the folder is no extension", Save, u"sel"_s, 260, true, u"C:\\My.Dir\\x"_s, true,
         u"C:\\My.Dir\\x.sel"_s, u"x.sel"_s},
        {"several files", Open, QString(), 260, true, u"C:\\Work"_s + Nul + u"a.txt"_s + Nul + u"b.TXT"_s, true,
         u"C:\\Work"_s + Nul + u"a.txt"_s + Nul + u"b.TXT"_s, u"a.txt"_s},
        {"name fills the buffer but its NUL", Open, QString(), 14, true, u"C:\\Work\\a.txt"_s, true,
         u"C:\\Work\\a.txt"_s, u"a.txt"_s},
        {"name too long for the buffer", Open, QString(), 13, true, u"C:\\Work\\a.txt"_s, false, u"start"_s, QString()},
        {"extension makes it too long", Save, u"sel"_s, 14, true, u"C:\\Work\\abcde"_s, false, u"start"_s, QString()},
        {"Cancel", Save, u"sel"_s, 260, false, u"C:\\Work\\ignored"_s, false, u"start"_s, QString()},
        {"OK with no name", Open, QString(), 260, true, QString(), false, u"start"_s, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CommonDialogs dlg;
        dlg.Flags = CommonDialogs::cdlOFNHideReadOnly | CommonDialogs::cdlOFNPathMustExist;
        dlg.InitDir = u"C:\\Start"_s;
        dlg.FileName = u"start"_s;
        dlg.Filter = u"Text (*.txt)|*.txt|All (*.*)|*.*"_s;
        dlg.FilterIndex = 1;
        dlg.DefaultExt = c.defaultExt;
        dlg.DialogTitle = u"Pick"_s;
        dlg.MaxFileSize = c.maxFileSize;
        int calls = 0;
        // Runs inside ShowOpen() or ShowSave(), so its first checks see the fields as the caller
        // set them, before it overwrites any.
        PickerScope scope(&cds::setHandler, [&](cds::Kind kind, CommonDialogs& d) {
            ++calls;
            EXPECT_EQ(kind, c.kind == Open ? cds::Kind::Open : cds::Kind::Save);
            EXPECT_EQ(d.InitDir, u"C:\\Start"_s);
            EXPECT_EQ(d.FileName, u"start"_s);
            EXPECT_EQ(d.Filter, u"Text (*.txt)|*.txt|All (*.*)|*.*"_s);
            EXPECT_EQ(d.DialogTitle, u"Pick"_s);
            EXPECT_EQ(d.Flags, CommonDialogs::cdlOFNHideReadOnly | CommonDialogs::cdlOFNPathMustExist);
            // Name and index are written even when the case answers Cancel, so the test shows that
            // a refused answer is thrown away.
            d.FileName = c.answer;
            d.FilterIndex = 2;
            return c.answerOk;
        });
        const bool ok = c.kind == Open ? dlg.ShowOpen() : dlg.ShowSave();
        // Guards the checks inside the handler: had it not been called, they would have passed
        // unnoticed.
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(dlg.FileName, c.fileName);
        EXPECT_EQ(dlg.FileTitle, c.fileTitle);
        // A name that is too long or empty fails like Cancel, so the index goes back to 1 although
        // the handler set it to 2.
        EXPECT_EQ(dlg.FilterIndex, c.ok ? 2 : 1) << "Cancel leaves the index as it was";
    }
}

// The Qt dialog found by a timer once its modal loop runs: the path the editor takes.
TEST(CommonDialogs, RealOpenDialogMapsFolderFilterAndChoice)
{
    uitest::app();
    const fs::path work = makeWorkFolder();
    CommonDialogs dlg;
    dlg.Flags = CommonDialogs::cdlOFNFileMustExist | CommonDialogs::cdlOFNHideReadOnly;
    dlg.InitDir = u"c:\\work"_s; // matched without regard to case, as on Windows
    dlg.Filter = u"Text (*.txt)|*.txt|All (*.*)|*.*"_s;
    dlg.FilterIndex = 2;
    dlg.DialogTitle = u"Add files"_s;

    bool found = false;
    QTimer::singleShot(0, [&] {
        auto* fd = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!fd) {
            ADD_FAILURE() << "no file dialog shown";
            // Closes whatever other modal window is up, since ShowOpen() would otherwise wait for
            // it and the test would hang.
            if (QApplication::activeModalWidget()) QApplication::activeModalWidget()->close();
            return;
        }
        found = true;
        EXPECT_EQ(fd->windowTitle(), u"Add files"_s);
        EXPECT_EQ(fd->acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(fd->fileMode(), QFileDialog::ExistingFile);
        EXPECT_TRUE(fd->testOption(QFileDialog::DontUseNativeDialog));
        // Both sides are made canonical because InitDir was given as c:\work while the folder on
        // disk is called Work.
        EXPECT_EQ(canonical(fd->directory().absolutePath()), canonical(QString::fromStdString(work.string())));
        EXPECT_EQ(fd->nameFilters(), QStringList({u"Text (*.txt)"_s, u"All (*)"_s}));
        // FilterIndex counts from 1, so 2 selects the second filter. Choosing the first one below
        // must then come back as 1.
        EXPECT_EQ(fd->selectedNameFilter(), u"All (*)"_s);
        fd->selectNameFilter(u"Text (*.txt)"_s);
        fd->selectFile(u"b.TXT"_s);
        // accept() is protected in QFileDialog but public in QDialog, hence the cast; as it is
        // virtual, the file dialog's version still runs.
        static_cast<QDialog*>(fd)->accept(); // QFileDialog's own check of the name runs
    });
    ASSERT_TRUE(dlg.ShowOpen());
    EXPECT_TRUE(found);
    EXPECT_EQ(dlg.FileName, u"C:\\Work\\b.TXT"_s);
    EXPECT_EQ(dlg.FileTitle, u"b.TXT"_s);
    EXPECT_EQ(dlg.FilterIndex, 1);

    // Cancel in the real dialog: false and nothing changed.
    QTimer::singleShot(0, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    EXPECT_FALSE(dlg.ShowOpen());
    // The name is the one chosen in the first round, which shows that Cancel did not clear it.
    EXPECT_EQ(dlg.FileName, u"C:\\Work\\b.TXT"_s);
}

// Here the modal handler receives the real Qt dialog, fills it in and settles it, so no timer is
// needed. What is tested is the translation between the control's fields and Qt's dialog in both
// directions.
TEST(CommonDialogs, RealDialogsAnsweredThroughTheModalHandler)
{
    uitest::app();
    makeWorkFolder();
    uitest::ScriptedMessages messages;

    // Several files: the folder, then each name, NUL between.
    {
        CommonDialogs dlg;
        dlg.Flags = CommonDialogs::cdlOFNAllowMultiselect | CommonDialogs::cdlOFNFileMustExist;
        dlg.InitDir = u"C:\\Work"_s;
        dlg.FileName = u"*.*"_s;
        ModalScope scope(&seam::setModalHandler, [](QDialog& d) {
            // The cast to a reference throws if another kind of dialog arrives, so the test fails
            // instead of going on with the wrong window.
            auto& fd = dynamic_cast<QFileDialog&>(d);
            EXPECT_EQ(fd.fileMode(), QFileDialog::ExistingFiles);
            // The field is found by the object name Qt gives it in its own file dialog, which
            // takes several files as quoted names separated by spaces.
            fd.findChild<QLineEdit*>(u"fileNameEdit"_s)->setText(uR"("a.txt" "c.dat")"_s);
            d.accept();
        });
        ASSERT_TRUE(dlg.ShowOpen());
        EXPECT_EQ(dlg.FileName, u"C:\\Work"_s + Nul + u"a.txt"_s + Nul + u"c.dat"_s);
        EXPECT_EQ(dlg.FileTitle, u"a.txt"_s);
    }

    // Save: the default extension, and the overwrite question through the message seam; No
    // goes back to the dialog.
    {
        CommonDialogs dlg;
        dlg.Flags = CommonDialogs::cdlOFNOverwritePrompt;
        dlg.InitDir = u"C:\\Work"_s;
        dlg.DefaultExt = u".sel"_s;
        dlg.Filter = u"Selector Files (*.sel)|*.sel"_s;
        // One name for each time the dialog is shown. "old" becomes old.sel, which exists, so the
        // question appears; its answer No brings the dialog back, and "new" becomes new.sel, which
        // is free.
        QStringList typed = {u"old"_s, u"new"_s};
        int shown = 0;
        ModalScope scope(&seam::setModalHandler, [&](QDialog& d) {
            auto& fd = dynamic_cast<QFileDialog&>(d);
            EXPECT_EQ(fd.acceptMode(), QFileDialog::AcceptSave);
            fd.selectFile(typed.value(shown++));
            d.accept();
        });
        messages.answers = {orvane::platform::IdNo};
        ASSERT_TRUE(dlg.ShowSave());
        EXPECT_EQ(shown, 2);
        // Has to stop the test when the count is wrong, because the next lines read the first
        // message.
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, "old.sel already exists.\r\nDo you want to replace it?");
        EXPECT_EQ(messages.messages[0].title, "Confirm Save As");
        EXPECT_EQ(dlg.FileName, u"C:\\Work\\new.sel"_s);
        EXPECT_EQ(dlg.FileTitle, u"new.sel"_s);

        // Without the flag nobody is asked.
        dlg.Flags = 0;
        // The modal handler is still installed and captured both variables by reference, so
        // resetting them is enough to script the second run.
        typed = {u"old"_s};
        shown = 0;
        ASSERT_TRUE(dlg.ShowSave());
        // Still the one message of the first run: old.sel was accepted without a further question.
        EXPECT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(dlg.FileName, u"C:\\Work\\old.sel"_s);
    }
}

// The control keeps colours as Windows does, with red in the lowest byte, while Qt takes red,
// green and blue apart. Each case checks the way in through the colour shown and the way out
// through the result.
TEST(CommonDialogs, ColourInWindowsForm)
{
    uitest::app();
    const struct {
        const char* name;
        // 0x0080FF splits into red 0xFF = 255, green 0x80 = 128 and blue 0. With the top bit set
        // the value names a system colour by its low byte instead: 0x8000000F is number 15, so the
        // dialog must open on that colour.
        qint32 preset;
        QColor shown;
        bool accept;
        QColor picked;
        // Picking (1, 2, 3) gives 1 + 512 + 196608 = 197121, and pure blue gives 0xFF0000.
        qint32 result;
    } cases[] = {
        {"orange to a blue", 0x0080FF, QColor(255, 128, 0), true, QColor(1, 2, 3), 1 + 2 * 256 + 3 * 65536},
        {"white kept on Cancel", 0xFFFFFF, QColor(255, 255, 255), false, QColor(9, 9, 9), 0xFFFFFF},
        {"system colour preset", static_cast<qint32>(0x8000000Fu),
         QColor(static_cast<int>(orvane::platform::systemColor(15) & 0xFF),
                static_cast<int>((orvane::platform::systemColor(15) >> 8) & 0xFF),
                static_cast<int>((orvane::platform::systemColor(15) >> 16) & 0xFF)),
         true, QColor(0, 0, 255), 0xFF0000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CommonDialogs dlg;
        dlg.Color = c.preset;
        dlg.Flags = CommonDialogs::cdlCCRGBInit | CommonDialogs::cdlCCFullOpen;
        ModalScope scope(&seam::setModalHandler, [&](QDialog& d) {
            auto& cd = dynamic_cast<QColorDialog&>(d);
            EXPECT_EQ(cd.currentColor(), c.shown);
            // Set in the Cancel case as well, so that the unchanged white proves the picked colour
            // was ignored.
            cd.setCurrentColor(c.picked);
            c.accept ? cd.accept() : cd.reject();
        });
        EXPECT_EQ(dlg.ShowColor(), c.accept);
        EXPECT_EQ(dlg.Color, c.result);
    }

    // The seam's handler answers in place of the window.
    CommonDialogs dlg;
    dlg.Color = 0x123456;
    PickerScope scope(&cds::setHandler, [](cds::Kind kind, CommonDialogs& d) {
        EXPECT_EQ(kind, cds::Kind::Color);
        EXPECT_EQ(d.Color, 0x123456);
        d.Color = 0x00FF00;
        return true;
    });
    ASSERT_TRUE(dlg.ShowColor());
    EXPECT_EQ(dlg.Color, 0x00FF00);
}

// The preset is 12 point bold and the chosen font 10 point italic with strikeout and underline, so
// every field but the family would show a wrong or missing transfer.
TEST(CommonDialogs, FontFieldsBothWays)
{
    uitest::app();
    const struct {
        const char* name;
        // Without cdlCFEffects, strikeout and underline keep their former values even on OK,
        // although size, bold and italic are still taken over.
        qint32 flags;
        bool accept;
        bool strikethru;
        bool underline;
    } cases[] = {
        {"effects taken", CommonDialogs::cdlCFScreenFonts | CommonDialogs::cdlCFEffects, true, true, true},
        {"no effects: kept", CommonDialogs::cdlCFScreenFonts, true, false, false},
        {"Cancel", CommonDialogs::cdlCFScreenFonts | CommonDialogs::cdlCFEffects, false, false, false},
    };
    const QString family = QFont(u"DejaVu Sans"_s).family();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CommonDialogs dlg;
        dlg.Flags = c.flags;
        dlg.FontName = family;
        dlg.FontSize = 12;
        dlg.FontBold = true;
        ModalScope scope(&seam::setModalHandler, [&](QDialog& d) {
            auto& fd = dynamic_cast<QFontDialog&>(d);
            EXPECT_EQ(fd.currentFont().family(), family);
            EXPECT_EQ(fd.currentFont().pointSizeF(), 12.0);
            EXPECT_TRUE(fd.currentFont().bold());
            // A new QFont is not bold, so accepting it has to switch FontBold off.
            QFont chosen(family);
            chosen.setPointSize(10);
            chosen.setItalic(true);
            chosen.setStrikeOut(true);
            chosen.setUnderline(true);
            fd.setCurrentFont(chosen);
            c.accept ? fd.accept() : fd.reject();
        });
        EXPECT_EQ(dlg.ShowFont(), c.accept);
        EXPECT_EQ(dlg.FontName, family);
        EXPECT_EQ(dlg.FontSize, c.accept ? 10.0 : 12.0);
        // True after Cancel, where the preset bold survives, and false after OK.
        EXPECT_EQ(dlg.FontBold, !c.accept);
        EXPECT_EQ(dlg.FontItalic, c.accept);
        EXPECT_EQ(dlg.FontStrikethru, c.strikethru);
        EXPECT_EQ(dlg.FontUnderline, c.underline);
    }
}

} // namespace
