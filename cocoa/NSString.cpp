#include "NSString.h"

#include "ClassTable.h"

namespace cocoa {
namespace {

class StringObject final : public Object {
 public:
  explicit StringObject(std::string bytes) : bytes_(std::move(bytes)) {}
  const ClassObject& isa() const override { return *NSStringClass(); }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

std::string StringArgument(const Value& value) { return StringValue(AsObject(value)).value_or(std::string()); }

}  // namespace

CFStringRef CFStringCreate(std::string bytes) { return std::make_shared<StringObject>(std::move(bytes)); }

std::optional<std::string> StringValue(const id& object) {
  if (const auto* string = dynamic_cast<const StringObject*>(object.get())) return string->Bytes();
  return std::nullopt;
}

std::string LastPathComponent(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  if (path == "/") return "/";
  const auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string PathExtension(std::string_view path) {
  const std::string name = LastPathComponent(path);
  const auto dot = name.rfind('.');
  if (dot == std::string::npos) return {};
  return name.substr(dot + 1);
}

const Class& NSStringClass() {
  static const Class theClass = std::make_shared<ClassObject>(
      "NSString",
      std::vector<Method>{
          {"stringWithString:", {Kind::Object}, Kind::Object,
           [](Object&, std::span<const Value> a) -> Value {
             if (!StringValue(AsObject(a[0]))) throw InvalidArgument("+[NSString stringWithString:]: nil argument");
             return CFStringCreate(StringArgument(a[0]));
           }},
      },
      std::vector<Method>{
          {"pathExtension", {}, Kind::Object,
           [](Object& self, std::span<const Value>) -> Value {
             return CFStringCreate(PathExtension(static_cast<StringObject&>(self).Bytes()));
           }},
          {"lastPathComponent", {}, Kind::Object,
           [](Object& self, std::span<const Value>) -> Value {
             return CFStringCreate(LastPathComponent(static_cast<StringObject&>(self).Bytes()));
           }},
      });
  return theClass;
}

}  // namespace cocoa
