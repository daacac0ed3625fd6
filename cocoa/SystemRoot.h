#pragma once
// The macOS file system is laid under one system root: the local Library folder is <root>/Library,
// the system folder <root>/System. The root is "/" unless WENDLEBROOK_SYSTEM_ROOT names another
// directory.
#include <string>

namespace cocoa {

std::string SystemRoot();                                  // without a trailing slash; "" stands for "/"
std::string SystemPath(const std::string& relative);       // SystemPath("Library") = <root>/Library

}  // namespace cocoa
