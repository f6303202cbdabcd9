// pvk2pfx: our stand-in for the key-conversion tool the build's batch file names.
//   pvk2pfx -pvk <key.pvk> [-pi <password>] -spc <certificates.spc> -pfx <out.pfx> [-po <password>] [-f]
// Joins a private key in PVK form and its certificates (a PKCS#7 SPC file or a certificate)
// into a PFX file, written 0600. Both passwords leave our command line at once.
#include "SignToolsCommon.h"

#include "platform/CommandLine.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/pkcs7.h>
#include <openssl/provider.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace orvane::signtools;

constexpr char Usage[] =
    "usage: pvk2pfx -pvk <key.pvk> [-pi <password>] -spc <certificates.spc> -pfx <out.pfx> [-po <password>] [-f]\n"
    "Joins a private key in PVK form and its certificates into a PFX file (written 0600).\n"
    "       pvk2pfx --help | -h | /? | --version\n";

// Returns the exit code, so that main can end with "return fail(...)".
int fail(const std::string& text)
{
    std::printf("ERROR: %s\n", text.c_str());
    std::fflush(stdout);
    return 1;
}

// Carries the password through OpenSSL's void* argument. It only borrows the string, which must
// live until the key has been read.
struct Password {
    const std::string* text;
};

int passwordCallback(char* buffer, int size, int /*rwflag*/, void* u)
{
    const std::string& p = *static_cast<Password*>(u)->text;
    // OpenSSL takes the returned length and needs no terminator; a password longer than its buffer
    // is cut to fit.
    const int n = static_cast<int>(std::min<size_t>(p.size(), static_cast<size_t>(size)));
    std::memcpy(buffer, p.data(), static_cast<size_t>(n));
    return n;
}

// Tries four forms in turn: PKCS#7 in DER, PKCS#7 in PEM, a single certificate in DER, then one in
// PEM. Each failed try has consumed input, so the BIO is rewound before the next. An empty result
// means that the file did not open or held no certificate.
std::vector<Cert> readCertificates(const std::string& file)
{
    std::vector<Cert> certs;
    BIO* bio = BIO_new_file(file.c_str(), "rb");
    if (bio == nullptr) return certs;
    PKCS7* p7 = d2i_PKCS7_bio(bio, nullptr);
    if (p7 == nullptr) {
        (void)BIO_reset(bio);
        p7 = PEM_read_bio_PKCS7(bio, nullptr, nullptr, nullptr);
    }
    // Only the signed type keeps its data in d.sign; for other types that union member would be
    // the wrong one.
    if (p7 != nullptr && PKCS7_type_is_signed(p7) && p7->d.sign->cert != nullptr) {
        for (int i = 0; i < sk_X509_num(p7->d.sign->cert); ++i) {
            X509* c = sk_X509_value(p7->d.sign->cert, i);
            // The stack still owns its certificates and goes with p7 below, so each Cert needs a
            // reference of its own.
            X509_up_ref(c);
            certs.emplace_back(c);
        }
    }
    PKCS7_free(p7);
    if (certs.empty()) {
        (void)BIO_reset(bio);
        X509* c = d2i_X509_bio(bio, nullptr);
        if (c == nullptr) {
            (void)BIO_reset(bio);
            c = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
        }
        if (c != nullptr) certs.emplace_back(c);
    }
    BIO_free(bio);
    ERR_clear_error();
    return certs;
}

// The legacy and default providers, loaded for the program's run.
struct Providers {
    // Loading a provider by hand stops OpenSSL from loading the default one by itself, so both are
    // named here.
    OSSL_PROVIDER* legacy = OSSL_PROVIDER_load(nullptr, "legacy");
    OSSL_PROVIDER* standard = OSSL_PROVIDER_load(nullptr, "default");
    Providers() = default;
    Providers(const Providers&) = delete;
    Providers& operator=(const Providers&) = delete;
    ~Providers()
    {
        if (standard) OSSL_PROVIDER_unload(standard);
        if (legacy) OSSL_PROVIDER_unload(legacy);
    }
};

} // namespace

