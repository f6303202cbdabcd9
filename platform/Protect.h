#pragma once
// Data protection in the scope of the current user: AES-256-GCM with a random key of the
// user's own, kept in <prefix>/protect.key (mode 0600). Data protected under another key
// (another user or machine) does not come back.

#include <optional>
#include <string>
#include <string_view>

namespace orvane::platform {

// The protected bytes (version, nonce, tag and cipher text); nullopt when no key can be
// made or read.
std::optional<std::string> protectData(std::string_view plain);
// The plain bytes; nullopt for data that was not protected with this user's key or was changed.
std::optional<std::string> unprotectData(std::string_view protectedData);

} // namespace orvane::platform
