#include "Libraries.h"

#include <map>
#include <set>
#include <utility>

#include "CoreGraphics.h"
#include "DebugChannel.h"

namespace cocoa {
namespace {

template <typename Function>
LibraryFunction Entry(Function function) {
  return reinterpret_cast<LibraryFunction>(function);
}

// Each library's functions, by name.
const std::map<std::string, std::map<std::string, LibraryFunction, std::less<>>, std::less<>>& Libraries() {
  static const std::map<std::string, std::map<std::string, LibraryFunction, std::less<>>, std::less<>> libraries = {
      {"Cocoa",
       {
           {"CGContextDrawImage", Entry<CGContextDrawImageFunction>(&CGContextDrawImage)},
       }},
  };
  return libraries;
}

std::set<std::pair<std::string, std::string>>& Missing() {
  static std::set<std::pair<std::string, std::string>> missing;
  return missing;
}

}  // namespace

LibraryFunction FindLibraryFunction(std::string_view library, std::string_view function) {
  const auto found = Libraries().find(library);
  LibraryFunction address = nullptr;
  if (found != Libraries().end())
    if (const auto entry = found->second.find(function); entry != found->second.end()) address = entry->second;
  if (address && Missing().count({std::string(library), std::string(function)})) address = nullptr;
  if (!address) debug::Print(debug::Channel::MessageSend, std::string(function) + " is not in the library " + std::string(library));
  return address;
}

ScopedMissingLibraryFunction::ScopedMissingLibraryFunction(std::string library, std::string function)
    : library_(std::move(library)), function_(std::move(function)) {
  Missing().insert({library_, function_});
}

ScopedMissingLibraryFunction::~ScopedMissingLibraryFunction() { Missing().erase({library_, function_}); }

}  // namespace cocoa
