#pragma once
// What the file-information window shows of a row's source file: size, date, attributes, the
// version strings, the bitness of a program file and, once the window is up, its signer.

#include "editor/contents/WindowsAttributes.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace ov {
struct FileListRow;
}

namespace ov::FileInformation {

struct Facts {
    QString sFileName;
    QString sFileDest;
    QString sFileSrc;
    QString sFileVersion;
    QString sFileBitness;
    QString sFileDescription;
    QString sCopyright;
    QString sFileSize;
    QString sFileDateTime;
    QString sFileAttr;
    bool mdaDetails = false; // cmdMDADetails shown
};

// The length in groups of three digits: "999 bytes", "1 234 567 bytes"; 0 reads "0 bytes".
QString SizeText(qint64 bytes);
// "yyyy-mm-dd    hh:mm:ss".
QString DateTimeText(const QDateTime& time);
// Each set attribute in the order write protected, hidden, archive, system, two blanks after
// each.
QString AttributeText(const WindowsAttributes::Attributes& attributes);
// "32 bit", "64 bit", or "" for any other answer.
QString BitnessText(qint32 bits);

// The facts of the row's file; nothing when the file cannot be read (vanished, unreadable).
std::optional<Facts> Read(const FileListRow& row);

inline QString UnreadableMessage()
{
    return QStringLiteral("Can not read file information! The file is missing or damaged!");
}

// The signature boxes: "-" and "-" while the file is missing, "Yes" and the signer, or "No"
// and "".
struct Signature {
    QString sIsCodeSigned = QStringLiteral("-");
    QString sOrganization = QStringLiteral("-");
};
Signature ReadSignature(const QString& sourcePath);

} // namespace ov::FileInformation
