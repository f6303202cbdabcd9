/*
 * Decides what the setup dialog boxes accept, show and store, working on plain values and structs
 * so that no window is needed. The OK checks tidy the boxes they are given and return a message to
 * show, or nullopt when the dialog may close. Other functions translate between stored values and
 * list positions, or build the texts and options of a preview. The per-user folders go through
 * Open, CheckOK and ToProject in that order; the drive list is the one part that asks the system,
 * through KORB2000.
 */
#include "editor/dialogs/AskDialogs.h"

#include "editor/builder/ErrorMessageWithLog.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/ProjectDialogsData.h"
#include "editor/project/Text.h"

#include <algorithm>

namespace ov::DlgPassword {

QString OneLine(const QString& sText)
{
    QString line = sText;
    // The pair must go first. Otherwise "a\r\nb" would get two blanks, one for each character,
    // instead of one.
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

} // namespace ov::DlgPassword

namespace ov::DlgUserOptions {

// The trimming stays in `b` even when the answer is a refusal, so the caller can show the tidied
// texts again. Slot 0 of the arrays is unused; options count from 1 to 9.
std::optional<Refusal> CheckOK(Boxes& b)
{
    b.tDialogTitle = b.tDialogTitle.trimmed();
    b.tDialogText = b.tDialogText.trimmed();
    bool anyTicked = false;
    for (int n = 1; n <= 9; ++n) {
        b.tText[std::size_t(n)] = b.tText[std::size_t(n)].trimmed();
        anyTicked = anyTicked || b.cOption[std::size_t(n)];
    }
    // A title is needed only once an option is ticked, so a completely unused dialog passes. This
    // comes before the option texts, so with both missing the title is reported first.
    if (anyTicked && b.tDialogTitle.isEmpty())
        return Refusal{
            {QStringLiteral("You have not entered a title for the setup dialog box! A title is compulsory if "
                            "this dialog box will be used in the setup wizard."),
             QStringLiteral("Information"), MbIconInformation},
            0};
    // Reports the lowest-numbered ticked option without text and hands its number back for the
    // focus. Texts of options that are not ticked may be empty.
    for (int n = 1; n <= 9; ++n)
        if (b.cOption[std::size_t(n)] && b.tText[std::size_t(n)].isEmpty())
            return Refusal{{QStringLiteral("You have not entered an option text for all options! All options that you "
                                           "want to add to this setup dialog box must contain a text. The text will be "
                                           "shown to the end-user during the installation."),
                            QStringLiteral("Information"), MbIconInformation},
                           n};
    return std::nullopt;
}

std::array<PreviewOption, 10> PreviewOptions(const Boxes& b, const ProjectDialogsData& d, bool windowsInstaller,
                                             bool radioButtons)
{
    std::array<PreviewOption, 10> options;
    for (int n = 1; n <= 9; ++n) {
        PreviewOption& o = options[std::size_t(n)];
        // An option that is not ticked keeps the default values of PreviewOption, and its stored
        // choice is not looked at.
        if (!b.cOption[std::size_t(n)]) continue;
        // Options 8 and 9 are shown only in the Windows Installer style; the other style stops at
        // 7.
        o.visible = windowsInstaller || n <= 7;
        const QString caption = b.tText[std::size_t(n)].trimmed();
        o.caption = caption.isEmpty() ? QStringLiteral("<Text is missing>") : caption;
        const qint16 checked = d.aOptionChecked[std::size_t(n)];
        // Radio buttons need exactly 1, while check boxes take any value but 0: a stored 2 ticks a
        // check box but leaves a radio button unmarked.
        o.selected = radioButtons ? checked == 1 : checked != 0;
    }
    if (radioButtons) {
        // One group: the highest-numbered marked option ends up selected.
        bool taken = false;
        // Counts down so that the first marked option met is the highest. With 3 and 7 marked, 7
        // sets `taken` and 3 is cleared.
        for (int n = 9; n >= 1; --n) {
            PreviewOption& o = options[std::size_t(n)];
            if (o.selected && !taken)
                taken = true;
            else
                o.selected = false;
        }
    }
    return options;
}

QString PreviewCaption(const QString& tDialogTitle)
{
    return tDialogTitle.isEmpty() ? QStringLiteral("<Title is missing>") : tDialogTitle;
}

} // namespace ov::DlgUserOptions

namespace ov::DlgRunAppAfter {

bool AsksSameProgram(const QString& name1, const QString& param1, const QString& name2, const QString& param2)
{
    // Two empty names are equal as well, so both must be filled before the comparison means
    // anything.
    return !name1.isEmpty() && !name2.isEmpty() && name1 == name2 && param1 == param2;
}

bool KeepsShowCheckBox(const QString& name1, const QString& name2, bool cShowCheckBox)
{
    return cShowCheckBox && !(name1.isEmpty() && name2.isEmpty());
}

} // namespace ov::DlgRunAppAfter

namespace ov::DlgProgramGroup_Extended {

QStringList MainProgramEntries(const QStringList& aExeFilesWithIcons, int nNumberOfExeFilesWithIcons)
{
    QStringList entries{QString::fromLatin1(NotSelected), QString::fromLatin1(NotRelevant)};
    // Takes the smallest of the three so that a count larger than the list cannot read past its
    // end; a negative count simply skips the loop. The limit of 30 applies to the names looked at,
    // so an empty name among them uses up a place.
    const int count = std::min({nNumberOfExeFilesWithIcons, 30, int(aExeFilesWithIcons.size())});
    for (int k = 0; k < count; ++k)
        if (!aExeFilesWithIcons[k].isEmpty()) entries << aExeFilesWithIcons[k];
    return entries;
}

int VisibleRows(const QStringList& entries) { return std::min(int(entries.size()), 8); }

int InitialSelection(const QStringList& entries, const QString& sMainProgram, bool bExeFileNotRelevant)
{
    // 1 and 0 are the positions of NotRelevant and NotSelected as MainProgramEntries puts them;
    // changing the order there means changing it here.
    if (sMainProgram.isEmpty()) return bExeFileNotRelevant ? 1 : 0;
    // Exact comparison; the fixed entries are not programs.
    for (int i = 2; i < entries.size(); ++i)
        if (entries[i] == sMainProgram) return i;
    // The saved program is no longer among the entries, so nothing is selected instead of a wrong
    // program.
    return -1;
}

// Turns the list's text back into the two stored values. Both fixed entries give an empty program
// name, and only the flag tells them apart, which is also how InitialSelection finds the right one
// again.
MainProgram FromChoice(const QString& chosen)
{
    if (chosen.isEmpty() || chosen == QLatin1String(NotSelected)) return {};
    if (chosen == QLatin1String(NotRelevant)) return {QString(), true};
    return {chosen, false};
}

} // namespace ov::DlgProgramGroup_Extended

namespace ov::InstDlgDestDrive {

QStringList DriveList(bool bShowNetworkDrives)
{
    constexpr qint32 Fixed = 3, Network = 4;
    QStringList entries;
    for (char letter = 'C'; letter <= 'Z'; ++letter) {
        const QString drive = QString(QLatin1Char(letter)) + QLatin1Char(':');
        qint32 type = 0;
        try {
            type = KORB2000::DriveType(drive + QLatin1Char('\\'));
        } catch (const BindingError&) {
            // A letter whose type cannot be asked is left out, and the search goes on with the
            // next one.
            continue;
        }
        if (type != Fixed && !(type == Network && bShowNetworkDrives)) continue;
        QString label;
        // Stays false both when the call returns 0 and when it throws, so a drive without a
        // readable label is still listed, as "D:" alone.
        bool read = false;
        try {
            read = KORB2000::GetVolumeName(drive + QLatin1Char('\\'), label) != 0;
        } catch (const BindingError&) {
        }
        // The label is put in capitals: "System" on C: gives "C: - 'SYSTEM'". A label that is read
        // but empty gives "C: - ''".
        entries << (read ? drive + QStringLiteral(" - '") + text::ansiUpper(label) + QLatin1Char('\'') : drive);
    }
    return entries;
}

} // namespace ov::InstDlgDestDrive

namespace ov::DlgMainFolderSuggestions {

QStringList Entries()
{
    // The backslash has to stay in front of the tab, because ChosenFolder cuts the entry right
    // after the first backslash and so drops the tab and the description.
    return {QStringLiteral("%PROGRAMFILES\\\t(Program Files Folder)"),
            QStringLiteral("%MYDOCUMENTS\\\t(My Documents Folder)"),
            QStringLiteral("%MYPICTURES\\\t(My Pictures Folder)")};
}

std::optional<QString> ChosenFolder(bool OKPressed, const QString& selectedEntry)
{
    if (!OKPressed || selectedEntry.isEmpty()) return std::nullopt;
    const qsizetype slash = selectedEntry.indexOf(QLatin1Char('\\'));
    // slash + 1 keeps the backslash: the first entry gives "%PROGRAMFILES\". An entry without one
    // is returned whole.
    return slash < 0 ? selectedEntry : selectedEntry.left(slash + 1);
}

} // namespace ov::DlgMainFolderSuggestions

namespace ov::DlgDestDirDlgUpdates {

std::optional<Notice> CheckOK(bool cHandleUpdate, const QString& tUpdateReferenceFile, const ProjectDialogsData& d)
{
    // Without a reference file both registry names must be filled; one alone still leads to the
    // message.
    if (cHandleUpdate && tUpdateReferenceFile.isEmpty() &&
        (d.sAdvUpdateRegSubKey.isEmpty() || d.sAdvUpdateRegValueName.isEmpty()))
        return Notice{QStringLiteral("You have activated the update function but not specified any reference "
                                     "information!"),
                      QStringLiteral("No Reference Information"), MbIconExclamation};
    return std::nullopt;
}

QString ReferenceFileAfterLeaving(const QString& sText) { return text::ansiUpper(sText); }

} // namespace ov::DlgDestDirDlgUpdates

namespace ov::DlgDestDirAdvUpdate {

int RootSelection(qint16 iAdvUpdateRegHKEYIndex)
{
    return iAdvUpdateRegHKEYIndex >= 0 && iAdvUpdateRegHKEYIndex <= 5 ? iAdvUpdateRegHKEYIndex : -1;
}

qint16 RootAfterOK(int selected, qint16 iAdvUpdateRegHKEYIndex)
{
    // Together with RootSelection this keeps a stored number outside the list: 9 opens with no
    // selection (-1), and OK without a choice writes 9 back instead of -1.
    return selected >= 0 && selected <= 5 ? qint16(selected) : iAdvUpdateRegHKEYIndex;
}

} // namespace ov::DlgDestDirAdvUpdate

namespace ov::DlgDestDirDlgUsers {

namespace {
// Shared by Open and CheckOK, so an option text gets the same default whether it was empty in the
// project or cleared in the dialog. The "&" marks the access key.
const QString CurrentUserText = QStringLiteral("For C&urrent User:");
const QString AllUsersText = QStringLiteral("For &All Users:");
} // namespace

Boxes Open(ProjectDialogsData& d, const QString& tDestinationDirectory)
{
    // These defaults are written into the project at once, not only after OK, so they remain even
    // if the dialog is cancelled.
    if (d.sUD_OptionText1_CurrentUser.isEmpty()) d.sUD_OptionText1_CurrentUser = CurrentUserText;
    if (d.sUD_OptionText2_AllUsers.isEmpty()) d.sUD_OptionText2_AllUsers = AllUsersText;
    // The values are matched by position. Most are strings, so two swapped lines would still
    // compile and put a text into the wrong box.
    Boxes b{d.bUD_WinUserDirs_ActivateFunction,
            d.bUD_EndUserCanChangeFolders,
            d.sUD_OptionText1_CurrentUser.trimmed(),
            d.sUD_DestinationFolder1_CurrentUser.trimmed(),
            d.sUD_AdditionalInfo1_CurrentUser.trimmed(),
            d.sUD_OptionText2_AllUsers.trimmed(),
            d.sUD_DestinationFolder2_AllUsers.trimmed(),
            d.sUD_AdditionalInfo2_AllUsers.trimmed(),
            d.bUD_Default1_CurrentUser,
            d.bUD_Default2_AllUsers};
    // Fills only the box; the project's own folder stays empty until ToProject runs.
    if (b.tDestinationFolder2.isEmpty()) b.tDestinationFolder2 = tDestinationDirectory.trimmed();
    return b;
}

std::optional<Notice> CheckOK(Boxes& b)
{
    // Trimming comes before the tests for empty, so a text of blanks gets its default and a folder
    // of blanks counts as missing. The changes stay in `b` even if the check then refuses.
    b.tOptionText1 = b.tOptionText1.trimmed();
    b.tOptionText2 = b.tOptionText2.trimmed();
    b.tDestinationFolder1 = b.tDestinationFolder1.trimmed();
    b.tDestinationFolder2 = b.tDestinationFolder2.trimmed();
    if (b.tOptionText1.isEmpty()) b.tOptionText1 = CurrentUserText;
    if (b.tOptionText2.isEmpty()) b.tOptionText2 = AllUsersText;
    const QString title = QStringLiteral("Missing Folder Path");
    // Has to come before the next test, which is also true when both folders are missing and would
    // show the message for a single one.
    if (b.tDestinationFolder1.isEmpty() && b.tDestinationFolder2.isEmpty())
        return Notice{QStringLiteral("Destination folder paths are missing for 'Current User' and 'All Users'! Both "
                                     "folder paths must have been specified. None of them can be empty."),
                      title, MbIconExclamation};
    if (b.tDestinationFolder1.isEmpty() || b.tDestinationFolder2.isEmpty())
        return Notice{QStringLiteral("A destination folder path is missing for 'Current User' or 'All Users'! Both "
                                     "folder paths must have been specified. None of them can be empty."),
                      title, MbIconExclamation};
    return std::nullopt;
}

// Trims again, which also covers the two info texts that CheckOK leaves alone. It neither fills
// defaults nor looks for missing folders, so CheckOK must have passed first.
void ToProject(const Boxes& b, ProjectDialogsData& d)
{
    d.bUD_WinUserDirs_ActivateFunction = b.cActivateFunction;
    d.bUD_EndUserCanChangeFolders = b.cCanChangeFolders;
    d.sUD_OptionText1_CurrentUser = b.tOptionText1.trimmed();
    d.sUD_DestinationFolder1_CurrentUser = b.tDestinationFolder1.trimmed();
    d.sUD_AdditionalInfo1_CurrentUser = b.tAdditionalInfo1.trimmed();
    d.sUD_OptionText2_AllUsers = b.tOptionText2.trimmed();
    d.sUD_DestinationFolder2_AllUsers = b.tDestinationFolder2.trimmed();
    d.sUD_AdditionalInfo2_AllUsers = b.tAdditionalInfo2.trimmed();
    d.bUD_Default1_CurrentUser = b.cDefault1;
    d.bUD_Default2_AllUsers = b.cDefault2;
}

QString PreviewText(bool windowsInstaller)
{
    return windowsInstaller ? QStringLiteral("Please choose destination folder for your program. This is the folder "
                                             "where the program and its support files are installed to.")
                            : QStringLiteral("Please choose destination folder for your program. It's the folder "
                                             "where the program and its files are installed to.");
}

} // namespace ov::DlgDestDirDlgUsers
