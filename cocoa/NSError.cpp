#include "NSError.h"

#include "ClassTable.h"
#include "NSString.h"

namespace cocoa {
namespace {

class ErrorObject final : public Object {
 public:
  explicit ErrorObject(ErrorInfo info) : info_(std::move(info)) {}
  const ClassObject& isa() const override { return *NSErrorClass(); }
  std::string Describe() const override {
    return "<NSError " + info_.domain + " " + std::to_string(info_.code) + ": " + info_.description + ">";
  }
  const ErrorInfo& Info() const { return info_; }
  id LocalizedDescription() const { return CFStringCreate(info_.description); }
  id Domain() const { return CFStringCreate(info_.domain); }
  std::int64_t Code() const { return info_.code; }

 private:
  ErrorInfo info_;
};

}  // namespace

id MakeError(std::string domain, std::int64_t code, std::string description) {
  return std::make_shared<ErrorObject>(ErrorInfo{std::move(domain), code, std::move(description)});
}

std::optional<ErrorInfo> ErrorValue(const id& object) {
  if (const auto* error = dynamic_cast<const ErrorObject*>(object.get())) return error->Info();
  return std::nullopt;
}

const Class& NSErrorClass() {
  static const Class theClass = std::make_shared<ClassObject>(
      "NSError", std::vector<Method>{},
      std::vector<Method>{
          {"localizedDescription", &ErrorObject::LocalizedDescription},
          {"domain", &ErrorObject::Domain},
          {"code", &ErrorObject::Code},
      });
  return theClass;
}

}  // namespace cocoa
