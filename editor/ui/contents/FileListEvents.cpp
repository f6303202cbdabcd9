/*
 * Turns mouse and key events of the file list into commands and keeps the popup menu in step with
 * the current row. Event filters sit on two objects, since Qt sends mouse events to the viewport
 * and key events to the view itself. A mouse release first recomputes the items' visibility from
 * the model in mainForm().ListViewFiles, and then writes the selection status or opens the menu.
 * Menu items either raise a main window command by id or call a row command directly with the
 * view's window as owner.
 */
#include "editor/ui/contents/FileListEvents.h"

#include "editor/contents/FileListPopup.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/ui/contents/CurrentRowCommands.h"
#include "editor/ui/contents/FileListCommands.h"
#include "editor/ui/contents/FileListRowCommands.h"
#include "editor/ui/contents/ListViewFiles.h"
#include "editor/ui/options/OptionsCommands.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

namespace ov::ui {

namespace P = ::ov::FileListPopup;

// The view is the parent and destroys this object along with itself, so the dialogs reference has
// to stay valid until then. The menu is built before the filters go in, because eventFilter looks
// up its items.
FileListEvents::FileListEvents(ListViewFiles& view, std::function<void(int)> raiseCommand, CommonDialogs& dialogs)
    : QObject(&view), m_view(view), m_viewport(view.viewport()), m_raise(std::move(raiseCommand)), m_dialogs(dialogs)
{
    buildMenu();
    view.installEventFilter(this);
    m_viewport->installEventFilter(this);
    // The header emits sectionClicked only while its sections are clickable.
    view.header()->setSectionsClickable(true);
    connect(view.header(), &QHeaderView::sectionClicked, this, &FileListEvents::headerClicked);
}

// Items appear in the order of these calls. Their object names are the keys item() searches by, so
// renaming one means renaming it in the Update methods and in eventFilter too.
void FileListEvents::buildMenu()
{
    m_menu = new QMenu(&m_view);
    m_menu->setObjectName(QStringLiteral("menuPopupFileList"));
    const auto add = [this](const char* name, const char* caption, std::function<void()> run) {
        QAction* action = m_menu->addAction(QString::fromLatin1(caption));
        action->setObjectName(QString::fromLatin1(name));
        if (run) connect(action, &QAction::triggered, this, std::move(run));
    };
    const auto raise = [this](shell::CommandId command) { return [this, command] { m_raise(id(command)); }; };
    // The window is looked up when the item is triggered, not when the menu is built, so a view
    // moved to another window later still passes its present one as owner.
    const auto call = [this](void (*command)(QWidget*)) { return [this, command] { command(m_view.window()); }; };
    const auto separator = [this](const char* name) {
        QAction* action = m_menu->addSeparator();
        action->setObjectName(QString::fromLatin1(name));
    };
    add("mPopupIcon", "&Shortcut (icon)...", raise(shell::CommandId::Shortcut));
    add("mPopupCopyOptions", "&File copy options...", raise(shell::CommandId::FileCopyOptions));
    add("mPopupOSVer", "&Operating system...", call(&OpenOSVerDialogBox));
    add("mPopupRegNetAssembly", "Register .&NET assembly...", raise(shell::CommandId::RegisterNetAssembly));
    add("mPopupRegFont", "&Register font...", raise(shell::CommandId::RegisterFont));
    add("mPopupRunAsAdmin", "&Run as administrator...", call(&RunAsAdministrator));
    separator("mPopupSep1");
    add("mPopupDestDir", "Change &destination folder...", raise(shell::CommandId::ChangeDestinationFolder));
    add("mPopupSrcFile", "C&hange source path...", call(&ChangeSourcePath));
    add("mPopupCompNr", "Change c&omponent number...", call(&ChangeComponentNumber));
    separator("mPopupSep2");
    add("mPopupShowDoc", "Show this document after installatio&n...", call(&ShowSelectedDocumentAfterInstallation));
    add("mPopupRunProg", "Run this program after installatio&n...", call(&RunThisProgramAfterInstallation));
    separator("mPopupSep3");
    add("mPopupFilelistCopy", "&Copy", call(&CopySelectedRows));
    add("mPopupFilelistPaste", "&Paste", call(&PasteRows));
    separator("mPopupSep4");
    add("mPopupDeleteFiles", "D&elete", call(&DeleteSelectedFiles));
    separator("mPopupSep5");
    add("mPopupMoreFilesFromSameDir", "&Add more files from same source folder...",
        [this] { AddMoreFilesFromSameFolder(m_view.window(), m_dialogs); });
    separator("mPopupSep6");
    add("mPopupComment", "Commen&t...", call(&EditComment));
    add("mPopupFileInfo", "Sho&w file information...", raise(shell::CommandId::ShowFileInformation));
    // Hidden until a click tells what the current row is.
    UpdatePopupRunOrShowItems();
    UpdatePopupRunAsAdminItem();
    UpdatePopupNetAssemblyItem();
    UpdatePopupRegisterFontItem();
}

// Gives null for an unknown name. The callers in this class use the result unchecked, so they rely
// on buildMenu having added the item.
QAction* FileListEvents::item(const char* name) const { return m_menu->findChild<QAction*>(QString::fromLatin1(name)); }

void FileListEvents::UpdatePopupRunOrShowItems()
{
    const P::Visibility v = P::VisibilityOf(mainForm().ListViewFiles);
    item("mPopupRunProg")->setVisible(v.mPopupRunProg);
    item("mPopupShowDoc")->setVisible(v.mPopupShowDoc);
}

void FileListEvents::UpdatePopupRunAsAdminItem()
{
    item("mPopupRunAsAdmin")->setVisible(P::VisibilityOf(mainForm().ListViewFiles).mPopupRunAsAdmin);
}

void FileListEvents::UpdatePopupNetAssemblyItem()
{
    item("mPopupRegNetAssembly")->setVisible(P::VisibilityOf(mainForm().ListViewFiles).mPopupRegNetAssembly);
}

void FileListEvents::UpdatePopupRegisterFontItem()
{
    item("mPopupRegFont")->setVisible(P::VisibilityOf(mainForm().ListViewFiles).mPopupRegFont);
}

// Serves left clicks and key releases. By the time a key is released the view has handled its
// press, so the status reflects a selection changed from the keyboard.
void FileListEvents::clicked()
{
    P::ShowSelectionStatus(mainForm().ListViewFiles);
    UpdatePopupRunAsAdminItem();
}

void FileListEvents::headerClicked(int column)
{
    // The result tells whether to go back to the first row; when it is false the scroll position
    // stays as it was.
    const bool showFirst = P::SortByHeader(mainForm().ListViewFiles, column);
    if (showFirst) m_view.scrollToTop();
}

// Runs before the watched object's own handling: true swallows the event, false lets that handling
// follow.
bool FileListEvents::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_viewport) {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // The four rules have to run before the menu opens below, or it would show the items
            // of an earlier row.
            UpdatePopupRunOrShowItems();
            UpdatePopupRunAsAdminItem();
            UpdatePopupNetAssemblyItem();
            UpdatePopupRegisterFontItem();
            if (mouse->button() == Qt::LeftButton) clicked();
            if (mouse->button() == Qt::RightButton) {
                // Asked at each right click, since components can come into use after the menu was
                // built.
                item("mPopupCompNr")->setEnabled(ov::MainForm::IsAnyComponentInUse());
                // popup() returns at once, so the viewport still gets this release while the menu
                // is open.
                m_menu->popup(mouse->globalPosition().toPoint());
            }
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            // Qt sends press, release, double click, release, so the rules above run both before
            // and after this event.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                m_raise(id(shell::CommandId::ShowFileInformation));
                return true;
            }
        }
        return false;
    }
    if (watched == &m_view) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            UpdatePopupRunAsAdminItem();
            // Only the numeric keypad's plus adds files.
            if (key->key() == Qt::Key_Plus && (key->modifiers() & Qt::KeypadModifier)) {
                m_raise(id(shell::CommandId::AddFiles));
                return true;
            }
            // Taken with or without modifiers, and consumed so that the view does not act on the
            // key as well.
            if (key->key() == Qt::Key_Delete) {
                DeleteSelectedFiles(m_view.window());
                return true;
            }
        } else if (event->type() == QEvent::KeyRelease) {
            clicked();
        }
    }
    return false;
}

} // namespace ov::ui
