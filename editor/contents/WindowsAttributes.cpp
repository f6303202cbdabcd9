/*
 * Derives Windows-style attributes from the file name, the write permission and the file type.
 */
#include "editor/contents/WindowsAttributes.h"

#include "editor/project/Text.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace ov::WindowsAttributes {

std::optional<Attributes> of(const QString& path)
{
    const std::string native = text::nativeOf(path);
    if (native.empty()) return std::nullopt;
    struct stat st {};
    // lstat describes a link itself, so a link to a folder does not count as a directory.
    if (::lstat(native.c_str(), &st) != 0) return std::nullopt;
    Attributes a;
    const std::string name = std::filesystem::path(native).filename().string();
    // The name is empty for a path that ends in a slash, and front() needs at least one character.
    a.hidden = !name.empty() && name.front() == '.';
    a.readOnly = ::access(native.c_str(), W_OK) != 0;
    a.directory = S_ISDIR(st.st_mode);
    return a;
}

} // namespace ov::WindowsAttributes
