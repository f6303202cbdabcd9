/*
 * Runs the FTP calls against a real server on the local machine and checks both ends: files laid
 * under root are read through a connection, and what a call sends is looked for on disk. A test
 * opens a connection, hands its index to the calls and reads the last error straight after the
 * call it checks, because later calls can replace it. Success is -1 and failure 0, except that an
 * open gives an index and a size query a byte count. The nine connection slots outlast a single
 * test, so the fixture closes them.
 */
#include "FtpServer.h"
#include "controls/ferrylink/Ferrylink.h"

#include "platform/WinPath.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <sys/time.h>
#include <vector>

namespace fs = std::filesystem;
using ferrylink::test::freePort;
using ferrylink::test::FtpFixture;
using ferrylink::test::FtpPassword;
using ferrylink::test::FtpUser;
using orvane::test::namesIn;
using orvane::test::readFile;
using orvane::test::testDir;
using orvane::test::writeFile;

namespace {

class Ftp : public FtpFixture {};

std::string curDir(std::int32_t index)
{
    // Filled with X, so a call that reports success without writing the folder can't pass for one
    // that returned a correct path.
    char buffer[255];
    std::memset(buffer, 'X', sizeof buffer);
    if (FTPGetCurDir(index, buffer) != -1) return "(failed)";
    return buffer;
}

std::string serverMessage()
{
    char buffer[512];
    return FTPGetExtendedErrorMsg(buffer) == -1 ? std::string(buffer) : "(failed)";
}

void setModified(const fs::path& file, std::time_t when)
{
    // The first pair is the access time, the second the modification time that listings show. A
    // failed assertion ends just this helper; the calling test runs on with the failure recorded.
    timeval times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(::utimes(file.c_str(), times), 0);
}

} // namespace

TEST_F(Ftp, TenOpensGiveNineConnectionsAndATenthZero)
{
    std::vector<std::int32_t> indexes;
    for (int i = 0; i < 10; ++i)
        indexes.push_back(open());
    // Opens fill the slots from 1 upwards; with nine taken, the tenth gets 0, the value that also
    // marks a failed open.
    EXPECT_EQ(indexes, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0}));

    // The nine stay open and usable.
    writeFile(root / "probe.txt", "12345");
    for (std::int32_t i = 1; i <= 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(FTPGetFileSize(i, "probe.txt"), 5);
    }
    // A closed slot is the next one taken.
    EXPECT_EQ(FTPCloseConnection(4), -1);
    EXPECT_EQ(KORBNETGetLastError(), 0);
    // An empty file has size 0 too, so it is error 6 that shows slot 4 has no connection.
    EXPECT_EQ(FTPGetFileSize(4, "probe.txt"), 0);
    EXPECT_EQ(KORBNETGetLastError(), 6);
    EXPECT_EQ(open(), 4);
}

TEST_F(Ftp, WrongPasswordAndOtherFailedOpens)
{
    EXPECT_EQ(FTPOpenConnection("127.0.0.1", server.port(), FtpUser, "wrong password", nullptr), 0);
    EXPECT_EQ(KORBNETGetLastError(), 12014);
    EXPECT_EQ(serverMessage().substr(0, 4), "530 ");

    // freePort has released its port again, so the first connection is refused. The other two
    // cases name the running server's port, which leaves the proxy arguments as the reason for
    // error 87.
    struct Case {
        const char* what;
        std::int32_t accessType;
        const char* proxy;
        int port;
        std::int32_t error;
    } cases[] = {
        {"nothing listens", 1, nullptr, freePort(), 12029},
        {"named proxy without a name", 3, "", server.port(), 87},
        {"unknown access type", 2, nullptr, server.port(), 87},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FTPOpenSyncConnectionX("Agent", c.accessType, c.proxy, "127.0.0.1", c.port, FtpUser, FtpPassword), 0);
        EXPECT_EQ(KORBNETGetLastError(), c.error);
    }
    // No failed open took a slot; a successful one leaves the last error as it was.
    EXPECT_EQ(FTPOpenSyncConnectionX_Passive("Agent", 1, nullptr, "127.0.0.1", server.port(), FtpUser, FtpPassword), 1);
    // 87 is left over from the last case in the table. After an open the returned index has to
    // decide, since the last error may belong to an earlier call.
    EXPECT_EQ(KORBNETGetLastError(), 87);
}

