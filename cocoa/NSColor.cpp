#include "NSColor.h"

#include <algorithm>

#include "ClassTable.h"

namespace cocoa {
namespace {

class ColorObject final : public Object {
 public:
  explicit ColorObject(RGBA rgba) : rgba_(rgba) {}
  const ClassObject& isa() const override { return *NSColorClass(); }
  RGBA Rgba() const { return rgba_; }

 private:
  RGBA rgba_;
};

double Unit(double v) { return std::clamp(v, 0.0, 1.0); }

}  // namespace

std::optional<RGBA> ColorValue(const id& object) {
  if (const auto* color = dynamic_cast<const ColorObject*>(object.get())) return color->Rgba();
  return std::nullopt;
}

namespace {

id ColorWithCalibratedWhite(double white, double alpha) {
  return std::make_shared<ColorObject>(RGBA{Unit(white), Unit(white), Unit(white), Unit(alpha)});
}

}  // namespace

const Class& NSColorClass() {
  static const Class theClass = std::make_shared<ClassObject>(
      "NSColor",
      std::vector<Method>{
          {"colorWithCalibratedWhite:alpha:", &ColorWithCalibratedWhite},
      },
      std::vector<Method>{});
  return theClass;
}

}  // namespace cocoa
