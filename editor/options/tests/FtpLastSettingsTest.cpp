/*
 * Tests how the last used FTP settings are kept in the registry of the current user and how they
 * reach a project. Two helpers work on raw values, one reading and one planting them, so the
 * stored form can be checked apart from Write and ReadInto. The tests cover the round trip, the
 * values that reading must ignore, the move from a clear to a protected password, and the OK of
 * the FTP dialog.
 */
#include "editor/options/FtpLastSettings.h"
#include "editor/project/ProjectData.h"

#include "editor/project/Text.h"

#include "platform/Protect.h"
#include "platform/Registry.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

namespace reg = orvane::platform::registry;
namespace Key = ov::FtpLastSettingsKey;
using ov::FtpSettings;

QString q(const char* utf8) { return QString::fromUtf8(utf8); }

// A missing value is reported under its name but does not stop the test; the caller then gets a
// default Value, and its own checks go on.
reg::Value stored(const char* name)
{
    reg::Value value;
    EXPECT_EQ(reg::getValue(reg::Root::CurrentUser, Key::KeyPath, name, value), reg::ErrorSuccess) << name;
    return value;
}

void seed(const char* name, std::uint32_t type, const std::string& data)
{
    // The key is created first, so that a value can be planted even when nothing has been written
    // yet.
    reg::createKey(reg::Root::CurrentUser, Key::KeyPath);
    ASSERT_EQ(reg::setValue(reg::Root::CurrentUser, Key::KeyPath, name, type, data), reg::ErrorSuccess);
}

// Empty boxes are stored as "-" and must come back empty. A password is stored as binary data, but
// an empty one is a plain "-" string like the others.
TEST(FtpLastSettingsTest, WrittenKeyReadsBackWithTheRightTypes)
{
    const FtpSettings cases[] = {
        {q("ftp.example.com"), q("me"), q("sécret pass"), q("/pub/setup"), 2121},
        {q("ftp.example.com"), QString(), QString(), QString(), 21},
    };
    for (const FtpSettings& written : cases) {
        SCOPED_TRACE(written.username.toStdString());
        Key::Write(written);
        for (const char* name : {"FtpServer", "FTPUsername", "FTPServerPath"})
            EXPECT_EQ(stored(name).type, reg::RegSz) << name;
        EXPECT_EQ(stored("FTPPortNumber").type, reg::RegDword);
        const reg::Value password = stored("FTPPassword");
        if (written.password.isEmpty()) {
            EXPECT_EQ(password.type, reg::RegSz);
            EXPECT_EQ(password.data, reg::stringData("-"));
            EXPECT_EQ(stored("FTPUsername").data, reg::stringData("-"));
        } else {
            EXPECT_EQ(password.type, reg::RegBinary);
            // The whole password is searched for in its ANSI bytes. The plain letters "pass" are
            // searched for as well, since they would show up even if "é" were encoded in another
            // way.
            EXPECT_EQ(password.data.find(ov::text::ansi(written.password)), std::string::npos);
            EXPECT_EQ(password.data.find("pass"), std::string::npos);
        }
        // Every field starts with a wrong value, so one that ReadInto skipped would fail the
        // comparison, also where the expected text is empty.
        FtpSettings read{q("x"), q("x"), q("x"), q("x"), 99};
        Key::ReadInto(read);
        EXPECT_EQ(read, written);
    }
}

// Each case plants at most one value and expects only the matching field to differ from the start.
// Ports are taken only above 0: 990 replaces 2100, while 0 and 0xFFFFFFFF, which is -1 as a signed
// number, leave it alone. Binary data that cannot be unprotected leaves the password as it was.
TEST(FtpLastSettingsTest, ReadingKeepsWhatTheKeyDoesNotHold)
{
    const FtpSettings start{q("box server"), q("box user"), q("box pass"), q("/box"), 2100};
    const struct {
        const char* name;
        std::function<void()> seedKey;
        FtpSettings expected;
    } cases[] = {
        {"no key at all", [] {}, start},
        {"only a server",
         [] { seed("FtpServer", reg::RegSz, reg::stringData("ftp.other.org")); },
         {q("ftp.other.org"), q("box user"), q("box pass"), q("/box"), 2100}},
        {"clear password of an older version",
         [] { seed("FTPPassword", reg::RegSz, reg::stringData("old clear")); },
         {q("box server"), q("box user"), q("old clear"), q("/box"), 2100}},
        {"a password protected elsewhere counts as missing",
         [] { seed("FTPPassword", reg::RegBinary, std::string("\x01garbage-not-ours", 17)); }, start},
        {"port 0 is ignored", [] { seed("FTPPortNumber", reg::RegDword, reg::dwordData(0)); }, start},
        {"a negative port is ignored", [] { seed("FTPPortNumber", reg::RegDword, reg::dwordData(0xFFFFFFFFu)); },
         start},
        {"port above 0 taken",
         [] { seed("FTPPortNumber", reg::RegDword, reg::dwordData(990)); },
         {q("box server"), q("box user"), q("box pass"), q("/box"), 990}},
        {"dash empties a box",
         [] { seed("FTPServerPath", reg::RegSz, reg::stringData("-")); },
         {q("box server"), q("box user"), q("box pass"), QString(), 2100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Deleted before each case, so a value planted by an earlier one cannot reach the next.
        reg::deleteTree(reg::Root::CurrentUser, "Software\\Tarnwick");
        c.seedKey();
        // A fresh copy is needed because ReadInto changes its argument in place.
        FtpSettings read = start;
        Key::ReadInto(read);
        EXPECT_EQ(read, c.expected);
    }
}

// A clear text password is accepted on reading, but the next Write replaces it under the same
// name, with the type changed from string to binary.
TEST(FtpLastSettingsTest, ClearLegacyPasswordIsReplacedAtTheNextWrite)
{
    seed("FTPPassword", reg::RegSz, reg::stringData("legacy"));
    FtpSettings settings;
    Key::ReadInto(settings);
    // Stops here if the clear password was not read, since the checks after the write would then
    // prove nothing.
    ASSERT_EQ(settings.password, q("legacy"));
    Key::Write(settings);
    const reg::Value password = stored("FTPPassword");
    EXPECT_EQ(password.type, reg::RegBinary);
    EXPECT_EQ(password.data.find("legacy"), std::string::npos);
    // Unprotecting the stored bytes shows that the password is still there, not merely that its
    // clear text is gone.
    EXPECT_EQ(orvane::platform::unprotectData(password.data), std::optional<std::string>("legacy"));
}

// The folder "upload" gets its leading slash before it is stored, so project and registry both
// hold "/upload".
TEST(FtpLastSettingsTest, FtpDialogOkStoresProjectAndKeyWithTheFolderNormalised)
{
    ov::ProjectData d;
    // Cleared first, so the later check proves that storing FTP settings does not mark the project
    // as changed.
    d.bProjectChanged = false;
    ov::DlgInstallOptions::StoreFtpSettings({q("ftp.a.com"), q("u"), q("p"), q("upload"), 2222}, d);
    EXPECT_EQ(ov::DlgInstallOptions::FtpSettingsOfProject(d),
              (FtpSettings{q("ftp.a.com"), q("u"), q("p"), q("/upload"), 2222}));
    EXPECT_FALSE(d.bProjectChanged);
    EXPECT_EQ(stored("FTPServerPath").data, reg::stringData("/upload"));
}

} // namespace