TEST_F(Ftp, IndexesWithoutAConnection)
{
    char buffer[200];
    // Index 0: the transfers and folder calls fail with no error; the queries, listings
    // and the close reach no handle.
    FTPGetFileSize(0, "x");
    EXPECT_EQ(KORBNETGetLastError(), 6);
    EXPECT_EQ(FTPDelFile(0, "x"), 0);
    EXPECT_EQ(KORBNETGetLastError(), 0);
    EXPECT_EQ(FTPListDir(0, "/", "*.*", buffer, sizeof buffer), 0);
    EXPECT_EQ(KORBNETGetLastError(), 6);
    EXPECT_EQ(FTPCloseConnection(0), 0);
    EXPECT_EQ(KORBNETGetLastError(), 0);

    // A free slot and indexes outside the table address no handle.
    for (std::int32_t index : {5, 10, -1, 1000}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(FTPDelFile(index, "x"), 0);
        // Index 0 gave error 0 for the delete and the close; these indexes give 6 for both. 10 is
        // the first index past the nine slots.
        EXPECT_EQ(KORBNETGetLastError(), 6);
        EXPECT_EQ(FTPGetFileSize(index, "x"), 0);
        EXPECT_EQ(KORBNETGetLastError(), 6);
        EXPECT_EQ(FTPListDirectoriesInDir(index, "/", buffer, sizeof buffer), 0);
        EXPECT_EQ(KORBNETGetLastError(), 6);
        EXPECT_EQ(FTPCloseConnection(index), 0);
        EXPECT_EQ(KORBNETGetLastError(), 6);
    }
}

TEST_F(Ftp, ListingJoinsNamesWithBars)
{
    writeFile(root / "dir" / "a.txt", "a");
    fs::create_directories(root / "dir" / "b");
    writeFile(root / "files" / "only.txt", "x");
    std::int32_t c = open();
    char buffer[200];

    ASSERT_EQ(FTPListDir(c, "dir", "*.*", buffer, sizeof buffer), -1);
    EXPECT_STREQ(buffer, "a.txt|b");
    EXPECT_EQ(KORBNETGetLastError(), 0);
    EXPECT_EQ(curDir(c), "/dir"); // the listing moved there

    // "." means /dir here, because the first listing changed the current folder.
    ASSERT_EQ(FTPListDir(c, ".", "*.txt", buffer, sizeof buffer), -1);
    EXPECT_STREQ(buffer, "a.txt");
    ASSERT_EQ(FTPListDirectoriesInDir(c, "/dir", buffer, sizeof buffer), -1);
    EXPECT_STREQ(buffer, "b");
    // A folder holding only files has no folders to list, which is no failure.
    ASSERT_EQ(FTPListDirectoriesInDir(c, "/files", buffer, sizeof buffer), -1);
    // FTPListDir differs: for a folder with nothing to list it gives 0 and error 18.
    EXPECT_STREQ(buffer, "");
}

