#include "PropertyRecord.h"

#include "Exceptions.h"

namespace fw {
namespace {

template <typename T>
const T& Get(const Property& property, const char* kind) {
  if (const T* value = std::get_if<T>(&property.value)) return *value;
  throw IllegalCastException("property " + property.name + " needs a value of kind " + kind);
}

}  // namespace

bool AsBool(const Property& property) { return Get<bool>(property, "Boolean"); }

std::int64_t AsInteger(const Property& property) { return Get<std::int64_t>(property, "Integer"); }

double AsNumber(const Property& property) {
  if (const auto* integer = std::get_if<std::int64_t>(&property.value)) return double(*integer);
  return Get<double>(property, "Double");
}

const String& AsString(const Property& property) { return Get<String>(property, "String"); }

Color AsColor(const Property& property) { return Get<Color>(property, "Color"); }

}  // namespace fw
