#pragma once
// The signing lines for a certificate on a USB token: no certificate file, no password.

#include <QString>

namespace ov::DlgCreate {
class BuildJob;
}

namespace ov::CodeSign_UsbToken {

bool WriteUsbTokenSha1Batch(DlgCreate::BuildJob& dlg, const QString& sFileToSign);
bool WriteUsbTokenSha2Batch(DlgCreate::BuildJob& dlg, const QString& sFileToSign);
bool WriteUsbTokenDualBatch(DlgCreate::BuildJob& dlg, const QString& sFileToSign);

} // namespace ov::CodeSign_UsbToken
