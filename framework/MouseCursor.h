#pragma once
// Mouse cursors: the framework's standard set, System.Cursors, one cursor per name, each a real
// cursor of the running desktop's cursor theme.
#include <memory>

#include "String.h"

class QCursor;

namespace fw {

class MouseCursor {
 public:
  using Make = QCursor (*)();
  // The toolkit's cursor is made when it is first shown: the three that come from the cursor theme
  // cost round trips to the display, and the set is made whole at start-up.
  MouseCursor(String name, Make make);
  ~MouseCursor();
  MouseCursor(const MouseCursor&) = delete;
  MouseCursor& operator=(const MouseCursor&) = delete;

  const String& Name() const { return name_; }
  const QCursor& Cursor() const;

 private:
  String name_;
  Make make_;
  mutable std::unique_ptr<QCursor> cursor_;
};

using MouseCursorPtr = std::shared_ptr<MouseCursor>;

struct StandardCursors {
  MouseCursorPtr ArrowAllDirections, ArrowEastWest, ArrowNortheastSouthwest, ArrowNorthSouth,
      ArrowNorthwestSoutheast, Copy, FingerPointer, HandClosed, HandOpen, IBeam, InvisibleCursor, MagnifyLarger,
      MagnifySmaller, SplitterEastWest, SplitterNorthSouth, StandardPointer, Wait;
};

class System {
 public:
  // Made on first use, once the toolkit's application exists.
  static const StandardCursors& Cursors();
};

}  // namespace fw
