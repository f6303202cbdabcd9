/*
 * Gathers what the file-information window displays by combining the cells of a list row with
 * fresh reads of its source file. Read fills a Facts value: size, time and attributes are
 * required, while version strings and bitness may stay empty. The signature is obtained separately
 * through ReadSignature, so Read does not wait for it. The row itself is not changed.
 */
#include "editor/contents/FileInformation.h"

#include "editor/contents/AddDataToFileListView.h"
#include "editor/project/FileListRow.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/Text.h"

namespace ov::FileInformation {

QString SizeText(qint64 bytes)
{
    // Groups of three from the right; a larger number keeps its extra digits in the first group,
    // as the three-group pattern does.
    QString digits = QString::number(bytes < 0 ? 0 : bytes);
    QString out;
    int groups = 0;
    // At most two groups are split off, so 1234567890 reads "1234 567 890 bytes".
    while (digits.size() > 3 && groups < 2) {
        out.prepend(QLatin1Char(' ') + digits.right(3));
        digits.chop(3);
        ++groups;
    }
    return digits + out + QStringLiteral(" bytes");
}

// "MM" is the month and "mm" the minute; the case matters. An invalid time gives an empty text.
QString DateTimeText(const QDateTime& time) { return time.toString(QStringLiteral("yyyy-MM-dd    HH:mm:ss")); }

QString AttributeText(const WindowsAttributes::Attributes& a)
{
    QString out;
    if (a.readOnly) out += QStringLiteral("[Write protected]  ");
    if (a.hidden) out += QStringLiteral("[Hidden]  ");
    if (a.archive) out += QStringLiteral("[Archive]  ");
    if (a.system) out += QStringLiteral("[System]  ");
    return out;
}

QString BitnessText(qint32 bits)
{
    if (bits == 32) return QStringLiteral("32 bit");
    if (bits == 64) return QStringLiteral("64 bit");
    return {};
}

std::optional<Facts> Read(const FileListRow& row)
{
    const QString source = row.at(FileColumn::SourcePath).trimmed();
    const auto facts = AddDataToFileListView::ReadFileFacts(text::nativeOf(source));
    const auto attributes = WindowsAttributes::of(source);
    // Both reads must succeed. Past this point a failed lookup only leaves its own fields empty.
    if (!facts || !attributes) return std::nullopt;
    Facts f;
    f.sFileName = row.text;
    f.sFileDest = row.at(FileColumn::Destination);
    f.sFileSrc = source;
    f.sFileSize = SizeText(facts->size);
    f.sFileDateTime = DateTimeText(QDateTime(facts->date, facts->time));
    f.sFileAttr = AttributeText(*attributes);
    KORB2000::FileVersionData version;
    // Zero means there is no version data; the three texts then stay empty.
    if (KORB2000::GetFileVersionData(source, version) != 0) {
        f.sFileVersion = version.fileVersion;
        f.sFileDescription = version.fileDescription;
        f.sCopyright = version.legalCopyright;
    }
    // The row's extension column decides, not the source path. Programs and libraries are asked
    // through different functions, and other types keep an empty bitness.
    const QString ext = text::ansiUpper(row.at(FileColumn::Extension));
    if (ext == QLatin1String("EXE"))
        f.sFileBitness = BitnessText(KORB2000::GetApplicationBitness(source));
    else if (ext == QLatin1String("DLL") || ext == QLatin1String("OCX"))
        f.sFileBitness = BitnessText(KORB2000::GetBinaryFileBitness(source));
    // Compares the name shown in the row, whatever the source file is called.
    f.mdaDetails = text::ansiUpper(row.text) == QLatin1String("MDAC_TYP.ZIP");
    return f;
}

Signature ReadSignature(const QString& sourcePath)
{
    Signature s;
    // A missing file returns the "-" defaults, so it is not reported as unsigned.
    if (KORB2000::FileExists(sourcePath) == 0) return s;
    if (KORB2000X::IsFileCodeSigned(sourcePath)) {
        s.sIsCodeSigned = QStringLiteral("Yes");
        s.sOrganization = KORB2000X::CSGetPublisherName(sourcePath);
    } else {
        s.sIsCodeSigned = QStringLiteral("No");
        // Needed because the field starts as "-", which stands for a missing file and not for an
        // unsigned one.
        s.sOrganization.clear();
    }
    return s;
}

} // namespace ov::FileInformation
