#pragma once
// Checks every library of ours must pass: its export table, the names the loader resolves
// through it, and what the library shows the dynamic linker. Failures are test failures.

#include "platform/Loader.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::test {

// Loads one of our libraries by the name programs use ("KORB2000.DLL"); null, and a test
// failure, when it does not load.
std::unique_ptr<platform::Library> loadLibrary(std::string_view name);

// Every entry of the export table is there once and resolves by its plain name and by its
// decorated name `_Name@N` to the same function, and not by a decorated name with another
// byte count. Returns the plain names.
std::set<std::string> expectExportsResolveByBothNames(const platform::Library& library);

// The functions the library shows the dynamic linker are exactly its export table, besides
// instances of the standard library's templates and the table function itself. Names that
// contain one of `alsoVisible` (a class the library offers to programs that link it) may
// show as well, and each of those must show at least once.
void expectOnlyExportsVisible(const platform::Library& library, const std::vector<std::string>& alsoVisible = {});

// The defined functions a shared library shows the dynamic linker (nm -D).
std::set<std::string> visibleFunctions(const std::string& path);

} // namespace orvane::test
