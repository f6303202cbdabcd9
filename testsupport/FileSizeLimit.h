#pragma once
// A file-size limit on this process for one scope, as `ulimit -f` sets it for a shell: every
// file written meanwhile stops at that size, and processes started meanwhile inherit it.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

namespace orvane::test {

class FileSizeLimit {
public:
    // With ignoreSignal the limit's signal (SIGXFSZ) is ignored meanwhile, so a write over the
    // limit fails with EFBIG instead of ending the process; a child that must meet the signal
    // as a user's program would is started without.
    FileSizeLimit(rlim_t bytes, bool ignoreSignal) : m_ignored(ignoreSignal)
    {
        EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &m_before), 0);
        if (m_ignored) m_handler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limited = m_before;
        limited.rlim_cur = bytes;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_before);
        if (m_ignored) std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    struct rlimit m_before {};
    bool m_ignored;
    void (*m_handler)(int) = SIG_DFL;
};

} // namespace orvane::test
