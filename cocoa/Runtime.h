#pragma once
// The message-sending runtime: classes looked up by name, selectors registered by name, and one
// message send that dispatches a selector with its arguments to a receiver. Every class declares
// its selectors in one table, a row per selector naming the function that answers it; the kinds
// come from the function's signature. A selector that is not in the receiver's table raises
// UnrecognizedSelector naming the class and the selector.
#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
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

const std::string* StringBytes(const id& object);  // NSString.h says more

// How a C++ type in a selector's function maps onto the kinds a message passes. A row whose
// function takes or answers any other type does not compile.
template <typename T>
struct KindOf {
  static_assert(sizeof(T) == 0,
                "a selector's function takes or answers a type the runtime cannot pass: use id (or const id&), "
                "const std::string* (a string argument read in place), double, bool, std::int64_t, NSRect, "
                "NSRect*, id* or, for an answer, void or a shared_ptr to an Object");
};
template <Kind K>
struct KindIs {
  static constexpr Kind kind = K;
};
template <> struct KindOf<void> : KindIs<Kind::Void> {};
template <> struct KindOf<id> : KindIs<Kind::Object> {};
template <> struct KindOf<const id&> : KindIs<Kind::Object> {};
template <> struct KindOf<const std::string*> : KindIs<Kind::Object> {};
template <> struct KindOf<double> : KindIs<Kind::Double> {};
template <> struct KindOf<bool> : KindIs<Kind::Bool> {};
template <> struct KindOf<std::int64_t> : KindIs<Kind::Integer> {};
template <> struct KindOf<NSRect> : KindIs<Kind::Rect> {};
template <> struct KindOf<const NSRect&> : KindIs<Kind::Rect> {};
template <> struct KindOf<NSRect*> : KindIs<Kind::RectPointer> {};
template <> struct KindOf<id*> : KindIs<Kind::ObjectPointer> {};
template <typename T>
  requires std::derived_from<T, Object>
struct KindOf<std::shared_ptr<T>> : KindIs<Kind::Object> {};

namespace adapter {

// An argument as the function's parameter reads it; the send has already checked its kind.
template <typename T>
decltype(auto) Argument(const Value& value) {
  if constexpr (std::is_same_v<T, const id&> || std::is_same_v<T, id>) {
    static const id kNil;
    const id* object = std::get_if<id>(&value);
    return object ? *object : kNil;
  } else if constexpr (std::is_same_v<T, const std::string*>) {
    const id* object = std::get_if<id>(&value);
    return object ? StringBytes(*object) : nullptr;
  } else if constexpr (std::is_pointer_v<T>) {
    const T* pointer = std::get_if<T>(&value);
    return pointer ? *pointer : nullptr;  // nil for a pointer argument is NULL
  } else {
    return std::get<std::remove_cvref_t<T>>(value);
  }
}

template <typename R, typename Call>
Value Answer(Call&& call) {
  if constexpr (std::is_void_v<R>) {
    call();
    return {};
  } else if constexpr (std::is_same_v<R, id>) {
    return call();
  } else if constexpr (requires { typename R::element_type; }) {
    return id(call());
  } else {
    return Value(std::in_place_type<R>, call());
  }
}

template <typename F>
struct Signature;
// An instance method: a member function of the receiver's object class.
template <typename R, typename C, typename... A>
struct Signature<R (C::*)(A...)> {
  using Result = R;
  using Arguments = std::tuple<A...>;
  template <std::size_t... I>
  static Value Call(R (C::*function)(A...), Object& self, std::span<const Value> a, std::index_sequence<I...>) {
    return Answer<R>([&]() -> R { return (static_cast<C&>(self).*function)(Argument<A>(a[I])...); });
  }
};
template <typename R, typename C, typename... A>
struct Signature<R (C::*)(A...) const> {
  using Result = R;
  using Arguments = std::tuple<A...>;
  template <std::size_t... I>
  static Value Call(R (C::*function)(A...) const, Object& self, std::span<const Value> a, std::index_sequence<I...>) {
    return Answer<R>([&]() -> R { return (static_cast<const C&>(self).*function)(Argument<A>(a[I])...); });
  }
};
// A class method: a free function, the class being its receiver.
template <typename R, typename... A>
struct Signature<R (*)(A...)> {
  using Result = R;
  using Arguments = std::tuple<A...>;
  template <std::size_t... I>
  static Value Call(R (*function)(A...), Object&, std::span<const Value> a, std::index_sequence<I...>) {
    return Answer<R>([&]() -> R { return function(Argument<A>(a[I])...); });
  }
};

template <typename Tuple>
struct KindsOf;
template <typename... A>
struct KindsOf<std::tuple<A...>> {
  static std::vector<Kind> Make() { return {KindOf<A>::kind...}; }
};

}  // namespace adapter

// The one selector of that name: the same for any buffer holding the same bytes.
SEL sel_registerName(std::string_view name);

// One row of a class's table: the selector and the function that answers it. The argument and
// result kinds come from the function's signature, so a row cannot disagree with what its function
// reads: {"setAlphaValue:", &WindowObject::SetAlphaValue}.
struct Method {
  template <typename F>
  Method(std::string name, F function)
      : selector(std::move(name)),
        registered(sel_registerName(selector)),
        arguments(adapter::KindsOf<typename adapter::Signature<F>::Arguments>::Make()),
        result(KindOf<typename adapter::Signature<F>::Result>::kind),
        implementation([function](Object& self, std::span<const Value> a) -> Value {
          using Sig = adapter::Signature<F>;
          return Sig::Call(function, self, a,
                           std::make_index_sequence<std::tuple_size_v<typename Sig::Arguments>>{});
        }) {}

  std::string selector;
  SEL registered;  // a send finds its row by this address, never by comparing names
  std::vector<Kind> arguments;
  Kind result;
  std::function<Value(Object& self, std::span<const Value> arguments)> implementation;
};

// Raises InvalidArgument unless the arguments are as many as the method takes and each of its kind.
void CheckArguments(const Method& method, std::span<const Value> arguments);
const char* KindName(Kind kind);

// No object hands out pointers to itself: a message's receiver comes with its own, and leaving
// enable_shared_from_this out saves every short-lived string a reference count on its way in and out.
class Object {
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
  const Method* FindClassMethod(SEL selector) const;
  const Method* FindInstanceMethod(SEL selector) const;
  const Method* FindClassMethod(std::string_view selector) const;
  const Method* FindInstanceMethod(std::string_view selector) const;
  const std::vector<Method>& ClassMethods() const { return classMethods_; }
  const std::vector<Method>& InstanceMethods() const { return instanceMethods_; }

 private:
  std::string name_;
  std::vector<Method> classMethods_;
  std::vector<Method> instanceMethods_;
};

// Foundation's class lookup: nil when no class has that name.
Class NSClassFromString(std::string_view name);
// The class lookup taking a CFString (an NSString object); nil for nil or an unknown name.
id NSClassFromString(const id& name);

// Sends a message. Messages to nil answer nil (or zero) and do nothing, as on the original
// platform. A selector the receiver does not know, or arguments of the wrong kind or number,
// raise.
Value objc_msgSend(const id& receiver, SEL selector, std::initializer_list<Value> arguments = {});
Value objc_msgSend(const id& receiver, SEL selector, std::span<const Value> arguments);

// Reading answers.
id AsObject(const Value& value);
id AsObject(Value&& value);  // moves the object out of an answer no one keeps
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

}  // namespace cocoa
