/*
 * Supplies the signing programs with their arguments, passwords, child processes, key material and
 * output files. commandArguments rebuilds the argument list and takeSecret then blanks the
 * passwords in it; a password bound for a child travels through a SecretPipe, whose descriptor is
 * given to runChild and must stay open until that returns. loadPfx turns a key file into an
 * Identity that owns its key and certificates, and writePrivateFile puts finished bytes in place
 * by a rename. When arguments come through a pipe, commandArguments works once per process, since
 * it drains the pipe and removes the variable naming it.
 */
#include "SignToolsCommon.h"

#include "platform/FileIo.h"
#include "platform/IniFile.h"
#include "platform/Prefix.h"
#include "platform/WinPath.h"

#include <openssl/err.h>
#include <openssl/pkcs12.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace orvane::signtools {

// Both words must end together: "/tr" does not match "t", because the 'r' is left over.
bool isOption(const char* arg, const char* word)
{
    if (arg == nullptr || (arg[0] != '/' && arg[0] != '-')) return false;
    const char* a = arg + 1;
    for (; *a != '\0' && *word != '\0'; ++a, ++word)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*word)))
            return false;
    return *a == '\0' && *word == '\0';
}

// The pipe carries no program name, so argv[0] comes from the real command line in both cases.
std::vector<std::string> commandArguments(int argc, char** argv)
{
    std::vector<std::string> args{argc > 0 ? argv[0] : ""};
    const char* fdText = std::getenv("ORVANE_ARGUMENTS_FD");
    if (fdText == nullptr) {
        for (int i = 1; i < argc; ++i)
            args.emplace_back(argv[i]);
        return args;
    }
    const int fd = std::atoi(fdText);
    ::unsetenv("ORVANE_ARGUMENTS_FD"); // not for our children
    std::string packed;
    char buffer[4096];
    // The end of file comes because the runner closes its write end; an interrupted read is tried
    // again.
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0)
            packed.append(buffer, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    ::close(fd);
    // Each argument ends with a NUL, so "-f\0\0a b\0" gives "-f", an empty argument and "a b".
    size_t start = 0;
    for (size_t end; (end = packed.find('\0', start)) != std::string::npos; start = end + 1)
        args.push_back(packed.substr(start, end - start));
    return args;
}

std::optional<std::string> takeSecret(int argc, char** argv, const char* option)
{
    std::optional<std::string> secret;
    // The last occurrence wins. An option in the final place has no value and is left for the
    // caller's own parsing to report.
    for (int i = 1; i + 1 < argc; ++i) {
        if (!isOption(argv[i], option)) continue;
        secret = std::string(argv[i + 1]);
        // Overwriting at the same length keeps the terminator and the neighbouring arguments where
        // they are.
        std::memset(argv[i + 1], 'x', std::strlen(argv[i + 1]));
        ++i;
    }
    return secret;
}

std::string nativePath(const std::string& path)
{
    if (path.empty() || path.front() == '/') return path;
    return platform::toNativePath(path);
}

// On any failure m_read stays -1 and ok() is false. The write end is closed here, so the reader
// meets the end of file right after the secret.
SecretPipe::SecretPipe(const std::string& secret)
{
    int fds[2];
    if (::pipe(fds) != 0) return;
    // A password is far below the pipe's buffer: the write never waits for the reader.
    const ssize_t n = ::write(fds[1], secret.data(), secret.size());
    ::close(fds[1]);
    if (n != static_cast<ssize_t>(secret.size())) {
        ::close(fds[0]);
        return;
    }
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    m_read = fds[0];
}

SecretPipe::~SecretPipe()
{
    if (m_read >= 0) ::close(m_read);
}

// The child gets an empty standard input, so it cannot wait for an answer. args must hold at least
// the program's name. A child ended by a signal gives -1, as one that did not start does.
int runChild(const std::vector<std::string>& args, const std::vector<int>& keep, std::string* output)
{
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    // dup2 onto itself clears close-on-exec: the child inherits exactly these.
    for (int fd : keep)
        posix_spawn_file_actions_adddup2(&actions, fd, fd);
    std::vector<std::string> store = args;
    std::vector<char*> argv;
    for (std::string& a : store)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, store.front().c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (rc != 0) {
        ::close(out[0]);
        return -1;
    }
    char buffer[4096];
    // Our copy of the write end is closed by now; were it open, the end of file would never come.
    // Output is drained even when nobody wants it, or a full pipe would block the child.
    for (;;) {
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n > 0) {
            if (output) output->append(buffer, static_cast<size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(out[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::optional<Identity> loadPfx(const std::string& nativeFile, const std::string& password)
{
    FILE* f = std::fopen(nativeFile.c_str(), "rb");
    if (f == nullptr) return std::nullopt;
    PKCS12* p12 = d2i_PKCS12_fp(f, nullptr);
    std::fclose(f);
    if (p12 == nullptr) return std::nullopt;
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    STACK_OF(X509)* ca = nullptr;
    const int ok = PKCS12_parse(p12, password.c_str(), &key, &cert, &ca);
    PKCS12_free(p12);
    ERR_clear_error();
    // A file that parses but lacks a key or a certificate counts as a failure too. The free
    // functions accept null.
    if (ok != 1 || key == nullptr || cert == nullptr) {
        EVP_PKEY_free(key);
        X509_free(cert);
        sk_X509_pop_free(ca, X509_free);
        return std::nullopt;
    }
    Identity id;
    id.key.reset(key);
    id.cert.reset(cert);
    // Each shift hands one certificate over to the chain in its stored order, so only the empty
    // stack is left to free.
    while (ca != nullptr && sk_X509_num(ca) > 0)
        id.chain.emplace_back(sk_X509_shift(ca));
    sk_X509_free(ca);
    return id;
}

std::string thumbprint(X509* cert)
{
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (X509_digest(cert, EVP_sha1(), md, &n) != 1) return std::string();
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    // The high four bits come first: 0xA7 becomes "A7", and a SHA-1 digest gives 40 characters.
    for (unsigned int i = 0; i < n; ++i) {
        out += hex[md[i] >> 4];
        out += hex[md[i] & 15];
    }
    return out;
}

// Whatever is not a hex digit is dropped: "a9 09:5f" becomes "A9095F", which compares directly
// with thumbprint's result.
std::string normalizedThumbprint(const std::string& typed)
{
    std::string out;
    for (char c : typed)
        if (std::isxdigit(static_cast<unsigned char>(c)) != 0)
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool writePrivateFile(const std::string& target, const std::string& bytes)
{
    const size_t slash = target.find_last_of('/');
    // The temporary file shares the target's folder, because a rename works only within one file
    // system. "out.pfx" gives "./.ovsigntmp-XXXXXX", whose last six characters mkostemp replaces
    // in place.
    std::string temp = (slash == std::string::npos ? std::string(".") : target.substr(0, slash)) + "/.ovsigntmp-XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    const bool written = orvane::platform::writeAll(fd, bytes.data(), bytes.size()) && ::fchmod(fd, 0600) == 0;
    // close can report a late write error, so it is checked before the rename; until the rename
    // the old target is untouched.
    if (::close(fd) != 0 || !written || ::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

std::string timeStampRedirect()
{
    const auto value = platform::IniFile::load(platform::platformIniPath()).value("SignTool", "TimeStampServer");
    return value.value_or(std::string());
}

} // namespace orvane::signtools
