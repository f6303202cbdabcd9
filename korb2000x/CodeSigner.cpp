/*
 * Finds the names of the signer in a signed Windows program without any Windows function. The
 * headers lead to the certificate table, which is loaded whole; its entries are walked up to the
 * first PKCS #7 one, and OpenSSL decodes that to find the signer's certificate and the names in
 * it. Offsets and lengths taken from the file are checked against the real size before they are
 * used. A step that fails ends the search with an empty optional, so callers cannot tell an
 * unsigned program from a damaged one.
 */
#include "CodeSigner.h"

#include "platform/Ansi.h"

#include <openssl/asn1.h>
#include <openssl/pkcs7.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace korbx {

namespace {

constexpr std::uint16_t WinCertTypePkcsSignedData = 0x0002;
// Index of the certificate table among the 8-byte data directory entries, counted from 0.
constexpr std::size_t SecurityDirectory = 4;
// Far beyond any real signature; keeps a hostile size from claiming the memory.
constexpr std::uint64_t MaxCertificateTable = 64u << 20;
// With its terminator a name of this length just fits the 256-byte buffer the exports fill.
constexpr std::size_t MaxNameLength = 255;

// Owns the open file and measures its size once, so that reads can be checked without asking the
// system again. A file whose size cannot be found counts as empty: it is open, but reads from it
// fail.
class File {
public:
    explicit File(const std::string& path) : m_file(std::fopen(path.c_str(), "rb"))
    {
        if (m_file && std::fseek(m_file, 0, SEEK_END) == 0) {
            long size = std::ftell(m_file);
            m_size = size > 0 ? static_cast<std::uint64_t>(size) : 0;
        }
    }
    ~File()
    {
        if (m_file) std::fclose(m_file);
    }
    // A copy would close the same FILE a second time.
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Reads exactly `size` bytes at `offset`; false when they are not all in the file.
    bool read(std::uint64_t offset, std::size_t size, void* out)
    {
        // The offset is tested first, so m_size - offset cannot wrap, as offset + size could. In a
        // file of 100 bytes, 4 bytes at offset 98 fail because only 2 are left.
        if (!m_file || offset > m_size || size > m_size - offset) return false;
        if (std::fseek(m_file, static_cast<long>(offset), SEEK_SET) != 0) return false;
        return std::fread(out, 1, size, m_file) == size;
    }
    // Reads a little-endian number on a host of any byte order; T should be unsigned. When the
    // read fails, `value` is left as it was.
    template <class T> bool readLe(std::uint64_t offset, T& value)
    {
        unsigned char b[sizeof(T)];
        if (!read(offset, sizeof b, b)) return false;
        value = 0;
        // Runs from the highest byte down: 4D 5A gives 0x5A first and then 0x5A4D.
        for (std::size_t i = sizeof b; i-- > 0;)
            value = static_cast<T>((value << 8) | b[i]);
        return true;
    }
    bool open() const { return m_file != nullptr; }

private:
    std::FILE* m_file;
    std::uint64_t m_size = 0;
};

std::uint32_t le32(const unsigned char* p)
{
    // Each byte is widened before the shift; as a plain int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// The certificate table's place in the file (its data directory holds a file offset).
std::optional<std::pair<std::uint32_t, std::uint32_t>> certificateTable(File& f)
{
    std::uint16_t mz = 0;
    std::uint32_t peOffset = 0, signature = 0;
    // "MZ" opens the file, and the number at 0x3C says where the PE header starts.
    if (!f.readLe(0, mz) || mz != 0x5A4D || !f.readLe(0x3C, peOffset)) return std::nullopt;
    if (!f.readLe(peOffset, signature) || signature != 0x00004550) return std::nullopt;
    // Kept in 64 bits, so that adding to an offset close to 4 GiB cannot wrap round to the start
    // of the file.
    const std::uint64_t coff = std::uint64_t{peOffset} + 4;
    std::uint16_t optionalSize = 0, magic = 0;
    if (!f.readLe(coff + 16, optionalSize)) return std::nullopt;
    const std::uint64_t optional = coff + 20;
    if (!f.readLe(optional, magic)) return std::nullopt;
    // The two header formats, PE32 and PE32+, differ in field widths, which moves the directory
    // count and the directories back by 16 bytes in the second.
    std::uint64_t countAt, directories;
    if (magic == 0x10B) {
        countAt = 92;
        directories = 96;
    } else if (magic == 0x20B) {
        countAt = 108;
        directories = 112;
    } else {
        return std::nullopt;
    }
    std::uint32_t count = 0;
    const std::uint64_t entry = directories + SecurityDirectory * 8;
    // The entry is at 96 + 32 = 128 in PE32 and at 144 in PE32+. It counts only if at least 5
    // directories are declared and the optional header reaches its end, 136 or 152.
    if (!f.readLe(optional + countAt, count) || count <= SecurityDirectory || entry + 8 > optionalSize)
        return std::nullopt;
    std::uint32_t offset = 0, size = 0;
    if (!f.readLe(optional + entry, offset) || !f.readLe(optional + entry + 4, size)) return std::nullopt;
    // Less than 8 bytes cannot hold even the header of one entry.
    if (offset == 0 || size < 8) return std::nullopt;
    return std::make_pair(offset, size);
}

std::string utf8Of(const ASN1_STRING* s)
{
    unsigned char* out = nullptr;
    // OpenSSL allocates the text, so it is copied and then released with OPENSSL_free. A negative
    // result means there is nothing to release.
    int n = s ? ASN1_STRING_to_UTF8(&out, s) : -1;
    if (n < 0) return {};
    std::string text(reinterpret_cast<const char*>(out), static_cast<std::size_t>(n));
    OPENSSL_free(out);
    return text;
}

std::string subjectText(X509_NAME* name, int nid)
{
    // Starting at -1 searches from the beginning, so the first entry of that kind is taken if
    // there are several.
    int i = X509_NAME_get_index_by_NID(name, nid, -1);
    if (i < 0) return {};
    return utf8Of(X509_NAME_ENTRY_get_data(X509_NAME_get_entry(name, i)));
}

std::string alternativeEmail(X509* cert)
{
    // This returns a decoded copy that the caller must free, unlike the entries it holds, which go
    // with it.
    auto* names = static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(cert, NID_subject_alt_name, nullptr, nullptr));
    if (!names) return {};
    std::string email;
    for (int i = 0; i < sk_GENERAL_NAME_num(names) && email.empty(); ++i) {
        const GENERAL_NAME* n = sk_GENERAL_NAME_value(names, i);
        if (n->type == GEN_EMAIL) email = utf8Of(n->d.rfc822Name);
    }
    GENERAL_NAMES_free(names);
    return email;
}

std::string ansiName(const std::string& utf8)
{
    std::string text = orvane::ansi::fromUtf8(utf8);
    // Cut after the conversion, because the limit counts bytes of the ANSI text, not of the UTF-8.
    if (text.size() > MaxNameLength) text.resize(MaxNameLength);
    return text;
}

} // namespace

