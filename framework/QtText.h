#pragma once
// The framework's strings as the toolkit shows them. They hold bytes; bytes that are no UTF-8 are
// shown as the replacement character, while the framework keeps the bytes themselves.
#include <QString>

#include <string>
#include <string_view>

#include "String.h"

namespace fw {

inline QString ToQString(std::string_view bytes) { return QString::fromUtf8(bytes.data(), qsizetype(bytes.size())); }
inline QString ToQString(const std::string& bytes) { return ToQString(std::string_view(bytes)); }
inline QString ToQString(const String& s) { return ToQString(s.Bytes()); }

}  // namespace fw
