#pragma once
// The Windows attributes of a path on a file system that has none: hidden when the name begins
// with ".", read-only without write permission; system and archive are never set.

#include <QString>

#include <optional>

namespace ov::WindowsAttributes {

struct Attributes {
    bool hidden = false;
    bool readOnly = false;
    bool system = false;
    bool archive = false;
    bool directory = false;
};

// The attributes of a Windows (or native) path; nothing when it does not exist. Symbolic links
// are looked at themselves, not followed.
std::optional<Attributes> of(const QString& path);

} // namespace ov::WindowsAttributes
