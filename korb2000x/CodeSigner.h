#pragma once
// The signer named by a Windows program's embedded signature: the PE certificate table's
// first PKCS #7 signed-data entry, its first signer, and that signer's certificate in the
// signature's own certificate set. The signature is not verified.

#include <optional>
#include <string>
#include <string_view>

namespace korbx {

struct SignerNames {
    std::string displayName; // ANSI: common name, else unit, else organisation, else e-mail
    std::string email;       // ANSI: e-mail of the alternative name, else of the subject
};

std::optional<SignerNames> readCodeSigner(const std::string& nativePath);
// The same on a PKCS #7 signed-data blob (DER).
std::optional<SignerNames> signerOfPkcs7(std::string_view der);

} // namespace korbx
