#pragma once
// The framework's exception family. Every operation can fail with one of these; the exception
// helper catches them at the edge of every handler so that nothing unwinds through the event loop.
#include <stdexcept>
#include <string>

namespace fw {

class RuntimeException : public std::runtime_error {
 public:
  explicit RuntimeException(const std::string& message) : std::runtime_error(message) {}
  virtual const char* TypeName() const { return "RuntimeException"; }
};

class NilObjectException : public RuntimeException {
 public:
  explicit NilObjectException(const std::string& what) : RuntimeException(what) {}
  const char* TypeName() const override { return "NilObjectException"; }
};

class IllegalCastException : public RuntimeException {
 public:
  explicit IllegalCastException(const std::string& what) : RuntimeException(what) {}
  const char* TypeName() const override { return "IllegalCastException"; }
};

class FunctionNotFoundException : public RuntimeException {
 public:
  FunctionNotFoundException(const std::string& function, const std::string& library)
      : RuntimeException("function " + function + " not found in library " + library) {}
  const char* TypeName() const override { return "FunctionNotFoundException"; }
};

// Raises NilObjectException when a needed object is missing.
template <typename Pointer>
auto& Required(const Pointer& object, const char* what) {
  if (!object) throw NilObjectException(std::string(what) + " is nil");
  return *object;
}

}  // namespace fw
