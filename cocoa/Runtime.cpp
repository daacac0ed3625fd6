#include "Runtime.h"

#include <cinttypes>
#include <cstdio>

#include "ClassTable.h"
#include "DebugChannel.h"
#include "NSString.h"
#include "SelectorTable.h"

namespace cocoa {
namespace {

TraceSink& Sink() {
  static TraceSink sink;
  return sink;
}

bool Matches(Kind kind, const Value& value) {
  switch (kind) {
    case Kind::Void: return std::holds_alternative<std::monostate>(value);
    case Kind::Object: return std::holds_alternative<id>(value) || std::holds_alternative<std::monostate>(value);
    case Kind::Double: return std::holds_alternative<double>(value);
    case Kind::Bool: return std::holds_alternative<bool>(value);
    case Kind::Integer: return std::holds_alternative<std::int64_t>(value);
    case Kind::Rect: return std::holds_alternative<NSRect>(value);
    case Kind::RectPointer:
      return std::holds_alternative<NSRect*>(value) || std::holds_alternative<std::monostate>(value);
    case Kind::ObjectPointer:
      return std::holds_alternative<id*>(value) || std::holds_alternative<std::monostate>(value);
  }
  return false;
}

std::string FormatDouble(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%g", v);
  return buffer;
}

std::string Format(const Value& value) {
  struct Visitor {
    std::string operator()(std::monostate) const { return "nil"; }
    std::string operator()(const id& object) const {
      if (!object) return "nil";
      if (auto text = StringValue(object)) return "@\"" + *text + "\"";
      return object->Describe();
    }
    std::string operator()(double v) const { return FormatDouble(v); }
    std::string operator()(bool v) const { return v ? "YES" : "NO"; }
    std::string operator()(std::int64_t v) const { return std::to_string(v); }
    std::string operator()(const NSRect& r) const {
      return "{" + FormatDouble(r.x) + ", " + FormatDouble(r.y) + ", " + FormatDouble(r.width) + ", " +
             FormatDouble(r.height) + "}";
    }
    std::string operator()(NSRect* r) const { return r ? "&" + (*this)(*r) : "NULL"; }
    std::string operator()(id* slot) const { return slot ? "&error" : "NULL"; }
  };
  return std::visit(Visitor{}, value);
}

Value Zero(Kind kind) {
  switch (kind) {
    case Kind::Double: return 0.0;
    case Kind::Bool: return false;
    case Kind::Integer: return std::int64_t{0};
    case Kind::Rect: return NSRect{};
    default: return std::monostate{};
  }
}

}  // namespace

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Void: return "void";
    case Kind::Object: return "object";
    case Kind::Double: return "double";
    case Kind::Bool: return "BOOL";
    case Kind::Integer: return "integer";
    case Kind::Rect: return "NSRect";
    case Kind::RectPointer: return "NSRect*";
    case Kind::ObjectPointer: return "id*";
  }
  return "?";
}

std::span<const ClassRow> AllClasses() {
  static constexpr ClassRow kClasses[] = {
#define WENDLEBROOK_CLASS_ROW(name) {#name, &name##Class},
      WENDLEBROOK_COCOA_CLASSES(WENDLEBROOK_CLASS_ROW)
#undef WENDLEBROOK_CLASS_ROW
  };
  return kClasses;
}

void CheckArguments(const Method& method, std::span<const Value> arguments) {
  if (method.arguments.size() != arguments.size())
    throw InvalidArgument(method.selector + ": expects " + std::to_string(method.arguments.size()) +
                          " arguments, got " + std::to_string(arguments.size()));
  for (std::size_t i = 0; i < arguments.size(); ++i)
    if (!Matches(method.arguments[i], arguments[i]))
      throw InvalidArgument(method.selector + ": argument " + std::to_string(i + 1) + " must be " +
                            KindName(method.arguments[i]));
}

std::string Object::Describe() const { return "<" + isa().Name() + ">"; }

ClassObject::ClassObject(std::string name, std::vector<Method> classMethods, std::vector<Method> instanceMethods)
    : name_(std::move(name)), classMethods_(std::move(classMethods)), instanceMethods_(std::move(instanceMethods)) {}

