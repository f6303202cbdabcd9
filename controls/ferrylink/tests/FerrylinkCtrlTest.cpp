/*
 * Drives CFerrylinkCtrl against an FTP server on this machine and checks each outcome from more
 * than one side: the control's return values and last error, the slots of the connection table,
 * the files under the server's root and the server's own log. The fixture tests fill in the
 * control's properties with configure before opening. The tests without the fixture need no server
 * and cover date texts, saved state and the About box. Expected slot numbers assume that the table
 * is empty when a test starts.
 */
#include "FtpServer.h"
#include "controls/ferrylink/CFerrylinkCtrl.h"
#include "controls/ferrylink/Ferrylink.h"
#include "controls/ferrylink/FtpSession.h"

#include "platform/Messages.h"
#include "platform/Prefix.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/time.h>

namespace fs = std::filesystem;
using ferrylink::CFerrylinkCtrl;
using ferrylink::PropExchange;
using ferrylink::test::FtpFixture;
using ferrylink::test::FtpPassword;
using ferrylink::test::FtpUser;
using orvane::test::readFile;
using orvane::test::testDir;
using orvane::test::writeFile;

namespace {

class FerrylinkCtrlTest : public FtpFixture {
protected:
    // Sets only what a login needs; mode and cache stay at their defaults, so tests that care
    // about them set them afterwards. It opens nothing.
    void configure(CFerrylinkCtrl& ctrl)
    {
        ctrl.SetRemoteServer("127.0.0.1");
        ctrl.SetRemotePort(server.port());
        ctrl.SetUsername(FtpUser);
        ctrl.SetPassword(FtpPassword);
    }
    std::string serverLog() { return readFile(testDir() / "server.log"); }
    // Sessions the server saw, besides the probe that waited for it to listen.
    int sessions()
    {
        std::string log = serverLog();
        int n = 0;
        for (size_t p = log.find("session opened"); p != std::string::npos; p = log.find("session opened", p + 1))
            ++n;
        // The probe accounts for one "session opened" line, so three lines mean two real sessions.
        // An empty log gives 0 rather than -1.
        return n > 0 ? n - 1 : 0;
    }
};

// Replaces the whole platform ini file with this one setting. Calls made afterwards use the new
// locale, which lets a test switch it while a connection is open.
void useLocale(const char* name)
{
    writeFile(orvane::platform::platformIniPath(), std::string("[Locale]\r\nName = ") + name + "\r\n");
}

} // namespace

// A second open, by either function, must be refused and leave the first connection usable. The
// lowest free slot serves as the witness: it would be 3 if a refused call had kept a slot.
TEST_F(FerrylinkCtrlTest, OpenConnectionTwiceKeepsTheFirst)
{
    CFerrylinkCtrl ctrl;
    configure(ctrl);
    ASSERT_TRUE(ctrl.OpenConnection());
    std::int32_t first = ctrl.connectionIndex();
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(ctrl.GetIsConnected());
    EXPECT_FALSE(ctrl.OpenConnection());
    EXPECT_FALSE(ctrl.OpenSyncConnection("Agent", 1, ""));
    EXPECT_EQ(ctrl.connectionIndex(), first);
    EXPECT_EQ(ferrylink::FindFreeFtpSlot(), 2); // no second slot was taken

    // The kept connection does the upload dialog's work.
    fs::path local = writeFile("setup.exe", "MZ package");
    fs::create_directories(root / "downloads");
    EXPECT_TRUE(ctrl.SetCurDir("/downloads"));
    EXPECT_EQ(ctrl.GetCurDir(), "/downloads");
    EXPECT_TRUE(ctrl.StoreFile(local.string(), "/downloads/setup.exe"));
    EXPECT_EQ(readFile(root / "downloads" / "setup.exe"), "MZ package");
    // The bare name is found because SetCurDir moved to /downloads above; the size of 10 is the
    // length of "MZ package".
    EXPECT_TRUE(ctrl.FileExists("setup.exe"));
    EXPECT_EQ(ctrl.GetFileSize("setup.exe"), 10);
    EXPECT_EQ(ctrl.ListDir("/downloads", "*.*"), "setup.exe");
    EXPECT_EQ(ctrl.GetLastError(), 0);

    EXPECT_TRUE(ctrl.CloseConnection());
    EXPECT_FALSE(ctrl.GetIsConnected());
    EXPECT_EQ(ctrl.connectionIndex(), 0);
    // Closing twice fails the second time, as the control no longer holds an index.
    EXPECT_FALSE(ctrl.CloseConnection());
    EXPECT_EQ(ferrylink::FindFreeFtpSlot(), 1);
}

