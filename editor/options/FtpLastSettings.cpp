/*
 * Moves FTP settings between the project, the dialog and the current user's registry key. Texts
 * pass through writeText and readTextInto, which share "-" as the mark for an empty value; the
 * password and the port have forms of their own. StoreFtpSettings updates the project first and
 * then writes the same values to the key, while ReadInto lays what the key holds over settings the
 * caller has already filled.
 */
#include "editor/options/FtpLastSettings.h"

#include "editor/options/InstallOptions.h"
#include "editor/project/ProjectOptionsData.h"
#include "editor/project/Text.h"

#include "platform/Protect.h"
#include "platform/Registry.h"

#include <cstring>
#include <optional>

namespace ov::FtpLastSettingsKey {

namespace {

namespace reg = orvane::platform::registry;
constexpr reg::Root Root = reg::Root::CurrentUser;

// The "-" lets ReadInto tell a box left empty, which clears the field, from a value that is
// missing, which leaves it alone.
void writeText(const char* name, const QString& value)
{
    const QString stored = value.isEmpty() ? QStringLiteral("-") : value;
    reg::setValue(Root, KeyPath, name, reg::RegSz, reg::stringData(text::ansi(stored)));
}

// A text value up to its first NUL; none when missing or not text.
std::optional<QString> readText(const reg::Value& value)
{
    if (value.type != reg::RegSz && value.type != reg::RegExpandSz) return std::nullopt;
    const std::string& data = value.data;
    // Registry text usually carries its closing NUL in the data. When there is none, find gives
    // npos and substr takes the whole string.
    return text::fromAnsi(std::string_view(data).substr(0, data.find('\0')));
}

std::optional<reg::Value> read(const char* name)
{
    reg::Value value;
    // Any error counts as a missing value, so callers need not tell an absent key from an
    // unreadable one.
    if (reg::getValue(Root, KeyPath, name, value) != reg::ErrorSuccess) return std::nullopt;
    return value;
}

void readTextInto(const char* name, QString& field)
{
    const auto value = read(name);
    if (!value) return;
    // A value of another type, such as a DWORD under a text name, leaves the field as it was.
    if (const auto textValue = readText(*value)) field = *textValue == QStringLiteral("-") ? QString() : *textValue;
}

} // namespace

void Write(const FtpSettings& settings)
{
    reg::createKey(Root, "Software\\Tarnwick\\Orvane");
    reg::createKey(Root, KeyPath);
    writeText("FtpServer", settings.server);
    writeText("FTPUsername", settings.username);
    // An empty password skips protection and is stored as the text "-"; the registry type later
    // tells ReadInto which form it has met.
    if (settings.password.isEmpty()) {
        writeText("FTPPassword", settings.password);
    } else if (const auto sealed = orvane::platform::protectData(text::ansi(settings.password))) {
        reg::setValue(Root, KeyPath, "FTPPassword", reg::RegBinary, *sealed);
    } else {
        // Never the clear text, and no older password left standing in its place.
        reg::deleteValue(Root, KeyPath, "FTPPassword");
    }
    writeText("FTPServerPath", settings.serverPath);
    // The cast keeps the bits of a negative port: -1 is stored as FFFFFFFF, comes back as -1 in
    // ReadInto and is passed over there.
    reg::setValue(Root, KeyPath, "FTPPortNumber", reg::RegDword, reg::dwordData(std::uint32_t(settings.port)));
}

void ReadInto(FtpSettings& settings)
{
    readTextInto("FtpServer", settings.server);
    readTextInto("FTPUsername", settings.username);
    if (const auto password = read("FTPPassword")) {
        // The "-" mark belongs to the text form only. Unprotected bytes are taken literally, so a
        // password that is itself "-" survives the round trip in binary form.
        if (password->type == reg::RegBinary) {
            if (const auto plain = orvane::platform::unprotectData(password->data))
                settings.password = text::fromAnsi(*plain);
        } else if (const auto clear = readText(*password)) {
            settings.password = *clear == QStringLiteral("-") ? QString() : *clear;
        }
    }
    readTextInto("FTPServerPath", settings.serverPath);
    // The size test must come before the copy, which always takes four bytes from the data.
    if (const auto port = read("FTPPortNumber"); port && port->type == reg::RegDword && port->data.size() >= 4) {
        std::uint32_t raw = 0;
        // Copied rather than cast, as the bytes of a string need not be aligned for a 32-bit read.
        std::memcpy(&raw, port->data.data(), sizeof raw);
        const auto number = static_cast<qint32>(raw);
        if (number > 0) settings.port = number;
    }
}

} // namespace ov::FtpLastSettingsKey

namespace ov::DlgInstallOptions {

FtpSettings FtpSettingsOfProject(const ProjectOptionsData& d)
{
    // Filled by position: the order is that of the FtpSettings members, with three neighbouring
    // texts the compiler could not tell apart if they were swapped.
    return {d.sFTPTransferServer, d.sFTPTransferUsername, d.sFTPTransferPassword, d.sFTPTransferServerPath,
            d.lFTPTransferPortNumber};
}

void StoreFtpSettings(const FtpSettings& fromDialog, ProjectOptionsData& d)
{
    d.sFTPTransferServer = fromDialog.server;
    d.sFTPTransferUsername = fromDialog.username;
    d.sFTPTransferPassword = fromDialog.password;
    d.lFTPTransferPortNumber = fromDialog.port;
    // "ftp//in" becomes "/ftp/in" before it is stored.
    d.sFTPTransferServerPath = NormalizeServerPath(fromDialog.serverPath);
    FtpSettings stored = fromDialog;
    // The key gets the normalised path as well, so the project and the next ReadInto agree on it.
    stored.serverPath = d.sFTPTransferServerPath;
    FtpLastSettingsKey::Write(stored);
}

} // namespace ov::DlgInstallOptions
