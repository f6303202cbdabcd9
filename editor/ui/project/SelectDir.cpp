/*
 * Lets the user pick a folder by Windows path while the disk is read through native paths. m_path
 * holds the present folder, and the tree, the drive list and the label are brought in line with
 * it. A click in the tree builds m_path from the item names; a path set by code or by a shortcut
 * goes through setFolder, which checks it, stores it and opens the tree down to it. A change of
 * drive comes in through the combo box signal and is undone there if the drive cannot be set. The
 * caller fills in the start folder before the first show, which runs Load, and afterwards reads
 * the answer from the same field.
 */
#include "editor/ui/project/SelectDir.h"

#include "editor/project/Korb2000Bindings.h"
#include "editor/project/Text.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/EditorFontHandling.h"
#include "editor/ui/project/FormParts.h"
#include "editor/ui/project/HelpTopic.h"
#include "platform/Ansi.h"
#include "platform/Messages.h"
#include "platform/Prefix.h"
#include "platform/WinPath.h"

#include <QComboBox>
#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace ov::ui {

namespace {

// Run-time error numbers of a folder or drive that cannot be set.
constexpr int ErrDeviceUnavailable = 68;
constexpr int ErrPathNotFound = 76;

// Per tree item: its native folder, its name on disk, whether its subfolders were read.
constexpr int NativeRole = Qt::UserRole;
// Names and native paths are stored as bytes, because a name that is not valid UTF-8 would not
// survive the way through QString and could not be matched or opened again.
constexpr int NameRole = Qt::UserRole + 1;
constexpr int FilledRole = Qt::UserRole + 2;

using text::fromAnsi;

bool isFolder(const std::string& native)
{
    // The error_code overload turns a missing or unreadable path into false instead of an
    // exception.
    std::error_code ec;
    return !native.empty() && fs::is_directory(native, ec);
}

QString driveRoot(QChar letter) { return QString(letter) + QStringLiteral(":\\"); }

} // namespace

SelectDir::SelectDir(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SelectDir"));
    setWindowTitle(QStringLiteral("Select folder"));
    setHelpTopic(*this, 105);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));

    sDialogText = named(new QLabel(QStringLiteral("Select a folder in the list below and press then 'OK'. All files "
                                                  "in the selected folder will be added to the file list."),
                                   this),
                        "sDialogText");
    sDialogText->setWordWrap(true);
    auto* lblFolder = named(new QLabel(QStringLiteral("Folder:"), this), "lblFolder");
    sDirectory = named(new QLabel(this), "sDirectory");
    QFont bold = sDirectory->font();
    bold.setBold(true);
    sDirectory->setFont(bold);
    // A label guesses the format by default; plain text keeps a folder name that looks like markup
    // from being rendered.
    sDirectory->setTextFormat(Qt::PlainText);

    DirTreeX = named(new QTreeWidget(this), "DirTreeX");
    DirTreeX->setHeaderHidden(true);
    DirTreeX->setColumnCount(1);
    DirTreeX->setSelectionMode(QAbstractItemView::SingleSelection);
    DirTreeX->setMinimumSize(400, 260);
    DriveListX = named(new QComboBox(this), "DriveListX");
    DriveListX->setEditable(false);

    CmdRootFolder = named(new QPushButton(QStringLiteral("&Root folder"), this), "CmdRootFolder");
    CmdRootFolder->setToolTip(QStringLiteral(" Open the root folder "));
    CmdMyDocuments = named(new QPushButton(QStringLiteral("&My Documents"), this), "CmdMyDocuments");
    CmdMyDocuments->setToolTip(QStringLiteral(" Open the 'My Documents' folder "));
    CmdUSBdrive = named(new QPushButton(QStringLiteral("&USB drive"), this), "CmdUSBdrive");
    CmdUSBdrive->setToolTip(QStringLiteral(" Open the root folder of the first USB flash drive in the system "));
    CmdOK = named(new QPushButton(QStringLiteral("OK"), this), "CmdOK");
    CmdOK->setDefault(true);
    CmdCancel = named(new QPushButton(QStringLiteral("Cancel"), this), "CmdCancel");

    auto* folderLine = new QHBoxLayout;
    folderLine->addWidget(lblFolder);
    folderLine->addWidget(sDirectory, 1);
    auto* shortcuts = new QHBoxLayout;
    shortcuts->addWidget(CmdRootFolder);
    shortcuts->addWidget(CmdMyDocuments);
    shortcuts->addWidget(CmdUSBdrive);
    shortcuts->addStretch();
    auto* buttons = buttonRow({CmdOK, CmdCancel});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sDialogText);
    layout->addLayout(folderLine);
    layout->addWidget(DirTreeX, 1);
    layout->addWidget(DriveListX);
    layout->addLayout(shortcuts);
    layout->addLayout(buttons);

    for (const orvane::platform::DriveInfo& d : orvane::platform::drives()) {
        QString entry = QString(QChar::fromLatin1(d.letter).toLower()) + QLatin1Char(':');
        if (!d.volumeName.empty()) entry += QStringLiteral(" [") + fromAnsi(d.volumeName) + QLatin1Char(']');
        // The item data is the key that driveIndex compares with an upper-case letter. The visible
        // text, such as "c: [DATA]", is never parsed.
        DriveListX->addItem(entry, QChar::fromLatin1(d.letter));
    }

    // Before the caller's start folder is set, the lists show the current folder, as the
    // Windows lists do; the editor's folder where that is gone.
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    QString start = ec ? QString() : text::windowsPathOf(cwd);
    if (!isFolder(text::nativeOf(start))) start = text::windowsPathOf(orvane::platform::editorDir());
    m_path = start;
    // An empty path or an unlisted drive gives -1, which leaves the drive list without a current
    // entry.
    m_driveIndex = driveIndex(m_path.isEmpty() ? QChar() : m_path[0]);
    DriveListX->setCurrentIndex(m_driveIndex);
    showFolderInTree();

    // Connected only after the lists are filled: earlier, setCurrentIndex would run
    // DriveListX_Change and replace the start folder with the root of its drive.
    connect(DirTreeX, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) { treeItemChosen(current); });
    connect(DirTreeX, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { fillFolder(item); });
    connect(DriveListX, &QComboBox::currentIndexChanged, this, &SelectDir::DriveListX_Change);
    connect(CmdRootFolder, &QPushButton::clicked, this, &SelectDir::CmdRootFolder_Click);
    connect(CmdMyDocuments, &QPushButton::clicked, this, &SelectDir::CmdMyDocuments_Click);
    connect(CmdUSBdrive, &QPushButton::clicked, this, &SelectDir::CmdUSBdrive_Click);
    connect(CmdOK, &QPushButton::clicked, this, &SelectDir::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &SelectDir::CmdCancel_Click);
    EditorFontHandling::ApplyEditorFont(*this);
}

