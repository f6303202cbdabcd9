// Writes examples/hello/Hello.ovp from the example's model through the project file writer.
//   ov_make_hello_example <folder of the example>
#include "editor/project/LoadSaveProjects.h"
#include "editor/project/Text.h"
#include "platform/Ansi.h"
#include "platform/WinPath.h"
#include "tests/HelloExample.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder of the example>\n", argv[0]);
        return 2;
    }
    // Machine state of its own: the generator must not depend on (or touch) the user's.
    if (!std::getenv("ORVANE_PREFIX")) {
        const std::filesystem::path prefix = std::filesystem::temp_directory_path() / "ov-make-hello-example";
        setenv("ORVANE_PREFIX", prefix.c_str(), 1);
    }
    const std::filesystem::path folder = std::filesystem::absolute(argv[1]).lexically_normal();
    ovexample::fillHelloProject(ov::text::windowsPathOf(folder / "Hello.ovp"));
    if (!ov::LoadSaveProjects::WriteProjectFile()) return 1;
    std::printf("%s\n", (folder / "Hello.ovp").c_str());
    return 0;
}
