#pragma once
// The FERRYLINK control: one FTP connection of the library's connection table behind
// properties and methods for a form-based host. Invisible at run time, no events. The
// FTP work is done by the library's own exports with the control's connection index.
#include "PropExchange.h"

#include <cstdint>
#include <string>

namespace ferrylink {

// Identity of the control, its type library and interfaces.
namespace identity {
inline constexpr const char* TypeLibrary = "FERRYLINKLib";
inline constexpr const char* TypeLibraryId = "{B2E26244-FCB1-11D6-BF0D-005022401B24}";
inline constexpr const char* TypeLibraryHelp = "Tarnwick FTP Control";
inline constexpr const char* HelpFile = "FERRYLINK.hlp";
inline constexpr const char* ClassName = "FERRYLINK";
inline constexpr const char* ClassId = "{B2E26247-FCB1-11D6-BF0D-005022401B24}";
inline constexpr const char* Description = "FERRYLINK Control";
inline constexpr const char* ProgId = "FERRYLINK.FerrylinkCtrl.1";
inline constexpr const char* DispatchInterface = "_DFerrylink";
inline constexpr const char* DispatchInterfaceId = "{B2E26245-FCB1-11D6-BF0D-005022401B24}";
inline constexpr const char* EventInterface = "_DFerrylinkEvents";
inline constexpr const char* EventInterfaceId = "{B2E26246-FCB1-11D6-BF0D-005022401B24}";
inline constexpr int VersionMajor = 11;
inline constexpr int VersionMinor = 0;
inline constexpr int SizePixels = 28; // width and height, whatever the container asks
} // namespace identity

// 8-bit ANSI texts throughout, as the host passes them.
class CFerrylinkCtrl {
public:
    enum enumMode : std::int16_t { ActiveMode = 0, PassiveMode = 1 };

    // Members of _DFerrylink in dispatch-id order.
    enum DispatchId : std::int32_t {
        dispidPassword = 1,
        dispidUsername = 2,
        dispidRemotePort = 3,
        dispidRemoteServer = 4,
        dispidIgnoreCache = 5,
        dispidIsConnected = 6,
        dispidMode = 7,
        dispidOpenSyncConnection = 8,
        dispidOpenConnection = 9,
        dispidCloseConnection = 10,
        dispidDelFile = 11,
        dispidDownloadFile = 12,
        dispidStoreFile = 13,
        dispidFileExists = 14,
        dispidGetFileSize = 15,
        dispidSetCurDir = 16,
        dispidGetCurDir = 17,
        dispidCreateDir = 18,
        dispidRemoveDir = 19,
        dispidListDir = 20,
        dispidGetErrorMessage = 21,
        dispidGetFileDateTime = 22,
        dispidGetLastError = 23,
        dispidListDirectoriesInDir = 24,
        dispidAboutBox = -552,
    };

    CFerrylinkCtrl() = default;
    // Closes the connection the host left open, so its slot is not lost for the process.
    ~CFerrylinkCtrl();
    CFerrylinkCtrl(const CFerrylinkCtrl&) = delete;
    CFerrylinkCtrl& operator=(const CFerrylinkCtrl&) = delete;

    // Properties; every change marks the control modified.
    const std::string& GetPassword() const { return m_password; }
    void SetPassword(const std::string& value);
    const std::string& GetUsername() const { return m_username; }
    void SetUsername(const std::string& value);
    std::int32_t GetRemotePort() const { return m_remotePort; }
    void SetRemotePort(std::int32_t value);
    const std::string& GetRemoteServer() const { return m_remoteServer; }
    void SetRemoteServer(const std::string& value);
    bool GetIgnoreCache() const { return m_ignoreCache != 0; }
    void SetIgnoreCache(bool value);
    bool GetIsConnected() const { return m_connected != 0; }
    void SetIsConnected(bool) {} // read-only to the host, without an error
    std::int16_t GetMode() const { return m_mode; }
    void SetMode(std::int16_t value);

    // Methods.
    bool OpenSyncConnection(const std::string& sAgent, std::int32_t AccessType, const std::string& sProxyName);
    bool OpenConnection();
    bool CloseConnection();
    bool DelFile(const std::string& sFilename);
    bool DownloadFile(const std::string& sRemoteFilename, const std::string& sLocalFilename);
    bool StoreFile(const std::string& sLocalFilename, const std::string& sRemoteFilename);
    bool FileExists(const std::string& sFilename);
    std::int32_t GetFileSize(const std::string& sFilename);
    bool SetCurDir(const std::string& sDir);
    std::string GetCurDir();
    bool CreateDir(const std::string& sDir);
    bool RemoveDir(const std::string& sDir);
    std::string ListDir(const std::string& sDir, const std::string& sFileSpec);
    std::string GetErrorMessage();
    std::string GetFileDateTime(const std::string& sFilename);
    std::int32_t GetLastError();
    std::string ListDirectoriesInDir(const std::string& sDir);
    void AboutBox();

    // Saved state (property exchange version 11.0). The password is read from a saved
    // state but always written empty: it is never stored.
    void DoPropExchange(PropExchange& px);
    void OnResetState();
    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }

    // The connection index in the library's table, 0 when none.
    std::int32_t connectionIndex() const { return m_connectionIndex; }

private:
    // Every operation needs an open connection; without one it fails at once and leaves
    // the library (and its last error) alone.
    bool connected() const { return m_connectionIndex != 0 && m_connected != 0; }

    std::int32_t m_connectionIndex = 0;
    std::int32_t m_connected = 0;
    std::int16_t m_mode = ActiveMode;
    std::string m_password;
    std::string m_username;
    std::int32_t m_remotePort = 21;
    std::string m_remoteServer;
    std::int32_t m_ignoreCache = 0;
    bool m_modified = false;
};

// A date and time as the system's standard date-to-text conversion gives it in the
// user's locale: the short date, then the time unless it is exactly midnight. Empty for
// a date the conversion cannot represent.
std::string dateTimeText(int year, int month, int day, int hour, int minute, int second);

} // namespace ferrylink
