/*
 * Reads and writes a row's font registration, held as an F in the install flags with the font name
 * in the shortcut description, and checks field texts for semicolons.
 */
#include "editor/contents/FontRegistration.h"

#include "editor/project/FileListRow.h"
#include "editor/project/ProjectOptionsData.h"
#include "editor/project/Text.h"

namespace ov::FontRegistration {

bool IsTrueTypeRow(const FileListRow& row)
{
    return text::ansiLower(row.at(FileColumn::Extension)) == QLatin1String("ttf");
}

QString NameOf(const FileListRow& row)
{
    // Without the F the description is not a font name, so none is reported.
    return row.at(FileColumn::InstallFlags).contains(QLatin1Char('F')) ? row.at(FileColumn::ShortcutDescription)
                                                                       : QString();
}

void Apply(FileListRow& row, bool registerFont, const QString& fontName, bool neverReplaceExisting)
{
    // Stored for the whole project, even when this row registers no font.
    optionsData().iNeverReplaceExistingFonts = neverReplaceExisting ? 1 : 0;
    // An empty name counts as no registration. Either way the previous flags are replaced, not
    // merged.
    if (registerFont && !fontName.isEmpty()) {
        row.at(FileColumn::InstallFlags) = neverReplaceExisting ? QStringLiteral("DWFN") : QStringLiteral("DWF");
        row.at(FileColumn::ShortcutDescription) = fontName;
    } else {
        row.at(FileColumn::InstallFlags) = QStringLiteral("D");
        row.at(FileColumn::ShortcutDescription).clear();
    }
}

} // namespace ov::FontRegistration

namespace ov::RowFields {

std::optional<QString> RefusedField(std::initializer_list<Field> fields)
{
    // The project file joins fields with ";", so one inside a text would split it. The first such
    // field is reported.
    for (const Field& f : fields)
        if (f.text.contains(QLatin1Char(';'))) return QStringLiteral("Invalid characters found in %1!").arg(f.name);
    return std::nullopt;
}

} // namespace ov::RowFields
