#include "NSString.h"

#include <typeinfo>

#include "ClassTable.h"
#include "SmallBlocks.h"

namespace cocoa {
namespace {

class StringObject final : public Object {
 public:
  explicit StringObject(std::string&& bytes) : bytes_(std::move(bytes)) {}
  explicit StringObject(std::string_view bytes) : bytes_(bytes) {}
  const ClassObject& isa() const override { return *NSStringClass(); }
  const std::string& Bytes() const { return bytes_; }
  id PathExtension() const;
  id LastPathComponent() const;

 private:
  std::string bytes_;
};

std::string_view LastComponentOf(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  if (path == "/") return path;
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

CFStringRef CFStringCreate(std::string&& bytes) {
  return std::allocate_shared<StringObject>(SmallBlockAllocator<StringObject>(), std::move(bytes));
}

CFStringRef CFStringCreate(std::string_view bytes) {
  return std::allocate_shared<StringObject>(SmallBlockAllocator<StringObject>(), bytes);
}

CFStringRef CFStringCreate(const char* utf8) { return CFStringCreate(std::string_view(utf8 ? utf8 : "")); }

const std::string* StringBytes(const id& object) {
  // StringObject is final: its exact type answers, without a search of the type hierarchy.
  if (!object || typeid(*object) != typeid(StringObject)) return nullptr;
  return &static_cast<const StringObject&>(*object).Bytes();
}

std::optional<std::string> StringValue(const id& object) {
  if (const std::string* bytes = StringBytes(object)) return *bytes;
  return std::nullopt;
}

std::string LastPathComponent(std::string_view path) { return std::string(LastComponentOf(path)); }

std::string PathExtension(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  // One walk back from the end, asked once per folder entry: the first dot met starts the
  // extension, unless the last component ends first.
  for (std::size_t i = path.size(); i-- > 0;) {
    if (path[i] == '/') return {};
    if (path[i] == '.') return std::string(path.substr(i + 1));
  }
  return {};
}

namespace {

id StringObject::PathExtension() const { return CFStringCreate(cocoa::PathExtension(bytes_)); }
id StringObject::LastPathComponent() const { return CFStringCreate(cocoa::LastPathComponent(bytes_)); }

id StringWithString(const std::string* bytes) {
  if (!bytes) throw InvalidArgument("+[NSString stringWithString:]: nil argument");
  return CFStringCreate(*bytes);
}

}  // namespace

const Class& NSStringClass() {
  static const Class theClass = std::make_shared<ClassObject>(
      "NSString",
      std::vector<Method>{
          {"stringWithString:", &StringWithString},
      },
      std::vector<Method>{
          {"pathExtension", &StringObject::PathExtension},
          {"lastPathComponent", &StringObject::LastPathComponent},
      });
  return theClass;
}

}  // namespace cocoa
