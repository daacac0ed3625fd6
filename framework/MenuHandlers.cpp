#include "MenuHandlers.h"

namespace fw {

bool MenuHandlers::Has(const String& itemName) const {
  for (const auto& [name, handler] : handlers_)
    if (name == itemName) return true;
  return false;
}

bool MenuHandlers::Handle(const String& itemName) const {
  for (const auto& [name, handler] : handlers_)
    if (name == itemName) return handler();
  return false;
}

}  // namespace fw
