/*
 * Encrypts and decrypts byte strings with AES-256-GCM under one key file per prefix. Both entry
 * points get their key from userKey: protectData lets it create the file, while unprotectData only
 * reads it, since a new key could not open old data. The result packs all but the key into one
 * string, and unprotectData finds the fields again by the same fixed offsets, so the two functions
 * must change together. OpenSSL or key failures come back as nullopt.
 */
#include "Protect.h"

#include "FileIo.h"
#include "Prefix.h"

#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvane::platform {

namespace {

constexpr unsigned char Version = 1;
constexpr size_t KeySize = 32;
// This is the nonce length OpenSSL assumes for GCM, so neither side sets one.
constexpr size_t NonceSize = 12;
constexpr size_t TagSize = 16;

// The user's key, made on first use. Created with O_EXCL so two processes never write
// two different keys; the loser reads the winner's.
std::optional<std::string> userKey(bool create)
{
    // Only the creating caller makes the prefix directory; a plain read leaves the disk as it is.
    const std::filesystem::path file = (create ? ensurePrefixDir() : prefixDir()) / "protect.key";
    unsigned char key[KeySize];
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 && create) {
        unsigned char fresh[KeySize];
        if (RAND_bytes(fresh, KeySize) != 1) return std::nullopt;
        std::filesystem::path tmp = file;
        tmp += ".new." + std::to_string(::getpid());
        int w = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (w >= 0) {
            bool ok = writeAll(w, fresh, KeySize);
            // The key must be on disk before link() gives it its final name, so that name does not
            // come to stand for a half-written key.
            ok = ::fsync(w) == 0 && ok;
            ::close(w);
            // link() fails when another process put its key there first: then that one counts.
            if (ok) (void)::link(tmp.c_str(), file.c_str());
            ::unlink(tmp.c_str());
        }
        // Reopened by name rather than keeping the fresh bytes, because the linked file may hold
        // another process's key.
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0) return std::nullopt;
    bool ok = readUpTo(fd, key, KeySize) == static_cast<ssize_t>(KeySize);
    ::close(fd);
    if (!ok) return std::nullopt;
    // The length is passed because a random key may contain zero bytes.
    return std::string(reinterpret_cast<char*>(key), KeySize);
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

} // namespace

std::optional<std::string> protectData(std::string_view plain)
{
    auto key = userKey(true);
    if (!key) return std::nullopt;
    // The overhead is 1 + 12 + 16 = 29 bytes, and GCM adds no padding, so 5 plain bytes give 34.
    std::string out(1 + NonceSize + TagSize + plain.size(), '\0');
    auto* bytes = reinterpret_cast<unsigned char*>(out.data());
    bytes[0] = Version;
    unsigned char* nonce = bytes + 1;
    unsigned char* tag = nonce + NonceSize;
    unsigned char* cipher = tag + TagSize;
    // A new nonce for each call: repeating one under the same key breaks GCM.
    if (RAND_bytes(nonce, NonceSize) != 1) return std::nullopt;
    CipherContext ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int len = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr,
                                   reinterpret_cast<const unsigned char*>(key->data()), nonce) != 1)
        return std::nullopt;
    if (!plain.empty() &&
        EVP_EncryptUpdate(ctx.get(), cipher, &len, reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<int>(plain.size())) != 1)
        return std::nullopt;
    if (EVP_EncryptFinal_ex(ctx.get(), cipher + len, &len) != 1) return std::nullopt;
    // The tag exists only after the final step.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TagSize, tag) != 1) return std::nullopt;
    return out;
}

std::optional<std::string> unprotectData(std::string_view data)
{
    // The size test comes first, so data[0] and the offsets below stay in range; exactly 29 bytes
    // is valid and means empty text.
    if (data.size() < 1 + NonceSize + TagSize || static_cast<unsigned char>(data[0]) != Version) return std::nullopt;
    auto key = userKey(false);
    if (!key) return std::nullopt;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    const unsigned char* nonce = bytes + 1;
    const unsigned char* tag = nonce + NonceSize;
    const unsigned char* cipher = tag + TagSize;
    const size_t cipherSize = data.size() - 1 - NonceSize - TagSize;
    std::string plain(cipherSize, '\0');
    CipherContext ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int len = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr,
                                   reinterpret_cast<const unsigned char*>(key->data()), nonce) != 1)
        return std::nullopt;
    if (cipherSize > 0 && EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &len, cipher,
                                            static_cast<int>(cipherSize)) != 1)
        return std::nullopt;
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, TagSize, const_cast<unsigned char*>(tag)) != 1)
        return std::nullopt;
    // This call compares the tag, so the decrypted bytes must not leave the function before it
    // succeeds.
    if (EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + len, &len) != 1)
        return std::nullopt;
    return plain;
}

} // namespace orvane::platform
