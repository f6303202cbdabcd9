// Every test runs with a fresh prefix, home and XDG folders of its own, so no test ever
// sees another's state or the real home folder.
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class FreshPrefix : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override
    {
        // A valid 8.3 name keeps itself as its short name, so short paths into the test
        // folder do not depend on what other tests put into /tmp at the same time.
        char tmpl[] = "/tmp/ovXXXXXX";
        const char* dir = mkdtemp(tmpl);
        if (!dir) std::abort();
        m_dir = dir;
        setenv("ORVANE_PREFIX", (m_dir / "prefix").c_str(), 1);
        setenv("HOME", (m_dir / "home").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_dir / "home/.local/share").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_dir / "home/.config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (m_dir / "home/.cache").c_str(), 1);
        setenv("TMPDIR", (m_dir / "tmp").c_str(), 1);
        fs::create_directories(m_dir / "home");
        fs::create_directories(m_dir / "tmp");
        unsetenv("ORVANE_NOW");
        // Every test starts in UTC, whatever zone the machine is in.
        setenv("TZ", "UTC", 1);
        tzset();
        setenv("LANG", "C.UTF-8", 1);
        unsetenv("LC_ALL");
        m_cwd = fs::current_path();
        fs::current_path(m_dir);
        orvane::test::setTestDir(m_dir);
    }
    void OnTestEnd(const testing::TestInfo&) override
    {
        std::error_code ec;
        fs::current_path(m_cwd, ec);
        if (!std::getenv("ORVANE_KEEP_TEST_DIRS")) fs::remove_all(m_dir, ec);
    }

private:
    fs::path m_dir;
    fs::path m_cwd;
};

} // namespace

int main(int argc, char** argv)
{
    // Widget tests never need a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshPrefix);
    return RUN_ALL_TESTS();
}
