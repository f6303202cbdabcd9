// ovsetup: our stand-in for the setup engine. Started from a package folder (the folder of the
// program it was started as, or the current folder) it installs the package's files.
#include "platform/CommandLine.h"
#include "setup-engine/Installer.h"

#include <csignal>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr char Usage[] =
    "usage: ovsetup [/TEST | /PREVIEW] [/TARGET:<folder>] [/PASSWORD:<password>] [/QUIET]\n"
    "       ovsetup /UNINSTALL:<folder> [/QUIET]\n"
    "Installs the package in the folder it was started from (or the current folder): its files,\n"
    "registry lines, INI entries and shortcuts, recorded so /UNINSTALL: can take them back.\n"
    "  /TEST                 shows the run, copies nothing, reports where each file would go\n"
    "                        (also to OVTEST.LOG)\n"
    "  /PREVIEW              checks and prints the setup screen design\n"
    "  /TARGET:<folder>      the folder to install into\n"
    "  /PASSWORD:<password>  the package's password\n"
    "  /QUIET                shows no window, even with a display; every question gets its default\n"
    "  /UNINSTALL:<folder>   takes back what the setup into that folder made (the /TARGET: folder,\n"
    "                        or the main destination folder)\n"
    "  --help | -h | /?      this text;  --version   the version\n";

int start(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = ovsetup::parseArguments(args, error);
    if (!options) {
        std::cerr << "ovsetup: error: " << error << "\n";
        return 1;
    }
    // The folder of the program as started (a copy or a link in the package folder), not the
    // folder a link points to.
    std::error_code ec;
    const std::string self = argc > 0 && argv[0] ? argv[0] : "";
    fs::path programDir = self.find('/') != std::string::npos ? fs::absolute(self, ec).parent_path()
                                                              : fs::read_symlink("/proc/self/exe", ec).parent_path();
    options->packageFolders.push_back(programDir.lexically_normal());
    fs::path current = fs::current_path(ec);
    if (!ec && current != options->packageFolders.front()) options->packageFolders.push_back(current);
    return ovsetup::run(*options, std::cout, std::cerr);
}

} // namespace

int main(int argc, char** argv)
{
    if (orvane::platform::answerStandardOption(argc, argv, "ovsetup", Usage)) return 0;
    // A write over the file-size limit fails (EFBIG) and the run says so and takes back what it
    // made, instead of the signal ending it without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        return start(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "ovsetup: error: " << e.what() << "\n";
    } catch (...) {
        std::cerr << "ovsetup: error: an unexpected failure stopped the setup.\n";
    }
    return 1;
}
