/*
 * Wraps a set of plain FTP calls, which work on a connection index, in a control object with
 * stored settings. The open methods pass server, port, user and password to the library and keep
 * the index it returns; the file and folder methods need that index and give false, 0 or an empty
 * text without it. Text results come back through zero-filled buffers, and file times pass through
 * a formatter that follows the locale's date and time pictures. The settings are loaded, saved and
 * reset through one exchange routine, which does not write the password out.
 */
#include "CFerrylinkCtrl.h"

#include "Ferrylink.h"
#include "FtpSession.h"

#include "platform/Clock.h"
#include "platform/Locale.h"
#include "platform/Messages.h"

#include <array>
#include <cstdio>
#include <vector>

namespace ferrylink {

namespace {

// Major version in the upper 16 bits, minor in the lower: 11 and 0 would give 0x000B0000.
constexpr std::uint32_t PropertyVersion =
    (static_cast<std::uint32_t>(identity::VersionMajor) << 16) | static_cast<std::uint32_t>(identity::VersionMinor);
// FTPGetCurDir and FTPGetExtendedErrorMsg are given no length, so this room has to hold their
// longest text and its closing zero.
constexpr std::int32_t TextRoom = 512;
// The list calls receive this number along with the buffer, so the two must stay equal.
constexpr std::int32_t ListRoom = 8000;

// The pointer belongs to s and holds only while s lives unchanged. It lets an empty proxy name
// reach the library as null.
const char* nullWhenEmpty(const std::string& s) { return s.empty() ? nullptr : s.c_str(); }

// 0 Sunday ... 6 Saturday.
int weekday(int y, int m, int d)
{
    // One offset per month. January and February count as part of the year before, which puts the
    // leap day at the end of the counted year. For 1 March 2024 the sum is 2024 + 506 - 20 + 5 + 2
    // + 1 = 2518, and 2518 % 7 is 5, a Friday.
    static constexpr std::array<int, 12> t = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (m < 3) y -= 1;
    return (y + y / 4 - y / 100 + y / 400 + t[static_cast<std::size_t>(m - 1)] + d) % 7;
}

// Pads with zeros up to width and never cuts: 7 in width 2 gives 07, 12 in width 1 stays 12.
std::string number(int value, int width)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", width, value);
    return buf;
}

// The values are not checked here. formatPicture uses month - 1 as an index, so dateTimeText tests
// the ranges before it fills this in.
struct DateTimeFields {
    int year, month, day, hour, minute, second;
};

// A date or time picture of the locale ("M/d/yyyy", "h:mm:ss tt") filled in.
std::string formatPicture(std::string_view picture, const DateTimeFields& f)
{
    // Month and day names are English whatever the locale; the locale supplies the picture alone.
    static constexpr std::array<const char*, 12> months = {"January",   "February", "March",    "April",
                                                           "May",       "June",     "July",     "August",
                                                           "September", "October",  "November", "December"};
    static constexpr std::array<const char*, 7> days = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                        "Thursday", "Friday", "Saturday"};
    std::string out;
    for (std::size_t i = 0; i < picture.size();) {
        char c = picture[i];
        if (c == '\'') { // quoted literal; '' is a quote
            ++i;
            // Copies up to the closing quote, or to the end of the picture when there is none.
            // 'o''clock' comes out as o'clock.
            while (i < picture.size()) {
                if (picture[i] == '\'') {
                    if (i + 1 < picture.size() && picture[i + 1] == '\'') {
                        out += '\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                out += picture[i++];
            }
            continue;
        }
        // The number of equal letters in a row selects the form, so the whole run is handled at
        // once and skipped at the end of the loop. Case matters: M is the month, m the minute.
        std::size_t run = 1;
        while (i + run < picture.size() && picture[i + run] == c)
            ++run;
        int n = static_cast<int>(run);
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        int hour12 = f.hour % 12 == 0 ? 12 : f.hour % 12;
        const char* ampm = f.hour < 12 ? "AM" : "PM";
        switch (c) {
        case 'd':
            // One or two letters give the number, three the short name, more the full name; the
            // month below follows the same rule.
            if (n <= 2)
                out += number(f.day, n);
            else {
                std::string name = days[static_cast<std::size_t>(weekday(f.year, f.month, f.day))];
                out += n == 3 ? name.substr(0, 3) : name;
            }
            break;
        case 'M':
            if (n <= 2)
                out += number(f.month, n);
            else {
                std::string name = months[static_cast<std::size_t>(f.month - 1)];
                out += n == 3 ? name.substr(0, 3) : name;
            }
            break;
        case 'y':
            // For 2005, y gives 5, yy gives 05, yyy and yyyy give 2005, and five or more give
            // 02005.
            out += n <= 2 ? number(f.year % 100, n) : number(f.year, n >= 5 ? 5 : 4);
            break;
        case 'h':
            out += number(hour12, n >= 2 ? 2 : 1);
            break;
        case 'H':
            out += number(f.hour, n >= 2 ? 2 : 1);
            break;
        case 'm':
            out += number(f.minute, n >= 2 ? 2 : 1);
            break;
        case 's':
            out += number(f.second, n >= 2 ? 2 : 1);
            break;
        case 't':
            out += n == 1 ? std::string(1, ampm[0]) : std::string(ampm);
            break;
        case 'g':
            break; // era: none in the Gregorian calendar's short forms
        default:
            // Separators such as / and : land here and are copied as they stand, repeats included.
            out.append(run, c);
            break;
        }
        i += run;
    }
    return out;
}

// Takes the text up to the first zero, so the buffer must hold one; the callers fill theirs with
// zeros beforehand.
std::string textFrom(const std::vector<char>& buffer) { return std::string(buffer.data()); }

} // namespace

std::string dateTimeText(int year, int month, int day, int hour, int minute, int second)
{
    // The month is tested before daysInMonth is called, so that call gets a month from 1 to 12. A
    // value out of range gives an empty text, not an error.
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > orvane::platform::daysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59)
        return std::string();
    orvane::platform::LocaleProfile locale = orvane::platform::systemLocale();
    DateTimeFields f{year, month, day, hour, minute, second};
    bool dayZero = year == 1899 && month == 12 && day == 30; // the date value 0 shows its time only
    bool midnight = hour == 0 && minute == 0 && second == 0;
    std::string text;
    // With the pictures M/d/yyyy and h:mm:ss tt, 1 March 2024 at 14:05 becomes 3/1/2024 2:05:00
    // PM, and at midnight 3/1/2024 alone. Day zero at midnight still shows its date, so a valid
    // time never gives an empty text.
    if (!dayZero || midnight) text = formatPicture(locale.shortDate, f);
    if (!midnight) {
        if (!text.empty()) text += ' ';
        text += formatPicture(locale.timeFormat, f);
    }
    return text;
}