TEST_F(Ftp, ListingRoomAndFailures)
{
    std::int32_t c = open();
    char buffer[300];

    std::memset(buffer, 'X', sizeof buffer);
    // Room of 127 bytes is refused with error 14 before anything is written, so the X stays. 128
    // is the smallest room accepted, as the call on /fits shows.
    EXPECT_EQ(FTPListDir(c, "/", "*.*", buffer, 127), 0);
    EXPECT_EQ(KORBNETGetLastError(), 14);
    EXPECT_EQ(buffer[0], 'X');
    EXPECT_EQ(FTPListDir(c, "/", "*.*", nullptr, 128), 0);
    EXPECT_EQ(KORBNETGetLastError(), 0);

    // A name needs its length plus 4 bytes of room.
    fs::create_directories(root / "fits");
    // 124 characters plus 4 make 128 and just fit the room given below; 125 plus 4 make 129 and do
    // not.
    writeFile(root / "fits" / std::string(124, 'f'), "");
    writeFile(root / "tight" / std::string(125, 't'), "");
    // Each name has 12 + 1 + 20 = 33 characters. Five of them with four bars take 169, too much
    // for 128 bytes but within the 300 of the full buffer.
    for (int i = 0; i < 5; ++i)
        writeFile(root / "many" / ("name-number-" + std::to_string(i) + std::string(20, 'n')), "");
    EXPECT_EQ(FTPListDir(c, "/fits", "*.*", buffer, 128), -1);
    EXPECT_EQ(std::string(buffer), std::string(124, 'f'));
    EXPECT_EQ(FTPListDir(c, "/tight", "*.*", buffer, 128), 0);
    EXPECT_EQ(KORBNETGetLastError(), 14);
    EXPECT_EQ(FTPListDir(c, "/many", "*.*", buffer, 128), 0);
    EXPECT_EQ(KORBNETGetLastError(), 14);
    EXPECT_EQ(FTPListDir(c, "/many", "*.*", buffer, sizeof buffer), -1);

    fs::create_directories(root / "empty");
    // Error 18 means the folder was reached but gave no matching name, whether it is empty or the
    // pattern excludes everything. A folder that can't be entered gives 12003.
    EXPECT_EQ(FTPListDir(c, "/empty", "*.*", buffer, sizeof buffer), 0);
    EXPECT_EQ(KORBNETGetLastError(), 18);
    EXPECT_EQ(FTPListDir(c, "/many", "*.zip", buffer, sizeof buffer), 0);
    EXPECT_EQ(KORBNETGetLastError(), 18);
    EXPECT_EQ(FTPListDir(c, "/no-such-folder", "*.*", buffer, sizeof buffer), 0);
    EXPECT_EQ(KORBNETGetLastError(), 12003);
    EXPECT_EQ(serverMessage().substr(0, 3), "550");
}

TEST_F(Ftp, SizeAndDateQueries)
{
    writeFile(root / "empty.txt", "");
    writeFile(root / "five.bin", "12345");
    writeFile(root / "sub" / "deep.dat", std::string(42, 'd'));
    // A recent file is listed with its time, an old one with its year only.
    std::time_t recent = std::time(nullptr) - 2 * 86400;
    recent -= recent % 60;
    setModified(root / "five.bin", recent);
    std::tm old{};
    // std::tm counts years from 1900 and months from 0, so 119 and 4 mean May 2019, and timegm
    // reads the fields as UTC. The 07:08 does not reach the listing, so the date query below
    // expects 0:00.
    old.tm_year = 119;
    old.tm_mon = 4;
    old.tm_mday = 6;
    old.tm_hour = 7;
    old.tm_min = 8;
    setModified(root / "sub" / "deep.dat", timegm(&old));
    std::int32_t c = open();

    // Size 0 has three meanings that the error tells apart: 0 for an empty file, 2 for a name not
    // found in its folder, 12003 for a missing folder. The last part of the path may hold a
    // wildcard, and letter case matters, so FIVE.BIN is not found.
    struct Case {
        const char* name;
        std::int32_t size;
        std::int32_t error;
    } cases[] = {
        {"missing.txt", 0, 2},     {"empty.txt", 0, 0},     {"five.bin", 5, 0},
        {"*.bin", 5, 0},           {"sub/deep.dat", 42, 0}, {"/sub/*.dat", 42, 0},
        {"sub/missing.dat", 0, 2}, {"FIVE.BIN", 0, 2},      {"no-such-dir/x", 0, 12003},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(FTPGetFileSize(c, k.name), k.size);
        EXPECT_EQ(KORBNETGetLastError(), k.error);
        // The existence check is expected to follow the size: five.bin gives -1, while empty.txt,
        // though present, gives 0 as missing.txt does.
        EXPECT_EQ(FTPFileExists(c, k.name), k.size != 0 ? -1 : 0);
    }

    std::int32_t y = -1, mo = -1, d = -1, h = -1, mi = -1;
    std::tm r{};
    gmtime_r(&recent, &r);
    ASSERT_EQ(FTPGetFileDateTime(c, "five.bin", &y, &mo, &d, &h, &mi), -1);
    EXPECT_EQ(std::vector<int>({y, mo, d, h, mi}),
              std::vector<int>({r.tm_year + 1900, r.tm_mon + 1, r.tm_mday, r.tm_hour, r.tm_min}));
    ASSERT_EQ(FTPGetFileDateTime(c, "sub/deep.dat", &y, &mo, &d, &h, &mi), -1);
    EXPECT_EQ(std::vector<int>({y, mo, d, h, mi}), std::vector<int>({2019, 5, 6, 0, 0}));
    EXPECT_EQ(FTPGetFileDateTime(c, "missing.txt", &y, &mo, &d, &h, &mi), 0);
    EXPECT_EQ(KORBNETGetLastError(), 2);
    // The failed call clears all five values, so the 2019 date of the query before it does not
    // survive.
    EXPECT_EQ(std::vector<int>({y, mo, d, h, mi}), std::vector<int>({0, 0, 0, 0, 0}));
}

