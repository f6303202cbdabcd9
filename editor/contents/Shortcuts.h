#pragma once
// A row's shortcut: the ShortcutPlacement text of the "Icon" column read into the five
// placement flags and composed from them, the shortcut columns 11 to 15, the checks of the two
// shortcut dialogs and the width the "Icon" column takes after an edit.

#include <QString>
#include <QStringList>

#include <optional>

namespace ov {
struct FileListRow;
}

namespace ov::ShortcutPlacement {

struct Flags {
    bool Icon_PlaceInSubMenu = false;
    bool Icon_PlaceOnDesktop = false;
    bool Icon_PlaceOnStartMenu = false;
    bool Icon_PlaceOnProgramMenu = false;
    bool Icon_AskBefore = false;
    bool operator==(const Flags&) const = default;
};

// The flags of a column text; nothing (all flags false) when it is no placement.
std::optional<Flags> Parse(const QString& text);

struct Composed {
    QString text;
    bool asksUser = false; // the "?" was written: the program group dialog is then shown
};
// The text for OK with the shortcut ticked: the last extra place that is set wins; "?" only
// after an extra place.
Composed Compose(const Flags& flags);

// The "Icon" column's width after an edit, in twips: 700 from 5 characters on, and for the
// ordinary dialog 800 from 6; otherwise the width it had.
qint32 IconColumnWidth(const QString& placement, bool iconFileDialog, qint32 current);

} // namespace ov::ShortcutPlacement

namespace ov::Shortcuts {

// The viewer list, in this order.
QStringList DocumentViewers();
// The viewer list is for documents: off for DLL, EXE, OCX and VBX.
bool ViewerEnabled(const QString& extension);
// The command does nothing for empty-folder rows and fonts; an icon file (ico) gets the
// command-line dialog.
bool HasShortcutEditor(const FileListRow& row);
bool IsIconFile(const FileListRow& row);

// The abbreviations of the external icon file box (a whole typed text, case-sensitive).
std::optional<QString> IconFileAbbreviation(const QString& typed);

// The warnings when the external icon file box is left, in order; each is (text, title,
// information icon).
struct Warning {
    QString text;
    QString title;
    bool information = false; // else the exclamation icon
};
QList<Warning> IconFileWarnings(const QString& iconFile);

// A description holding / \ : * ? < > | or a double quote.
bool HasIllegalDescriptionCharacters(const QString& description);
QString IllegalDescriptionMessage(bool iconFileDialog);
inline QString IllegalCharactersTitle() { return QStringLiteral("Illegal characters found!"); }

// The command line test of the icon-file dialog.
enum class CommandLineCheck { Passes, AskNoExtension, AskQuotes };
CommandLineCheck CheckCommandLine(const QString& commandLine);
inline QString NoExtensionQuestion()
{
    return QStringLiteral("The specified file do not have a filename extension. Is the command line correct?");
}
inline QString QuotesQuestion()
{
    return QStringLiteral(
        "The file path must be enclosed with quotes if you use parameters! Do you want to change the command line?");
}

// What OK of a shortcut dialog gives the row; iconFile leaves the icon file and the viewer alone.
struct Fields {
    bool cAddIcon = false;
    QString description;
    QString parameters; // or the command line of an icon file
    QString workDir;
    QString iconFile;
    QString viewer;
};
// Writes the shortcut into the row (or removes it) and returns whether the program group dialog
// must be ticked.
bool ApplyToRow(FileListRow& row, const Fields& fields, const ShortcutPlacement::Flags& flags, bool iconFileDialog);

} // namespace ov::Shortcuts