TEST_F(FerrylinkCtrlTest, OperationsBeforeOpeningFailWithoutContactingTheServer)
{
    CFerrylinkCtrl ctrl;
    configure(ctrl);
    FTPGetFileSize(0, "x"); // leaves 6, which any library call would change
    ASSERT_EQ(KORBNETGetLastError(), 6);
    writeFile(root / "x.txt", "x");

    // Each entry turns its call into one question, whether it failed, since the calls report
    // failure differently: false, 0 or an empty text.
    struct Op {
        const char* name;
        std::function<bool()> failed;
    } ops[] = {
        {"DelFile", [&] { return !ctrl.DelFile("x.txt"); }},
        {"CloseConnection", [&] { return !ctrl.CloseConnection(); }},
        {"DownloadFile", [&] { return !ctrl.DownloadFile("x.txt", (testDir() / "x.txt").string()); }},
        {"StoreFile", [&] { return !ctrl.StoreFile((root / "x.txt").string(), "y.txt"); }},
        {"FileExists", [&] { return !ctrl.FileExists("x.txt"); }},
        {"GetFileSize", [&] { return ctrl.GetFileSize("x.txt") == 0; }},
        {"SetCurDir", [&] { return !ctrl.SetCurDir("/"); }},
        {"GetCurDir", [&] { return ctrl.GetCurDir().empty(); }},
        {"CreateDir", [&] { return !ctrl.CreateDir("new"); }},
        {"RemoveDir", [&] { return !ctrl.RemoveDir("new"); }},
        {"ListDir", [&] { return ctrl.ListDir("/", "*.*").empty(); }},
        {"GetErrorMessage", [&] { return ctrl.GetErrorMessage().empty(); }},
        {"GetFileDateTime", [&] { return ctrl.GetFileDateTime("x.txt").empty(); }},
        {"ListDirectoriesInDir", [&] { return ctrl.ListDirectoriesInDir("/").empty(); }},
    };
    for (const Op& op : ops) {
        SCOPED_TRACE(op.name);
        EXPECT_TRUE(op.failed());
        // Checked after every call, so that the first one to touch the last-error value is the one
        // named in the trace.
        EXPECT_EQ(ctrl.GetLastError(), 6);
    }
    // The effects are checked as well as the return values: nothing was deleted, uploaded or
    // created on the server's side.
    EXPECT_TRUE(fs::exists(root / "x.txt"));
    EXPECT_FALSE(fs::exists(root / "y.txt"));
    EXPECT_FALSE(fs::exists(root / "new"));
    EXPECT_EQ(sessions(), 0) << serverLog();
    EXPECT_EQ(serverLog().find("logged in"), std::string::npos) << serverLog();

    // Setting the property by hand must not make an unopened control claim a connection.
    ctrl.SetIsConnected(true);
    EXPECT_FALSE(ctrl.GetIsConnected());
    // The log does show a connection once there is one.
    ASSERT_TRUE(ctrl.OpenConnection());
    EXPECT_TRUE(ctrl.DelFile("x.txt"));
    EXPECT_EQ(sessions(), 1) << serverLog();
    EXPECT_NE(serverLog().find("logged in"), std::string::npos) << serverLog();
}

