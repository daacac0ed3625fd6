#pragma once
// A C function of a platform library, found by name when it is called: a library without it
// raises FunctionNotFoundException naming the function and the library.
#include "Exceptions.h"
#include "String.h"
#include "cocoa/Libraries.h"

namespace fw {

template <typename Function>
Function SoftDeclare(const String& library, const String& function) {
  const cocoa::LibraryFunction address = cocoa::FindLibraryFunction(library.Bytes(), function.Bytes());
  if (!address) throw FunctionNotFoundException(function.Bytes(), library.Bytes());
  return reinterpret_cast<Function>(address);
}

}  // namespace fw