void SelectDir::Load()
{
    // Set first, so that a caller who runs Load before showing the dialog does not get a second
    // run from showEvent.
    m_loaded = true;
    if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    // A step that fails leaves the lists where the steps before brought them.
    [this] {
        if (!sSelectedDirectory.isEmpty()) {
            // The drive goes first because SetDirTreePath does not touch the drive list. For
            // "C:\Work\Src", SetDrive("C:") selects the drive, which moves the tree to "c:\" if
            // another drive was selected, and the next call opens the full path.
            if (!SetDrive(sSelectedDirectory.left(2))) return;
            SetDirTreePath(sSelectedDirectory);
        } else {
            const QString editor = text::windowsPathOf(orvane::platform::editorDir());
            if (!SetDrive(editor.left(2))) return;
            // The first three characters are the root: "C:\Tools\Editor" gives "C:\".
            SetDirTreePath(editor.left(3));
        }
    }();
    // The constructor leaves the label empty, so this fills it even when a step above failed. It
    // shows the path as stored, without the conversion that DirTreeX_Change applies.
    sDirectory->setText(DirTreePath());
}

QString SelectDir::DirTreePath() const { return m_path; }

// Leaves the drive list alone, so a caller that goes to another drive calls SetDrive first.
bool SelectDir::SetDirTreePath(const QString& windowsPath) { return setFolder(windowsPath) == 0; }

bool SelectDir::SetDrive(const QString& drive)
{
    if (drive.isEmpty() || (drive.size() > 1 && drive[1] != QLatin1Char(':'))) return false;
    const int index = driveIndex(drive[0]);
    if (index < 0 || !isFolder(text::nativeOf(driveRoot(drive[0])))) return false;
    // The change of index runs DriveListX_Change before this call returns, and that moves the
    // tree. If the drive is already selected there is no signal and the tree keeps its folder.
    if (index != DriveListX->currentIndex()) DriveListX->setCurrentIndex(index);
    // DriveListX_Change puts the old index back when the drive cannot be set, so this comparison
    // tells whether the change held.
    return DriveListX->currentIndex() == index;
}

