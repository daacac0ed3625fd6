#include "DesktopImageOptions.h"

namespace cocoa::desktop {
namespace {

// Not a class the program can name: it is only ever handed one and hands it back.
const Class& DesktopImageOptionsClass() {
  static const Class theClass =
      std::make_shared<ClassObject>("NSDictionary", std::vector<Method>{}, std::vector<Method>{});
  return theClass;
}

class DesktopImageOptionsObject final : public Object {
 public:
  explicit DesktopImageOptionsObject(PictureOptions options) : options_(std::move(options)) {}
  const ClassObject& isa() const override { return *DesktopImageOptionsClass(); }
  std::string Describe() const override {
    std::string text = "<desktop image options of " + options_.backend;
    for (const auto& [key, value] : options_.values) text += " " + key + "=" + value;
    return text + ">";
  }
  const PictureOptions& Options() const { return options_; }

 private:
  PictureOptions options_;
};

}  // namespace

id MakeDesktopImageOptions(PictureOptions options) {
  return std::make_shared<DesktopImageOptionsObject>(std::move(options));
}

std::optional<PictureOptions> DesktopImageOptionsValue(const id& object) {
  if (const auto* options = dynamic_cast<const DesktopImageOptionsObject*>(object.get())) return options->Options();
  return std::nullopt;
}

}  // namespace cocoa::desktop
