#pragma once
// One runtime object per Qt object (a screen, a top-level widget), made on first use and dropped
// when the Qt object is destroyed, so that the same screen or window is always the same id.
#include <QObject>

#include <map>

#include "Runtime.h"

namespace cocoa {

template <typename QtType>
class QtObjectIds {
 public:
  // The object for qt, made by make(qt) the first time; nil for null.
  template <typename Make>
  id For(QtType* qt, Make make) {
    if (!qt) return nullptr;
    if (const auto found = objects_.find(qt); found != objects_.end()) return found->second;
    id object = make(qt);
    objects_.emplace(qt, object);
    QObject::connect(qt, &QObject::destroyed, [this, qt] { objects_.erase(qt); });
    return object;
  }
  // The object already made for qt; nil when there is none.
  id Find(const QtType* qt) const {
    const auto found = objects_.find(qt);
    return found == objects_.end() ? nullptr : found->second;
  }

 private:
  std::map<const QtType*, id> objects_;
};

}  // namespace cocoa
