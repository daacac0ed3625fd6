#pragma once
// Strings as the platform passes them (CFStringRef / NSString). A string holds bytes: file names on
// Linux are bytes and need not be valid UTF-8, so nothing is lost on the way through.
#include <optional>
#include <string>
#include <string_view>

#include "Runtime.h"

namespace cocoa {

using CFStringRef = id;

// A string object of these bytes, made in place from whichever form the caller holds.
CFStringRef CFStringCreate(std::string&& bytes);
CFStringRef CFStringCreate(std::string_view bytes);
CFStringRef CFStringCreate(const char* utf8);
// The bytes of a string object; nothing for nil or an object that is not a string.
std::optional<std::string> StringValue(const id& object);
// The same bytes without a copy, or null: valid while the object lives. For the message paths that
// run once per folder entry.
const std::string* StringBytes(const id& object);

// What follows the last dot of the last path component; empty when it has none.
std::string PathExtension(std::string_view path);
// The last path component, trailing slashes ignored.
std::string LastPathComponent(std::string_view path);

}  // namespace cocoa
