#pragma once
// What the signing stand-ins share: hiding the password from the process list, handing it to
// a child through a pipe, running children in our process group, and the key files.

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvane::signtools {

// Option words match without regard to case; '-' and '/' both start one.
bool isOption(const char* arg, const char* word);

// The arguments, argv[0] first: from the pipe ORVANE_ARGUMENTS_FD names when the batch runner
// handed them over that way, else from argv.
std::vector<std::string> commandArguments(int argc, char** argv);

// Takes the value after the option (case-insensitive) out of argv's own memory, so that
// /proc/<pid>/cmdline no longer shows it; returns it.
std::optional<std::string> takeSecret(int argc, char** argv, const char* option);

// A Windows or native path as a native one (UTF-8).
std::string nativePath(const std::string& path);

// A pipe whose read end a child inherits as /dev/fd/N, holding the secret and then closed.
class SecretPipe {
public:
    explicit SecretPipe(const std::string& secret);
    ~SecretPipe();
    SecretPipe(const SecretPipe&) = delete;
    SecretPipe& operator=(const SecretPipe&) = delete;
    int fd() const { return m_read; }
    bool ok() const { return m_read >= 0; }

private:
    int m_read = -1;
};

// Runs a program (PATH lookup) in our process group, the descriptors in `keep` inherited;
// its exit code, or -1 when it could not start. Its output is captured into *output.
int runChild(const std::vector<std::string>& args, const std::vector<int>& keep, std::string* output);

struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertDeleter {
    void operator()(X509* cert) const { X509_free(cert); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using Cert = std::unique_ptr<X509, CertDeleter>;

struct Identity {
    Key key;
    Cert cert;
    std::vector<Cert> chain;
};
// Opens a PFX file with the password; nullopt when it cannot (wrong password, not a PFX).
std::optional<Identity> loadPfx(const std::string& nativeFile, const std::string& password);
// The certificate's SHA-1 thumbprint in upper-case hex.
std::string thumbprint(X509* cert);
// A thumbprint as typed (blanks, colons, any case) in upper-case hex.
std::string normalizedThumbprint(const std::string& typed);

// Writes bytes to a new file beside `target` (0600, never following a link) and renames it
// into place; false on any failure, leaving nothing behind.
bool writePrivateFile(const std::string& target, const std::string& bytes);

// "[SignTool] TimeStampServer" of platform.ini; empty when not set.
std::string timeStampRedirect();

} // namespace orvane::signtools