TEST_F(FerrylinkCtrlTest, ModeZeroIsActiveAnyOtherPassive)
{
    writeFile(root / "listed.txt", "x");
    // 5 and -1 are there to show that the mode is not compared with 1: whatever is not 0 has to
    // come out as passive.
    for (std::int16_t mode : {0, 1, 5, -1}) {
        SCOPED_TRACE(mode);
        CFerrylinkCtrl ctrl;
        configure(ctrl);
        ctrl.SetMode(mode);
        EXPECT_EQ(ctrl.GetMode(), mode);
        ASSERT_TRUE(ctrl.OpenConnection());
        ferrylink::FtpConnection* connection = ferrylink::connectionAt(ctrl.connectionIndex());
        ASSERT_NE(connection, nullptr);
        EXPECT_EQ(connection->passive(), mode != 0);
        // A listing needs a data connection, so this shows that the chosen mode really works and
        // is not merely recorded.
        EXPECT_EQ(ctrl.ListDir("/", "*.*"), "listed.txt");
        EXPECT_TRUE(ctrl.CloseConnection());
    }
}

TEST_F(FerrylinkCtrlTest, FailuresReportTheLibrarysErrorAndServerText)
{
    CFerrylinkCtrl ctrl;
    configure(ctrl);
    ctrl.SetPassword("not the password");
    EXPECT_FALSE(ctrl.OpenConnection());
    EXPECT_EQ(ctrl.connectionIndex(), 0);
    // 12014 is the error for a wrong password. The failed open must also leave the index at 0, so
    // that the same control can try again below.
    EXPECT_EQ(ctrl.GetLastError(), 12014);

    ctrl.SetPassword(FtpPassword);
    ctrl.SetMode(CFerrylinkCtrl::PassiveMode);
    ASSERT_TRUE(ctrl.OpenSyncConnection("Builder", 1, ""));
    EXPECT_FALSE(ctrl.SetCurDir("/missing"));
    // 12003 means that the server itself refused; the reason is then in its reply, whose first
    // three characters are the FTP code 550.
    EXPECT_EQ(ctrl.GetLastError(), 12003);
    EXPECT_EQ(ctrl.GetErrorMessage().substr(0, 3), "550");

    // More names than 8000 bytes hold: an empty text and "not enough room".
    for (int i = 0; i < 80; ++i)
        writeFile(root / "crowd" / (std::to_string(1000 + i) + std::string(96, 'n')), "");
    // Each name has 4 digits and 96 letters, so 80 names make 8000 characters before a single
    // separator is added. The narrower pattern below matches one name and fits, which shows that
    // the limit applies to the result and not to the folder.
    EXPECT_EQ(ctrl.ListDir("/crowd", "*.*"), "");
    EXPECT_EQ(ctrl.GetLastError(), 14);
    EXPECT_EQ(ctrl.ListDir("/crowd", "1000*").size(), 100u);

    // The download honours IgnoreCache either way.
    writeFile(root / "file.txt", "payload");
    for (bool ignoreCache : {false, true}) {
        ctrl.SetIgnoreCache(ignoreCache);
        fs::path local = testDir() / (ignoreCache ? "nc.txt" : "c.txt");
        EXPECT_TRUE(ctrl.DownloadFile("/file.txt", local.string()));
        EXPECT_EQ(readFile(local), "payload");
    }
}

