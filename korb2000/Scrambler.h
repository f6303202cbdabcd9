#pragma once
#include "platform/ExportTable.h"

#include <cstdint>

ORVANE_DECLARE(std::int32_t, CryGetLastError, ());
ORVANE_DECLARE(std::int32_t, CryEncryptStr, (char* text, std::int32_t passes));
ORVANE_DECLARE(std::int32_t, CryDecryptStr, (char* text, std::int32_t passes));
ORVANE_DECLARE(std::int32_t, CryEncryptText, (char* text, std::int32_t key1, std::int32_t key2));
ORVANE_DECLARE(std::int32_t, CryDecryptText, (char* text, std::int32_t key1, std::int32_t key2));
ORVANE_DECLARE(std::int32_t, CryEncryptBuf,
               (char* buffer, std::int32_t length, std::int32_t capacity, std::int32_t key1, std::int32_t key2));
ORVANE_DECLARE(std::int32_t, CryDecryptBuf, (char* buffer, std::int32_t length, std::int32_t key1, std::int32_t key2));
ORVANE_DECLARE(std::int32_t, CryEncryptFile,
               (const char* source, const char* destination, std::int32_t key1, std::int32_t key2));
ORVANE_DECLARE(std::int32_t, CryDecryptFile,
               (const char* source, const char* destination, std::int32_t key1, std::int32_t key2));
ORVANE_DECLARE(std::int32_t, CrySimpleEncryptFile, (const char* source, const char* destination));
ORVANE_DECLARE(std::int32_t, CrySimpleDecryptFile, (const char* source, const char* destination));
ORVANE_DECLARE(std::int32_t, CryEncryptEMailAddress, (char* address));
ORVANE_DECLARE(std::int32_t, CryDecryptEMailAddress, (char* address));
ORVANE_DECLARE(std::int32_t, PswGetLastError, ());
ORVANE_DECLARE(std::int32_t, PswSavePassword,
               (const char* path, const char* password, std::int32_t key1, std::int32_t key2));
ORVANE_DECLARE(std::int32_t, PswLoadPassword, (const char* path, char* buffer, std::int32_t key1, std::int32_t key2));
