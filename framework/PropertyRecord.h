#pragma once
// A property record: an ordered list of property names with values, applied to a new control or
// window property by property, in the record's order.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "String.h"

namespace fw {

struct Color {
  std::uint8_t red = 0, green = 0, blue = 0, alpha = 255;
  static constexpr Color FromRGB(std::uint32_t rgb) {
    return {std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb), 255};
  }
  bool operator==(const Color&) const = default;
};

using PropertyValue = std::variant<bool, std::int64_t, double, String, Color>;

struct Property {
  std::string name;
  PropertyValue value;
};

using PropertyRecord = std::vector<Property>;

// The framework's marker for a control that belongs to no control set.
inline constexpr std::int64_t kNoIndex = -2147483648LL;

// Reading a value of a record, with the kind the property needs; a value of another kind raises.
bool AsBool(const Property& property);
std::int64_t AsInteger(const Property& property);
double AsNumber(const Property& property);
const String& AsString(const Property& property);
Color AsColor(const Property& property);

}  // namespace fw
