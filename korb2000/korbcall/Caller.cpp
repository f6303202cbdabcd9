/*
 * Calls one export through libffi when only its signature text is known at run time. A signature
 * starts with the result's letter and continues with one letter per argument; that letter picks
 * the ffi type, how the argument text is parsed, and how a value is printed back. call() first
 * sizes the text buffers, then fills one Slot per argument, makes the call, and last turns the
 * result and the memory behind the pointer arguments into text. Slots own that memory, so they
 * have to outlive both the call and the reading of its outputs. Bad input ends in an error before
 * the export is entered.
 */
#include "Caller.h"

#include "platform/Ansi.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ffi.h>
#include <memory>

namespace korbcall {

namespace {

// Every text buffer holds at least this much: more than any export writes into a buffer
// of its own accord, or lets an in-place text grow to, or reads by a length it accepts
// (160000 bytes for CryDecryptBuf).
constexpr size_t BufferSize = 262144;
// The most a counted buffer (below) may be asked to hold.
constexpr long long LargestCountedBuffer = 16 * 1024 * 1024;

// Exports that write or read as many bytes of a text argument as a number argument says:
// the buffer gets room for that count (plus `extra` bytes), and a larger count is refused.
struct CountedBuffer {
    // Compared exactly with the export table's plain name, without any decoration.
    const char* name;
    size_t text;  // argument index, 0-based
    size_t count; // argument index, 0-based
    // Added to the count before the size is checked: StrRnd with a count of 300000 gets 300001
    // bytes.
    long long extra;
};
// Each index counts arguments, not signature letters: argument 0 is described by sig[1]. A row
// whose index lies outside the signature is ignored by call().
constexpr CountedBuffer CountedBuffers[] = {
    {"StrRnd", 0, 1, 1},
    {"CryEncryptBuf", 0, 2, 0},
    {"CryDecryptBuf", 0, 1, 0},
    {"ReadFileDataBytes", 3, 2, 0},
    {"StringArray_GetTopItem", 1, 2, 0},
    {"StringBuilder_ToString", 0, 1, 0},
    {"FTPListDir", 3, 4, 0},
    {"FTPListDirectoriesInDir", 2, 3, 0},
};

// Serves the result's letter as well as the arguments'. Every letter without a case of its own is
// passed as a pointer, which covers texts, numbers passed by pointer and callbacks.
ffi_type* ffiType(char code)
{
    switch (code) {
    case 'v':
        return &ffi_type_void;
    case 'd':
        return &ffi_type_double;
    case 'f':
        return &ffi_type_float;
    case 'c':
        return &ffi_type_sint8;
    case 'b':
        return &ffi_type_uint8;
    case 'w':
        return &ffi_type_sint16;
    case 'W':
        return &ffi_type_uint16;
    case 'i':
        return &ffi_type_sint32;
    case 'u':
        return &ffi_type_uint32;
    case 'Q':
        return &ffi_type_sint64;
    case 'q':
        return &ffi_type_uint64;
    default:
        return &ffi_type_pointer;
    }
}

bool parseInteger(const std::string& text, long long& value)
{
    // A missing argument arrives here as the empty text and so counts as 0.
    if (text.empty()) {
        value = 0;
        return true;
    }
    char* end = nullptr;
    // Base 0 lets the prefix choose the base: "0x10" is 16, and "010" is read as octal, giving 8.
    // The text counts as a number only if parsing stopped at its very end, so "12abc" is not
    // accepted by this step.
    value = std::strtoll(text.c_str(), &end, 0);
    if (end && *end == '\0') return true;
    // Large unsigned values (4294967291) and single characters ('A') as a convenience.
    unsigned long long u = std::strtoull(text.c_str(), &end, 0);
    if (end && *end == '\0') {
        value = static_cast<long long>(u);
        return true;
    }
    return false;
}

// One argument's storage: the value the call reads and, for pointers, what it points to.
struct Slot {
    union {
        std::int8_t i8;
        std::uint8_t u8;
        std::int16_t i16;
        std::uint16_t u16;
        std::int32_t i32;
        std::uint32_t u32;
        std::int64_t i64;
        std::uint64_t u64;
        double d;
        float f;
        void* ptr;
    } value{};
    // Where a number passed by pointer lives; value.ptr then points at it, inside the same Slot.
    // The export may overwrite it, and it is printed after the call.
    union {
        std::int16_t i16;
        std::uint16_t u16;
        std::int32_t i32;
        std::uint32_t u32;
        std::uint64_t u64;
        double d;
    } target{};
    // Owns the memory of a text argument; stays empty for "@null" and for arguments that are not
    // texts.
    std::unique_ptr<char[]> buffer;
};

// The letter must match what p really points to, since it decides how many bytes are read and
// whether they are signed. Capital P, H, D and L and small p and h name the pointed-to number, so
// a letter from the signature can be passed on unchanged.
std::string formatNumber(char code, const void* p)
{
    char out[64];
    switch (code) {
    case 'c':
        std::snprintf(out, sizeof out, "%d", *static_cast<const std::int8_t*>(p));
        break;
    case 'b':
        std::snprintf(out, sizeof out, "%u", *static_cast<const std::uint8_t*>(p));
        break;
    case 'w':
    case 'h':
        std::snprintf(out, sizeof out, "%d", *static_cast<const std::int16_t*>(p));
        break;
    case 'W':
    case 'H':
        std::snprintf(out, sizeof out, "%u", *static_cast<const std::uint16_t*>(p));
        break;
    case 'i':
    case 'p':
        std::snprintf(out, sizeof out, "%d", *static_cast<const std::int32_t*>(p));
        break;
    case 'u':
    case 'P':
        std::snprintf(out, sizeof out, "%u", *static_cast<const std::uint32_t*>(p));
        break;
    case 'Q':
        std::snprintf(out, sizeof out, "%lld", static_cast<long long>(*static_cast<const std::int64_t*>(p)));
        break;
    case 'q':
    case 'L':
        std::snprintf(out, sizeof out, "%llu", static_cast<unsigned long long>(*static_cast<const std::uint64_t*>(p)));
        break;
    case 'd':
    case 'D':
        // 15 significant digits for a double and 7 for a float keep binary rounding noise out: 0.1
        // prints as 0.1.
        std::snprintf(out, sizeof out, "%.15g", *static_cast<const double*>(p));
        break;
    case 'f':
        std::snprintf(out, sizeof out, "%.7g", static_cast<double>(*static_cast<const float*>(p)));
        break;
    default:
        out[0] = '\0';
    }
    return out;
}

} // namespace

CallResult call(const OrvaneExport& entry, const std::vector<std::string>& args)
{
    CallResult r;
    const std::string sig = entry.signature;
    // With the signature "dis" the result is a double, n is 2, and the arguments are an int and a
    // text. An empty signature means no result and no arguments.
    const char ret = sig.empty() ? 'v' : sig[0];
    const size_t n = sig.size() > 0 ? sig.size() - 1 : 0;
    // Too many arguments are refused, while too few are filled up with empty texts in the loop
    // below.
    if (args.size() > n) {
        r.error = std::string(entry.name) + " takes " + std::to_string(n) + " argument(s)";
        return r;
    }
    // The least each text buffer holds: the common size, or what a count of the call asks for.
    std::vector<size_t> room(n, BufferSize);
    for (const CountedBuffer& c : CountedBuffers) {
        if (std::strcmp(c.name, entry.name) != 0 || c.text >= n || c.count >= n) continue;
        long long count = 0;
        if (c.count < args.size() && !parseInteger(args[c.count], count)) continue; // refused below
        // Narrowing comes before the size check so that both look at the same number: 4294967295
        // becomes -1 here and asks for no extra room.
        count = static_cast<std::int32_t>(count);                                   // the value the export sees
        // The limit is 16777216 bytes with `extra` included, so a StrRnd count of exactly 16777216
        // is already refused.
        if (count + c.extra > LargestCountedBuffer) {
            r.error = "argument " + std::to_string(c.count + 1) + " asks for more than " +
                      std::to_string(LargestCountedBuffer) + " bytes";
            return r;
        }
        // A count can only enlarge a buffer: 100 leaves it at BufferSize, 300000 raises it.
        if (count + c.extra > 0) room[c.text] = std::max(room[c.text], static_cast<size_t>(count + c.extra));
    }
    // Sized once and never resized: `values` and the pointers to `target` hold addresses inside
    // these elements, and a reallocation would leave them dangling.
    std::vector<Slot> slots(n);
    std::vector<ffi_type*> types(n);
    std::vector<void*> values(n);
    for (size_t i = 0; i < n; ++i) {
        const char code = sig[i + 1];
        const std::string arg = i < args.size() ? args[i] : std::string();
        Slot& s = slots[i];
        types[i] = ffiType(code);
        values[i] = &s.value;
        // Only the pointer and text letters look at this. For a plain number "@null" goes to the
        // number parser and is reported as not a number.
        const bool isNull = arg == "@null";
        long long num = 0;
        switch (code) {
        case 'd':
        case 'f': {
            char* end = nullptr;
            double d = arg.empty() ? 0.0 : std::strtod(arg.c_str(), &end);
            // strtod stops at the first character it cannot use, so anything left over, as in
            // "1.5x", makes the argument an error.
            if (!arg.empty() && (!end || *end)) {
                r.error = "argument " + std::to_string(i + 1) + " is not a number: " + arg;
                return r;
            }
            if (code == 'd')
                s.value.d = d;
            else
                s.value.f = static_cast<float>(d);
            break;
        }
        case 'c':
        case 'b':
        case 'w':
        case 'W':
        case 'i':
        case 'u':
        case 'Q':
        case 'q':
            if (!parseInteger(arg, num)) {
                r.error = "argument " + std::to_string(i + 1) + " is not a number: " + arg;
                return r;
            }
            // Numbers are cut to the argument's width without an error: 300 for the letter b is
            // passed as 44 (300 - 256).
            if (code == 'c')
                s.value.i8 = static_cast<std::int8_t>(num);
            else if (code == 'b')
                s.value.u8 = static_cast<std::uint8_t>(num);
            else if (code == 'w')
                s.value.i16 = static_cast<std::int16_t>(num);
            else if (code == 'W')
                s.value.u16 = static_cast<std::uint16_t>(num);
            else if (code == 'i')
                s.value.i32 = static_cast<std::int32_t>(num);
            else if (code == 'u')
                s.value.u32 = static_cast<std::uint32_t>(num);
            else
                s.value.i64 = static_cast<std::int64_t>(num);
            break;
        case 's':
        case 't':
        case 'x': {
            if (isNull) {
                s.value.ptr = nullptr;
                break;
            }
            // The whole text and a zero, never cut; an in-place text grows within `room`.
            std::string ansi = orvane::ansi::fromUtf8(arg);
            // The trailing () zeroes the whole buffer, which gives the text its end and leaves
            // zeros after it. The size is the larger of the two, so a text longer than `room`
            // still fits.
            s.buffer.reset(new char[std::max(room[i], ansi.size() + 1)]());
            std::memcpy(s.buffer.get(), ansi.data(), ansi.size());
            s.value.ptr = s.buffer.get();
            break;
        }
        case 'p':
        case 'P':
        case 'h':
        case 'H':
        case 'D':
        case 'L':
            if (isNull) {
                s.value.ptr = nullptr;
                break;
            }
            if (code == 'D') {
                s.target.d = arg.empty() ? 0.0 : std::strtod(arg.c_str(), nullptr);
            } else {
                if (!parseInteger(arg, num)) {
                    r.error = "argument " + std::to_string(i + 1) + " is not a number: " + arg;
                    return r;
                }
                // p and P both go through i32: the bits are the same, and formatNumber picks
                // signed or unsigned when the value is printed.
                if (code == 'h')
                    s.target.i16 = static_cast<std::int16_t>(num);
                else if (code == 'H')
                    s.target.u16 = static_cast<std::uint16_t>(num);
                else if (code == 'L')
                    s.target.u64 = static_cast<std::uint64_t>(num);
                else
                    s.target.i32 = static_cast<std::int32_t>(num);
            }
            s.value.ptr = &s.target;
            break;
        default:
            s.value.ptr = nullptr; // callbacks and other pointers: none from the command line
            break;
        }
    }

    ffi_cif cif;
    // The cif keeps the pointer to `types` instead of copying the array, so the vector must stay
    // alive and unchanged until ffi_call is done.
    if (ffi_prep_cif(&cif, FFI_DEFAULT_ABI, static_cast<unsigned>(n), ffiType(ret), types.data()) != FFI_OK) {
        r.error = "cannot prepare the call";
        return r;
    }
    // libffi widens integer results narrower than ffi_arg to a full ffi_arg, so the storage may
    // not be smaller than that. Floating results arrive in their own format, and 64-bit integers
    // have their own member because ffi_arg can be narrower.
    union {
        ffi_arg integer;
        double d;
        float f;
        std::uint64_t u64;
    } rv{};
    ffi_call(&cif, reinterpret_cast<void (*)()>(entry.function), &rv, values.data());

    switch (ret) {
    case 'v':
        break;
    case 'd':
        r.result = formatNumber('d', &rv.d);
        break;
    case 'f':
        r.result = formatNumber('f', &rv.f);
        break;
    case 'c': {
        // Cuts the widened result back to its declared width before printing; the cases below do
        // the same.
        std::int8_t v = static_cast<std::int8_t>(rv.integer);
        r.result = formatNumber('c', &v);
        break;
    }
    case 'b': {
        std::uint8_t v = static_cast<std::uint8_t>(rv.integer);
        r.result = formatNumber('b', &v);
        break;
    }
    case 'w': {
        std::int16_t v = static_cast<std::int16_t>(rv.integer);
        r.result = formatNumber('w', &v);
        break;
    }
    case 'W': {
        std::uint16_t v = static_cast<std::uint16_t>(rv.integer);
        r.result = formatNumber('W', &v);
        break;
    }
    case 'i': {
        std::int32_t v = static_cast<std::int32_t>(rv.integer);
        r.result = formatNumber('i', &v);
        break;
    }
    case 'u': {
        std::uint32_t v = static_cast<std::uint32_t>(rv.integer);
        r.result = formatNumber('u', &v);
        break;
    }
    case 'q':
    case 'Q':
        r.result = formatNumber(ret, &rv.u64);
        break;
    case 's':
    case 't': {
        // The returned text is copied into the result; the pointer itself is not freed here.
        const char* text = reinterpret_cast<const char*>(rv.integer);
        r.result = text ? orvane::ansi::toUtf8(text) : "(null)";
        break;
    }
    default:
        r.result = formatNumber('i', &rv.integer);
        break;
    }

    // Runs after the call, so it shows what the export left behind. Letter s is passed in a buffer
    // too but is not reported, and null pointers are skipped; numbering follows the signature, so
    // "[3]" may come right after "[1]".
    for (size_t i = 0; i < n; ++i) {
        const char code = sig[i + 1];
        const Slot& s = slots[i];
        std::string shown;
        if ((code == 't' || code == 'x') && s.value.ptr)
            shown = orvane::ansi::toUtf8(s.buffer.get());
        else if (std::strchr("pPhHDL", code) && s.value.ptr)
            shown = formatNumber(code, &s.target);
        else
            continue;
        r.outputs.push_back("[" + std::to_string(i + 1) + "] " + shown);
    }
    // Set only here, so every early return above leaves ok false with `error` filled in.
    r.ok = true;
    return r;
}

} // namespace korbcall