// Checks everything before it changes anything, so a refused path leaves m_path, the tree and the
// label as they were.
int SelectDir::setFolder(const QString& windowsPath)
{
    QString path = windowsPath;
    // "d:" alone is taken as the root "d:\". A form such as "d:work", without a separator after
    // the colon, is refused by the next test.
    if (path.size() == 2 && path[1] == QLatin1Char(':')) path += QLatin1Char('\\');
    if (path.size() < 3 || path[1] != QLatin1Char(':') || (path[2] != QLatin1Char('\\') && path[2] != QLatin1Char('/')))
        return ErrPathNotFound;
    // The drive is tested before the folder, so that a missing drive is reported as 68 and not as
    // a missing path.
    if (driveIndex(path[0]) < 0 || !isFolder(text::nativeOf(driveRoot(path[0])))) return ErrDeviceUnavailable;
    if (!isFolder(text::nativeOf(path))) return ErrPathNotFound;
    // "C:\Temp\" becomes "C:\Temp". The limit of three characters keeps the separator of a root
    // such as "C:\".
    while (path.size() > 3 && (path.endsWith(QLatin1Char('\\')) || path.endsWith(QLatin1Char('/'))))
        path.chop(1);
    m_path = path;
    showFolderInTree();
    // Called directly, because treeItemChosen ignores the tree's own signal while showFolderInTree
    // runs and the label would keep the old folder.
    DirTreeX_Change();
    return 0;
}

int SelectDir::driveIndex(QChar letter) const
{
    if (letter.isNull()) return -1;
    for (int i = 0; i < DriveListX->count(); ++i)
        if (DriveListX->itemData(i).toChar() == letter.toUpper()) return i;
    return -1;
}

// Opens the tree down to the folder of m_path, reading only the folders on the way.
void SelectDir::showFolderInTree()
{
    if (m_path.size() < 3) return;
    // Changing the current item below emits currentItemChanged. Without this flag treeItemChosen
    // would overwrite m_path with a path built from the item on the way, and the text that was set
    // would be lost.
    m_syncingTree = true;
    const QString rootText = m_path.left(2) + QLatin1Char('\\');
    const std::string rootNative = text::nativeOf(rootText);
    QTreeWidgetItem* top = DirTreeX->topLevelItem(0);
    // The root item is reused while the native root is the same, so folders already read stay in
    // the tree. Another drive starts a new tree.
    if (!top || top->data(0, NativeRole).toByteArray().toStdString() != rootNative) {
        DirTreeX->clear();
        top = new QTreeWidgetItem(DirTreeX);
        top->setData(0, NativeRole, QByteArray::fromStdString(rootNative));
        top->setIcon(0, style()->standardIcon(QStyle::SP_DriveHDIcon));
        // Shows the expand mark before the subfolders are read; reading waits for fillFolder.
        top->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    // Also set on a reused item, because the same drive may now be written with the other case,
    // "C:\" after "c:\".
    top->setText(0, rootText);
    QTreeWidgetItem* item = top;
    // Works on the text alone, without disk access. If the root were /drv/c and the folder
    // /drv/c/Work/Src, the loop would take "Work" and then "Src". For the root itself the result
    // is ".", which is skipped.
    const fs::path relative = fs::path(text::nativeOf(m_path)).lexically_relative(rootNative);
    for (const fs::path& part : relative) {
        const std::string name = part.string();
        if (name.empty() || name == ".") continue;
        // The children must exist before the search for the next name.
        fillFolder(item);
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; i < item->childCount() && !next; ++i)
            if (item->child(i)->data(0, NameRole).toByteArray().toStdString() == name) next = item->child(i);
        // A name that is not among the children ends the walk at the deepest folder found; m_path
        // still holds the whole path.
        if (!next) break;
        // Expanding emits itemExpanded and so calls fillFolder again, which returns at once
        // because the item is already marked.
        item->setExpanded(true);
        item = next;
    }
    DirTreeX->setCurrentItem(item);
    DirTreeX->scrollToItem(item);
    m_syncingTree = false;
}