// Closes a connection the caller left open, as the index is lost with the object.
CFerrylinkCtrl::~CFerrylinkCtrl()
{
    if (connected()) FTPCloseConnection(m_connectionIndex);
    wipe(m_password);
}

void CFerrylinkCtrl::SetPassword(const std::string& value)
{
    // Wiped before the assignment, which may free the old buffer and put its bytes out of reach.
    wipe(m_password);
    m_password = value;
    SetModifiedFlag();
}

void CFerrylinkCtrl::SetUsername(const std::string& value)
{
    m_username = value;
    SetModifiedFlag();
}

// Like the other connection settings, this is read when a connection is opened; one already open
// keeps the port it was given.
void CFerrylinkCtrl::SetRemotePort(std::int32_t value)
{
    m_remotePort = value;
    SetModifiedFlag();
}

void CFerrylinkCtrl::SetRemoteServer(const std::string& value)
{
    m_remoteServer = value;
    SetModifiedFlag();
}

void CFerrylinkCtrl::SetIgnoreCache(bool value)
{
    // True is kept as -1, so test this member against 0 and not against 1.
    m_ignoreCache = value ? -1 : 0;
    SetModifiedFlag();
}

void CFerrylinkCtrl::SetMode(std::int16_t value)
{
    // Stored unchecked. The open methods compare it with ActiveMode, and any other value selects
    // the passive calls.
    m_mode = value;
    SetModifiedFlag();
}

