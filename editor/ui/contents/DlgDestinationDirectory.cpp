/*
 * Asks for the destination of files: a typed folder, the system folder or the Windows folder.
 * askDestination() presets the text and the option, shows the dialog and returns the folder that
 * cmdOK_Click() stored in sDestinationDirectory. The folder box is usable only with the first
 * option, and a pick from the variables and used folders switches back to that option. A confirmed
 * typed folder also updates the recent list.
 */
#include "editor/ui/contents/DlgDestinationDirectory.h"

#include "editor/project/ProjectStateData.h"
#include "ui_DlgDestinationDirectory.h"

#include "editor/contents/Say.h"
#include "editor/ui/contents/DialogBase.h"
#include "editor/ui/contents/DlgDestDirVars_AndPrevDirs.h"
#include "editor/ui/project/AbbreviationTyping.h"
#include "editor/ui/project/DialogSeam.h"

#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

namespace ov::ui {

namespace D = ::ov::DestinationFolders;

DlgDestinationDirectory::DlgDestinationDirectory(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<::Ui::DlgDestinationDirectory>())
{
    m_ui->setupUi(this);
    FrameX = m_ui->FrameX;
    oUserDirectory = m_ui->oUserDirectory;
    ctDirectory = m_ui->ctDirectory;
    CmdVarsOrDirs = m_ui->CmdVarsOrDirs;
    oSystemDirectory = m_ui->oSystemDirectory;
    oWindowsDirectory = m_ui->oWindowsDirectory;
    cmdOK = m_ui->cmdOK;
    cmdCancel = m_ui->cmdCancel;
    loadFixedDialog(*this);
    ctDirectory->addItems(D::RecentFolders());
    // Adding the recent folders can put one of them into the edit line, so the default text is set
    // afterwards.
    ctDirectory->setEditText(QStringLiteral("%DESTDIR"));
    typeAbbreviations(*ctDirectory->lineEdit(), &D::Abbreviation);
    connect(CmdVarsOrDirs, &QToolButton::clicked, this, &DlgDestinationDirectory::CmdVarsOrDirs_Click);
    connect(cmdOK, &QPushButton::clicked, this, &DlgDestinationDirectory::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &DlgDestinationDirectory::cmdCancel_Click);
    for (QRadioButton* b : {oUserDirectory, oSystemDirectory, oWindowsDirectory})
        connect(b, &QRadioButton::toggled, this, &DlgDestinationDirectory::optionChanged);
    // The keys reach the box itself, which hands them to its line edit.
    ctDirectory->installEventFilter(this);
    ctDirectory->lineEdit()->installEventFilter(this);
}

DlgDestinationDirectory::~DlgDestinationDirectory() = default;

void DlgDestinationDirectory::setFolderText(const QString& text) { ctDirectory->setEditText(text); }

void DlgDestinationDirectory::selectOption(D::Option option)
{
    (option == D::Option::SystemDirectory    ? oSystemDirectory
     : option == D::Option::WindowsDirectory ? oWindowsDirectory
                                             : oUserDirectory)
        ->setChecked(true);
    // Called directly because a button that is already checked emits no toggled signal, and the
    // folder box must match the option in that case too.
    optionChanged();
}

D::Option DlgDestinationDirectory::option() const
{
    if (oSystemDirectory->isChecked()) return D::Option::SystemDirectory;
    if (oWindowsDirectory->isChecked()) return D::Option::WindowsDirectory;
    // The typed folder is also the answer when no button is checked.
    return D::Option::UserDirectory;
}

void DlgDestinationDirectory::optionChanged() { ctDirectory->setEnabled(oUserDirectory->isChecked()); }

void DlgDestinationDirectory::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A disabled box cannot take the focus, so it is given only with the typed folder chosen.
    if (oUserDirectory->isChecked()) ctDirectory->setFocus();
}

bool DlgDestinationDirectory::eventFilter(QObject* watched, QEvent* event)
{
    // While the recent list offers a completion, the box would take Return for itself. It is
    // settled here (a typed folder of the list stays, else the completion is taken), so the key
    // goes on to OK, the default button.
    QLineEdit* edit = ctDirectory->lineEdit();
    if ((watched == ctDirectory || watched == edit) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QCompleter* completer = edit->completer();
        // An inline completion shows as a selection that reaches the end of the text; what stands
        // before the selection is what the user typed.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && completer &&
            completer->completionMode() == QCompleter::InlineCompletion && edit->hasSelectedText() &&
            edit->selectionEnd() == edit->text().size() && !completer->currentCompletion().isEmpty()) {
            // With "C:\Tools" and "C:\Tools2" in the list, a typed "C:\Tools" completed to
            // "C:\Tools2" is found as an entry and stays. A typed "C:\To" is no entry, so the
            // completion is taken. The search ignores case, and the text then takes the spelling
            // of the list.
            const int typed = ctDirectory->findText(edit->text().left(edit->selectionStart()), Qt::MatchFixedString);
            edit->setText(typed >= 0 ? ctDirectory->itemText(typed) : completer->currentCompletion());
        }
    }
    // The key is not consumed. Since setText() removed the selection, a second pass through this
    // filter, for the box or its line edit, changes nothing.
    return QDialog::eventFilter(watched, event);
}

void DlgDestinationDirectory::CmdVarsOrDirs_Click()
{
    DlgDestDirVars_AndPrevDirs picker(this);
    DialogSeam::showModal(picker);
    // An OK without a list chosen leaves the folder and the option as they were.
    if (!picker.OKPressed || picker.ListBoxNr == 0) return;
    const QListWidget* from = picker.ListBoxNr == 1 ? picker.ListVariables : picker.ListDirectories;
    const QListWidgetItem* item = from->currentItem();
    ctDirectory->setEnabled(true);
    oUserDirectory->setChecked(true);
    // With no current item in the chosen list the folder text becomes empty.
    setFolderText(item ? item->text() : QString());
}

void DlgDestinationDirectory::cmdOK_Click()
{
    // Kept in a local because rebuilding the list below wipes the edit line.
    const QString typed = ctDirectory->currentText();
    const auto confirmed = D::Confirmed(typed, option());
    // A refused folder leaves the dialog open, with the text still there to correct.
    if (!confirmed) {
        contents::say(D::InvalidDestinationMessage(), D::InvalidCharactersTitle(), contents::MbIconCritical);
        return;
    }
    sDestinationDirectory = *confirmed;
    // The system and Windows options leave the recent list alone.
    if (option() == D::Option::UserDirectory) {
        QStringList entries;
        for (int i = 0; i < ctDirectory->count(); ++i)
            entries << ctDirectory->itemText(i);
        entries = D::ConfirmRecent(entries, typed);
        ctDirectory->clear();
        ctDirectory->addItems(entries);
        // The box shows the text as typed again, while sDestinationDirectory holds the confirmed
        // form.
        ctDirectory->setEditText(typed);
    }
    stateData().bProjectChanged = true;
    OKPressed = true;
    accept();
}

void DlgDestinationDirectory::cmdCancel_Click()
{
    OKPressed = false;
    reject();
}

// Text and option are set before showing because showEvent() decides the focus by the option.
// Cancel gives nullopt, which differs from a confirmed folder of any text.
std::optional<QString> askDestination(QWidget* owner, const QString& folderText, D::Option option)
{
    DlgDestinationDirectory dialog(owner);
    dialog.setFolderText(folderText);
    dialog.selectOption(option);
    DialogSeam::showModal(dialog);
    if (!dialog.OKPressed) return std::nullopt;
    return dialog.sDestinationDirectory;
}

} // namespace ov::ui
