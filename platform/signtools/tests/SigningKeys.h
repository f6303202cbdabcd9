#pragma once
// Keys and a time-stamp server for the signing tests: a code-signing certificate as PFX and
// as PVK with SPC (make_keys.sh), and timestamp_server.py on 127.0.0.1 answering both kinds
// of request, to which platform.ini sends every time stamp.

#include "platform/Prefix.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace signtest {

namespace fs = std::filesystem;

inline constexpr const char* KeyPassword = "Zq7 se%cret-Pw";

// A native path as a batch file or a project names it: Z: is the root.
inline std::string windowsPath(const fs::path& native)
{
    std::string s = "Z:" + native.string();
    for (char& c : s)
        if (c == '/') c = '\\';
    return s;
}

inline fs::path dataDir() { return orvane::test::sourceDir() / "platform/signtools/tests/data"; }

class SigningKeys {
public:
    // Makes the keys in <test folder>/keys and starts the server; delay holds every answer.
    bool start(double delaySeconds = 0)
    {
        dir = orvane::test::testDir() / "keys";
        fs::create_directories(dir);
        using orvane::test::shellQuoted;
        if (orvane::test::runForResult(shellQuoted(dataDir() / "make_keys.sh") + " " + shellQuoted(dir) + " " +
                                       shellQuoted(KeyPassword))
                .exitCode != 0)
            return false;
        const std::string pid = orvane::test::runCommand("python3 " + shellQuoted(dataDir() / "timestamp_server.py") +
                                                         " " + shellQuoted(dir) + " " + std::to_string(delaySeconds) +
                                                         " >/dev/null 2>&1 </dev/null & echo $!");
        m_pid = std::atoi(pid.c_str());
        for (int i = 0; i < 200 && !fs::exists(dir / "port"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        if (!fs::exists(dir / "port")) return false;
        port = std::stoi(orvane::test::readFile(dir / "port"));
        orvane::platform::ensurePrefixDir();
        std::ofstream(orvane::platform::platformIniPath(), std::ios::app)
            << "[SignTool]\nTimeStampServer = http://127.0.0.1:" << port << "/\n";
        return true;
    }
    ~SigningKeys()
    {
        if (m_pid > 0) ::kill(m_pid, SIGTERM);
    }
    // The kinds of request the server answered, one a line.
    std::string requests() const
    {
        return fs::exists(dir / "requests") ? orvane::test::readFile(dir / "requests") : std::string();
    }
    std::string thumbprint() const
    {
        std::string t = orvane::test::readFile(dir / "signer.sha1");
        while (!t.empty() && (t.back() == '\n' || t.back() == '\r'))
            t.pop_back();
        return t;
    }

    fs::path dir;
    int port = 0;

private:
    int m_pid = 0;
};

} // namespace signtest