TEST_F(FerrylinkCtrlTest, FileDateTimeInTheUsersLocale)
{
    writeFile(root / "old.txt", "x");
    writeFile(root / "recent.txt", "x");
    std::tm old{};
    // tm_year counts from 1900 and tm_mon from 0, so this is 6 May 2019 at 07:00 UTC. The hour is
    // set so that its absence from the expected text means something.
    old.tm_year = 119;
    old.tm_mon = 4;
    old.tm_mday = 6;
    old.tm_hour = 7;
    timeval oldTimes[2] = {{timegm(&old), 0}, {timegm(&old), 0}};
    ASSERT_EQ(::utimes((root / "old.txt").c_str(), oldTimes), 0);
    // Yesterday is recent enough for the listing to carry a time of day, and 07:15 on that day is
    // always in the past.
    std::time_t recent = std::time(nullptr) - 86400;
    recent -= recent % 3600;
    // Subtracting the seconds since midnight and adding 07:15 lands on the wanted time. From 13:00
    // the sum is 900 + 25200 - 46800 = -20700 seconds, or 5 hours 45 minutes back.
    recent += 15 * 60 + 7 * 3600 - (recent % 86400); // 07:15 that day
    timeval recentTimes[2] = {{recent, 0}, {recent, 0}};
    ASSERT_EQ(::utimes((root / "recent.txt").c_str(), recentTimes), 0);
    std::tm r{};
    gmtime_r(&recent, &r);

    CFerrylinkCtrl ctrl;
    configure(ctrl);
    ASSERT_TRUE(ctrl.OpenConnection());
    useLocale("en-US");
    EXPECT_EQ(ctrl.GetFileDateTime("old.txt"), "5/6/2019"); // a listing's old file has no time: midnight
    EXPECT_EQ(ctrl.GetFileDateTime("recent.txt"), std::to_string(r.tm_mon + 1) + "/" + std::to_string(r.tm_mday) + "/" +
                                                      std::to_string(r.tm_year + 1900) + " 7:15:00 AM");
    EXPECT_EQ(ctrl.GetFileDateTime("missing.txt"), "");
    // The connection stays open across the change; only the text form of the same date differs.
    useLocale("sv-SE");
    EXPECT_EQ(ctrl.GetFileDateTime("old.txt"), "2019-05-06");
}

