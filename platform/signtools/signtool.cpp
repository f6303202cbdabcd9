// signtool: our stand-in for the signing tool the build's batch file names.
//   signtool sign [/sha1 <thumbprint>] /f <pfx> [/p <password>] [/fd sha1|sha256] [/t <url>]
//                 [/tr <url>] [/td sha1|sha256] [/as] [/du <url>] [/v] <file>...
// A Windows program (PE) gets an Authenticode signature through osslsigncode, written to a
// temporary name and renamed over the file (/as nests it beside the one it has). Any other
// file, such as our own programs, gets a detached CMS signature "<file>.p7s" (/as adds a
// signer). The password is taken out of our command line at once and reaches osslsigncode
// through a pipe. "[SignTool] TimeStampServer" of platform.ini redirects every time stamp.
#include "SignToolsCommon.h"

#include "platform/CommandLine.h"

#include <curl/curl.h>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/rand.h>
#include <openssl/ts.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace orvane::signtools;

constexpr char Usage[] =
    "usage: signtool sign [/sha1 <thumbprint>] /f <pfx> [/p <password>] [/fd sha1|sha256] [/t <url>]\n"
    "                     [/tr <url>] [/td sha1|sha256] [/as] [/du <url>] [/v] <file>...\n"
    "Signs each file: a Windows program (PE) with an Authenticode signature, any other file with a\n"
    "detached CMS signature <file>.p7s. The build's batch file runs it.\n"
    "       signtool --help | -h | /? | --version\n";

// Filled by run from the arguments and then only read by the signing functions. The two digests
// have different defaults: SHA-1 for the file when /fd is absent, SHA-256 for the time stamp when
// /td is.
struct Options {
    std::string thumbprint;
    std::string pfx;
    std::string digest = "sha1";
    std::string timeStamp;    // /t: Authenticode
    std::string timeStampRfc; // /tr: RFC 3161
    std::string timeStampDigest = "sha256";
    std::string url;
    bool append = false;
    bool verbose = false;
    std::vector<std::string> files;
};

// Returns the exit code, so callers can leave with "return fail(...)"; run's file loop keeps it
// and goes on.
int fail(const std::string& text)
{
    std::printf("SignTool Error: %s\n", text.c_str());
    std::fflush(stdout);
    return 1;
}

// *ok tells whether the file could be opened, so an empty file gives true and no bytes.
std::string readAll(const std::string& file, bool* ok)
{
    std::string bytes;
    FILE* in = std::fopen(file.c_str(), "rb");
    *ok = in != nullptr;
    if (in == nullptr) return bytes;
    char buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
        bytes.append(buffer, n);
    std::fclose(in);
    return bytes;
}

// Little-endian, built from the highest byte down: F8 00 00 00 gives 0xF8. The caller must make
// sure that four bytes exist at the offset.
unsigned get32(const std::string& s, size_t at)
{
    unsigned v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<size_t>(i)]);
    return v;
}

// 0 not a PE image, 1 unsigned, 2 signed.
int peKind(const std::string& image)
{
    // The four-byte header offset at 0x3C ends at 0x40, so a shorter file could not hold it.
    if (image.size() < 0x40 || image[0] != 'M' || image[1] != 'Z') return 0;
    const size_t pe = get32(image, 0x3C);
    // The PE signature takes 4 bytes and the file header 20; the next 2 are the optional header's
    // magic, read below. The length 4 is given because the literal would otherwise end at its
    // first NUL.
    if (pe + 24 + 2 > image.size() || image.compare(pe, 4, std::string("PE\0\0", 4)) != 0) return 0;
    const size_t opt = pe + 24;
    const unsigned magic = static_cast<unsigned char>(image[opt]) | (static_cast<unsigned char>(image[opt + 1]) << 8);
    // Finds the certificate table, entry 4 of the data directories, which have 8 bytes each. They
    // start at 96 in a 32-bit image and at 112 in a 64-bit one (magic 0x20b), so the entry lies at
    // 96 + 32 = 128 or 112 + 32 = 144.
    const size_t security = opt + (magic == 0x20b ? 144 : 128);
    if (security + 8 > image.size()) return 1;
    // The entry holds an offset and a size; a signature is there only when both are set.
    return get32(image, security) != 0 && get32(image, security + 4) != 0 ? 2 : 1;
}

