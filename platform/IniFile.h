#pragma once
// Reading of INI-style (private-profile) files by the Windows rules: section and key
// compared without regard to case, first match wins, the value is what follows the first
// "=", blanks trimmed, one pair of enclosing quotes removed. Texts are ANSI bytes.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::platform {

class IniFile {
public:
    // Reads the file; a missing or unreadable file reads as empty.
    static IniFile load(const std::filesystem::path& file);
    static IniFile parse(std::string_view text);
    // The file as last parsed while it stays the same (file, size and times, and not written
    // within the last two seconds), else read again; one file is kept at a time.
    static std::shared_ptr<const IniFile> loadCached(const std::filesystem::path& file);

    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    std::string value(std::string_view section, std::string_view key, std::string_view fallback) const;
    std::vector<std::string> sections() const;
    std::vector<std::string> keys(std::string_view section) const;

private:
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };
    const Section* findSection(std::string_view name) const;
    std::vector<Section> m_sections;
};

} // namespace orvane::platform
