#pragma once
// Scrambler: reversible scrambling of texts, hex texts, byte buffers and files, an e-mail address disguise and a
// scrambled password file. Yes/no results are -1/0; the Cry and Psw families each keep a Windows error number.
// The Str and Text functions trim trailing blanks and then need 3 to 10000 characters (hex texts up to 80000).
#include "platform/ExportTable.h"

#include <cstdint>

// The Windows error number of the last Cry call (0 after success).
ORVANE_DECLARE(std::int32_t, CryGetLastError, ());
// -1 and the text scrambled in place (same length); 0 when the text fails the check.
ORVANE_DECLARE(std::int32_t, CryEncryptStr, (char* text, std::int32_t passes));
// -1 and the text unscrambled in place (same length); 0 when the text fails the check.
ORVANE_DECLARE(std::int32_t, CryDecryptStr, (char* text, std::int32_t passes));
// -1 and the text turned in place into a hex text 8 times as long (buffer of 8 * length + 1 bytes); else 0.
ORVANE_DECLARE(std::int32_t, CryEncryptText, (char* text, std::int32_t key1, std::int32_t key2));
// -1 and a hex text (3 to 80000 characters) turned back in place, an eighth as long; else 0.
ORVANE_DECLARE(std::int32_t, CryDecryptText, (char* text, std::int32_t key1, std::int32_t key2));
// The new length (8 * length) with the bytes widened in place; 0 for keys below 500 or capacity over 20000 or
// under 8 * length.
ORVANE_DECLARE(std::int32_t, CryEncryptBuf,
               (char* buffer, std::int32_t length, std::int32_t capacity, std::int32_t key1, std::int32_t key2));
// The plain length (length / 8) with the bytes narrowed in place at the front; 0 for bad keys or a length over 160000.
ORVANE_DECLARE(std::int32_t, CryDecryptBuf, (char* buffer, std::int32_t length, std::int32_t key1, std::int32_t key2));
// -1 when the source was scrambled with the buffer transform into destination, else 0 (see CryGetLastError).
ORVANE_DECLARE(std::int32_t, CryEncryptFile,
               (const char* source, const char* destination, std::int32_t key1, std::int32_t key2));
// -1 when a CryEncryptFile output was turned back into destination, else 0 (see CryGetLastError).
ORVANE_DECLARE(std::int32_t, CryDecryptFile,
               (const char* source, const char* destination, std::int32_t key1, std::int32_t key2));
// -1 when the source was scrambled with the keyless byte transform into destination, else 0.
ORVANE_DECLARE(std::int32_t, CrySimpleEncryptFile, (const char* source, const char* destination));
// -1 when a CrySimpleEncryptFile output was turned back into destination, else 0.
ORVANE_DECLARE(std::int32_t, CrySimpleDecryptFile, (const char* source, const char* destination));
// -1 and the address (3 to 100 characters) lower-cased and disguised in place, same length; else 0.
ORVANE_DECLARE(std::int32_t, CryEncryptEMailAddress, (char* address));
// -1 and a disguised address (3 to 100 characters) turned back in place, same length; else 0.
ORVANE_DECLARE(std::int32_t, CryDecryptEMailAddress, (char* address));
// The Windows error number of the last Psw call (0 after success).
ORVANE_DECLARE(std::int32_t, PswGetLastError, ());
// -1 when the password (4 to 32 characters) was written scrambled into a 2000-byte file, else 0.
ORVANE_DECLARE(std::int32_t, PswSavePassword,
               (const char* path, const char* password, std::int32_t key1, std::int32_t key2));
// -1 and the password from a PswSavePassword file in buffer (33 bytes); else 0 (see PswGetLastError).
ORVANE_DECLARE(std::int32_t, PswLoadPassword, (const char* path, char* buffer, std::int32_t key1, std::int32_t key2));