bool CFerrylinkCtrl::OpenSyncConnection(const std::string& sAgent, std::int32_t AccessType,
                                        const std::string& sProxyName)
{
    // A second open is refused, because it would overwrite the index of the connection still open.
    if (m_connected) return false;
    auto open = m_mode == ActiveMode ? FTPOpenSyncConnectionX : FTPOpenSyncConnectionX_Passive;
    m_connectionIndex = open(sAgent.c_str(), AccessType, nullWhenEmpty(sProxyName), m_remoteServer.c_str(),
                             m_remotePort, m_username.c_str(), m_password.c_str());
    // Index 0 means that the open failed; m_connected then stays 0 and the caller may try again.
    if (m_connectionIndex == 0) return false;
    m_connected = 1;
    return true;
}

// Works like OpenSyncConnection, but without agent, access type or proxy.
bool CFerrylinkCtrl::OpenConnection()
{
    if (m_connected) return false;
    auto open = m_mode == ActiveMode ? FTPOpenConnection : FTPOpenConnection_Passive;
    m_connectionIndex = open(m_remoteServer.c_str(), m_remotePort, m_username.c_str(), m_password.c_str(), nullptr);
    if (m_connectionIndex == 0) return false;
    m_connected = 1;
    return true;
}

bool CFerrylinkCtrl::CloseConnection()
{
    if (!connected()) return false;
    std::int32_t result = FTPCloseConnection(m_connectionIndex);
    // Cleared whatever the library answered, so the control can be opened again even after a close
    // that returned false.
    m_connectionIndex = 0;
    m_connected = 0;
    return result != False;
}

bool CFerrylinkCtrl::DelFile(const std::string& sFilename)
{
    // Without a connection the && stops before the library is called. The other yes-or-no methods
    // follow this pattern, so false can mean either no connection or a failed call.
    return connected() && FTPDelFile(m_connectionIndex, sFilename.c_str()) != False;
}

bool CFerrylinkCtrl::DownloadFile(const std::string& sRemoteFilename, const std::string& sLocalFilename)
{
    if (!connected()) return false;
    // The choice is made anew for each download, so a change of IgnoreCache counts from the next
    // one, even on an open connection.
    auto download = m_ignoreCache ? FTPDownLoadFileNC : FTPDownLoadFile;
    return download(m_connectionIndex, sRemoteFilename.c_str(), sLocalFilename.c_str()) != False;
}

bool CFerrylinkCtrl::StoreFile(const std::string& sLocalFilename, const std::string& sRemoteFilename)
{
    // The local name comes first here, while DownloadFile takes the remote name first; both are
    // plain strings, so the compiler does not notice a swap.
    return connected() && FTPStoreFile(m_connectionIndex, sLocalFilename.c_str(), sRemoteFilename.c_str()) != False;
}

bool CFerrylinkCtrl::FileExists(const std::string& sFilename)
{
    return connected() && FTPFileExists(m_connectionIndex, sFilename.c_str()) != False;
}

std::int32_t CFerrylinkCtrl::GetFileSize(const std::string& sFilename)
{
    // 0 is also the answer without a connection, so it does not prove that a file is empty.
    return connected() ? FTPGetFileSize(m_connectionIndex, sFilename.c_str()) : 0;
}

bool CFerrylinkCtrl::SetCurDir(const std::string& sDir)
{
    return connected() && FTPSetCurDir(m_connectionIndex, sDir.c_str()) != False;
}

