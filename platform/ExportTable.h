#pragma once
// Exports of our shared libraries. ELF has no room for "_Name@N" symbols (the linker
// reads "@" as a version mark), so each library exports its functions under their plain
// names and one table of (plain name, argument bytes, signature, function) through which
// the loader resolves decorated names. ORVANE_EXPORT declares, registers and defines an
// export in one place, so the table and the export list cannot drift apart.

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

extern "C" {
struct OrvaneExport {
    const char* name;      // plain name
    int argBytes;          // bytes of arguments on the 32-bit stack: the N of "_Name@N"
    const char* signature; // result code, then one code per argument (see typeCode)
    void* function;
};
}

namespace orvane {

// One-letter codes of the types that cross a library boundary.
template <class T> constexpr char typeCode()
{
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_void_v<U>)
        return 'v';
    else if constexpr (std::is_same_v<U, double>)
        return 'd';
    else if constexpr (std::is_same_v<U, float>)
        return 'f';
    else if constexpr (std::is_same_v<U, char>)
        return 'c';
    else if constexpr (std::is_same_v<U, signed char>)
        return 'c';
    else if constexpr (std::is_same_v<U, unsigned char>)
        return 'b';
    else if constexpr (std::is_same_v<U, std::int16_t>)
        return 'w';
    else if constexpr (std::is_same_v<U, std::uint16_t>)
        return 'W';
    else if constexpr (std::is_same_v<U, std::int32_t>)
        return 'i';
    else if constexpr (std::is_same_v<U, std::uint32_t>)
        return 'u';
    else if constexpr (std::is_same_v<U, std::int64_t>)
        return 'Q';
    else if constexpr (std::is_same_v<U, std::uint64_t>)
        return 'q';
    else if constexpr (std::is_same_v<U, const char*>)
        return 's';
    else if constexpr (std::is_same_v<U, char*>)
        return 't';
    else if constexpr (std::is_same_v<U, std::int32_t*>)
        return 'p';
    else if constexpr (std::is_same_v<U, std::uint32_t*>)
        return 'P';
    else if constexpr (std::is_same_v<U, std::int16_t*>)
        return 'h';
    else if constexpr (std::is_same_v<U, std::uint16_t*>)
        return 'H';
    else if constexpr (std::is_same_v<U, double*>)
        return 'D';
    else if constexpr (std::is_same_v<U, std::uint64_t*>)
        return 'L';
    else if constexpr (std::is_pointer_v<U> && std::is_function_v<std::remove_pointer_t<U>>)
        return 'F';
    else if constexpr (std::is_pointer_v<U>)
        return 'x';
    else
        static_assert(sizeof(T) == 0, "type cannot cross a library boundary");
}

// On the 32-bit standard call convention every argument takes 4 bytes, a double 8.
template <class T> constexpr int stackBytes()
{
    return (std::is_same_v<std::remove_cv_t<T>, double> || std::is_same_v<std::remove_cv_t<T>, std::int64_t> ||
            std::is_same_v<std::remove_cv_t<T>, std::uint64_t>)
               ? 8
               : 4;
}

template <class F> struct Signature;
template <class R, class... A> struct Signature<R(A...)> {
    static constexpr char code[] = {typeCode<R>(), typeCode<A>()..., '\0'};
    static constexpr int argBytes = (0 + ... + stackBytes<A>());
};
template <class R, class... A> struct Signature<R(A...) noexcept> : Signature<R(A...)> {
};

// The export list of one library. Each library defines its own (ORVANE_DEFINE_EXPORT_TABLE);
// libraries are built with hidden visibility, so the lists do not merge across libraries.
// The list grows with its library: no export is ever dropped. It is filled while the library
// loads and only read afterwards, so the entries stay where they are.
class ExportList {
public:
    bool add(const char* name, int argBytes, const char* signature, void* function)
    {
        m_entries.push_back(OrvaneExport{name, argBytes, signature, function});
        return true;
    }
    int count() const { return static_cast<int>(m_entries.size()); }
    const OrvaneExport* entries() const { return m_entries.data(); }

private:
    std::vector<OrvaneExport> m_entries;
};

ExportList& exportList();

// Runs an export's body; anything thrown becomes the family's failure value.
template <class R, class F> R guard(R failure, F&& body) noexcept
{
    try {
        return body();
    } catch (...) {
        return failure;
    }
}
template <class F> void guard(F&& body) noexcept
{
    try {
        body();
    } catch (...) {
    }
}

} // namespace orvane

#define ORVANE_API extern "C" __attribute__((visibility("default")))

// ORVANE_EXPORT(int, StrCount, (const char* text, const char* pattern)) { ... }
#define ORVANE_EXPORT(ret, name, params)                                                                               \
    ORVANE_API ret name params noexcept;                                                                               \
    namespace {                                                                                                        \
    [[maybe_unused]] const bool orvaneExported_##name =                                                                \
        ::orvane::exportList().add(#name, ::orvane::Signature<ret params>::argBytes,                                   \
                                   ::orvane::Signature<ret params>::code, reinterpret_cast<void*>(&name));             \
    }                                                                                                                  \
    ORVANE_API ret name params noexcept

// Once per library: the list and the table the loader reads.
#define ORVANE_DEFINE_EXPORT_TABLE()                                                                                   \
    ::orvane::ExportList& ::orvane::exportList()                                                                       \
    {                                                                                                                  \
        static ExportList list;                                                                                        \
        return list;                                                                                                   \
    }                                                                                                                  \
    ORVANE_API int orvane_export_table(const OrvaneExport** entries) noexcept                                          \
    {                                                                                                                  \
        *entries = ::orvane::exportList().entries();                                                                   \
        return ::orvane::exportList().count();                                                                         \
    }

// Declaration of an export in a header, matching ORVANE_EXPORT's definition.
#define ORVANE_DECLARE(ret, name, params) ORVANE_API ret name params noexcept