const Method* ClassObject::FindClassMethod(SEL selector) const {
  for (const auto& method : classMethods_)
    if (method.registered == selector) return &method;
  return nullptr;
}

const Method* ClassObject::FindInstanceMethod(SEL selector) const {
  for (const auto& method : instanceMethods_)
    if (method.registered == selector) return &method;
  return nullptr;
}

const Method* ClassObject::FindClassMethod(std::string_view selector) const {
  return FindClassMethod(sel_registerName(selector));
}

const Method* ClassObject::FindInstanceMethod(std::string_view selector) const {
  return FindInstanceMethod(sel_registerName(selector));
}

Class NSClassFromString(std::string_view name) {
  // A dozen rows, most of other lengths or last letters than the name: a walk that looks at those
  // first beats a search tree.
  for (const ClassRow& row : AllClasses())
    if (row.name.size() == name.size() && !name.empty() && row.name.back() == name.back() && row.name == name)
      return row.get();
  debug::Print(debug::Channel::MessageSend, "NSClassFromString(\"" + std::string(name) + "\") = nil");
  return nullptr;
}

id NSClassFromString(const id& name) {
  const std::string* text = StringBytes(name);
  if (!text) return nullptr;
  return NSClassFromString(std::string_view(*text));
}

SEL sel_registerName(std::string_view name) { return InternSelector(name); }

Value objc_msgSend(const id& receiver, SEL selector, std::initializer_list<Value> arguments) {
  return objc_msgSend(receiver, selector, std::span<const Value>(arguments.begin(), arguments.size()));
}

Value objc_msgSend(const id& receiver, SEL selector, std::span<const Value> arguments) {
  if (!selector) throw InvalidArgument("objc_msgSend: no selector");
  static const bool printing = debug::Enabled(debug::Channel::MessageSend);
  if (Sink() || printing) {  // formatting costs more than most messages do
    TraceEntry entry{receiver ? receiver->Describe() : "nil", selector->name, {}};
    for (const auto& argument : arguments) entry.arguments.push_back(Format(argument));
    if (Sink()) Sink()(entry);
    if (printing) debug::Print(debug::Channel::MessageSend, entry.ToString());
  }
  if (!receiver) return std::monostate{};

  const ClassObject& isa = receiver->isa();
  const bool isClass = receiver.get() == &isa;
  const Method* method = isClass ? isa.FindClassMethod(selector) : isa.FindInstanceMethod(selector);
  if (!method)
    throw UnrecognizedSelector(std::string(isClass ? "+[" : "-[") + isa.Name() + " " + selector->name +
                               "]: unrecognized selector");
  CheckArguments(*method, arguments);
  Value result = method->implementation(*receiver, arguments);
  if (std::holds_alternative<std::monostate>(result)) result = Zero(method->result);
  return result;
}

id AsObject(const Value& value) {
  if (const auto* object = std::get_if<id>(&value)) return *object;
  return nullptr;
}

id AsObject(Value&& value) {
  if (auto* object = std::get_if<id>(&value)) return std::move(*object);
  return nullptr;
}

double AsDouble(const Value& value) {
  if (const auto* v = std::get_if<double>(&value)) return *v;
  if (const auto* v = std::get_if<std::int64_t>(&value)) return double(*v);
  return 0.0;
}

bool AsBool(const Value& value) {
  if (const auto* v = std::get_if<bool>(&value)) return *v;
  if (const auto* v = std::get_if<std::int64_t>(&value)) return *v != 0;
  return false;
}

std::string TraceEntry::ToString() const {
  std::string line = "[" + receiver + " " + selector;
  for (const auto& argument : arguments) line += " " + argument;
  return line + "]";
}

void SetTraceSink(TraceSink sink) { Sink() = std::move(sink); }

TraceRecorder::TraceRecorder() {
  SetTraceSink([this](const TraceEntry& entry) { entries_.push_back(entry); });
}

TraceRecorder::~TraceRecorder() { SetTraceSink(nullptr); }

std::vector<std::string> TraceRecorder::Selectors() const {
  std::vector<std::string> selectors;
  for (const auto& entry : entries_) selectors.push_back(entry.selector);
  return selectors;
}

}  // namespace cocoa