int main(int realArgc, char** realArgv)
{
    if (orvane::platform::answerStandardOption(realArgc, realArgv, "pvk2pfx", Usage)) return 0;
    std::vector<std::string> args = commandArguments(realArgc, realArgv);
    // Blanks the real command line. It must follow commandArguments, whose copies would otherwise
    // hold only x's; the passwords used below come from those copies.
    takeSecret(realArgc, realArgv, "pi");
    takeSecret(realArgc, realArgv, "po");
    // The pointers lead into the strings of args, so args must not change size from here on.
    std::vector<char*> pointers;
    for (std::string& a : args)
        pointers.push_back(a.data());
    pointers.push_back(nullptr);
    const int argc = static_cast<int>(args.size());
    char** argv = pointers.data();
    const std::string pi = takeSecret(argc, argv, "pi").value_or(std::string());
    const std::optional<std::string> poGiven = takeSecret(argc, argv, "po");
    // Without -po the PFX gets the key file's password; -po "" is given, so it means an empty one.
    const std::string po = poGiven.value_or(pi);
    std::string pvk, spc, pfx;
    for (int i = 1; i < argc; ++i) {
        // Steps over the value as well as storing it. With no value left, i stays put, so the
        // error below names the option. The passwords are already taken, so theirs is only
        // skipped; -f changes nothing, as writePrivateFile replaces an existing file anyway.
        auto value = [&](std::string* target) {
            if (i + 1 >= argc) return false;
            if (target) *target = argv[i + 1];
            ++i;
            return true;
        };
        bool ok = true;
        if (isOption(argv[i], "pvk"))
            ok = value(&pvk);
        else if (isOption(argv[i], "spc"))
            ok = value(&spc);
        else if (isOption(argv[i], "pfx"))
            ok = value(&pfx);
        else if (isOption(argv[i], "pi") || isOption(argv[i], "po"))
            ok = value(nullptr);
        else if (isOption(argv[i], "f"))
            continue;
        else
            return fail(std::string("Invalid option: ") + argv[i]);
        if (!ok) return fail(std::string("Missing parameter for option: ") + argv[i]);
    }
    if (pvk.empty() || spc.empty() || pfx.empty()) return fail("A required parameter is missing.");

    // PVK encryption is RC4, which OpenSSL keeps in its legacy provider. Both are unloaded after
    // everything that uses them has gone, so that OpenSSL frees what they hold.
    const Providers providers;

    BIO* in = BIO_new_file(nativePath(pvk).c_str(), "rb");
    if (in == nullptr) return fail("Can not open the key file " + pvk + ".");
    Password password{&pi};
    // An encrypted key makes OpenSSL call passwordCallback with the address of password.
    Key key(b2i_PVK_bio(in, passwordCallback, &password));
    BIO_free(in);
    ERR_clear_error();
    if (!key) return fail("The private key could not be read. The password may be wrong.");

    std::vector<Cert> certs = readCertificates(nativePath(spc));
    if (certs.empty()) return fail("Can not read the certificates of " + spc + ".");
    // certs.size() stands for "none found" and keeps the search going. With three certificates and
    // the key matching the second, own becomes 1, and the first and third go into ca.
    size_t own = certs.size();
    for (size_t i = 0; i < certs.size() && own == certs.size(); ++i)
        if (X509_check_private_key(certs[i].get(), key.get()) == 1) own = i;
    ERR_clear_error();
    if (own == certs.size()) return fail("The private key does not belong to the certificates.");

    // The stack only borrows the certificates, so it is freed below without freeing them; certs
    // still owns them.
    STACK_OF(X509)* ca = sk_X509_new_null();
    for (size_t i = 0; i < certs.size(); ++i)
        if (i != own) sk_X509_push(ca, certs[i].get());
    // The zeros leave the encryption and the iteration counts at OpenSSL's defaults.
    PKCS12* p12 = PKCS12_create(po.c_str(), nullptr, key.get(), certs[own].get(), ca, 0, 0, 0, 0, 0);
    sk_X509_free(ca);
    if (p12 == nullptr) return fail("The PFX file could not be made.");
    unsigned char* der = nullptr;
    // With a null pointer OpenSSL allocates the buffer itself. An error gives no positive length,
    // so bytes stays empty and the check below catches it.
    const int n = i2d_PKCS12(p12, &der);
    PKCS12_free(p12);
    std::string bytes;
    if (n > 0) bytes.assign(reinterpret_cast<const char*>(der), static_cast<size_t>(n));
    OPENSSL_free(der);
    if (bytes.empty() || !writePrivateFile(nativePath(pfx), bytes)) return fail("Can not write " + pfx + ".");
    return 0;
}
