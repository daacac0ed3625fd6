#pragma once
// Mouse cursors: the framework's standard set, System.Cursors, one cursor per name, each a real
// cursor of the running desktop's cursor theme.
#include <memory>

#include "String.h"

class QCursor;

namespace fw {

class MouseCursor {
 public:
  MouseCursor(String name, const QCursor& cursor);
  ~MouseCursor();
  MouseCursor(const MouseCursor&) = delete;
  MouseCursor& operator=(const MouseCursor&) = delete;

  const String& Name() const { return name_; }
  const QCursor& Cursor() const { return *cursor_; }

 private:
  String name_;
  std::unique_ptr<QCursor> cursor_;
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
