/*
 * Checks what the registry dialogs hold and builds the text lines from it. The add and delete
 * dialogs share CheckSubKey for the check and KeyPath for the line, so both write a key in the
 * same form. KeyLine and DeleteLine take their input as it stands, so CheckOK, which trims it in
 * place, comes first.
 */
#include "editor/contents/RegistryLines.h"

#include "editor/builder/RegistryValidation.h"
#include "editor/contents/Say.h"
#include "editor/project/ProjectFileFormat.h"

#include <limits>

namespace ov::RegistryLines {

std::optional<Refusal> CheckSubKey(QString& sSubKey)
{
    sSubKey = ProjectFileFormat::trimBlanks(sSubKey);
    // Works on a copy, so the backslashes stay in sSubKey. The trimmed text has been written back
    // by now, even when the key is refused.
    if (QString(sSubKey).remove(QLatin1Char('\\')).isEmpty())
        return Refusal{QStringLiteral("No sub key is specified!"), QStringLiteral("Information"),
                       contents::MbIconInformation, false};
    if (RegistryValidation::StartsWithRootKey(sSubKey))
        return Refusal{QStringLiteral("You have specified a root key in the 'Sub key' text box. The root key is "
                                      "already specified via the 'HKEY' combo box so you don't need to enter it at "
                                      "'Sub key'."),
                       QStringLiteral("Bad sub key"), contents::MbIconExclamation, false};
    return std::nullopt;
}

QString KeyPath(const QString& sRoot, const QString& sSubKey)
{
    // No separator is added, so a backslash between the two must come with one of them.
    QString path = sRoot + sSubKey;
    if (path.endsWith(QLatin1Char('\\'))) path.chop(1);
    return path;
}

} // namespace ov::RegistryLines

namespace ov::DlgAddRegKey {

using RegistryLines::Refusal;

QStringList TypeNames()
{
    return {QStringLiteral("String"), QStringLiteral("Value (DWORD)"), QStringLiteral("Binary data"),
            QStringLiteral("(Standard)")};
}

NameBox NameAfterTypeChosen(DataType type, const QString& sName)
{
    const QString standard = QStringLiteral("(Standard)");
    if (type == DataType::Standard) return {standard, false};
    return {sName == standard ? QString() : sName, true};
}

bool IsDwordData(const QString& sData)
{
    if (sData == QStringLiteral("%JULIANDAY")) return true;
    qsizetype i = 0;
    const bool negative = sData.startsWith(QLatin1Char('-'));
    if (negative || sData.startsWith(QLatin1Char('+'))) i = 1;
    if (i >= sData.size()) return false;
    qint64 value = 0;
    for (; i < sData.size(); ++i) {
        const QChar c = sData.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
        value = value * 10 + (c.unicode() - u'0');
        // The limit is one above the largest qint32 because the sign is applied at the end:
        // 2147483648 passes with a minus and fails without one.
        if (value > qint64(std::numeric_limits<qint32>::max()) + 1) return false; // no overflow on long texts
    }
    return negative || value <= std::numeric_limits<qint32>::max();
}

bool IsBinaryData(const QString& sData)
{
    const qsizetype length = sData.size();
    if (length == 0) return true;
    // Pairs with single blanks between them take 3n - 1 characters: "A2 FF 32" has 8, and 8 % 3 is
    // 2. The blanks then sit at 2, 5 and so on.
    if (length % 3 != 2) return false;
    for (qsizetype at = 2; at < length; at += 3)
        if (sData.at(at) != QLatin1Char(' ')) return false;
    return true;
}

std::optional<Refusal> CheckOK(Fields& f)
{
    if (auto refusal = RegistryLines::CheckSubKey(f.subKey)) return refusal;
    if (f.type == DataType::Dword && !IsDwordData(f.data))
        return Refusal{QStringLiteral("The text entered at 'Data' is not a valid number!"), QStringLiteral("Error"),
                       contents::MbIconInformation, true};
    if (f.type == DataType::Binary) {
        // Trimmed first because a blank at either end would upset the length test. Dword data is
        // not trimmed, so " 5" is refused.
        f.data = ProjectFileFormat::trimBlanks(f.data);
        if (!IsBinaryData(f.data))
            return Refusal{QStringLiteral("The text entered at 'Data' is not a valid binary value! A binary value uses "
                                          "hexadecimal values delimited with spaces. For example: 'A2 FF 32'."),
                           QStringLiteral("Error"), contents::MbIconInformation, true};
    }
    return std::nullopt;
}

QString KeyLine(const Fields& f)
{
    QString line = RegistryLines::KeyPath(f.root, f.subKey);
    if (f.name.isEmpty()) return line;
    line += QStringLiteral(" :: ") + f.name + QLatin1Char('=');
    // DlgRegistryViewer::ValueRowOf tells the types apart by the first character after the equals
    // sign, so the marks written here and the ones read there must agree.
    switch (f.type) {
    case DataType::String:
    case DataType::Standard:
        return line + QLatin1Char('"') + f.data + QLatin1Char('"');
    case DataType::Dword:
        return line + f.data;
    case DataType::Binary:
        return line + QLatin1Char('!') + f.data;
    }
    // Reached only with a type outside the enumerators; the line then ends at the equals sign.
    return line;
}

} // namespace ov::DlgAddRegKey

namespace ov::DlgDeleteRegKey {

std::optional<RegistryLines::Refusal> CheckOK(QString& sSubKey) { return RegistryLines::CheckSubKey(sSubKey); }

QString DeleteLine(const QString& sRoot, const QString& sSubKey, const QString& sValue)
{
    // Going through KeyPath drops a trailing backslash, just as KeyLine does.
    QString line = QStringLiteral("DELETE=") + RegistryLines::KeyPath(sRoot, sSubKey);
    if (!sValue.isEmpty()) line += QStringLiteral(" :: ") + sValue;
    return line;
}

} // namespace ov::DlgDeleteRegKey