TEST_F(Ftp, TenMegabytesRoundTripByteExact)
{
    // Every byte value, CR and LF among them, so that a text-mode transfer would show.
    std::string data(10 * 1024 * 1024, '\0');
    // A fixed seed gives the same data in each run. The top byte is used because the low bits of
    // this kind of generator repeat after short cycles.
    std::uint32_t x = 12345;
    for (char& ch : data) {
        x = x * 1103515245u + 12345u;
        ch = static_cast<char>(x >> 24);
    }
    fs::path local = writeFile("big.bin", data);
    fs::path back = testDir() / "back" / "big.bin";
    fs::create_directories(back.parent_path());
    fs::create_directories(root / "up");

    // In passive mode the client opens the data connection; in active mode the server connects
    // back. Both copies are removed at the end of a pass, so the second can't succeed on files
    // left by the first.
    for (bool passive : {true, false}) {
        SCOPED_TRACE(passive ? "passive" : "active");
        std::int32_t c = open(passive);
        ASSERT_NE(c, 0);
        ASSERT_EQ(FTPStoreFile(c, local.c_str(), "up/big.bin"), -1) << serverMessage();
        // Compared inside EXPECT_TRUE so that a mismatch doesn't print ten megabytes.
        EXPECT_TRUE(readFile(root / "up" / "big.bin") == data);
        EXPECT_EQ(FTPGetFileSize(c, "/up/big.bin"), 10 * 1024 * 1024);
        ASSERT_EQ(FTPDownLoadFile(c, "up/big.bin", back.c_str()), -1) << serverMessage();
        EXPECT_TRUE(readFile(back) == data);
        EXPECT_EQ(FTPDelFile(c, "up/big.bin"), -1);
        EXPECT_FALSE(fs::exists(root / "up" / "big.bin"));
        EXPECT_EQ(FTPCloseConnection(c), -1);
        fs::remove(back);
    }
}

TEST_F(Ftp, FoldersAndTheCurrentFolder)
{
    std::int32_t c = open();
    fs::path local = writeFile("note.txt", "note");
    EXPECT_EQ(curDir(c), "/");

    EXPECT_EQ(FTPCreateDir(c, "new"), -1);
    EXPECT_TRUE(fs::is_directory(root / "new"));
    EXPECT_EQ(FTPSetCurDir(c, "new"), -1);
    EXPECT_EQ(curDir(c), "/new");
    // Relative names now lead into the current folder, absolute ones do not.
    EXPECT_EQ(FTPStoreFile(c, local.c_str(), "inside.txt"), -1);
    EXPECT_EQ(FTPStoreFile(c, local.c_str(), "/top.txt"), -1);
    EXPECT_EQ(readFile(root / "new" / "inside.txt"), "note");
    EXPECT_EQ(readFile(root / "top.txt"), "note");
    EXPECT_EQ(FTPCreateDir(c, "deeper"), -1);
    EXPECT_TRUE(fs::is_directory(root / "new" / "deeper"));
    EXPECT_EQ(FTPSetCurDir(c, "deeper/.."), -1);
    EXPECT_EQ(curDir(c), "/new"); // as the server spells it

    EXPECT_EQ(FTPSetCurDir(c, "missing"), 0);
    EXPECT_EQ(KORBNETGetLastError(), 12003);
    EXPECT_EQ(serverMessage().substr(0, 3), "550");
    // A refused change must leave the current folder alone, because later relative names are
    // resolved against it.
    EXPECT_EQ(curDir(c), "/new");

    EXPECT_EQ(FTPRemoveDir(c, "new"), 0); // not empty
    EXPECT_EQ(KORBNETGetLastError(), 12003);
    EXPECT_EQ(FTPRemoveDir(c, "/new/deeper"), -1);
    EXPECT_FALSE(fs::exists(root / "new" / "deeper"));
    EXPECT_EQ(FTPCreateDir(c, "/new"), 0); // exists
    // An existing folder gives the same 12003 as a missing one, so the cause has to be read from
    // the server's message.
    EXPECT_EQ(KORBNETGetLastError(), 12003);
    EXPECT_EQ(FTPSetCurDir(c, nullptr), 0);
    EXPECT_EQ(KORBNETGetLastError(), 87);
}

