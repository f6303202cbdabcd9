/*
 * Finds a shared library by trying candidate paths in order, opens it with dlopen() and looks up
 * its exports. load() returns the first candidate that opens, together with its export table if it
 * has one. find() searches that table alone, while resolve() can fall back on the dynamic symbol
 * table.
 */
#include "Loader.h"

#include "Ansi.h"
#include "Prefix.h"

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace orvane::platform {

std::string libraryFileName(std::string_view name)
{
    std::string base = ansi::lower(name);
    // The size checks keep a name that is nothing but the suffix. "KORB2000.DLL" becomes
    // "korb2000" here, then gains "lib" and ".so".
    if (base.size() > 4 && base.compare(base.size() - 4, 4, ".dll") == 0) base.resize(base.size() - 4);
    if (base.size() > 3 && base.compare(base.size() - 3, 3, ".so") == 0) base.resize(base.size() - 3);
    if (base.rfind("lib", 0) != 0) base = "lib" + base;
    return base + ".so";
}

std::unique_ptr<Library> Library::load(std::string_view name, std::string* error)
{
    std::vector<std::string> candidates;
    if (name.find('/') != std::string_view::npos) {
        candidates.emplace_back(name);
    } else {
        const std::string file = libraryFileName(name);
        if (const char* dir = std::getenv("ORVANE_LIB_DIR"); dir && *dir) candidates.push_back((fs::path(dir) / file));
        fs::path exeDir = editorDir();
        candidates.push_back((libraryDirIn(exeDir) / file).string());
        candidates.push_back((exeDir / file).string());
        // Without a slash dlopen() searches the system's library path, so this one skips the
        // existence check below.
        candidates.push_back(file);
    }
    std::string lastError = "library not found: " + std::string(name);
    for (const std::string& c : candidates) {
        if (c.find('/') != std::string::npos) {
            std::error_code ec;
            if (!fs::exists(c, ec)) continue;
        }
        // RTLD_NOW makes unresolved symbols fail here, where the next candidate can still be
        // tried, not at a later call.
        void* handle = dlopen(c.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            if (const char* e = dlerror()) lastError = e;
            continue;
        }
        std::unique_ptr<Library> lib(new Library());
        lib->m_handle = handle;
        lib->m_path = c;
        using TableFn = int (*)(const OrvaneExport**);
        // A library without this function still loads: the count stays 0, find() returns nullptr
        // and resolve() uses dlsym().
        if (auto table = reinterpret_cast<TableFn>(dlsym(handle, "orvane_export_table"))) {
            lib->m_count = table(&lib->m_entries);
        }
        return lib;
    }
    if (error) *error = lastError;
    return nullptr;
}

Library::~Library()
{
    // Entries and function pointers obtained from this object must not be used after this.
    if (m_handle) dlclose(m_handle);
}

const OrvaneExport* Library::find(std::string_view name) const
{
    std::string_view plain = name;
    int bytes = -1;
    // "_Name@N": the plain name and the byte count of its arguments.
    if (name.size() > 3 && name.front() == '_') {
        // In "_FileExists@4" the '@' is at 11, so ten characters from 1 give "FileExists" and
        // bytes becomes 4. If the tail is not all digits, the name is looked up as written.
        size_t at = name.rfind('@');
        if (at != std::string_view::npos && at + 1 < name.size() && at > 1) {
            bool digits = true;
            for (size_t i = at + 1; i < name.size(); ++i)
                digits = digits && name[i] >= '0' && name[i] <= '9';
            if (digits) {
                plain = name.substr(1, at - 1);
                bytes = std::atoi(std::string(name.substr(at + 1)).c_str());
            }
        }
    }
    for (int i = 0; i < m_count; ++i) {
        if (plain == m_entries[i].name) {
            if (bytes >= 0 && bytes != m_entries[i].argBytes) return nullptr;
            return &m_entries[i];
        }
    }
    return nullptr;
}

void* Library::resolve(std::string_view name) const
{
    if (const OrvaneExport* e = find(name)) return e->function;
    // Stops a decorated name with the wrong byte count from being looked up without that check.
    if (name.find('@') != std::string_view::npos) return nullptr;
    return dlsym(m_handle, std::string(name).c_str());
}

} // namespace orvane::platform
