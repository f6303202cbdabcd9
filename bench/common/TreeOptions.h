#pragma once
// The command line of the benchmarks that pack a generated tree: --files N, --megabytes M,
// --runs R, --keep, and --level 0-9 for those that take a level.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace bench {

struct TreeOptions {
    int files = 2000;
    int megabytes = 200;
    int runs = 5;
    bool keep = false;
    int level = -1; // below 0: the benchmark takes no --level
};

// Reads the options over the defaults in `o`; on anything else prints the usage of `name` and
// returns false.
inline bool readTreeOptions(int argc, char** argv, TreeOptions& o, const char* name)
{
    const bool withLevel = o.level >= 0;
    bool ok = true;
    for (int i = 1; ok && i < argc; ++i) {
        const std::string a = argv[i];
        int* value = a == "--files"                ? &o.files
                     : a == "--megabytes"          ? &o.megabytes
                     : a == "--runs"               ? &o.runs
                     : withLevel && a == "--level" ? &o.level
                                                   : nullptr;
        if (a == "--keep")
            o.keep = true;
        else if (value && i + 1 < argc)
            *value = std::atoi(argv[++i]);
        else
            ok = false;
    }
    ok = ok && o.files >= 1 && o.megabytes >= 1 && o.runs >= 1 && (!withLevel || (o.level >= 0 && o.level <= 9));
    if (!ok)
        std::fprintf(stderr, "usage: %s [--files N] [--megabytes M]%s [--runs R] [--keep]\n", name,
                     withLevel ? " [--level 0-9]" : "");
    return ok;
}

} // namespace bench