TEST_F(Ftp, FailedTransfersLeaveNoFilesBehind)
{
    writeFile(root / "keep.txt", "server copy");
    writeFile(root / "b.txt", "b");
    fs::path localDir = testDir() / "local";
    fs::path keep = writeFile(localDir / "keep.txt", "local copy");
    std::int32_t c = open();

    EXPECT_EQ(FTPDownLoadFile(c, "missing.txt", keep.c_str()), 0);
    EXPECT_EQ(KORBNETGetLastError(), 12003);
    EXPECT_EQ(serverMessage().substr(0, 3), "550");
    // A refused download must not empty its target beforehand, nor leave a partial or temporary
    // file beside it.
    EXPECT_EQ(readFile(keep), "local copy");
    EXPECT_EQ(namesIn(localDir), std::vector<std::string>{"keep.txt"});

    // A download replaces the local file.
    EXPECT_EQ(FTPDownLoadFileNC(c, "keep.txt", keep.c_str()), -1);
    EXPECT_EQ(readFile(keep), "server copy");

    EXPECT_EQ(FTPDownLoadFile(c, "keep.txt", (testDir() / "nowhere" / "x.txt").c_str()), 0);
    // Local problems have their own codes: 3 when the target folder is missing, 2 when the file to
    // send is.
    EXPECT_EQ(KORBNETGetLastError(), 3);
    EXPECT_EQ(FTPStoreFile(c, (localDir / "absent.txt").c_str(), "absent.txt"), 0);
    EXPECT_EQ(KORBNETGetLastError(), 2);
    EXPECT_FALSE(fs::exists(root / "absent.txt"));
    EXPECT_EQ(FTPDelFile(c, "missing.txt"), 0);
    EXPECT_EQ(KORBNETGetLastError(), 12003);
    EXPECT_EQ(FTPDelFile(c, nullptr), 0);
    EXPECT_EQ(KORBNETGetLastError(), 87);

    // A line break would slip a second command to the server: refused before sending.
    EXPECT_EQ(FTPDelFile(c, "a.txt\r\nDELE b.txt"), 0);
    EXPECT_EQ(KORBNETGetLastError(), 123);
    EXPECT_TRUE(fs::exists(root / "b.txt"));
    EXPECT_EQ(FTPDownLoadFile(c, "b.txt\r\nDELE b.txt", (localDir / "b.txt").c_str()), 0);
    EXPECT_TRUE(fs::exists(root / "b.txt"));
    EXPECT_EQ(namesIn(localDir), std::vector<std::string>{"keep.txt"});
}

TEST_F(Ftp, LocalFilesByWindowsPath)
{
    fs::path packages = orvane::platform::driveCRoot() / "Packages";
    writeFile(packages / "setup.exe", "MZ setup");
    std::int32_t c = open();
    EXPECT_EQ(FTPStoreFile(c, "C:\\Packages\\setup.exe", "setup.exe"), -1);
    EXPECT_EQ(readFile(root / "setup.exe"), "MZ setup");
    // The lower-case path still reaches the folder created as Packages, so its parts are matched
    // without regard to case and the copy lands in the existing folder.
    EXPECT_EQ(FTPDownLoadFile(c, "setup.exe", "c:\\packages\\copy.exe"), -1);
    EXPECT_EQ(readFile(packages / "copy.exe"), "MZ setup");
}
