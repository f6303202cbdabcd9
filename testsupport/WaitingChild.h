#pragma once
// A child process that does nothing until it is killed: a running process other than the
// test's own, and once killed and reaped a pid that names no process.

#include <cerrno>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace orvane::test {

class WaitingChild {
public:
    WaitingChild() : m_pid(::fork())
    {
        if (m_pid == 0)
            for (;;)
                ::pause();
    }
    ~WaitingChild() { reap(); }
    WaitingChild(const WaitingChild&) = delete;
    WaitingChild& operator=(const WaitingChild&) = delete;

    // The child's pid; -1 when it could not be started.
    int pid() const { return m_pid; }

    // Killed, and left a zombie until reaped.
    void kill()
    {
        if (m_pid <= 0 || m_killed) return;
        ::kill(m_pid, SIGKILL);
        siginfo_t info{};
        while (::waitid(P_PID, static_cast<id_t>(m_pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
        }
        m_killed = true;
    }
    // Killed and reaped: its pid is free.
    void reap()
    {
        kill();
        if (m_pid <= 0 || m_reaped) return;
        while (::waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        m_reaped = true;
    }

private:
    int m_pid;
    bool m_killed = false;
    bool m_reaped = false;
};

} // namespace orvane::test