void SelectDir::fillFolder(QTreeWidgetItem* item)
{
    if (item->data(0, FilledRole).toBool()) return;
    // Marked before reading, so a folder that cannot be read is not tried again. Folders created
    // later do not appear until the tree is rebuilt for another drive.
    item->setData(0, FilledRole, true);
    const fs::path folder(item->data(0, NativeRole).toByteArray().toStdString());
    std::vector<std::string> names;
    std::error_code ec;
    // An error while reading ends the loop without an exception, and the names found so far are
    // kept.
    for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end; !ec && it != end;
         it.increment(ec)) {
        // Has its own error code, so an entry whose type cannot be read is skipped without ending
        // the loop. Links to folders count as folders, since is_directory follows them.
        std::error_code typeError;
        if (it->is_directory(typeError)) names.push_back(it->path().filename().string());
    }
    // Ignores case, so "alpha" comes before "Beta"; a comparison of bytes would put all capitals
    // first.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return QString::compare(QString::fromStdString(a), QString::fromStdString(b), Qt::CaseInsensitive) < 0;
    });
    const QIcon icon = style()->standardIcon(QStyle::SP_DirIcon);
    for (const std::string& name : names) {
        auto* child = new QTreeWidgetItem(item);
        child->setText(0, QString::fromStdString(name));
        child->setIcon(0, icon);
        child->setData(0, NativeRole, QByteArray::fromStdString((folder / name).string()));
        child->setData(0, NameRole, QByteArray::fromStdString(name));
        child->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    // An empty folder loses its expand mark once it has been read.
    if (names.empty()) item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

// Climbs from the item to the top, which has no parent and adds no name, and takes the drive from
// m_path, because the tree shows only that drive. With m_path "c:\", choosing Src below Work gives
// "c:\Work\Src", and the top item gives "c:\".
QString SelectDir::itemPath(const QTreeWidgetItem* item) const
{
    QStringList names;
    for (; item && item->parent(); item = item->parent())
        names.prepend(QString::fromStdString(item->data(0, NameRole).toByteArray().toStdString()));
    return m_path.left(2) + QLatin1Char('\\') + names.join(QLatin1Char('\\'));
}

void SelectDir::treeItemChosen(QTreeWidgetItem* item)
{
    // The item is null when the tree loses its current item.
    if (m_syncingTree || !item) return;
    m_path = itemPath(item);
    DirTreeX_Change();
}

void SelectDir::DirTreeX_Change()
{
    QString shown = m_path;
    if (!shown.isEmpty()) {
        // The conversion works on a copy in place, so m_path and the answer to the caller keep
        // their case. After an exception the copy is taken anew, since it may have been changed in
        // part.
        try {
            KORB2000::StrUprF(shown);
        } catch (const BindingError&) {
            shown = m_path;
        }
    }
    sDirectory->setText(shown);
}

void SelectDir::DriveListX_Change(int index)
{
    if (index < 0) return;
    const int error = setFolder(driveRoot(DriveListX->itemData(index).toChar().toLower()));
    if (error == 0) {
        // Remembers the last drive that could be set, the one to return to when a later choice
        // fails.
        m_driveIndex = index;
        return;
    }
    namespace P = orvane::platform;
    if (error == ErrDeviceUnavailable)
        P::showMessage("The drive doesn't exists! Choose another drive.", "Error", P::MbOk | P::MbIconCritical);
    else
        P::showMessage("Error #" + std::to_string(error) + " occurred!", "Error", P::MbOk | P::MbIconCritical);
    // The failed setFolder left the tree where it was. Without the blocker, putting the old index
    // back would run this handler again and send the tree to the root of the old drive.
    const QSignalBlocker block(DriveListX);
    DriveListX->setCurrentIndex(m_driveIndex);
}

// "c:\work\src" gives "C:\". The drive stays the same, so the drive list needs no change.
void SelectDir::CmdRootFolder_Click() { SetDirTreePath(DirTreePath().left(3).toUpper()); }

void SelectDir::CmdMyDocuments_Click()
{
    try {
        // If the binding throws, or the drive cannot be selected, the dialog stays as it is, with
        // no message.
        const QString documents = KORB2000::GetMyDocumentsDir();
        if (!SetDrive(documents.left(2))) return;
        SetDirTreePath(documents);
    } catch (const BindingError&) {
    }
}

void SelectDir::CmdUSBdrive_Click()
{
    try {
        const QString usb = KORB2000X::GetFirstUsbFlashDrive().toUpper();
        // An empty answer means there is no folder to go to and leaves the lists unchanged.
        if (usb.isEmpty() || !SetDrive(usb.left(2))) return;
        SetDirTreePath(usb);
    } catch (const BindingError&) {
    }
}

void SelectDir::CmdOK_Click()
{
    // The answer comes from m_path, not from the label, whose text may be converted.
    sSelectedDirectory = DirTreePath();
    // Hiding a modal dialog ends its event loop but does not set an accepted result, so callers go
    // by sSelectedDirectory and not by the result code.
    hide();
}

void SelectDir::CmdCancel_Click()
{
    sSelectedDirectory.clear();
    hide();
}

// Escape and the title-bar button leave what Cancel leaves.
void SelectDir::reject()
{
    // Clears the answer first; the base class then sets the rejected result, which CmdCancel_Click
    // alone does not do.
    CmdCancel_Click();
    QDialog::reject();
}

void SelectDir::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Loading waits for the first show because the caller sets sSelectedDirectory after
    // construction. A later show of the same dialog keeps the folder it was left at.
    if (!m_loaded) Load();
}

QString pickFolder(QWidget* owner, const QString& prompt, const QString& preset)
{
    if (const DialogSeam::FolderHandler& handler = DialogSeam::folderHandler()) return handler(owner, prompt, preset);
    SelectDir picker(owner);
    picker.sDialogText->setText(prompt);
    // Must be set before the dialog is shown, as the first show reads it in Load. Cancel clears
    // it, so the preset does not come back as if it had been chosen.
    picker.sSelectedDirectory = preset;
    DialogSeam::showModal(picker);
    return picker.sSelectedDirectory;
}

} // namespace ov::ui