TEST(FerrylinkCtrl, DateTimeText)
{
    // The rows cover the edges: exactly midnight drops the time, five past midnight shows as 12:05
    // AM and noon as 12 PM. Dates that do not exist, such as 29 February 2023 or 31 April, give an
    // empty text, while 29 February 2024 is accepted.
    struct Case {
        const char* locale;
        int y, mo, d, h, mi, s;
        const char* text;
    } cases[] = {
        {"en-US", 2024, 3, 4, 15, 6, 0, "3/4/2024 3:06:00 PM"},
        {"en-US", 2024, 3, 4, 0, 0, 0, "3/4/2024"},
        {"en-US", 2024, 12, 31, 0, 5, 9, "12/31/2024 12:05:09 AM"},
        {"en-US", 2024, 12, 31, 12, 0, 0, "12/31/2024 12:00:00 PM"},
        {"en-GB", 2024, 3, 4, 15, 6, 0, "04/03/2024 15:06:00"},
        {"sv-SE", 2024, 3, 4, 15, 6, 0, "2024-03-04 15:06:00"},
        {"de-DE", 2024, 3, 4, 9, 6, 0, "04.03.2024 09:06:00"},
        {"en-US", 2024, 2, 29, 10, 0, 0, "2/29/2024 10:00:00 AM"},
        {"en-US", 2023, 2, 29, 10, 0, 0, ""},
        {"en-US", 0, 0, 0, 0, 0, 0, ""},
        {"en-US", 2024, 4, 31, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        useLocale(c.locale);
        EXPECT_EQ(ferrylink::dateTimeText(c.y, c.mo, c.d, c.h, c.mi, c.s), c.text);
    }
}

TEST(FerrylinkCtrl, SavedStateNeverHoldsThePassword)
{
    CFerrylinkCtrl ctrl;
    EXPECT_FALSE(ctrl.IsModified());
    ctrl.SetPassword("top-secret-pw");
    EXPECT_TRUE(ctrl.IsModified());
    ctrl.SetUsername("anna");
    ctrl.SetRemoteServer("ftp.example.org");
    ctrl.SetRemotePort(2121);
    ctrl.SetMode(1);
    ctrl.SetIgnoreCache(true);

    PropExchange saved(PropExchange::Direction::Saving);
    ctrl.DoPropExchange(saved);
    // The entry exists but is empty; a missing one would compare as no value and fail here.
    EXPECT_EQ(saved.value("Password"), "");
    // Looks through every stored value, so the password cannot slip out under another name either.
    for (const auto& [name, value] : saved.values())
        EXPECT_EQ(value.find("top-secret"), std::string::npos) << name;
    EXPECT_EQ(saved.value("Username"), "anna");
    EXPECT_EQ(saved.value("RemoteServer"), "ftp.example.org");
    EXPECT_EQ(saved.value("RemotePort"), "2121");
    EXPECT_EQ(saved.value("Mode"), "1");
    EXPECT_EQ(saved.value("IgnoreCache"), "-1");
    // Version 11.0 has its major number in the high word: 11 << 16 is 720896.
    EXPECT_EQ(saved.value("_Version"), std::to_string(11 << 16));

    // Read back: everything but the password; a password in an older state is still read.
    PropExchange loading(PropExchange::Direction::Loading);
    // Copied entry by entry because an exchange keeps the direction it was built with, so the
    // saving one cannot be used for loading.
    for (const auto& [name, value] : saved.values())
        loading.setValue(name, value);
    CFerrylinkCtrl copy;
    copy.DoPropExchange(loading);
    EXPECT_EQ(copy.GetPassword(), "");
    EXPECT_EQ(copy.GetUsername(), "anna");
    EXPECT_EQ(copy.GetRemoteServer(), "ftp.example.org");
    EXPECT_EQ(copy.GetRemotePort(), 2121);
    EXPECT_EQ(copy.GetMode(), 1);
    EXPECT_TRUE(copy.GetIgnoreCache());
    loading.setValue("Password", "legacy");
    copy.DoPropExchange(loading);
    EXPECT_EQ(copy.GetPassword(), "legacy");

    // Reset and an empty state both give the defaults.
    for (bool reset : {true, false}) {
        SCOPED_TRACE(reset ? "reset" : "empty state");
        CFerrylinkCtrl c;
        // Values other than the defaults, so the checks below fail if a property is simply left
        // alone.
        c.SetPassword("p");
        c.SetRemotePort(1);
        c.SetMode(3);
        c.SetIgnoreCache(true);
        PropExchange empty(PropExchange::Direction::Loading);
        if (reset)
            c.OnResetState();
        else
            c.DoPropExchange(empty);
        EXPECT_EQ(c.GetPassword(), "");
        EXPECT_EQ(c.GetRemotePort(), 21);
        EXPECT_EQ(c.GetRemoteServer(), "");
        EXPECT_EQ(c.GetUsername(), "");
        EXPECT_EQ(c.GetMode(), 0);
        EXPECT_FALSE(c.GetIgnoreCache());
    }
}

TEST_F(FerrylinkCtrlTest, DestroyedControlGivesItsSlotBack)
{
    {
        CFerrylinkCtrl ctrl;
        configure(ctrl);
        ASSERT_TRUE(ctrl.OpenConnection());
        EXPECT_EQ(ferrylink::FindFreeFtpSlot(), 2);
    }
    // Leaving the block destroyed the control without a CloseConnection, and slot 1 has to be free
    // again.
    EXPECT_EQ(ferrylink::FindFreeFtpSlot(), 1);
}

TEST(FerrylinkCtrl, AboutBox)
{
    std::string text, title;
    // Catches the message in place of a real box. The handler refers to the two local strings, so
    // the previous one must be put back before they go out of scope.
    auto previous = orvane::platform::setMessageHandler([&](std::string_view t, std::string_view ti, unsigned) {
        text = t;
        title = ti;
        return 1;
    });
    CFerrylinkCtrl().AboutBox();
    orvane::platform::setMessageHandler(previous);
    EXPECT_EQ(text, "FERRYLINK Control, Version 11.0");
    EXPECT_EQ(title, "About FERRYLINK Control");
}
