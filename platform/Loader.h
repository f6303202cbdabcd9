#pragma once
// Loads one of our libraries and binds its exports by plain name ("FileExists") or by
// decorated standard-call name ("_FileExists@4"), which resolves through the library's
// export table (see ExportTable.h).

#include "ExportTable.h"

#include <memory>
#include <string>
#include <string_view>

namespace orvane::platform {

// "KORB2000.DLL", "korb2000" or "libkorb2000.so" -> "libkorb2000.so"
std::string libraryFileName(std::string_view name);

class Library {
public:
    // Looks in the program's lib folder (../lib beside bin/), the program's own folder,
    // then the system's search path. A name with "/" is taken as a path.
    static std::unique_ptr<Library> load(std::string_view name, std::string* error = nullptr);
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // The table entry of an export; a decorated name must carry the right byte count.
    const OrvaneExport* find(std::string_view name) const;
    void* resolve(std::string_view name) const;
    // The export as a typed function; nullptr when missing or of another signature.
    template <class F> F* bind(std::string_view name) const
    {
        const OrvaneExport* e = find(name);
        if (!e || std::string_view(e->signature) != Signature<F>::code) return nullptr;
        return reinterpret_cast<F*>(e->function);
    }
    int exportCount() const { return m_count; }
    const OrvaneExport* exports() const { return m_entries; }
    const std::string& path() const { return m_path; }

private:
    Library() = default;
    void* m_handle = nullptr;
    const OrvaneExport* m_entries = nullptr;
    int m_count = 0;
    std::string m_path;
};

} // namespace orvane::platform
