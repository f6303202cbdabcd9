/*
 * Turns the placement text of a row into flags and back, checks what is entered for a shortcut,
 * and writes the outcome into the row. Parse and Compose are the two directions of the same text;
 * ApplyToRow uses Compose for the placement column and passes on whether the "?" was written. The
 * checks change nothing and return a verdict or texts, so acting on them is left to the caller,
 * and ApplyToRow does not run them.
 */
#include "editor/contents/Shortcuts.h"

#include "editor/contents/FileListRows.h"
#include "editor/project/FileListRow.h"
#include "editor/project/Text.h"

#include <array>
#include <utility>

namespace ov::ShortcutPlacement {

std::optional<Flags> Parse(const QString& text)
{
    QString rest = text;
    bool ask = false;
    bool submenu = false;
    // Both marks are taken out first, wherever and however often they stand, so that the rest can
    // be compared as a whole: "IconD?>" leaves "IconD" with ask and submenu set.
    if (rest.contains(QLatin1Char('?'))) {
        rest.remove(QLatin1Char('?'));
        ask = true;
    }
    if (rest.contains(QLatin1Char('>'))) {
        rest.remove(QLatin1Char('>'));
        submenu = true;
    }
    if (rest != QLatin1String("Icon") && rest != QLatin1String("IconD") && rest != QLatin1String("IconS") &&
        rest != QLatin1String("IconP"))
        return std::nullopt;
    Flags f;
    f.Icon_PlaceInSubMenu = submenu;
    f.Icon_PlaceOnDesktop = rest == QLatin1String("IconD");
    f.Icon_PlaceOnStartMenu = rest == QLatin1String("IconS");
    f.Icon_PlaceOnProgramMenu = rest == QLatin1String("IconP");
    f.Icon_AskBefore = ask;
    return f;
}

Composed Compose(const Flags& flags)
{
    Composed c{QStringLiteral("Icon"), false};
    // Each test overwrites the one before, so their order sets the rank: with desktop and program
    // menu both set, the text is "IconP".
    if (flags.Icon_PlaceOnDesktop) c.text = QStringLiteral("IconD");
    if (flags.Icon_PlaceOnStartMenu) c.text = QStringLiteral("IconS");
    if (flags.Icon_PlaceOnProgramMenu) c.text = QStringLiteral("IconP");
    // Five characters mean that an extra place was written, as plain "Icon" has four. This has to
    // be tested before ">" is added, or "Icon>" would pass as well.
    if (c.text.size() == 5 && flags.Icon_AskBefore) {
        c.text += QLatin1Char('?');
        c.asksUser = true;
    }
    if (flags.Icon_PlaceInSubMenu) c.text += QLatin1Char('>');
    return c;
}

qint32 IconColumnWidth(const QString& placement, bool iconFileDialog, qint32 current)
{
    qint32 width = current;
    // The second test can raise the result of the first: "IconD" gives 700, while "IconD?" gives
    // 800, or 700 for the icon-file dialog. Plain "Icon" keeps the current width.
    if (placement.size() > 4) width = 700;
    if (!iconFileDialog && placement.size() > 5) width = 800;
    return width;
}

} // namespace ov::ShortcutPlacement