// Expects lower-case names, which is why run lowers what was typed. Null means an unknown name,
// and run uses that to refuse a bad /fd.
const EVP_MD* digestNamed(const std::string& name)
{
    if (name == "sha1") return EVP_sha1();
    if (name == "sha256") return EVP_sha256();
    if (name == "sha384") return EVP_sha384();
    if (name == "sha512") return EVP_sha512();
    return nullptr;
}

std::string lowered(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Gives the last line that is not empty, with or without a line end after it: "a\nb\n\n" gives
// "b". signPe uses it to pick the reason out of osslsigncode's output.
std::string lastLine(const std::string& text)
{
    std::string line, last;
    for (char c : text) {
        if (c == '\n') {
            if (!line.empty()) last = line;
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    return line.empty() ? last : line;
}

// Signs into a temporary file and replaces the original only as the very last step, so a failure
// before that leaves the original as it was.
int signPe(const Options& o, const std::string& native, const std::string& password, bool nest)
{
    // A new pipe for each file, because reading the password empties it. It must stay open until
    // runChild returns.
    SecretPipe pass(password);
    if (!pass.ok()) return fail("An unexpected internal error has occurred.");
    // osslsigncode writes only a new file: a private folder of our own beside the file holds it.
    std::string folder = native + ".ovsign-XXXXXX";
    // mkdtemp fills in the X's in place, so folder holds the real name afterwards. Lying beside
    // the file, it is on the same file system, which the rename below needs.
    if (::mkdtemp(folder.data()) == nullptr) return fail("Can not write beside the file: " + native);
    const std::string temp = folder + "/signed";
    // Cleans up on every return from here on. The file has to go before its folder, since rmdir
    // removes only an empty one; after a successful rename the unlink simply finds nothing.
    struct RemoveFolder {
        const std::string& temp;
        const std::string& folder;
        ~RemoveFolder()
        {
            ::unlink(temp.c_str());
            ::rmdir(folder.c_str());
        }
    } removeFolder{temp, folder};
    // "/dev/fd/N" is opened by the child, so the pipe must have the same number there; runChild
    // sees to that for the descriptors in its keep list.
    std::vector<std::string> args{
        "osslsigncode", "sign",  "-pkcs12", nativePath(o.pfx), "-readpass", "/dev/fd/" + std::to_string(pass.fd()),
        "-h",           o.digest};
    if (!o.timeStamp.empty()) args.insert(args.end(), {"-t", o.timeStamp});
    if (!o.timeStampRfc.empty()) args.insert(args.end(), {"-ts", o.timeStampRfc});
    if (!o.url.empty()) args.insert(args.end(), {"-i", o.url});
    if (nest) args.emplace_back("-nest");
    args.insert(args.end(), {"-in", native, "-out", temp});
    std::string output;
    const int rc = runChild(args, {pass.fd()}, &output);
    struct stat st {};
    // The mode is copied before the rename, so the signed file never appears under its name with
    // the wrong permissions. The mask drops the file type bits: 0100755 becomes 0755.
    if (rc != 0 || ::stat(native.c_str(), &st) != 0 || ::chmod(temp.c_str(), st.st_mode & 07777) != 0 ||
        ::rename(temp.c_str(), native.c_str()) != 0) {
        const std::string why = lastLine(output);
        return fail("An error occurred while attempting to sign: " + native + (why.empty() ? "" : " (" + why + ")"));
    }
    return 0;
}

// The write callback for curl, called once for each piece of the answer. Returning any other
// number than the bytes received would abort the transfer.
size_t collect(char* data, size_t size, size_t count, void* target)
{
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// An RFC 3161 token over the signature value, DER; empty on failure (why in *error).
std::string timeStampToken(const std::string& url, const std::string& digestName, const ASN1_OCTET_STRING* signature,
                           std::string* error)
{
    // run checks only the /fd name, so an unknown /td name gets this far and is treated as
    // SHA-256.
    const EVP_MD* md = digestNamed(digestName);
    if (md == nullptr) md = EVP_sha256();
    unsigned char hash[EVP_MAX_MD_SIZE];
    unsigned int hashLength = 0;
    // Of the signature, only this hash goes to the server.
    EVP_Digest(ASN1_STRING_get0_data(signature), static_cast<size_t>(ASN1_STRING_length(signature)), hash, &hashLength,
               md, nullptr);

    std::string request;
    {
        // The set functions here copy what they are given, so each object made in this block is
        // also freed in it.
        TS_REQ* req = TS_REQ_new();
        TS_MSG_IMPRINT* imprint = TS_MSG_IMPRINT_new();
        X509_ALGOR* algorithm = X509_ALGOR_new();
        X509_ALGOR_set_md(algorithm, md);
        TS_MSG_IMPRINT_set_algo(imprint, algorithm);
        TS_MSG_IMPRINT_set_msg(imprint, hash, static_cast<int>(hashLength));
        TS_REQ_set_version(req, 1);
        TS_REQ_set_msg_imprint(req, imprint);
        // Asks the server to put its own certificate into the token, so that a verifier finds it
        // there.
        TS_REQ_set_cert_req(req, 1);
        unsigned char nonceBytes[8];
        RAND_bytes(nonceBytes, sizeof nonceBytes);
        BIGNUM* bn = BN_bin2bn(nonceBytes, sizeof nonceBytes, nullptr);
        ASN1_INTEGER* nonce = BN_to_ASN1_INTEGER(bn, nullptr);
        TS_REQ_set_nonce(req, nonce);
        unsigned char* der = nullptr;
        const int n = i2d_TS_REQ(req, &der);
        if (n > 0) request.assign(reinterpret_cast<const char*>(der), static_cast<size_t>(n));
        OPENSSL_free(der);
        ASN1_INTEGER_free(nonce);
        BN_free(bn);
        X509_ALGOR_free(algorithm);
        TS_MSG_IMPRINT_free(imprint);
        TS_REQ_free(req);
    }

    std::string reply;
    CURL* curl = curl_easy_init();
    if (curl == nullptr) return std::string();
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/timestamp-query");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // curl keeps only the pointer, so request must live until the transfer is over. The size is
    // set apart because DER may contain zero bytes, at which curl would otherwise stop.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.size()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    // Turns an HTTP status of 400 or more into an error, so that an error page is not taken for an
    // answer.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 300L);
    const CURLcode rc = curl_easy_perform(curl);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    if (rc != CURLE_OK) {
        *error = curl_easy_strerror(rc);
        return std::string();
    }

    const unsigned char* p = reinterpret_cast<const unsigned char*>(reply.data());
    TS_RESP* response = d2i_TS_RESP(nullptr, &p, static_cast<long>(reply.size()));
    std::string token;
    if (response != nullptr) {
        // Status 0 is "granted" and 1 "granted with modifications"; only these two come with a
        // usable token.
        const long status = ASN1_INTEGER_get(TS_STATUS_INFO_get0_status(TS_RESP_get_status_info(response)));
        // The token still belongs to the response, so it is encoded into our own string before the
        // response is freed.
        PKCS7* pkcs7 = TS_RESP_get_token(response);
        if ((status == 0 || status == 1) && pkcs7 != nullptr) {
            unsigned char* der = nullptr;
            const int n = i2d_PKCS7(pkcs7, &der);
            if (n > 0) token.assign(reinterpret_cast<const char*>(der), static_cast<size_t>(n));
            OPENSSL_free(der);
        }
        TS_RESP_free(response);
    }
    // One message serves for an answer that cannot be decoded, a refusal and an answer without a
    // token.
    if (token.empty()) *error = "the time-stamp server's answer holds no time stamp";
    return token;
}

// Builds the signature in a fixed order: the container, the signer with its signed attributes, the
// signature itself, then the time stamp over that signature. The file's content is only hashed and
// never stored in the .p7s.
int signNative(const Options& o, const std::string& native, const Identity& id)
{
    bool ok = false;
    const std::string content = readAll(native, &ok);
    if (!ok) return fail("File not found: " + native);
    const std::string signatureFile = native + ".p7s";

    CMS_ContentInfo* cms = nullptr;
    // With no .p7s there yet, or one that cannot be decoded, cms stays null and a new container is
    // made below.
    if (o.append) {
        bool have = false;
        const std::string old = readAll(signatureFile, &have);
        if (have) {
            const unsigned char* p = reinterpret_cast<const unsigned char*>(old.data());
            cms = d2i_CMS_ContentInfo(nullptr, &p, static_cast<long>(old.size()));
        }
    }
    // CMS_PARTIAL leaves the container open, with no signer yet; CMS_DETACHED keeps the content
    // out of it.
    if (cms == nullptr) cms = CMS_sign(nullptr, nullptr, nullptr, nullptr, CMS_PARTIAL | CMS_DETACHED | CMS_BINARY);
    if (cms == nullptr) return fail("An unexpected internal error has occurred.");

    // Not null here: run has already refused unknown names.
    const EVP_MD* md = digestNamed(o.digest);
    unsigned char hash[EVP_MAX_MD_SIZE];
    unsigned int hashLength = 0;
    EVP_Digest(content.data(), content.size(), hash, &hashLength, md, nullptr);

    // The message digest is ours to give: the earlier signers keep their signatures.
    // The certificates are added apart: an earlier signer may have brought the same one.
    CMS_SignerInfo* si =
        CMS_add1_signer(cms, id.cert.get(), id.key.get(), md, CMS_PARTIAL | CMS_BINARY | CMS_NOSMIMECAP | CMS_NOCERTS);
    // The result is not looked at, since a certificate that is already present may count as a
    // failure.
    CMS_add1_cert(cms, id.cert.get());
    // The signature covers the signed attributes, so both must be in place before
    // CMS_SignerInfo_sign. The chain stops at the first failure, and its first test keeps a null
    // signer away from the other calls.
    bool good =
        si != nullptr &&
        CMS_signed_add1_attr_by_NID(si, NID_pkcs9_contentType, V_ASN1_OBJECT, OBJ_nid2obj(NID_pkcs7_data), -1) == 1 &&
        CMS_signed_add1_attr_by_NID(si, NID_pkcs9_messageDigest, V_ASN1_OCTET_STRING, hash,
                                    static_cast<int>(hashLength)) == 1 &&
        CMS_SignerInfo_sign(si) == 1;
    // Certificates lie outside what the signer signs, so adding them now does not disturb the
    // signature.
    for (const Cert& c : id.chain)
        if (good) CMS_add1_cert(cms, c.get());

    // /tr wins when both are given. A /t address is used in the same way here: it too gets an RFC
    // 3161 request.
    const std::string url = !o.timeStampRfc.empty() ? o.timeStampRfc : o.timeStamp;
    if (good && !url.empty()) {
        std::string why;
        const std::string token = timeStampToken(url, o.timeStampDigest, CMS_SignerInfo_get0_signature(si), &why);
        if (token.empty()) {
            CMS_ContentInfo_free(cms);
            return fail(
                "The specified timestamp server either could not be reached or returned an invalid response. (" + why +
                ")");
        }
        // The token is made from the finished signature, so it can only go in as an unsigned
        // attribute, which that signature does not cover.
        good = CMS_unsigned_add1_attr_by_NID(si, NID_id_smime_aa_timeStampToken, V_ASN1_SEQUENCE, token.data(),
                                             static_cast<int>(token.size())) == 1;
    }
    std::string der;
    if (good) {
        unsigned char* out = nullptr;
        const int n = i2d_CMS_ContentInfo(cms, &out);
        if (n > 0) der.assign(reinterpret_cast<const char*>(out), static_cast<size_t>(n));
        OPENSSL_free(out);
    }
    // Frees the signer too, as si belongs to cms.
    CMS_ContentInfo_free(cms);
    ERR_clear_error();
    // der is also empty when an earlier step failed, so this one check reports signing, encoding
    // and writing errors alike.
    if (der.empty() || !writePrivateFile(signatureFile, der))
        return fail("An error occurred while attempting to sign: " + native);
    ::chmod(signatureFile.c_str(), 0644); // a signature is public
    return 0;
}

// Checks the options, the key file and the thumbprint before it touches any file to be signed. The
// password comes separately, because main has already blanked it in argv.
int run(int argc, char** argv, const std::optional<std::string>& password)
{
    if (argc < 2 || lowered(argv[1]) != "sign") return fail("A required parameter is missing.");
    Options o;
    // Whatever starts with '/' is taken as an option, so a native absolute path is refused as a
    // file name; a lone "-" counts as a file.
    for (int i = 2; i < argc; ++i) {
        const char* a = argv[i];
        // Moves i onto the value it takes. With none left, i stays where it is and the message
        // below names the option.
        auto value = [&](std::string& target) {
            if (i + 1 >= argc) return false;
            target = argv[++i];
            return true;
        };
        // Takes the blanked value after /p, only to step over it.
        std::string ignored;
        bool ok = true;
        if (isOption(a, "sha1"))
            ok = value(o.thumbprint);
        else if (isOption(a, "f"))
            ok = value(o.pfx);
        else if (isOption(a, "p"))
            ok = value(ignored);
        else if (isOption(a, "fd"))
            ok = value(o.digest);
        else if (isOption(a, "t"))
            ok = value(o.timeStamp);
        else if (isOption(a, "tr"))
            ok = value(o.timeStampRfc);
        else if (isOption(a, "td"))
            ok = value(o.timeStampDigest);
        else if (isOption(a, "du"))
            ok = value(o.url);
        else if (isOption(a, "as"))
            o.append = true;
        else if (isOption(a, "v"))
            o.verbose = true;
        else if (a[0] == '/' || (a[0] == '-' && a[1] != '\0'))
            return fail(std::string("Invalid option: ") + a);
        else
            o.files.emplace_back(a);
        if (!ok) return fail(std::string("Missing parameter for option: ") + a);
    }
    o.digest = lowered(o.digest);
    o.timeStampDigest = lowered(o.timeStampDigest);
    if (digestNamed(o.digest) == nullptr) return fail("Invalid digest algorithm: " + o.digest);
    if (o.files.empty()) return fail("A required parameter is missing.");
    if (o.pfx.empty()) return fail("No certificates were found that met all the given criteria.");
    const std::string redirect = timeStampRedirect();
    // The redirect changes where a requested stamp comes from; without /t or /tr there is still no
    // stamp.
    if (!redirect.empty()) {
        if (!o.timeStamp.empty()) o.timeStamp = redirect;
        if (!o.timeStampRfc.empty()) o.timeStampRfc = redirect;
    }

    const std::string pass = password.value_or(std::string());
    // signPe gives osslsigncode the PFX file rather than this identity, but loading it here
    // catches a wrong password or thumbprint for both kinds of file.
    const std::optional<Identity> id = loadPfx(nativePath(o.pfx), pass);
    if (!id) {
        // loadPfx gives no reason, so opening the file again tells a missing one from one that
        // could not be read with this password.
        bool exists = false;
        readAll(nativePath(o.pfx), &exists);
        return fail(exists ? "The specified PFX password is not correct." : "File not found: " + o.pfx);
    }
    // Only the signer's own certificate is compared, not those of the chain. The typed form may
    // hold blanks or colons.
    if (!o.thumbprint.empty() && normalizedThumbprint(o.thumbprint) != thumbprint(id->cert.get()))
        return fail("No certificates were found that met all the given criteria.");

    int result = 0;
    // A file that fails does not stop the others, and a later success does not clear the failure:
    // result keeps the last code that was not 0.
    for (const std::string& file : o.files) {
        const std::string native = nativePath(file);
        bool ok = false;
        const std::string image = readAll(native, &ok);
        if (!ok) {
            result = fail("File not found: " + file);
            continue;
        }
        const int kind = peKind(image);
        // /as on an unsigned program gives an ordinary signature, since there is none to nest
        // beside.
        const int rc = kind != 0 ? signPe(o, native, pass, o.append && kind == 2) : signNative(o, native, *id);
        if (rc != 0) {
            result = rc;
        } else if (o.verbose) {
            std::printf("Successfully signed: %s\n", file.c_str());
        }
    }
    std::fflush(stdout);
    return result;
}

} // namespace

int main(int realArgc, char** realArgv)
{
    if (orvane::platform::answerStandardOption(realArgc, realArgv, "signtool", Usage)) return 0;
    // Before anything else: the password must leave our command line at once (the batch
    // runner hands it over through a pipe, a shell does not).
    std::vector<std::string> args = commandArguments(realArgc, realArgv);
    // Only the blanking matters here. It has to follow commandArguments, which copies the real
    // arguments when there is no pipe; the password itself is taken from those copies below.
    takeSecret(realArgc, realArgv, "p");
    std::vector<char*> pointers;
    // The pointers lead into the strings of args, which must not grow or shrink while argv is in
    // use.
    for (std::string& a : args)
        pointers.push_back(a.data());
    pointers.push_back(nullptr);
    const int argc = static_cast<int>(args.size());
    char** argv = pointers.data();
    const std::optional<std::string> password = takeSecret(argc, argv, "p");
    // Set up once for the whole run, before timeStampToken makes its first handle, and taken down
    // after the last one is gone.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    const int rc = run(argc, argv, password);
    curl_global_cleanup();
    return rc;
}
