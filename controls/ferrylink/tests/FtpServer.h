#pragma once
// Local servers for the tests: an FTP server (pyftpdlib) and an HTTP server (http.server)
// on 127.0.0.1, each a child process on a free port, stopped by its process id.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace ferrylink::test {

inline constexpr const char* FtpUser = "uploader";
inline constexpr const char* FtpPassword = "s3cret-Pw";

// A port nothing listens on right now.
int freePort();

class LocalServer {
public:
    LocalServer() = default;
    ~LocalServer() { stop(); }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // The FTP server serving `root` with one user who may write.
    bool startFtp(const std::filesystem::path& root, std::string* error);
    // The HTTP server serving `root`.
    bool startHttp(const std::filesystem::path& root, std::string* error);
    void stop();
    int port() const { return m_port; }

private:
    bool start(const std::vector<std::string>& args, std::string* error);

    pid_t m_pid = -1;
    int m_port = 0;
};

// True when the FTP server module can be started.
bool ftpServerAvailable();

// A test with its own FTP server whose root is the folder `root`; every connection of
// the process's table is closed again afterwards.
class FtpFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::int32_t open(bool passive = true);

    std::filesystem::path root;
    LocalServer server;
};

} // namespace ferrylink::test
