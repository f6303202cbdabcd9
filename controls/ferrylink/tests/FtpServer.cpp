/*
 * Runs the servers the tests talk to, as Python child processes on the loopback address. Starting
 * one picks a free port, forks, sends the child's output to a log and polls the port until it
 * accepts a connection. The fixture starts the FTP server over an empty or existing folder before
 * a test, and afterwards closes the connections and then stops the server.
 */
#include "FtpServer.h"

#include "controls/ferrylink/Ferrylink.h"
#include "testsupport/TestEnv.h"

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace ferrylink::test {

namespace {

// A full path is needed because execv does not search PATH.
const char* const Python = "/usr/bin/python3";

sockaddr_in loopback(int port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

bool accepts(int port)
{
    int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return false;
    sockaddr_in a = loopback(port);
    bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

} // namespace

int freePort()
{
    // Binding to port 0 lets the system choose, and getsockname tells which port it was. The
    // socket is closed so that a server can bind the port; 0 is returned on failure, which start()
    // rejects.
    int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return 0;
    sockaddr_in a = loopback(0);
    socklen_t len = sizeof a;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

bool ftpServerAvailable() { return std::system("/usr/bin/python3 -c 'import pyftpdlib' >/dev/null 2>&1") == 0; }

bool LocalServer::startFtp(const std::filesystem::path& root, std::string* error)
{
    // Set before start(), which checks and polls m_port.
    m_port = freePort();
    return start({Python, "-m", "pyftpdlib", "-i", "127.0.0.1", "-p", std::to_string(m_port), "-u", FtpUser, "-P",
                  FtpPassword, "-d", root.string(), "-w"},
                 error);
}

bool LocalServer::startHttp(const std::filesystem::path& root, std::string* error)
{
    m_port = freePort();
    return start(
        {Python, "-m", "http.server", std::to_string(m_port), "--bind", "127.0.0.1", "--directory", root.string()},
        error);
}

bool LocalServer::start(const std::vector<std::string>& args, std::string* error)
{
    if (m_port == 0) {
        if (error) *error = "no free port";
        return false;
    }
    // The log path and the argument array are built before the fork, leaving the child little to
    // do before execv. The array must end with a null pointer.
    std::string log = (orvane::test::testDir() / "server.log").string();
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    m_pid = ::fork();
    if (m_pid < 0) {
        if (error) *error = "fork failed";
        return false;
    }
    // The child must never return into the test code: execv replaces it, or _exit ends it without
    // running the parent's exit handlers.
    if (m_pid == 0) {
        int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd >= 0) {
            ::dup2(fd, 1);
            ::dup2(fd, 2);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    // Up to ten seconds for the interpreter to start and listen.
    for (int attempt = 0; attempt < 400; ++attempt) {
        if (accepts(m_port)) return true;
        int status = 0;
        // With WNOHANG this gives 0 while the child runs and its id once it has ended. The child
        // is then already reaped, so m_pid is cleared to keep stop() from signalling an id that
        // may be in use again.
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            if (error) *error = "server exited early, see " + log + ":\n" + orvane::test::readFile(log);
            return false;
        }
        // 400 tries with pauses of 25 ms make the ten seconds.
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    stop();
    if (error) *error = "server did not start listening";
    return false;
}

void FtpFixture::SetUp()
{
    ASSERT_TRUE(ftpServerAvailable()) << "the FTP server of the tests is missing: install python3-pyftpdlib";
    root = orvane::test::testDir() / "ftproot";
    std::filesystem::create_directories(root);
    std::string error;
    ASSERT_TRUE(server.startFtp(root, &error)) << error;
}

void FtpFixture::TearDown()
{
    // Closing an index that was not opened just returns 0, so all nine can be closed blindly.
    for (std::int32_t i = 1; i <= 9; ++i)
        FTPCloseConnection(i);
    server.stop();
}

std::int32_t FtpFixture::open(bool passive)
{
    auto fn = passive ? FTPOpenConnection_Passive : FTPOpenConnection;
    return fn("127.0.0.1", server.port(), FtpUser, FtpPassword, nullptr);
}

void LocalServer::stop()
{
    // The guard matters beyond saving work: kill with -1 would signal every process it may reach,
    // and with 0 the test's own process group.
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGKILL);
    int status = 0;
    // Waiting reaps the child so that no zombie stays behind; a wait cut short by a signal is
    // repeated.
    while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
}

} // namespace ferrylink::test
