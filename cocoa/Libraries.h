#pragma once
// The C functions of the platform's libraries, found by name as a program finds them at run time.
#include <string>
#include <string_view>

namespace cocoa {

using LibraryFunction = void (*)();

// The function of that name in the library ("Cocoa"); nullptr when the library has none.
LibraryFunction FindLibraryFunction(std::string_view library, std::string_view function);

// Takes one function out of its library while it lives, so that a test sees a library without it.
class ScopedMissingLibraryFunction {
 public:
  ScopedMissingLibraryFunction(std::string library, std::string function);
  ~ScopedMissingLibraryFunction();
  ScopedMissingLibraryFunction(const ScopedMissingLibraryFunction&) = delete;
  ScopedMissingLibraryFunction& operator=(const ScopedMissingLibraryFunction&) = delete;

 private:
  std::string library_, function_;
};

}  // namespace cocoa
