// The help stand-in without a recording handler: the file goes to the desktop's opener, and a
// file that is missing or that nothing opens is named in a message box.
#include "platform/HtmlHelp.h"
#include "platform/Messages.h"
#include "platform/WinPath.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace P = orvane::platform;
using orvane::test::testDir;

// PATH holds only the given folder while it lives.
class OnlyPath {
public:
    // Remembers the current PATH, or a plain default if there is none, and creates the folder, so
    // a search finds an existing folder even when it holds no programs. The change reaches the
    // whole process and the programs it starts.
    explicit OnlyPath(const fs::path& folder)
    {
        const char* path = std::getenv("PATH");
        m_saved = path ? path : "/usr/bin:/bin";
        fs::create_directories(folder);
        ::setenv("PATH", folder.c_str(), 1);
    }
    ~OnlyPath() { ::setenv("PATH", m_saved.c_str(), 1); }
    // A copy would set PATH back a second time, perhaps in the middle of another one's life.
    OnlyPath(const OnlyPath&) = delete;
    OnlyPath& operator=(const OnlyPath&) = delete;

private:
    std::string m_saved;
};

// One message as the handler received it. The texts are copied into strings because the handler is
// given only views of them.
struct Shown {
    std::string text, title;
    unsigned flags = 0;
};

TEST(HtmlHelp, AMissingOrUnopenableFileIsNamedInAMessage)
{
    const fs::path record = testDir() / "opened.txt";
    const fs::path withOpener = testDir() / "with-opener";
    // The script plays the desktop's opener and appends its arguments to the record as one line.
    // It names its shell by full path and printf is built into the common shells, so it runs with
    // PATH reduced to this folder.
    orvane::test::writeFile(withOpener / "xdg-open",
                            "#!/bin/sh\nprintf '%s\\n' \"$*\" >> " + orvane::test::shellQuoted(record) + "\n");
    fs::permissions(withOpener / "xdg-open", fs::perms::owner_all);
    // The file is stored as Here.chm and asked for as HERE.CHM, so it must be found without regard
    // to case; the message then shows the spelling on disk.
    orvane::test::writeFile(P::toNativePath("C:\\Tools\\Help\\Here.chm"), "ITSF");
    const std::string nativeMissing = (testDir() / "native" / "OV.CHM").string();

    const struct {
        const char* what;
        std::string file;
        bool opener;
        std::string message; // "": the opener gets the file
    } cases[] = {
        {"missing, Windows path", "C:\\Tools\\Help\\SELECTOR.CHM", true,
         "Cannot find the help file C:\\Tools\\Help\\SELECTOR.CHM."},
        {"missing, native path", nativeMissing, true,
         "Cannot find the help file " + P::toWindowsPath(nativeMissing) + "."},
        {"nothing opens it", "C:\\Tools\\Help\\HERE.CHM", false,
         "Cannot open the help file C:\\Tools\\Help\\Here.chm."},
        {"opened", "C:\\Tools\\Help\\HERE.CHM", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the record of an earlier case, so that its presence below speaks for this case
        // alone.
        fs::remove(record);
        std::vector<Shown> shown;
        const auto before = P::setMessageHandler([&](std::string_view text, std::string_view title, unsigned flags) {
            shown.push_back({std::string(text), std::string(title), flags});
            return int(P::IdOk);
        });
        {
            const OnlyPath path(c.opener ? withOpener : testDir() / "no-opener");
            P::htmlHelp(0, c.file, P::HelpContext, 1);
        }
        // The handler refers to `shown`, which ends with this pass, so the former handler goes
        // back first.
        P::setMessageHandler(before);
        if (c.message.empty()) {
            EXPECT_TRUE(shown.empty());
            // The opener may still be running when htmlHelp returns, hence the wait of up to ten
            // seconds.
            EXPECT_TRUE(orvane::test::waitUntil([&] { return fs::exists(record); }, std::chrono::seconds(10)));
            EXPECT_EQ(orvane::test::readFile(record), P::toNativePath(c.file) + "\n");
        } else {
            // An assertion rather than an expectation, since the lines below index the first
            // entry.
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].text, c.message);
            EXPECT_EQ(shown[0].title, "Help");
            EXPECT_EQ(shown[0].flags, unsigned(P::MbOk | P::MbIconExclamation));
            EXPECT_FALSE(fs::exists(record));
        }
    }
}

} // namespace
