/*
 * Turns the bytes of a project file into text by their byte-order mark, and the text into lines
 * for the readers that search line by line.
 */
#include "editor/import/ProjectText.h"

#include "editor/project/Text.h"

#include <QStringDecoder>

#include <string_view>

namespace ov::ProjectImport {

std::optional<QString> decodeProjectText(const QByteArray& bytes)
{
    const QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(view.sliced(3));
    if (view.startsWith("\xFF\xFE")) return QStringDecoder(QStringConverter::Utf16LE).decode(view.sliced(2));
    if (view.startsWith("\xFE\xFF")) return QStringDecoder(QStringConverter::Utf16BE).decode(view.sliced(2));
    // Must come after the UTF-16 marks, since ASCII characters in UTF-16 carry zero bytes.
    if (view.contains('\0')) return std::nullopt;
    return text::fromAnsi(std::string_view(view.data(), std::size_t(view.size())));
}

QStringList projectLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n') continue;
        lines.append(text.mid(start, i - start));
        // CR LF counts as one break: "a\r\nb" gives two lines, not three.
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ++i;
        start = i + 1;
    }
    // A final line end adds no empty line.
    if (start < n) lines.append(text.mid(start));
    return lines;
}

} // namespace ov::ProjectImport