std::string CFerrylinkCtrl::GetCurDir()
{
    if (!connected()) return std::string();
    std::vector<char> buffer(TextRoom, '\0');
    return FTPGetCurDir(m_connectionIndex, buffer.data()) != False ? textFrom(buffer) : std::string();
}

bool CFerrylinkCtrl::CreateDir(const std::string& sDir)
{
    return connected() && FTPCreateDir(m_connectionIndex, sDir.c_str()) != False;
}

bool CFerrylinkCtrl::RemoveDir(const std::string& sDir)
{
    return connected() && FTPRemoveDir(m_connectionIndex, sDir.c_str()) != False;
}

std::string CFerrylinkCtrl::ListDir(const std::string& sDir, const std::string& sFileSpec)
{
    if (!connected()) return std::string();
    std::vector<char> buffer(ListRoom, '\0');
    return FTPListDir(m_connectionIndex, sDir.c_str(), sFileSpec.c_str(), buffer.data(), ListRoom) != False
               ? textFrom(buffer)
               : std::string();
}

std::string CFerrylinkCtrl::GetErrorMessage()
{
    // Empty after a failed open too, as there is no connection then; GetLastError works without
    // one.
    if (!connected()) return std::string();
    std::vector<char> buffer(TextRoom, '\0');
    return FTPGetExtendedErrorMsg(buffer.data()) != False ? textFrom(buffer) : std::string();
}

std::string CFerrylinkCtrl::GetFileDateTime(const std::string& sFilename)
{
    if (!connected()) return std::string();
    // The library reports no seconds, so 0 is passed on below. A file dated exactly 00:00
    // therefore shows its date without a time.
    std::int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0;
    if (FTPGetFileDateTime(m_connectionIndex, sFilename.c_str(), &year, &month, &day, &hour, &minute) == False)
        return std::string();
    return dateTimeText(year, month, day, hour, minute, 0);
}

std::int32_t CFerrylinkCtrl::GetLastError() { return KORBNETGetLastError(); }

std::string CFerrylinkCtrl::ListDirectoriesInDir(const std::string& sDir)
{
    if (!connected()) return std::string();
    std::vector<char> buffer(ListRoom, '\0');
    return FTPListDirectoriesInDir(m_connectionIndex, sDir.c_str(), buffer.data(), ListRoom) != False ? textFrom(buffer)
                                                                                                      : std::string();
}

void CFerrylinkCtrl::AboutBox()
{
    orvane::platform::showMessage("FERRYLINK Control, Version 11.0", "About FERRYLINK Control", orvane::platform::MbOk);
}

void CFerrylinkCtrl::DoPropExchange(PropExchange& px)
{
    // Loading and saving both run through this one list, so a property added here is covered in
    // both directions, and its default also serves OnResetState.
    px.exchangeVersion(PropertyVersion);
    px.exchange("RemotePort", m_remotePort, 21);
    px.exchange("RemoteServer", m_remoteServer, "");
    if (px.isLoading()) {
        px.exchange("Password", m_password, "");
    } else {
        // Saving writes this empty string in place of the password, so the password stays out of
        // the stored settings, while a stored one is still accepted on loading.
        std::string never;
        px.exchange("Password", never, "");
    }
    px.exchange("Username", m_username, "");
    px.exchange("Mode", m_mode, 0);
    // Exchanged as a bool and turned back into -1 or 0 afterwards, so the member keeps the form
    // SetIgnoreCache gives it.
    bool ignoreCache = m_ignoreCache != 0;
    px.exchange("IgnoreCache", ignoreCache, false);
    m_ignoreCache = ignoreCache ? -1 : 0;
}

void CFerrylinkCtrl::OnResetState()
{
    // A reset is a load from an exchange that was given no data, which keeps the defaults, such as
    // port 21, in DoPropExchange alone.
    PropExchange defaults(PropExchange::Direction::Loading);
    DoPropExchange(defaults);
}

} // namespace ferrylink
