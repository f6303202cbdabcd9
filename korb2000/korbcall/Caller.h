#pragma once
// Calls an export of one of our libraries with arguments given as text, by the signature
// its export table records.

#include "platform/ExportTable.h"

#include <string>
#include <vector>

namespace korbcall {

struct CallResult {
    bool ok = false;
    std::string error;
    std::string result;               // empty for a function without a result
    std::vector<std::string> outputs; // "[n] value" for every buffer and pointer argument
};

// Arguments: numbers (decimal or 0x hex), texts in UTF-8 (passed as ANSI), "@null" for a
// null pointer. A text buffer starts with the given text, whole, and has room for what any
// export writes or grows it to (a count the call gives for it included; a count above 16 MiB
// is refused); a pointer argument starts with the given number. Missing arguments count as
// 0 or the empty text.
CallResult call(const OrvaneExport& entry, const std::vector<std::string>& args);

} // namespace korbcall
