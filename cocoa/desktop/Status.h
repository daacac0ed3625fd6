#pragma once
// How a call to the desktop went: done, or failed with a sentence saying why (shown to the user
// by way of the NSError the workspace answers with). A call that answers a value answers a
// Result<T>. A failure is passed up at once with WENDLEBROOK_TRY.
#include <optional>
#include <string>
#include <utility>

namespace cocoa::desktop {

class [[nodiscard]] Status {
 public:
  static Status Done() { return Status(); }
  static Status Failed(std::string why) { return Status(std::move(why)); }
  bool done() const { return !failure_; }
  // Empty when done.
  const std::string& failure() const {
    static const std::string kNone;
    return failure_ ? *failure_ : kNone;
  }

 private:
  Status() = default;
  explicit Status(std::string why) : failure_(std::move(why)) {}
  std::optional<std::string> failure_;
};

template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)), status_(Status::Done()) {}  // NOLINT: a value is a result
  Result(Status failed) : status_(std::move(failed)) {}                  // NOLINT: so is a failure
  bool done() const { return status_.done(); }
  const Status& status() const { return status_; }
  const T& operator*() const { return *value_; }
  const T* operator->() const { return &*value_; }

 private:
  std::optional<T> value_;
  Status status_;
};

}  // namespace cocoa::desktop

// Returns a failed Status (or a Result's failure) from the calling function at once.
#define WENDLEBROOK_TRY(expression)                                                   \
  do {                                                                                \
    if (auto&& wendlebrook_outcome = (expression); !wendlebrook_outcome.done())       \
      return ::cocoa::desktop::detail::StatusOf(wendlebrook_outcome);                 \
  } while (false)

namespace cocoa::desktop::detail {
inline const Status& StatusOf(const Status& status) { return status; }
template <typename T>
const Status& StatusOf(const Result<T>& result) {
  return result.status();
}
}  // namespace cocoa::desktop::detail
