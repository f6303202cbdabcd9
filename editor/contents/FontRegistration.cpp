#include "editor/contents/FontRegistration.h"

#include "editor/project/ProjectData.h"
#include "editor/project/Text.h"

namespace ov::FontRegistration {

bool IsTrueTypeRow(const FileListRow& row) { return text::ansiLower(row.subItems[9]) == QLatin1String("ttf"); }

QString NameOf(const FileListRow& row)
{
    return row.subItems[6].contains(QLatin1Char('F')) ? row.subItems[11] : QString();
}

void Apply(FileListRow& row, bool registerFont, const QString& fontName, bool neverReplaceExisting)
{
    projectData().iNeverReplaceExistingFonts = neverReplaceExisting ? 1 : 0;
    if (registerFont && !fontName.isEmpty()) {
        row.subItems[6] = neverReplaceExisting ? QStringLiteral("DWFN") : QStringLiteral("DWF");
        row.subItems[11] = fontName;
    } else {
        row.subItems[6] = QStringLiteral("D");
        row.subItems[11].clear();
    }
}

} // namespace ov::FontRegistration

namespace ov::RowFields {

std::optional<QString> RefusedField(std::initializer_list<Field> fields)
{
    for (const Field& f : fields)
        if (f.text.contains(QLatin1Char(';'))) return QStringLiteral("Invalid characters found in %1!").arg(f.name);
    return std::nullopt;
}

} // namespace ov::RowFields
