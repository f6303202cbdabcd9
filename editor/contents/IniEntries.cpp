/*
 * Builds the text of the INI files tab by appending to one string, and reads an INI file from disk
 * into lines for that same text. The append functions depend on each other's line breaks: a header
 * ends without one, a section or value ends with one, and each function looks at the text so far
 * before adding its own. An import takes two steps, ReadIniFileForImport first and then
 * AppendImportedIniFile with the lines it returned.
 */
#include "editor/contents/IniEntries.h"

#include "editor/contents/Say.h"
#include "editor/contents/SyntaxEditorSchemes.h"
#include "editor/project/Text.h"

#include <QByteArray>
#include <QStringDecoder>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace ov::IniEntries {

namespace {

const QString& crlf()
{
    static const QString text = QStringLiteral("\r\n");
    return text;
}

} // namespace

QString FileHeaderName(const QString& sInput)
{
    // "setup" becomes SETUP.INI. The test looks anywhere in the name, so "a.ini.bak" stays
    // A.INI.BAK.
    QString name = text::ansiUpper(sInput);
    if (!name.contains(QStringLiteral(".INI"))) name += QStringLiteral(".INI");
    return name;
}

void AppendNewFile(QString& sText, const QString& sInput)
{
    if (sInput.isEmpty()) return;
    if (!sText.isEmpty()) sText += crlf() + crlf();
    sText += QStringLiteral("-- ") + FileHeaderName(sInput) + QStringLiteral(" --");
}

void AppendSection(QString& sText, const QString& sInput)
{
    if (sInput.isEmpty()) return;
    if (!sText.isEmpty()) sText += crlf();
    sText += QLatin1Char('[') + sInput + QLatin1Char(']') + crlf();
}

void AppendValue(QString& sText, const QString& sName, const QString& sValue)
{
    if (sName.isEmpty()) return;
    // A header from AppendNewFile has no break behind it, so the first value under it gets one
    // here; after a section or another value the text already ends in CR LF.
    if (!sText.isEmpty() && !sText.endsWith(crlf())) sText += crlf();
    sText += sName + QLatin1Char('=') + sValue + crlf();
}

} // namespace ov::IniEntries

namespace ov::DlgAddINIentry {

std::optional<RegistryLines::Refusal> CheckOK(const QString& sName, const QString& sValue)
{
    // Two empty boxes pass, and AppendValue then adds nothing.
    if (sName.isEmpty() && !sValue.isEmpty())
        return RegistryLines::Refusal{QStringLiteral("You must specify a name!"), QStringLiteral("Information"),
                                      contents::MbIconInformation, false};
    return std::nullopt;
}

} // namespace ov::DlgAddINIentry

namespace ov::MainForm {

namespace {

std::optional<QByteArray> readBytes(const QString& sPath)
{
    const std::string native = text::nativeOf(sPath);
    std::error_code error;
    if (native.empty() || !std::filesystem::is_regular_file(native, error)) return std::nullopt;
    std::ifstream in(native, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    // An empty file sets the fail bit of bytes and not the bad bit of in, so it yields an empty
    // array rather than nullopt.
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    const std::string all = bytes.str();
    return QByteArray(all.data(), qsizetype(all.size()));
}

// UTF-8 by its mark, or by multi-byte sequences that are all valid; none for other bytes.
std::optional<QString> asUtf8(const QByteArray& bytes)
{
    static const QByteArray bom("\xEF\xBB\xBF");
    const bool marked = bytes.startsWith(bom);
    const QByteArray body = marked ? bytes.mid(bom.size()) : bytes;
    // Stateless makes a sequence cut off at the end an error instead of keeping it for a next
    // call. A file ending in a lone E9 byte is therefore not UTF-8, while C3 A9 decodes as one
    // character.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(body);
    if (decoder.hasError()) return std::nullopt; // not UTF-8: read as Windows-1252
    if (marked) return text;
    for (char c : body)
        if (static_cast<unsigned char>(c) >= 0x80) return text;
    return std::nullopt; // plain ASCII reads the same either way
}

} // namespace

std::optional<QStringList> ReadIniFileForImport(const QString& sPath)
{
    const std::optional<QByteArray> bytes = readBytes(sPath);
    if (!bytes) return std::nullopt;
    QString content;
    if (const std::optional<QString> utf8 = asUtf8(*bytes))
        content = *utf8;
    else
        content = text::fromAnsi(std::string_view(bytes->constData(), std::size_t(bytes->size())));
    if (!SyntaxEditorSchemes::IsAnsiText(content)) return std::nullopt;

    QStringList lines;
    qsizetype start = 0;
    while (start < content.size()) {
        qsizetype end = start;
        while (end < content.size() && content.at(end) != u'\r' && content.at(end) != u'\n')
            ++end;
        lines.append(content.mid(start, end - start));
        // CR LF counts as one break: a, CR LF, CR LF, b gives the lines "a", "" and "b". A break
        // at the very end adds no empty line.
        if (end < content.size() && content.at(end) == u'\r' && end + 1 < content.size() &&
            content.at(end + 1) == u'\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

void AppendImportedIniFile(QString& sText, const QString& sPath, const QStringList& lines)
{
    const QString crlf = QStringLiteral("\r\n");
    if (!sText.isEmpty()) sText += crlf + crlf;
    const QString name = sPath.mid(sPath.lastIndexOf(QLatin1Char('\\')) + 1);
    sText += QStringLiteral("-- ") + text::ansiUpper(name) + QStringLiteral(" --");
    for (const QString& line : lines)
        sText += crlf + line;
}

} // namespace ov::MainForm
