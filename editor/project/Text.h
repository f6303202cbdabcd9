#pragma once
// Small conversions the editor's modules share: UTF-8 literals, the ANSI form of the model's
// texts, and the native path of a Windows path held in the model.

#include "platform/Ansi.h"
#include "platform/WinPath.h"

#include <QString>

#include <string>

namespace ov::text {

inline QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// Windows-1252 bytes of a text (characters without a byte become "?").
inline std::string ansi(const QString& text) { return orvane::ansi::fromUtf8(text.toStdString()); }

// The native path of a Windows (or native) path; "" when it cannot be mapped.
inline std::string nativeOf(const QString& path) { return orvane::platform::toNativePath(ansi(path)); }

} // namespace ov::text
