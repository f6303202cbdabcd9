#pragma once
// Ferrylink's exported FTP and internet functions: up to nine FTP connections by index (1-9, 0 meaning none),
// transfers, listings and internet checks. Yes/no results are -1/0; texts are ANSI; FTP failures set
// KORBNETGetLastError.
#include "platform/ExportTable.h"

#include <cstdint>

// FTP connections
// The index of a new active-mode connection through an agent, access type and proxy; 0 on failure.
ORVANE_DECLARE(std::int32_t, FTPOpenSyncConnectionX,
               (const char* agent, std::int32_t accessType, const char* proxyName, const char* server,
                std::int32_t port, const char* userName, const char* password));
// As FTPOpenSyncConnectionX, in passive mode.
ORVANE_DECLARE(std::int32_t, FTPOpenSyncConnectionX_Passive,
               (const char* agent, std::int32_t accessType, const char* proxyName, const char* server,
                std::int32_t port, const char* userName, const char* password));
// The index of a new active-mode connection with the library's agent name; 0 on failure.
ORVANE_DECLARE(std::int32_t, FTPOpenConnection,
               (const char* server, std::int32_t port, const char* userName, const char* password,
                const char* proxyName));
// As FTPOpenConnection, in passive mode.
ORVANE_DECLARE(std::int32_t, FTPOpenConnection_Passive,
               (const char* server, std::int32_t port, const char* userName, const char* password,
                const char* proxyName));
// -1 when the connection was closed, else 0.
ORVANE_DECLARE(std::int32_t, FTPCloseConnection, (std::int32_t index));

// Transfers and folder operations
// -1 when the remote file was downloaded over the local file, else 0.
ORVANE_DECLARE(std::int32_t, FTPDownLoadFile, (std::int32_t index, const char* remoteFile, const char* localFile));
// As FTPDownLoadFile (there is no cache to bypass).
ORVANE_DECLARE(std::int32_t, FTPDownLoadFileNC, (std::int32_t index, const char* remoteFile, const char* localFile));
// -1 when the local file was uploaded as the remote file, else 0.
ORVANE_DECLARE(std::int32_t, FTPStoreFile, (std::int32_t index, const char* localFile, const char* remoteFile));
// -1 when the remote file was deleted, else 0.
ORVANE_DECLARE(std::int32_t, FTPDelFile, (std::int32_t index, const char* remoteFile));
// -1 when the remote file (or pattern) is found and not empty, else 0.
ORVANE_DECLARE(std::int32_t, FTPFileExists, (std::int32_t index, const char* remoteFile));
// The low 32 bits of the size of the first file matching the name or pattern; 0 when none.
ORVANE_DECLARE(std::int32_t, FTPGetFileSize, (std::int32_t index, const char* remoteFile));
// -1 and the date and time of the first matching file in the five numbers; else 0, all 0.
ORVANE_DECLARE(std::int32_t, FTPGetFileDateTime,
               (std::int32_t index, const char* remoteFile, std::int32_t* year, std::int32_t* month, std::int32_t* day,
                std::int32_t* hour, std::int32_t* minute));
// -1 and the current remote folder in buffer (255 bytes); else 0.
ORVANE_DECLARE(std::int32_t, FTPGetCurDir, (std::int32_t index, char* buffer));
// -1 when the current remote folder was changed, else 0.
ORVANE_DECLARE(std::int32_t, FTPSetCurDir, (std::int32_t index, const char* folder));
// -1 when the remote folder was created, else 0.
ORVANE_DECLARE(std::int32_t, FTPCreateDir, (std::int32_t index, const char* folder));
// -1 when the remote folder was removed, else 0.
ORVANE_DECLARE(std::int32_t, FTPRemoveDir, (std::int32_t index, const char* folder));
// -1 and the names matching the pattern in folder, joined by "|", in buffer (bufferSize bytes, at least 128);
// else 0.
ORVANE_DECLARE(std::int32_t, FTPListDir,
               (std::int32_t index, const char* folder, const char* pattern, char* buffer, std::int32_t bufferSize));
// -1 and the names of the subfolders, joined by "|", in buffer (bufferSize bytes, at least 128); else 0.
ORVANE_DECLARE(std::int32_t, FTPListDirectoriesInDir,
               (std::int32_t index, const char* folder, char* buffer, std::int32_t bufferSize));
// -1 and the server's last response text in buffer (512 bytes); else 0, buffer empty.
ORVANE_DECLARE(std::int32_t, FTPGetExtendedErrorMsg, (char* buffer));
// The Windows error number of the last failed call (0 after success).
ORVANE_DECLARE(std::int32_t, KORBNETGetLastError, ());

// Internet helpers
// -1 for a dotted IPv4 address of four parts (255.255.255.255 excluded), else 0.
ORVANE_DECLARE(std::int32_t, ValidIPv4Number, (const char* text));
// 1 connected, 0 not; 2 or 3 when the system's connected-state query is missing.
ORVANE_DECLARE(std::int32_t, IsInternetConnection, ());
// -1 when the machine is on a network (nothing is dialled), else 0.
ORVANE_DECLARE(std::int32_t, OpenInternetConnection, ());
// The connection's kind bits (1 modem, 2 LAN, 4 proxy) when connected, else 0.
ORVANE_DECLARE(std::int32_t, GetInternetConnectionType, ());
// -1 when the URL was downloaded into the local file; else 0 (the result code in KORBNETGetLastError).
ORVANE_DECLARE(std::int32_t, DownloadFileFromURL, (const char* url, const char* localFile));
// -1 and the Internet Explorer version in the three numbers; else 0.
ORVANE_DECLARE(std::int32_t, GetIEVersionNumber, (std::int32_t * major, std::int32_t* minor, std::int32_t* build));
// -1 when Internet Explorer 4 or later is installed, else 0.
ORVANE_DECLARE(std::int32_t, IsInternetExplorer4Installed, ());
// -1 when Internet Explorer 5 or later is installed, else 0.
ORVANE_DECLARE(std::int32_t, IsInternetExplorer5Installed, ());
// -1 when Internet Explorer 6 or later is installed, else 0.
ORVANE_DECLARE(std::int32_t, IsInternetExplorer6Installed, ());
// -1 when Internet Explorer 7 or later is installed, else 0.
ORVANE_DECLARE(std::int32_t, IsInternetExplorer7Installed, ());
// -1 when Internet Explorer 8 or later is installed, else 0.
ORVANE_DECLARE(std::int32_t, IsInternetExplorer8Installed, ());
// -1 when Internet Explorer 9 or later is installed, else 0.
ORVANE_DECLARE(std::int32_t, IsInternetExplorer9Installed, ());
// -1 when Internet Explorer 10 or later is installed, else 0.
ORVANE_DECLARE(std::int32_t, IsInternetExplorer10Installed, ());
// -1 when Internet Explorer 11 or later is installed, else 0.
ORVANE_DECLARE(std::int32_t, IsInternetExplorer11Installed, ());
// -1 when the .url file with the URL and the icon file (when given) was written, else 0.
ORVANE_DECLARE(std::int32_t, CreateInternetShortcut, (const char* shortcutFile, const char* url, const char* iconFile));
// -1 and the program path of the default HTML editor in buffer (256 bytes); else 0, buffer empty.
ORVANE_DECLARE(std::int32_t, GetStandardHtmlEditor, (char* buffer));
