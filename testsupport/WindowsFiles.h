#pragma once
// Files for the editor's tests, named as the editor names them: by Windows paths. For tests of
// targets that link the project model (editor/project/Text.h maps the paths).

#include "editor/project/Text.h"
#include "testsupport/TestEnv.h"

#include <QString>

#include <filesystem>
#include <string>

namespace orvane::test {

// Writes a file below the test's folder "src" and returns its Windows path.
inline QString windowsFile(const std::string& relative, const std::string& bytes = "x")
{
    const std::filesystem::path native = testDir() / "src" / relative;
    std::filesystem::create_directories(native.parent_path());
    writeFile(native, bytes);
    return ov::text::windowsPathOf(native);
}

// Makes a folder below the test's folder "src" and returns its Windows path.
inline QString windowsFolder(const std::string& relative)
{
    const std::filesystem::path native = testDir() / "src" / relative;
    std::filesystem::create_directories(native);
    return ov::text::windowsPathOf(native);
}

inline std::filesystem::path nativeOf(const QString& windowsPath)
{
    return std::filesystem::path(ov::text::nativeOf(windowsPath));
}

} // namespace orvane::test
