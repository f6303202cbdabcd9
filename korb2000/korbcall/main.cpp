// korbcall: calls an export of KORB2000 (or another of our libraries) from the command line.
//   korbcall [--lib NAME] EXPORT [ARGUMENT...]     plain or decorated name
//   korbcall [--lib NAME] --list                   every export with its decorated name and signature
//   korbcall --import-reg FILE [--view 32|64]      seeds the registry from .reg text (64-bit view by default)
#include "Caller.h"

#include "platform/CommandLine.h"
#include "platform/Loader.h"
#include "platform/Registry.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
// Printed by usage() on a command line that cannot be used, and also handed to
// answerStandardOption in main.
constexpr char Usage[] = "usage: korbcall [--lib NAME] EXPORT [ARGUMENT...]\n"
                         "       korbcall [--lib NAME] --list\n"
                         "       korbcall --import-reg FILE [--view 32|64]\n"
                         "       korbcall --help | -h | /? | --version\n"
                         "Arguments: numbers, texts (UTF-8), @null for a null pointer. A text buffer starts\n"
                         "with the given text; a number passed by pointer starts with the given number.\n";

// A command line korbcall cannot use: the usage on stderr.
void usage() { std::fputs(Usage, stderr); }
} // namespace

// Returns the exit code for main: 0 when imported, 1 when the file cannot be read or its text is
// refused, 2 for a wrong command line.
int importReg(int argc, char** argv)
{
    namespace reg = orvane::platform::registry;
    reg::View view = reg::View::Key64;
    // argv[2] is the file. The option is recognised only as exactly two further words, so a lone
    // --view without a value gets the usage.
    if (argc == 5 && std::strcmp(argv[3], "--view") == 0) {
        view = std::strcmp(argv[4], "32") == 0 ? reg::View::Key32 : reg::View::Key64;
    } else if (argc != 3) {
        usage();
        return 2;
    }
    // Binary mode hands the importer the file's bytes without newline translation.
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "korbcall: cannot read %s\n", argv[2]);
        return 1;
    }
    std::ostringstream text;
    // An empty file sets the fail bit on `text`, but str() still returns the empty string, so the
    // importer decides about it.
    text << in.rdbuf();
    std::string error;
    if (!reg::importRegText(text.str(), &error, view)) {
        std::fprintf(stderr, "korbcall: %s: %s\n", argv[2], error.c_str());
        return 1;
    }
    return 0;
}

int main(int argc, char** argv)
{
    // Asked before anything else, so help and version need no library to be loaded.
    if (orvane::platform::answerStandardOption(argc, argv, "korbcall", Usage)) return 0;
    if (argc >= 3 && std::strcmp(argv[1], "--import-reg") == 0) return importReg(argc, argv);
    std::string libName = "KORB2000";
    int i = 1;
    // --lib counts only as the first word and with a name after it; `i` then stands on the export
    // name or --list.
    if (i + 1 < argc && std::strcmp(argv[i], "--lib") == 0) {
        libName = argv[i + 1];
        i += 2;
    }
    if (i >= argc) {
        usage();
        return 2;
    }
    std::string error;
    // `lib` stays in scope to the end of main because `entry` comes from it and the call runs code
    // in that library.
    auto lib = orvane::platform::Library::load(libName, &error);
    if (!lib) {
        std::fprintf(stderr, "korbcall: %s\n", error.c_str());
        return 2;
    }
    if (std::strcmp(argv[i], "--list") == 0) {
        for (int k = 0; k < lib->exportCount(); ++k) {
            const OrvaneExport& e = lib->exports()[k];
            // The second column is the stdcall form, underscore, name, @ and argument bytes:
            // WeekNr with argBytes 12 would print _WeekNr@12.
            std::printf("%s\t_%s@%d\t%s\n", e.name, e.name, e.argBytes, e.signature);
        }
        return 0;
    }
    const OrvaneExport* entry = lib->find(argv[i]);
    if (!entry) {
        std::fprintf(stderr, "korbcall: %s has no export %s\n", libName.c_str(), argv[i]);
        return 2;
    }
    // Everything after the export's name, which may be nothing; call() checks the number against
    // the signature.
    std::vector<std::string> args(argv + i + 1, argv + argc);
    korbcall::CallResult r = korbcall::call(*entry, args);
    if (!r.ok) {
        std::fprintf(stderr, "korbcall: %s\n", r.error.c_str());
        return 2;
    }
    // The result comes first and the output arguments after it. An empty result prints no line, so
    // then the first line is already an output argument.
    if (!r.result.empty()) std::printf("%s\n", r.result.c_str());
    for (const std::string& line : r.outputs)
        std::printf("%s\n", line.c_str());
    return 0;
}
