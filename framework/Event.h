#pragma once
// One event of a control: the window attaches a handler; the framework raises it through the
// exception helper, and only once the window has all its controls.
#include <functional>

#include "Runtime.h"

namespace fw {

template <typename Signature>
class Event;

template <typename Result, typename... Arguments>
class Event<Result(Arguments...)> {
 public:
  using Handler = std::function<Result(Arguments...)>;

  void Attach(Handler handler) { handler_ = std::move(handler); }
  bool Attached() const { return bool(handler_); }

  // Calls the handler; `fallback` is the answer when there is none, events are held back, or the
  // handler failed (its failure went to the default report).
  template <typename... Passed>
  Result Raise(bool deliver, Result fallback, Passed&&... arguments) const {
    if (!handler_ || !deliver) return fallback;
    Result result = fallback;
    CallHandler([&] { result = handler_(std::forward<Passed>(arguments)...); });
    return result;
  }

 private:
  Handler handler_;
};

template <typename... Arguments>
class Event<void(Arguments...)> {
 public:
  using Handler = std::function<void(Arguments...)>;

  void Attach(Handler handler) { handler_ = std::move(handler); }
  bool Attached() const { return bool(handler_); }

  template <typename... Passed>
  void Raise(bool deliver, Passed&&... arguments) const {
    if (!handler_ || !deliver) return;
    CallHandler([&] { handler_(std::forward<Passed>(arguments)...); });
  }

 private:
  Handler handler_;
};

}  // namespace fw