namespace ov::Shortcuts {

QStringList DocumentViewers()
{
    return {QStringLiteral("<No>"), QStringLiteral("Notepad"), QStringLiteral("Winhelp"), QStringLiteral("WordPad"),
            QStringLiteral("Write")};
}

bool ViewerEnabled(const QString& extension)
{
    const QString ext = text::ansiUpper(extension);
    return ext != QLatin1String("DLL") && ext != QLatin1String("EXE") && ext != QLatin1String("OCX") &&
           ext != QLatin1String("VBX");
}

bool HasShortcutEditor(const FileListRow& row)
{
    return !row.at(FileColumn::SourcePath).isEmpty() &&
           text::ansiLower(row.at(FileColumn::Extension)) != QLatin1String("ttf");
}

bool IsIconFile(const FileListRow& row)
{
    return text::ansiLower(row.at(FileColumn::Extension)) == QLatin1String("ico");
}

std::optional<QString> IconFileAbbreviation(const QString& typed)
{
    static const std::array<std::pair<const char*, const char*>, 5> table{{{"%PR", "%PROGRAMFILES\\"},
                                                                           {"%MY", "%MYDOCUMENTS\\"},
                                                                           {"%DE", "%DESTDIR\\"},
                                                                           {"%COMM", "%COMMONFILES\\"},
                                                                           {"%COMP", "%COMPDIR\\"}}};
    // The typed text has to equal an abbreviation exactly, so neither "%CO" nor "%COMMON" is
    // expanded.
    for (const auto& [abbreviation, full] : table)
        if (typed == QLatin1String(abbreviation)) return QString::fromLatin1(full);
    return std::nullopt;
}

QList<Warning> IconFileWarnings(const QString& iconFile)
{
    QList<Warning> out;
    if (iconFile.isEmpty()) return out;
    const QString upper = text::ansiUpper(iconFile);
    // A colon anywhere in the text counts as a drive letter. The tests are independent, so
    // "C:\A.GIF" yields two warnings, the drive letter first.
    if (iconFile.contains(QLatin1Char(':')))
        out.push_back({QStringLiteral("You have included a drive letter in the 'external icon file'. You should "
                                      "specify a path without drive letter and use the %DESTDIR variable."),
                       QStringLiteral("Warning"), true});
    if (upper.endsWith(QLatin1String(".JPG")) || upper.endsWith(QLatin1String(".JPEG")))
        out.push_back({QStringLiteral("JPEG pictures can not be used as icon files!"), QStringLiteral("Error"), false});
    if (upper.endsWith(QLatin1String(".GIF")))
        out.push_back({QStringLiteral("GIF pictures can not be used as icon files!"), QStringLiteral("Error"), false});
    return out;
}

bool HasIllegalDescriptionCharacters(const QString& description)
{
    for (QChar c : description)
        if (QStringLiteral("/\\:*?<>|\"").contains(c)) return true;
    return false;
}

QString IllegalDescriptionMessage(bool iconFileDialog)
{
    return iconFileDialog ? QStringLiteral("Illegal characters found in the description. A description text can not "
                                           "contain any of these characters: /\\:*?<>\"|")
                          : QStringLiteral("Illegal characters found in the description. A description can not "
                                           "contain these characters: /\\:*?<>\"|");
}

CommandLineCheck CheckCommandLine(const QString& commandLine)
{
    QString line = commandLine;
    // Trailing blanks go first, so that "a.exe " is not taken for a command with parameters.
    while (line.endsWith(QLatin1Char(' ')))
        line.chop(1);
    // The scan starts at the first dot, and the first quote or blank after it decides. For a.exe
    // /x the blank at index 5 gives AskQuotes; if a.exe stands in double quotes, its closing quote
    // is met before the blank and the line passes.
    const int dot = line.indexOf(QLatin1Char('.'));
    if (dot < 0) return CommandLineCheck::AskNoExtension;
    for (int i = dot; i < line.size(); ++i) {
        if (line[i] == QLatin1Char('"')) return CommandLineCheck::Passes;
        if (line[i] == QLatin1Char(' ') && i != line.size() - 1) return CommandLineCheck::AskQuotes;
    }
    return CommandLineCheck::Passes;
}

bool ApplyToRow(FileListRow& row, const Fields& fields, const ShortcutPlacement::Flags& flags, bool iconFileDialog)
{
    // Removal empties the columns and resets smallIcon whatever the flags and the other fields
    // hold. It returns false because no "?" has been composed.
    if (!fields.cAddIcon) {
        row.at(FileColumn::ShortcutPlacement).clear();
        row.at(FileColumn::ShortcutDescription).clear();
        row.at(FileColumn::ShortcutParameters).clear();
        row.at(FileColumn::ShortcutWorkDir).clear();
        if (!iconFileDialog) {
            row.at(FileColumn::ShortcutIconFile).clear();
            row.at(FileColumn::DocumentViewer).clear();
        }
        row.smallIcon = 0;
        return false;
    }
    const ShortcutPlacement::Composed placement = ShortcutPlacement::Compose(flags);
    row.at(FileColumn::ShortcutPlacement) = placement.text;
    row.at(FileColumn::ShortcutDescription) = fields.description;
    row.at(FileColumn::ShortcutParameters) = fields.parameters;
    row.at(FileColumn::ShortcutWorkDir) = fields.workDir;
    if (!iconFileDialog) {
        row.at(FileColumn::ShortcutIconFile) = fields.iconFile;
        row.at(FileColumn::DocumentViewer) = fields.viewer;
    }
    row.smallIcon = FilelistHandleSmallIcons::GetShortcutIconIndex();
    return placement.asksUser;
}

} // namespace ov::Shortcuts
