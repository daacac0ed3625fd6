#pragma once
// The message-sending runtime: classes looked up by name, selectors registered by name, and one
// message send that dispatches a selector with its arguments to a receiver. Every class declares
// its selectors in one table with their argument kinds; a selector that is not in the receiver's
// table raises UnrecognizedSelector naming the class and the selector.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace cocoa {

class Object;
class ClassObject;
using id = std::shared_ptr<Object>;
using Class = std::shared_ptr<ClassObject>;

struct Selector {
  std::string name;
};
using SEL = const Selector*;

struct NSRect {
  double x = 0, y = 0, width = 0, height = 0;
  bool operator==(const NSRect&) const = default;
};

// The kinds of value a message takes and answers.
enum class Kind { Void, Object, Double, Bool, Integer, Rect, RectPointer, ObjectPointer };

using Value = std::variant<std::monostate, id, double, bool, std::int64_t, NSRect, NSRect*, id*>;

class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class UnrecognizedSelector : public Exception {
 public:
  using Exception::Exception;
};

class InvalidArgument : public Exception {
 public:
  using Exception::Exception;
};

struct Method {
  std::string selector;
  std::vector<Kind> arguments;
  Kind result;
  std::function<Value(Object& self, std::span<const Value> arguments)> implementation;
};

class Object : public std::enable_shared_from_this<Object> {
 public:
  virtual ~Object() = default;
  virtual const ClassObject& isa() const = 0;
  // How the trace and the debug channel name this object.
  virtual std::string Describe() const;
};

class ClassObject : public Object {
 public:
  ClassObject(std::string name, std::vector<Method> classMethods, std::vector<Method> instanceMethods);
  const ClassObject& isa() const override { return *this; }
  std::string Describe() const override { return name_; }
  const std::string& Name() const { return name_; }
  const Method* FindClassMethod(std::string_view selector) const;
  const Method* FindInstanceMethod(std::string_view selector) const;

 private:
  std::string name_;
  std::vector<Method> classMethods_;
  std::vector<Method> instanceMethods_;
};

// Foundation's class lookup: nil when no class has that name.
Class NSClassFromString(std::string_view name);
// The class lookup taking a CFString (an NSString object); nil for nil or an unknown name.
id NSClassFromString(const id& name);

SEL sel_registerName(std::string_view name);

// Sends a message. Messages to nil answer nil (or zero) and do nothing, as on the original
// platform. A selector the receiver does not know, or arguments of the wrong kind or number,
// raise.
Value objc_msgSend(const id& receiver, SEL selector, std::initializer_list<Value> arguments = {});
Value objc_msgSend(const id& receiver, SEL selector, std::span<const Value> arguments);

// Reading answers.
id AsObject(const Value& value);
double AsDouble(const Value& value);
bool AsBool(const Value& value);

// The trace: every message sent, in order, with its arguments formatted from the method table.
struct TraceEntry {
  std::string receiver;
  std::string selector;
  std::vector<std::string> arguments;
  std::string ToString() const;
};
using TraceSink = std::function<void(const TraceEntry&)>;
void SetTraceSink(TraceSink sink);

// Records the trace while it lives; tests read the entries in order.
class TraceRecorder {
 public:
  TraceRecorder();
  ~TraceRecorder();
  TraceRecorder(const TraceRecorder&) = delete;
  TraceRecorder& operator=(const TraceRecorder&) = delete;
  const std::vector<TraceEntry>& Entries() const { return entries_; }
  std::vector<std::string> Selectors() const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<TraceEntry> entries_;
};

// Helpers for class implementations.
template <typename T>
std::shared_ptr<T> Self(Object& self) {
  return std::static_pointer_cast<T>(self.shared_from_this());
}

}  // namespace cocoa
