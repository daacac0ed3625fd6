#pragma once
// The menu handlers of an application or a window, bound by menu item Name in the order they were
// added; the first bound to a name answers for it.
#include <functional>
#include <utility>
#include <vector>

#include "String.h"

namespace fw {

class MenuHandlers {
 public:
  using Handler = std::function<bool()>;
  void Add(const String& itemName, Handler handler) { handlers_.emplace_back(itemName, std::move(handler)); }
  bool Has(const String& itemName) const;
  // Runs the handler bound to the item; false when there is none or it did not handle it.
  bool Handle(const String& itemName) const;

 private:
  std::vector<std::pair<String, Handler>> handlers_;
};

}  // namespace fw