std::optional<SignerNames> signerOfPkcs7(std::string_view der)
{
    // d2i_PKCS7 moves the pointer it is given, hence a variable of its own.
    const auto* p = reinterpret_cast<const unsigned char*>(der.data());
    std::unique_ptr<PKCS7, decltype(&PKCS7_free)> p7(d2i_PKCS7(nullptr, &p, static_cast<long>(der.size())),
                                                     &PKCS7_free);
    if (!p7 || !PKCS7_type_is_signed(p7.get()) || !p7->d.sign) return std::nullopt;
    STACK_OF(PKCS7_SIGNER_INFO)* signers = PKCS7_get_signer_info(p7.get());
    if (!signers || sk_PKCS7_SIGNER_INFO_num(signers) < 1) return std::nullopt;
    const PKCS7_SIGNER_INFO* signer = sk_PKCS7_SIGNER_INFO_value(signers, 0);
    const PKCS7_ISSUER_AND_SERIAL* id = signer ? signer->issuer_and_serial : nullptr;
    STACK_OF(X509)* certs = p7->d.sign->cert;
    if (!id || !id->issuer || !id->serial || !certs) return std::nullopt;
    // The certificate found still belongs to p7, like the signer list and the subject name, so
    // none of them is freed here and p7 has to outlive them.
    X509* cert = X509_find_by_issuer_and_serial(certs, id->issuer, id->serial);
    if (!cert) return std::nullopt;

    X509_NAME* subject = X509_get_subject_name(cert);
    SignerNames names;
    std::string subjectEmail = subjectText(subject, NID_pkcs9_emailAddress);
    std::string altEmail = alternativeEmail(cert);
    std::string display;
    for (int nid : {NID_commonName, NID_organizationalUnitName, NID_organizationName})
        if (display.empty()) display = subjectText(subject, nid);
    // The two names prefer different addresses: with both present, the display name falls back to
    // the one in the subject, while the e-mail takes the alternative one.
    if (display.empty()) display = !subjectEmail.empty() ? subjectEmail : altEmail;
    // As a last resort the first entry of the subject is shown, whatever its kind.
    if (display.empty() && X509_NAME_entry_count(subject) > 0)
        display = utf8Of(X509_NAME_ENTRY_get_data(X509_NAME_get_entry(subject, 0)));
    names.displayName = ansiName(display);
    names.email = ansiName(!altEmail.empty() ? altEmail : subjectEmail);
    return names;
}

std::optional<SignerNames> readCodeSigner(const std::string& nativePath)
{
    if (nativePath.empty()) return std::nullopt;
    File f(nativePath);
    if (!f.open()) return std::nullopt;
    auto table = certificateTable(f);
    // Checked before the vector is created, since the size comes straight from the file.
    if (!table || table->second > MaxCertificateTable) return std::nullopt;
    std::vector<unsigned char> bytes(table->second);
    if (!f.read(table->first, bytes.size(), bytes.data())) return std::nullopt;

    // WIN_CERTIFICATE entries, each 8-byte aligned: length, revision, type, data.
    std::size_t pos = 0;
    // pos never passes the end of the table, so the subtraction cannot wrap.
    while (bytes.size() - pos >= 8) {
        std::uint32_t length = le32(&bytes[pos]);
        std::uint16_t type = static_cast<std::uint16_t>(bytes[pos + 6] | bytes[pos + 7] << 8);
        // The length includes the 8-byte header. A smaller one is invalid, and 0 would keep the
        // loop on the same entry for ever.
        if (length < 8 || length > bytes.size() - pos) break;
        // The first entry of this type decides: if it cannot be decoded, later ones are not tried.
        if (type == WinCertTypePkcsSignedData)
            return signerOfPkcs7(std::string_view(reinterpret_cast<const char*>(&bytes[pos + 8]), length - 8));
        // Rounds up to a multiple of 8: 13 becomes 16, and 16 stays 16.
        std::size_t next = (static_cast<std::size_t>(length) + 7) & ~std::size_t{7};
        // The last entry may lack its padding; the rounded step would then pass the end of the
        // table.
        if (next > bytes.size() - pos) break;
        pos += next;
    }
    return std::nullopt;
}

} // namespace korbx
