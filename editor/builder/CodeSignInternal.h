#pragma once
// What the signing writers share: the line items and the batch file itself.

#include <QString>
#include <QStringList>

namespace ov::DlgCreate {
class BuildJob;
}

namespace ov::CodeSign::detail {

// The time-stamp addresses of the project's service.
QString timeStampSha1();
QString timeStampSha2();
// " /sha1 <thumbprint>" when the project gives one.
QString hashItems();
// Replaces the batch file with the lines (CR LF each, ANSI) and a PAUSE line when asked;
// false when it could not be written.
bool writeBatchFile(QStringList lines);
// The two status lines after a writer has written.
void reportWritten(DlgCreate::BuildJob& dlg, bool bSignCode);

} // namespace ov::CodeSign::detail
