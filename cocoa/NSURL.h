#pragma once
// File URLs. A URL object holds the path's bytes: file names on Linux are bytes, so a name that is
// not valid UTF-8 goes through a URL and comes back unchanged.
#include <optional>
#include <string>
#include <string_view>

#include "Runtime.h"

namespace cocoa {

// "file://" followed by the path with every byte percent-encoded except the unreserved characters
// of RFC 3986 and '/'.
std::string FileURIFromPath(std::string_view pathBytes);

// The path bytes of a local file URI: "file:///x" or "file://localhost/x". Nothing for another
// scheme, another host, a relative path, a malformed escape or an encoded NUL.
std::optional<std::string> PathFromFileURI(std::string_view uri);

// A URL object for an absolute path.
id MakeFileURL(std::string pathBytes);

// The path bytes of a URL object; nothing for nil or an object that is not a URL.
std::optional<std::string> URLPath(const id& object);

}  // namespace cocoa
