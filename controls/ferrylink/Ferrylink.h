#pragma once
// The exported FTP and internet functions of Ferrylink. Yes/no results are -1 and 0; texts
// are ANSI; connection indexes are 1 to 9, 0 meaning none.
#include "platform/ExportTable.h"

#include <cstdint>

// FTP connections
ORVANE_DECLARE(std::int32_t, FTPOpenSyncConnectionX,
               (const char* agent, std::int32_t accessType, const char* proxyName, const char* server,
                std::int32_t port, const char* userName, const char* password));
ORVANE_DECLARE(std::int32_t, FTPOpenSyncConnectionX_Passive,
               (const char* agent, std::int32_t accessType, const char* proxyName, const char* server,
                std::int32_t port, const char* userName, const char* password));
ORVANE_DECLARE(std::int32_t, FTPOpenConnection,
               (const char* server, std::int32_t port, const char* userName, const char* password,
                const char* proxyName));
ORVANE_DECLARE(std::int32_t, FTPOpenConnection_Passive,
               (const char* server, std::int32_t port, const char* userName, const char* password,
                const char* proxyName));
ORVANE_DECLARE(std::int32_t, FTPCloseConnection, (std::int32_t index));

// Transfers and folder operations
ORVANE_DECLARE(std::int32_t, FTPDownLoadFile, (std::int32_t index, const char* remoteFile, const char* localFile));
ORVANE_DECLARE(std::int32_t, FTPDownLoadFileNC, (std::int32_t index, const char* remoteFile, const char* localFile));
ORVANE_DECLARE(std::int32_t, FTPStoreFile, (std::int32_t index, const char* localFile, const char* remoteFile));
ORVANE_DECLARE(std::int32_t, FTPDelFile, (std::int32_t index, const char* remoteFile));
ORVANE_DECLARE(std::int32_t, FTPFileExists, (std::int32_t index, const char* remoteFile));
ORVANE_DECLARE(std::int32_t, FTPGetFileSize, (std::int32_t index, const char* remoteFile));
ORVANE_DECLARE(std::int32_t, FTPGetFileDateTime,
               (std::int32_t index, const char* remoteFile, std::int32_t* year, std::int32_t* month, std::int32_t* day,
                std::int32_t* hour, std::int32_t* minute));
ORVANE_DECLARE(std::int32_t, FTPGetCurDir, (std::int32_t index, char* buffer));
ORVANE_DECLARE(std::int32_t, FTPSetCurDir, (std::int32_t index, const char* folder));
ORVANE_DECLARE(std::int32_t, FTPCreateDir, (std::int32_t index, const char* folder));
ORVANE_DECLARE(std::int32_t, FTPRemoveDir, (std::int32_t index, const char* folder));
ORVANE_DECLARE(std::int32_t, FTPListDir,
               (std::int32_t index, const char* folder, const char* pattern, char* buffer, std::int32_t bufferSize));
ORVANE_DECLARE(std::int32_t, FTPListDirectoriesInDir,
               (std::int32_t index, const char* folder, char* buffer, std::int32_t bufferSize));
ORVANE_DECLARE(std::int32_t, FTPGetExtendedErrorMsg, (char* buffer));
ORVANE_DECLARE(std::int32_t, KORBNETGetLastError, ());

// Internet helpers
ORVANE_DECLARE(std::int32_t, ValidIPv4Number, (const char* text));
ORVANE_DECLARE(std::int32_t, IsInternetConnection, ());
ORVANE_DECLARE(std::int32_t, OpenInternetConnection, ());
ORVANE_DECLARE(std::int32_t, GetInternetConnectionType, ());
ORVANE_DECLARE(std::int32_t, DownloadFileFromURL, (const char* url, const char* localFile));
ORVANE_DECLARE(std::int32_t, GetIEVersionNumber, (std::int32_t * major, std::int32_t* minor, std::int32_t* build));
ORVANE_DECLARE(std::int32_t, IsInternetExplorer4Installed, ());
ORVANE_DECLARE(std::int32_t, IsInternetExplorer5Installed, ());
ORVANE_DECLARE(std::int32_t, IsInternetExplorer6Installed, ());
ORVANE_DECLARE(std::int32_t, IsInternetExplorer7Installed, ());
ORVANE_DECLARE(std::int32_t, IsInternetExplorer8Installed, ());
ORVANE_DECLARE(std::int32_t, IsInternetExplorer9Installed, ());
ORVANE_DECLARE(std::int32_t, IsInternetExplorer10Installed, ());
ORVANE_DECLARE(std::int32_t, IsInternetExplorer11Installed, ());
ORVANE_DECLARE(std::int32_t, CreateInternetShortcut, (const char* shortcutFile, const char* url, const char* iconFile));
ORVANE_DECLARE(std::int32_t, GetStandardHtmlEditor, (char* buffer));
